#pragma once
// The message text dialog without its window: the working copy of a message
// text (reference, mode, rows with their range values and messages, font,
// effect), what the mode, count, row and order controls do to it, the
// checks of OK and the write-back. TMsgSet shows this state.
#include "dialogs/refworkingcopy.h"
#include "dialogs/staterows.h"
#include "platform/gfx/font.h"

#include <QString>
#include <QStringList>

class TMsgTxt;

namespace dlg {

// How the message is shown: the radios of the effect group.
enum class TMsgEffect { None = -1, Static = 0, Flashing = 1, Running = 2 };

// The controls of the dialog besides its state source, whose states are its
// rows; an index of -1 is a list without a selection.
struct TMsgSetControls : TStateSourceControls {
    QString MsgTxt; // the message of the row being edited
    TMsgEffect Effect = TMsgEffect::Static;
    int Dir = 0; // running direction 0..3
    int Interval = 0; // 0..4: 500 to 2500 ms
    bool DirEnabled = false; // the direction and the interval: running text only
};

class TMsgSetLogic {
public:
    static constexpr int kMaxMsgWidth = 250; // pixels of a message in its font

    explicit TMsgSetLogic(TMsgTxt& obj);

    TMsgSetControls C;
    TRefWorkingCopy Ref;
    TStateRows Rows; // one row per state; no pictures
    gfx::Font MsgFont; // the message font; the object takes it on OK

    TMsgTxt& Obj() { return obj_; }

    // Loads the object; nothing is written into it.
    void FormShow();
    // The mode radios.
    void BitClick();
    void ValClick();
    void LsbClick();
    // The count typed into C.RgNumTxt, and the up-down's steps.
    void RgNumTyped();
    void RgNumStep(bool up);
    // C.State chosen (or the value type changed): the edits follow it;
    // message 89 when no row is selected, else kPass.
    int StateChange();
    // A key released in the range value edit (C.CompTxt), and a click into
    // it: kPass or message 89 when no row is selected.
    int CompKey(TEditKey key);
    int CompClick();
    // The same for the message edit (C.MsgTxt): message 64, and the edit
    // emptied, when no row is selected.
    int MsgKey(TEditKey key);
    int MsgClick();
    // C.Order chosen: the rows turn round when it differs.
    void OrderClick();
    void ValLenChange();
    // An effect radio.
    void EffectClick(TMsgEffect effect);

    // --- the state table ---
    // Bit mode always (messages only); the other modes from two rows.
    bool TableAllowed() const;
    bool TableHasValues() const { return C.Mode != TStateSource::Bit; }
    // The cells of an accepted table back into the rows: with values col1
    // holds them and col2 the messages, else col1 the messages.
    void TakeTable(const QStringList& col1, const QStringList& col2);

    // --- OK ---
    // The first failed check's message; empty when all passed. Writes nothing.
    QString Check();
    // After a passed Check: writes the object and finishes it.
    void Store();

private:
    void StateSet();
    void ShowRow();
    // The rows after a mode radio, and after a new count.
    void ModeSet(TStateSource mode);
    void CountSet();
    // A bit or a bit of a word chooses: the object's device read as such,
    // else the default bit device.
    void BitModeSet(TStateSource mode);
    QString DevTextFor(int kind, std::uint8_t rangeClass) const;

    TMsgTxt& obj_;
};

} // namespace dlg
