#pragma once
// The numeric display dialog without its window: what its controls show,
// how the value type sets the digit and length controls, the checks of OK
// and the write-back into the object. TValStaSet shows this state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TKaVal;

namespace dlg {

// The controls of the dialog; an index of -1 is a list without a selection.
struct TValStaSetControls {
    QString DevRefTxt;
    int ValType = 0; // 0..5 as the display types, 6 float
    int ValLen = 0; // 0 16-bit, 1 32-bit
    bool ValLenVisible = true;
    bool ValLenEnabled = true;
    bool DigitsVisible = true;
    int Int = -1; // digits - 1
    bool IntEnabled = true;
    int Dec = -1; // decimals
    bool DecEnabled = true;
    int HPos = -1;
    int VPos = -1;
    int Frame = -1;
    int Font = -1;
    bool HZero = false; // leading zeros
    bool Shine = false; // flashing
};

class TValStaSetLogic {
public:
    static constexpr int kFloatItem = 6;
    static constexpr int kTypeItems = 7;

    explicit TValStaSetLogic(TKaVal& obj) : obj_(obj) {}

    TValStaSetControls C;
    TRefWorkingCopy Ref;

    // Loads the object; its device text is derived anew and stored at once.
    void FormShow();
    void ValTypeChange();
    void ValLenChange();
    // The first failed check's message, or kPass.
    int Check();
    // A failed check's text: a refused device names the field (its label)
    // and the devices the controller takes there.
    QString Fault(int msg, const QString& field) const;
    // After a passed check: writes the object and finishes it.
    void Store();

    TKaVal& Obj() { return obj_; }

private:
    TKaVal& obj_;
};

} // namespace dlg
