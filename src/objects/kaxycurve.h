#pragma once
// XY curve: a trend curve area plotted against a horizontal value range.
#include "kacurve.h"

class TKaXyCurve : public TKaCurve {
public:
    explicit TKaXyCurve(gfx::ControlHost* owner = nullptr);

    int HMin = 0; // horizontal range
    int HMax = 1000;
    // The XY curve's own panel-memory flag of its reference; it hides the
    // inherited one, and its record stores this one.
    bool PanelMem = false;

    // The stored reference, with this class's panel-memory flag; and back.
    TRecDevRef DevRefRec(std::uint8_t spare) const;
    void SetDevRefRec(const TRecDevRef& rec);
};
