#pragma once
// The bar graph dialog without its window: the read device, value type and
// length, growth direction and the values of an empty and a full bar, the
// checks of OK and the write-back. TProgBarSet shows this state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TProgBar;

namespace dlg {

struct TProgBarSetControls {
    QString DevRefTxt;
    int ValType = -1; // display types 0..3
    int ValLen = -1;
    int Pos = -1; // growth direction 0..3
    QString Max;
    QString Min;
};

class TProgBarSetLogic {
public:
    explicit TProgBarSetLogic(TProgBar& obj) : obj_(obj) {}

    TProgBarSetControls C;
    TRefWorkingCopy Ref;

    void FormShow();
    // The full range of the type and length in both limits; with ranges by
    // length also the controller's default word device.
    void ValTypeChange();
    // Upper-cases the device text and trims the limits (the form shows them
    // so, also after a refusal); the first failed check's message, or kPass.
    int Check();
    // A failed check's text: a refused device names the field (its label)
    // and the devices the controller takes there.
    QString Fault(int msg, const QString& field) const;
    void Store();

private:
    TProgBar& obj_;
};

} // namespace dlg
