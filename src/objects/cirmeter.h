#pragma once
// The circular meter: a round dial of 300 degrees (or a full circle) with
// labelled main ticks and small ticks, and a needle for the value of a word
// device. Also the small value/text conversions the meter's dialog uses.
#include "devreffields.h"
#include "kaobj.h"
#include "meterscale.h"

#include <QString>
#include <cstdint>

class TCirMeter : public TKaObj, public TDevRefFields {
public:
    explicit TCirMeter(gfx::ControlHost* owner = nullptr);

    int Radius = 0; // dial radius in panel pixels, set by each redraw
    std::uint8_t ValType = 0; // display type of value and labels (low half for the labels)
    std::uint32_t MaxVal = 100;
    int MinVal = 0;
    std::uint8_t MainDivs = 3; // labelled ticks
    std::uint8_t SubDivs = 2; // small ticks between two main ticks
    std::uint8_t IntDigits = 3;
    std::uint8_t DecDigits = 0;
    std::uint32_t CurVal = 0; // the value; set through MeterPoint
    bool Is360 = false;

    void Paint(gfx::Canvas& canvas) override;
    // The dial without a needle.
    void BmpRePaint() override;
    // The dial with the needle of CurVal, composed into the page.
    void PaintData(int w, int h, std::span<std::uint8_t> page) override;
    int PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) override;

    // Redraw the dial with the needle at v (held to the scale); CurVal := v.
    void MeterPoint(std::uint32_t v);
    // The dial without a needle, packed as BmpData packs the picture: what
    // the record stores whether or not a needle has been drawn since.
    std::vector<std::uint8_t> DialData() const;

    // --- geometry ---
    double StartAngle() const; // of the first tick and the needle at MinVal
    double SpanAngle() const;
    // Ticks are drawn only with at least two main ticks and a scale that is
    // not empty; otherwise the needle stays at the start angle.
    bool HasScale() const;
    // The angle of the needle for v.
    double NeedleAngle(std::uint32_t v) const;
    // The marks of a dial of w x h panel pixels with labels fh pixels high,
    // measured with the picture's font.
    TMeterScale ScaleMarks(int w, int h, int fh) const { return ScaleMarks(w, h, fh, Bmp.canvas()); }

    // --- value texts ---
    // A label: the digits of value by type (0 and 3 unsigned decimal, 1
    // signed of 32 or 16 bits, 2 upper-case hex, others none), with a point
    // before the last `decimals` digits, padded as "0.0..." when too short.
    static QString ValTypeToIntDecString(std::uint32_t value, int type, int is32, int intDigits, int decimals);
    // 0 and 3 unsigned decimal, 1 signed decimal of 32 or 16 bits, 2 upper-case
    // hex (a 16-bit value keeps its last 4 digits), others empty.
    static QString ValTypeToString(std::uint32_t value, int type, int is32);
    // An empty text is 0. 0 and 1 decimal, 2 and 3 hex digits; others 0, and
    // 0 for a text that is no number of its type.
    static std::uint32_t StrToValType(const QString& text, int type);
    // StrToValType without the first ".".
    static std::uint32_t StrToIntDecValType(const QString& text, int type, int intDigits, int decimals);
    // The leading run of hex digits of either case.
    static std::uint32_t atoh(const QString& text);

private:
    bool SignedValues() const { return (ValType & 0x0F) == 1; }
    double ScaleMax() const;
    TMeterScale ScaleMarks(int w, int h, int fh, const gfx::Canvas& measure) const;
    void DrawDial();
    // The dial into picture, which is at panel resolution and carries the
    // panel font in its canvas.
    void DrawDialOn(gfx::Bitmap& picture) const;
};
