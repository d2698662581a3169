/*
 * Draws a round meter with its scale, labels and needle, and converts values to and from label
 * texts. ScaleMarks and NeedleAngle share one start angle and span, so the needle meets the ticks.
 * BmpRePaint leaves the dial alone in Bmp, while MeterPoint adds the needle; both shrink Bmp to
 * panel resolution, draw, and grow it back. DrawDialOn keeps finished dials in a cache shared by
 * all meters, always without a needle.
 */
#include "cirmeter.h"

#include "pagecompose.h"
#include "panelbitmap.h"
#include "valuetext.h"

#include <QCache>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kEps = 1e-9;

// Tick angles are products of rounded fractions, so an exact comparison with a quarter turn could
// miss.
bool Near(double a, double b) { return std::abs(a - b) < kEps; }

// What a dial's pixels hang on: its size, the font of its labels and its
// scale.
struct DialKey {
    // Whatever changes the dial's pixels must be a field here; one left out would give a meter
    // another meter's dial.
    int Width, Height;
    gfx::Font Font;
    bool Is360;
    std::uint8_t ValType, MainDivs, SubDivs, IntDigits, DecDigits;
    std::uint32_t MaxVal;
    int MinVal;
    bool operator==(const DialKey&) const = default;
};

// Covers the same fields as the comparison, with the font split into its parts. A new field
// belongs here too, or keys differing only in it would share a hash.
size_t qHash(const DialKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.Width, k.Height, gfx::FontText{k.Font.Name, k.Font.Size, k.Font.Style, {}},
                      k.Font.Color, k.Is360, k.ValType, k.MainDivs, k.SubDivs, k.IntDigits, k.DecDigits, k.MaxVal,
                      k.MinVal);
}

// A dial as drawn: its pixels and where the pen stopped.
struct KeptDial {
    QImage Image;
    QPoint PenPos;
};

// The dials of many pages' meters; a page's meters mostly share a few.
constexpr int kKeptDials = 256;

} // namespace

TCirMeter::TCirMeter(gfx::ControlHost* owner)
    : TKaObj(owner), TDevRefFields(ka::kWordDevAddr, QStringLiteral("D0"))
{
    ResizeBmp = false;
    FixedScale = true;
    SetObjType(otCircularMeter);
    SetWidth(50);
    SetHeight(50);
    // The bitmap needs a size before BmpRePaint, which does nothing on an empty one.
    Bmp.SetSize(50, 50);
    FontSet(0);
    BmpRePaint();
}

// ---------------------------------------------------------------- geometry

double TCirMeter::StartAngle() const { return Is360 ? kPi / 2 : -kPi / 3; }

// The open dial starts at -60 degrees and spans 300, ending at 240 and leaving a gap of 60
// degrees.
double TCirMeter::SpanAngle() const { return Is360 ? 2 * kPi : 5 * kPi / 3; }

// A signed meter holds 16-bit values; its upper end is read as signed too, so
// a scale such as -100..-10 is not taken for -100..65526.
double TCirMeter::ScaleMax() const { return SignedValues() ? double(std::int16_t(MaxVal)) : double(MaxVal); }

// Guards two divisions: by MainDivs - 1 in ScaleMarks and by the scale's length in NeedleAngle.
bool TCirMeter::HasScale() const { return MainDivs >= 2 && ScaleMax() != double(MinVal); }

double TCirMeter::NeedleAngle(std::uint32_t v) const
{
    if (!HasScale())
        return StartAngle();
    const double lo = MinVal, hi = ScaleMax();
    double f = SignedValues() ? double(std::int16_t(v)) : double(v);
    if (f > hi)
        f = hi;
    if (f < lo)
        f = lo;
    // On a scale of 0 to 100 the value 25 gives 25 * 300 / 100 - 60 = 15 degrees on the open dial,
    // and 90 + 90 = 180 on the full circle.
    return (f - lo) * SpanAngle() / (hi - lo) + StartAngle();
}

TMeterScale TCirMeter::ScaleMarks(int w, int h, int fh, const gfx::Canvas& measure) const
{
    TMeterScale scale;
    if (!HasScale())
        return scale;
    const int r = h / 2;
    const double cx = w / 2, cy = h / 2;
    // MainDivs counts ticks, not intervals: 6 ticks on the open dial stand 60 degrees apart, and 4
    // sub-ticks between them divide that into steps of 12.
    const double s = SpanAngle() / (MainDivs - 1);
    const double ss = s / (SubDivs + 1);
    const double lo = MinVal;
    const double dv = (ScaleMax() - lo) / (MainDivs - 1);
    for (int i = 0; i < MainDivs; ++i) {
        const bool last = i == MainDivs - 1;
        const double theta = i * s + StartAngle();
        TMeterMainTick mark;
        mark.Tick = {theta, ka::DialPoint(cx, cy, theta, r), ka::DialPoint(cx, cy, theta, r - 8)};
        // The last label takes MaxVal itself, as the truncated sum could fall one short. A scale
        // of 0 to 100 with 4 ticks reads 0, 33, 66, 100.
        const std::uint32_t value = last ? MaxVal : std::uint32_t(ka::TruncToInt(lo + i * dv));
        mark.Label = ValTypeToIntDecString(value, ValType & 0x0F, 0, IntDigits, DecDigits);
        const int tw = measure.TextWidth(mark.Label);
        int x = mark.Tick.To.x(), y = mark.Tick.To.y();
        if (Is360) {
            mark.LabelShown = !last; // it would fall on the first label
            if (Near(theta, kPi / 2)) {
                x -= tw / 2;
            } else if (Near(theta, 3 * kPi / 2)) {
                x -= tw / 2;
                y -= fh;
            } else if (theta > kPi / 2 && theta < 3 * kPi / 2) {
                // The label moves left by the cosine's share of its width: all of it at 180
                // degrees, half at 120.
                x -= std::abs(ka::TruncToInt(std::cos(theta) * tw));
                y -= fh / 2;
            } else if (theta > 3 * kPi / 2 && theta < 5 * kPi / 2) {
                y -= fh / 2;
            }
        } else {
            // The tolerance of 0.05 radians, about 3 degrees, lets a tick close to the top count
            // as the top one.
            if (theta >= kPi / 2 - 0.05 && theta < kPi / 2 + 0.05) {
                x -= tw / 2;
            } else if (theta > kPi / 2 && theta <= 3 * kPi / 2) {
                if (theta >= kPi - 0.05 && theta <= kPi + 0.05)
                    x -= tw;
                else
                    x = r;
                y -= theta > kPi ? fh : fh / 2;
            } else if (theta >= -kPi / 3 - kEps && theta < kPi / 2) {
                y -= fh / 2;
                // A needle resting on this tick runs from the rim through the
                // label's first column to the centre: the label starts right
                // of it, or above it where the needle is all but level.
                const double sine = std::abs(std::sin(theta));
                // The sine is the divisor, so a small one would push the label far aside. With a
                // text height of 16 at -60 degrees the shift is ceil(8 * 0.5 / 0.866) + 1 = 6
                // pixels.
                if (sine > 0.25)
                    x += int(std::ceil(fh / 2.0 * std::abs(std::cos(theta)) / sine)) + 1;
                else
                    y -= fh / 2 + 1;
            }
        }
        mark.LabelPos = QPoint(x, y);
        // Sub-ticks follow their main tick, so the last one has none; they would lie beyond the
        // scale's end.
        if (!last)
            for (int j = 1; j <= SubDivs; ++j) {
                const double a = theta + j * ss;
                mark.Subs.push_back({a, ka::DialPoint(cx, cy, a, r), ka::DialPoint(cx, cy, a, r - 6)});
            }
        scale.push_back(std::move(mark));
    }
    return scale;
}

// ---------------------------------------------------------------- drawing

void TCirMeter::Paint(gfx::Canvas& canvas)
{
    if (!Bmp.Empty())
        canvas.StretchDraw(QRect(0, 0, Width(), Height()), Bmp.Image());
    if (Selected())
        SelRect(canvas);
}

// The dial at panel resolution; the caller shrinks and grows the picture.
void TCirMeter::DrawDial()
{
    // The font must be set first: DrawDialOn takes it from the canvas for both the cache key and
    // the labels.
    FontSet(fontsize);
    Radius = Bmp.Height() / 2;
    DrawDialOn(Bmp);
}

void TCirMeter::DrawDialOn(gfx::Bitmap& picture) const
{
    // Every page switch, snapshot and compile draws each meter's dial again:
    // dials alike are drawn once while the desktop's fonts stay the same.
    static QCache<DialKey, KeptDial> kept(kKeptDials);
    static std::uint64_t keptFor = 0;
    gfx::Canvas& canvas = picture.canvas();
    const DialKey key{picture.Width(), picture.Height(), canvas.font, Is360, ValType, MainDivs, SubDivs,
                      IntDigits, DecDigits, MaxVal, MinVal};
    // Without a generation number a font change could go unnoticed, so the cache is then neither
    // read nor filled.
    const std::optional<std::uint64_t> generation = gfx::FontsGeneration();
    if (generation) {
        if (*generation != keptFor) {
            kept.clear();
            keptFor = *generation;
        }
        // The image format is not part of the key, so it is checked here; a dial of another format
        // is drawn afresh.
        if (const KeptDial* dial = kept.object(key);
            dial && dial->Image.size() == picture.Image().size() && dial->Image.format() == picture.Image().format()) {
            picture.Image() = dial->Image;
            // A hit must leave brush, pen and pen position as a fresh drawing would, because
            // MeterPoint goes on to draw with this canvas.
            canvas.brush = gfx::Brush{};
            canvas.pen = gfx::Pen{};
            canvas.PenPos = dial->PenPos;
            return;
        }
    }
    canvas.brush = gfx::Brush{};
    picture.Fill(gfx::clWhite);
    const int fh = gfx::PointsToPixels(canvas.font.Size);
    canvas.pen = gfx::Pen{};
    const int w = picture.Width(), h = picture.Height();
    canvas.Ellipse(0, 0, w, h);
    if (!Is360) {
        const double r = h / 2;
        // The arc's ends lie 30 degrees either side of the bottom. For a dial 50 pixels high they
        // are (37, 46) and (12, 46).
        const int y = ka::TruncToInt(r + r * std::cos(kPi / 6));
        canvas.Arc(0, 0, w, h, ka::TruncToInt(3 * r / 2), y, ka::TruncToInt(r / 2), y);
    }
    ka::DrawMeterScale(canvas, ScaleMarks(w, h, fh, canvas));
    canvas.pen = gfx::Pen{};
    // The deep copy keeps the needle drawn later out of the kept dial. The cache owns the entry
    // and drops the least recently used ones beyond its limit.
    if (generation && !picture.Image().isNull())
        kept.insert(key, new KeptDial{picture.Image().copy(), canvas.PenPos});
}

std::vector<std::uint8_t> TCirMeter::DialData() const
{
    if (Bmp.Empty())
        return BmpData(); // BmpRePaint draws nothing then either
    // Drawn as BmpRePaint draws it, on a picture of our own at panel
    // resolution, which packs to the same bytes as the grown image.
    gfx::Bitmap dial = Bmp;
    dial.SetSize(PanelWidth(), PanelHeight());
    PanelPreviewFont(dial.canvas().font, fontsize);
    DrawDialOn(dial);
    // A negative size is raised to 0 before the cast, which would otherwise turn it into a huge
    // count.
    std::vector<std::uint8_t> data(std::size_t(std::max(0, BmpSizeGet())), 0);
    ka::PackPanelBitmap(dial, 1, 1, data);
    return data;
}

void TCirMeter::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    DrawDial();
    GrowToDots();
    Invalidate();
}

void TCirMeter::MeterPoint(std::uint32_t v)
{
    // Stored even when there is no bitmap, so a later PaintData draws the latest value.
    CurVal = v;
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    DrawDial();
    const int w = Bmp.Width(), h = Bmp.Height();
    const double a = NeedleAngle(v);
    gfx::Canvas& canvas = Bmp.canvas();
    const QPoint tip = ka::DialPoint(w / 2, h / 2, a, w / 2);
    canvas.MoveTo(tip.x(), tip.y());
    canvas.LineTo(w / 2, h / 2);
    GrowToDots();
    Invalidate();
}

void TCirMeter::PaintData(int w, int h, std::span<std::uint8_t> page)
{
    // Bmp may hold the bare dial after a BmpRePaint, so the needle is drawn again before the page
    // takes the picture.
    MeterPoint(CurVal);
    ka::ComposeIntoPage(*this, w, h, page);
}

int TCirMeter::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return ka::PrePrnDevRef(*this, sheet, x, y, DevText); }

// ---------------------------------------------------------------- value texts

QString TCirMeter::ValTypeToIntDecString(std::uint32_t value, int type, int is32, int, int decimals)
{
    QString digits;
    switch (type) {
    case dtUnsigned:
    case dtBcd: digits = QString::number(value); break;
    case dtSigned: digits = is32 ? QString::number(std::int32_t(value)) : QString::number(std::int16_t(value)); break;
    case dtHex: digits = QString::number(value, 16).toUpper(); break;
    default: break;
    }
    // The sign stays in front of the number: -5 with two decimals is -0.05.
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // With two decimals 1234 becomes 12.34, and 5 is padded to 0.05; hexadecimal digits are split
    // the same way.
    if (decimals > 0) {
        if (digits.size() > decimals)
            digits.insert(digits.size() - decimals, u'.');
        else
            digits = QStringLiteral("0.") + QString(decimals - digits.size(), u'0') + digits;
    }
    return negative ? u'-' + digits : digits;
}

QString TCirMeter::ValTypeToString(std::uint32_t value, int type, int is32)
{
    switch (type) {
    case dtUnsigned:
    case dtBcd: return QString::number(value);
    case dtSigned:
    case dtHex: return ka::FormatValue(value, type, is32 != 0);
    default: return {};
    }
}

std::uint32_t TCirMeter::StrToValType(const QString& text, int type)
{
    if (type < dtUnsigned || type > dtBcd)
        return 0;
    // Empty text counts as zero, and text that does not parse also gives 0, so callers cannot tell
    // the two apart.
    return ka::ParseValue(text.isEmpty() ? QStringLiteral("0") : text, type).value_or(0);
}

std::uint32_t TCirMeter::StrToIntDecValType(const QString& text, int type, int, int)
{
    // The point is dropped, not weighed: 12.34 gives 1234 but 12.3 gives 123, so the text must
    // carry all its decimals.
    QString plain = text;
    if (const qsizetype dot = plain.indexOf(u'.'); dot >= 0)
        plain.remove(dot, 1);
    return StrToValType(plain, type);
}

std::uint32_t TCirMeter::atoh(const QString& text) { return ka::HexToUInt32(text); }
