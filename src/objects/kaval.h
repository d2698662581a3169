#pragma once
// Numeric display: shows the value of a word device as a number. The editor
// shows a placeholder of the digit layout where the panel will place the
// value; the panel formats the live value itself.
#include "aligncode.h"
#include "devreffields.h"
#include "kaobj.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// Where the characters of a value placeholder go, inside the area left free
// by the object frame. Each text is drawn one character per glyph cell.
struct TValuePlaceholder {
    struct Item {
        int X = 0;
        QString Text;
        bool operator==(const Item&) const = default;
    };
    int Y = 0;
    std::vector<Item> Items; // empty: nothing is drawn
};

class TKaVal : public TKaObj, public TDevRefFields {
public:
    explicit TKaVal(gfx::ControlHost* owner = nullptr);

    std::uint8_t ValType = 0; // TDisplayType
    std::uint8_t Is32Bit = 0; // 0 16-bit, 1 32-bit value
    std::uint8_t IntDigits = 5; // for binary the number of bits
    std::uint8_t DecDigits = 0;
    std::uint8_t DispMode = 0; // 0 normal, 1 flashing, 2 leading zeros
    TAlignCode VPos = 2;
    TAlignCode HPos = 0;
    std::uint32_t CurVal = 0; // the value a page composition shows; not stored

    // The placeholder: one sign place, one integer digit (all of them with
    // leading zeros), the point and the decimals.
    void BmpRePaint() override;
    // The object with the text of CurVal in the panel glyphs.
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

    QString ValToStr(std::uint32_t value) const;

    // The placeholder layout for a picture of w x h panel pixels, character
    // width c and height ch.
    TValuePlaceholder PlaceholderLayout(int w, int h, int c, int ch) const;

    // --- shared with the numeric input and the input-value button ---
    // Number of characters of a value layout: sign place for signed and
    // float types, the integer digits, point and decimals.
    static int ValueCharCount(int valType, int intDigits, int decDigits);
    // Drawing a placeholder into obj's picture: Begin shrinks it to panel
    // pixels, applies the panel font, clears it and measures the character
    // width (the wider of "0" and the glyph cell) and height; nullopt, and
    // nothing done, when the picture is empty. Finish draws the layout
    // inside the frame, the frame, and grows the picture by the dot size.
    struct TPlaceholderMetrics {
        int W = 0, H = 0, C = 0, Ch = 0;
    };
    static std::optional<TPlaceholderMetrics> BeginPlaceholder(TKaObj& obj);
    static void FinishPlaceholder(TKaObj& obj, const TValuePlaceholder& layout);
    // Where a value picture of size value goes in an image of size image:
    // by the two positions, plus the frame's value offset.
    static QPoint ValueTextPlace(QSize image, QSize value, TAlignCode hpos, TAlignCode vpos, std::uint8_t frame);
    // Render text in the panel glyphs of font and copy it into image (panel
    // pixels) at ValueTextPlace.
    static void DrawValueText(gfx::Bitmap& image, int font, const QString& text, TAlignCode hpos, TAlignCode vpos,
                              std::uint8_t frame);
    // The page composition of the value kinds: the object's panel picture
    // cleared, framed, the text placed, then composed into the page.
    static void ComposeValue(TKaObj& obj, const QString& text, TAlignCode hpos, TAlignCode vpos, int w, int h,
                             std::span<std::uint8_t> page);
};
