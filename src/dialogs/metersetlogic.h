#pragma once
// The meter dialog without its window: the read device, value type, dial
// limits, division counts, digits of the scale numbers, dial angle and panel
// font, the checks of OK and the write-back. It edits a circular meter, or a
// quarter-dial meter on that meter's own fields (its type fixed at signed
// decimal, no dial angle). TMeterSet shows this state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TCirMeter;
class TKaObj;
class TRectMeter;

namespace dlg {

struct TMeterSetControls {
    QString DevRefTxt;
    int ValType = -1; // display types 0..3
    bool ValTypeEnabled = true;
    int Int = -1; // integer digits - 1, 0..4
    int Dec = -1; // decimals 0..5
    bool DecEnabled = true;
    QString Max;
    QString Min;
    QString MainS;
    QString SubS;
    int Style = 0; // 0 300 degrees, 1 360
    bool StyleEnabled = true;
    int Font = -1;
};

class TMeterSetLogic {
public:
    explicit TMeterSetLogic(TCirMeter& obj);
    explicit TMeterSetLogic(TRectMeter& obj);

    TMeterSetControls C;
    TRefWorkingCopy Ref;

    void FormShow();
    void ValTypeChange();
    // Upper-cases and trims the device text and trims the limits (the form
    // shows them so); the first failed check's message, or kPass.
    int Check();
    // A failed check's text: a refused device names the field (its label)
    // and the devices the controller takes there.
    QString Fault(int msg, const QString& field) const;
    void Store();

private:
    TObjRef ObjRef();

    TKaObj& obj_;
    TCirMeter* cir_ = nullptr;
    TRectMeter* rect_ = nullptr;
    // What the quarter-dial meter's reference lacks.
    bool rectPanelMem_ = false;
    std::uint8_t rectDevCode_ = 0;
    std::uint8_t rectStation_ = 1;
};

} // namespace dlg
