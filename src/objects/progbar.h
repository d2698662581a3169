#pragma once
// Bar graph: a bar whose filled length shows where a word device's value lies
// between a minimum and a maximum, growing from one of four edges.
#include "devreffields.h"
#include "kaobj.h"

class TProgBar : public TKaObj, public TDevRefFields {
public:
    explicit TProgBar(gfx::ControlHost* owner = nullptr);

    std::uint8_t ValType = 0; // display type of the value and the limits
    std::uint8_t Is32Bit = 0;
    // Growth: 0 bottom to top, 1 top to bottom, 2 right to left, 3 left to
    // right; other values draw no bar.
    std::uint8_t ProgBarDirect = 0;
    std::uint32_t MinVal = 0; // value of an empty bar
    std::uint32_t MaxVal = 9999; // value of a full bar
    std::uint32_t CurVal = 0; // not stored

    // Store the direction; the next redraw shows it.
    void SetBarDir(std::uint8_t d) { ProgBarDirect = d; }
    // Store v and draw the bar for it inside the outline. A value outside the
    // limits draws an empty or a full bar; equal limits draw an empty bar.
    void SetCurVal(std::uint32_t v);
    // The preview: the outline with the bar half full from its start edge.
    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

    // The share of the range that v fills, in units of extent (0..extent).
    // Signed display types (1) compare the values as signed numbers of
    // their width.
    int BarLength(std::uint32_t v, int extent) const;
};
