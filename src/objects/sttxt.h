#pragma once
// Static text: lines of Unicode text in a desktop font, written in one of
// four directions, aligned inside the object's rectangle and optionally
// framed, drawn at panel resolution.
#include "aligncode.h"
#include "kaobj.h"
#include "textitem.h"

#include <QStringList>
#include <vector>

// Writing direction: 0 bottom to top, 1 top to bottom, 2 right to left,
// 3 left to right.
using TTextDir = std::uint8_t;

class TStTxt : public TKaObj {
public:
    explicit TStTxt(gfx::ControlHost* owner = nullptr);

    TTextDir TxtDir = 3;
    std::vector<TTextItem> Lines; // what is drawn is what the record stores
    TAlignCode TxtHPos = 0;
    TAlignCode TxtVPos = 0;

    // Replace the lines, take the font for the picture, redraw.
    void SetStatic_Txt(const QStringList& lines, const gfx::Font& font);
    // The three setters do not redraw.
    void SetDirect(TTextDir dir) { TxtDir = dir; }
    void SetHPos(TAlignCode pos) { TxtHPos = pos; }
    void SetVPos(TAlignCode pos) { TxtVPos = pos; }

    void BmpRePaint() override;
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;

    // The height, in panel pixels, at which the lines of a horizontal text
    // (at least one) show whole in the image font inside the frame.
    int FullTextHeight() const;
    // A horizontal text with lines, lower than that, grows to it (letters
    // cut at the bottom read as other letters) and is redrawn; true when it
    // grew.
    bool HoldFontHeight();

    // Every direction but left to right draws at most this many characters
    // of a line.
    static constexpr int kMaxDrawnChars = 100;
};
