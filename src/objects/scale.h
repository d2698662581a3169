#pragma once
// Scale: a base line with evenly spaced main ticks, their values written
// beside them, and finer sub ticks between them. Static on the panel.
#include "kaobj.h"

#include <QLine>
#include <QPoint>
#include <QString>
#include <vector>

class TScale : public TKaObj {
public:
    explicit TScale(gfx::ControlHost* owner = nullptr);

    // Low 4 bits: side 0 up, 1 down, 2 left, 3 right; high 4 bits: 0 values
    // rise from the first main tick, otherwise they fall.
    std::uint8_t ScaleDir = 0;
    std::uint8_t MainDivs = 5; // main ticks; fewer than 2 draw the base line only
    std::uint8_t SubDivs = 2; // sub ticks between two main ticks
    std::uint8_t ScaleExtra = 1; // stored and read back; not drawn
    std::uint8_t Is32Bit = 0; // for the dialogs; not drawn
    std::int32_t MaxVal = 100;
    std::int32_t MinVal = 0;

    // What BmpRePaint draws on a w x h panel-pixel picture: lines (end points
    // left out) and labels with their top-left corners.
    struct Label {
        QPoint At;
        QString Text;
    };
    struct Layout {
        std::vector<QLine> Lines; // base line first, then main and sub ticks
        std::vector<Label> Labels; // one per main tick, first to last
    };
    // Labels are measured with the picture's font; textHeight is the
    // character height that spaces the ticks of the left and right sides.
    Layout ScaleLayout(int w, int h, int textHeight) const;

    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;

    // Character height of the editor's own control font, which spaces the
    // ticks of the left and right sides.
    static int ControlTextHeight();
};
