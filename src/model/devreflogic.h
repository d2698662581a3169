#pragma once
// What the device picker does, without its window: which devices it offers,
// how a preset text is split into device and number, how its OK composes and
// validates the text. The form TDevRef shows this state in its controls.
#include "model/msgno.h"

#include <QString>
#include <QStringList>
#include <cstdint>

class TKaTypeData;
class TProjectModel;

namespace mdl {

// The fields a caller of the picker presets and reads back.
struct TDevPickerFields {
    QString DevText; // device name and number, "@B"/"@V" and a number, or "$" and hex digits
    std::uint8_t ComAddr = 0; // station
    // What the caller asks for: 1 bit device, 2 word device, 0 a bit of a
    // word (LSB use), 3 the multi-state LSB use of buttons and function keys.
    std::uint8_t DevKind = 0;
    std::uint8_t ValueLen = 0; // value-length class of length-specific ranges: 0 16-bit, 1 32-bit
    bool IsPlcMem = true; // controller memory, else the panel's own
};

} // namespace mdl

// The whole caller protocol in one value: the fields plus the states of the
// named-mode check box, the port choice and the LSB state choice.
struct TDevRefRequest : mdl::TDevPickerFields {
    bool Named = true; // DevChk checked: a device from the list, else an absolute address
    int Port = 0; // ComboBoxHMICom: 0 COM1, 1 COM2
    int LsbState = -1; // CB_LsbState 0 to 15; -1: the caller shows no LSB group
};

class TDevRefLogic {
public:
    TDevRefLogic(mdl::TDevPickerFields& fields, TKaTypeData& kaType, const TProjectModel& gorm);

    // Control states the form reads before a step and writes after it.
    bool Named = true;
    int Port = 0;
    int MemTypeIndex = 0; // QvMemType: 0 controller memory, 1 panel memory

    // What the form shows.
    QStringList DevEntries; // Dev_Box
    int DevIndex = 0;
    QString DevNumText; // DevNum_Txt
    int CaptionMsg = kMsgDeviceNumber; // GroupBox3: kMsgDeviceNumber or kMsgAbsoluteAddress
    bool DevBoxVisible = true;
    bool DevBoxEnabled = true;
    bool DevChkEnabled = true;

    void FormShow();
    void DevChkClick();
    void QvMemTypeClick(int index);
    // True when the port change switched to panel memory (the form is set up anew).
    bool ComboBoxHMIComChange(int port);

    // Composes the text from the chosen entry and the number, validates it
    // and, when some width and class accept it, takes it with the station
    // into the fields. False: the caller shows RefusalText and stays open.
    bool Confirm(const QString& devEntry, const QString& number, int station);
    // Message 17, the text Confirm refused and the numbers the chosen device
    // takes ("D0-D8191").
    QString RefusalText(const QString& devEntry, const QString& number) const;

    // The number edit never holds more digits than a number-only controller
    // writes; the text as it should stand after an edit.
    QString LimitNumber(const QString& text) const;
    // A keypad press: the key's caption replaces a wholly selected text, or
    // is appended.
    static QString KeypadAppend(const QString& text, bool allSelected, const QString& key);

    // Bare numbers in named controller mode: the list is hidden and the
    // number alone is the text.
    bool NumberOnlyNamed() const;

private:
    void FillDeviceList();
    QString MatchText() const;

    mdl::TDevPickerFields& f_;
    TKaTypeData& k_;
    const TProjectModel& g_;
};
