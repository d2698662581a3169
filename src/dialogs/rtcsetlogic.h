#pragma once
// The clock dialog without its window: what the clock shows and where its
// time comes from (the panel's clock, also written to controller words or
// not, or controller words the panel reads), its device, position, frame and
// font; the checks of OK and the write-back. TRtcSet shows this state.
#include "dialogs/refworkingcopy.h"

#include <QString>
#include <QStringList>

class TRtc;

namespace dlg {

struct TRtcSetControls {
    QStringList TimeRefItems; // panel clock, controller clock; only the latter without a panel clock
    int TimeRef = -1;
    bool TimeRefEnabled = true;
    int TimeType = -1; // 0 time, 1 weekday, 2 date
    bool Writ = false; // the panel clock is written to the device
    bool WritVisible = true;
    QString WritCaption;
    bool DevLabVisible = false;
    QString DevLabCaption;
    QString DevRefTxt;
    bool DevEnabled = true; // the edit and its picker button
    int HPos = -1;
    int Frame = -1;
    int Font = -1;
};

class TRtcSetLogic {
public:
    // The edit mode that edits the current clock; any other does nothing.
    static constexpr int kEditClock = 16;

    explicit TRtcSetLogic(TRtc& obj) : obj_(obj) {}

    TRtcSetControls C;
    TRefWorkingCopy Ref;

    void FormShow();
    void TimeRefGpClick();
    void ChkBox_WritClick();
    // The first failed check's message, or kPass. A panel clock written to
    // the controller needs a device to write.
    int Check();
    // A failed check's text: a refused device names the field the user sees
    // ("Write To" or "Read") and the devices the controller takes there.
    QString Fault(int msg) const;
    void Store();

    // The source the controls choose: 0 panel clock written to the device,
    // 1 controller clock, 2 panel clock only.
    int Source() const;

private:
    TRtc& obj_;
};

} // namespace dlg
