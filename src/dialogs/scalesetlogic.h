#pragma once
// The scale dialog without its window: the side and counting direction of
// the marks, the division counts, the signed limits, the value length and the
// panel font, the checks of OK and the write-back. TScaleSet shows this
// state. The division check is the meter dialog's too.
#include "dialogs/refworkingcopy.h"

#include <QString>

class TScale;

namespace dlg {

// The division counts of a dial or ruler: main 2..255 (else message 56),
// sub 0..255 (else 57); a text that is no whole number is refused likewise.
// On a pass the counts are put in mainDivs and subDivs.
int CheckDivisions(const QString& mainText, const QString& subText, int& mainDivs, int& subDivs);

struct TScaleSetControls {
    int Dir = -1; // side of the marks: 0 up, 1 down, 2 left, 3 right
    int Side = -1; // 0 forward, 1 reverse counting
    QString Main;
    QString Sub;
    QString Max;
    QString Min;
    int ValLen = -1;
    int Font = -1;
};

class TScaleSetLogic {
public:
    explicit TScaleSetLogic(TScale& obj) : obj_(obj) {}

    TScaleSetControls C;

    void FormShow();
    int Check();
    // After a passed check.
    void Store();

private:
    TScale& obj_;
};

} // namespace dlg
