#pragma once
// The curve dialog without its window: the sample block's device, the
// vertical range (and the horizontal one of an XY curve), the hidden flag
// and sample settings carried as they are, the checks of OK with their
// label-built messages and the write-back. TCurveSet shows this state.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TKaCurve;
class TKaXyCurve;

namespace dlg {

struct TCurveSetControls {
    QString Caption;
    QString DevRefTxt;
    QString VMax, VMin;
    QString HMax, HMin;
    bool HEnabled = false; // XY curve only
    int Trig = -1; // hidden lists 0..3
    int Reset = -1;
    QString MaxPt; // hidden
    // The captions of the range labels, which the messages name.
    QString VMaxLab, VMinLab, HMaxLab, HMinLab;
    QString DevRefLab; // the device's label, which a device refusal names
};

class TCurveSetLogic {
public:
    explicit TCurveSetLogic(TKaCurve& obj);

    TCurveSetControls C;
    TRefWorkingCopy Ref;

    void FormShow();
    // The text of the first failed check's message; empty when all pass.
    QString Check();
    // Writes the object; a curve is not redrawn.
    void Store();

private:
    TObjRef ObjRef();

    TKaCurve& obj_;
    TKaXyCurve* xy_ = nullptr;
};

} // namespace dlg
