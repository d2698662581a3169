#pragma once
// Trend curve: an area of the page in which the panel plots a device's
// values. The editor shows its frame, axes and grid.
#include "devreffields.h"
#include "kaobj.h"

class TKaCurve : public TKaObj, public TDevRefFields {
public:
    explicit TKaCurve(gfx::ControlHost* owner = nullptr);

    int VMax = 1000; // vertical range
    int VMin = 0;
    std::uint8_t TrigIndex = 0; // trigger choice 1..4
    std::uint8_t ResetIndex = 0; // reset choice 1..4
    int MaxPoints = 2; // samples
    static constexpr int kGridDivisions = 4; // of the grid drawn in the editor

    void BmpRePaint() override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;
};
