#pragma once
// The quarter-dial meter: a rectangular frame with a 90-degree scale across
// its top and a needle drawn onto the control (not into the picture). It has
// no stored record; its fields live while the editor holds the object.
#include "kaobj.h"
#include "meterscale.h"

#include <QString>
#include <cstdint>

class TRectMeter : public TKaObj {
public:
    explicit TRectMeter(gfx::ControlHost* owner = nullptr);

    // The device reference the object factory sets; the meter does not use it.
    std::uint32_t DevAddr = 0x1000;
    QString DevText = QStringLiteral("D0");
    bool UseDevName = true;
    std::uint8_t Port = 0;

    int MaxVal = 100;
    int MinVal = 0;
    std::uint8_t MainDivs = 3; // labelled ticks
    std::uint8_t SubDivs = 2; // small ticks between two main ticks
    std::uint8_t IntDigits = 3; // not used in drawing
    std::uint8_t DecDigits = 0;
    int CurVal = 0; // the value the needle shows

    // Set by each redraw, in panel pixels.
    int Radius = 0;
    int CentreX = 0;
    int CentreY = 0;
    double MainStep = 0;
    double SubStep = 0;

    // The picture, then the needle at CurVal (red, inverting), then the
    // selection handles.
    void Paint(gfx::Canvas& canvas) override;
    // Frame and scale.
    void BmpRePaint() override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

    // Move the needle to v: CurVal := v and the control is painted again. A
    // v outside the scale changes nothing but bringing CurVal into it.
    void MeterPoint(int v);

    bool HasScale() const; // at least two main ticks and a scale that is not empty
    double NeedleAngle(int v) const; // held to the scale
    // The marks of a scale of w x h panel pixels with labels fh pixels high,
    // measured with the picture's font; sets the geometry fields.
    TMeterScale ScaleMarks(int w, int h, int fh);
};
