#pragma once
// Unit symbol: a built-in picture of an engineering unit (km, m², kg, °C ...)
// chosen by quantity and unit.
#include "kaobj.h"

// Quantity: 0 length, 1 area, 2 volume, 3 weight, 4 speed, 5 time,
// 6 temperature.
using TMetrolType = int;

class TMetrol : public TKaObj {
public:
    explicit TMetrol(gfx::ControlHost* owner = nullptr);

    int MetrolIndex = 0; // unit within the quantity, from 0
    TMetrolType MetrolType = 0;
    QString ResName = QStringLiteral("SLENGTH_1"); // TypeName + Suffix
    QString TypeName = QStringLiteral("SLENGTH");
    QString Suffix = QStringLiteral("_1");

    // An unknown quantity keeps the previous picture-name prefix.
    void MetrolTypeSet(TMetrolType t);
    void MetrolIndexSet(int n);

    // Load the picture ResName names and size the control to it. false, and
    // the picture and control unchanged, when there is no such picture.
    bool LoadPicture();
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
};
