/*
 * Draws a 90-degree meter in two layers: BmpRePaint puts the frame, arc and labelled ticks into
 * Bmp, and Paint stretches that picture onto the control and adds the needle. ScaleMarks works out
 * the ticks and also stores Radius, CentreX and CentreY, which Paint reads, so the needle fits the
 * arc only after a redraw. MeterPoint changes just CurVal and invalidates, while a change to the
 * scale fields needs BmpRePaint.
 */
#include "rectmeter.h"

#include "devreffields.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

} // namespace

TRectMeter::TRectMeter(gfx::ControlHost* owner) : TKaObj(owner)
{
    ResizeBmp = true;
    SetObjType(otQuarterDialMeter);
    SetWidth(70);
    SetHeight(35);
    FontSet(0);
    BmpRePaint();
}

// Guards the divisions by MainDivs - 1 and by MaxVal - MinVal; a MinVal above MaxVal still counts
// as a scale.
bool TRectMeter::HasScale() const { return MainDivs >= 2 && MaxVal != MinVal; }

double TRectMeter::NeedleAngle(int v) const
{
    if (!HasScale())
        return kPi / 4;
    // Doubles keep hi - lo from overflowing int, and the min/max pair gives clamp ordered bounds
    // when the scale falls. For v = 25, a scale of 0 to 100 turns a quarter of the way past pi/4,
    // one of 100 to 0 three quarters.
    const double lo = MinVal, hi = MaxVal;
    const double u = std::clamp(double(v), std::min(lo, hi), std::max(lo, hi));
    return (u - lo) * (kPi / 2) / (hi - lo) + kPi / 4;
}

TMeterScale TRectMeter::ScaleMarks(int w, int h, int fh)
{
    // For 70 x 35 pixels t is 23, Radius 31 and the centre (35, 54), which lies below the picture,
    // so just the top of the circle shows.
    const int t = ((h - 6) / 2 * 6) / 4 + 2;
    Radius = (w - 8) / 2;
    CentreX = w / 2;
    CentreY = (t + t + w - 8) / 2;
    TMeterScale scale;
    // The centre and radius are already set, so Paint can still place a needle when there are no
    // marks.
    if (!HasScale()) {
        MainStep = SubStep = 0;
        return scale;
    }
    MainStep = (kPi / 2) / (MainDivs - 1);
    SubStep = MainStep / (SubDivs + 1);
    // 64 bits hold the widest int range. The division drops its remainder, so the last label takes
    // MaxVal itself: 0 to 100 with 4 ticks reads 0, 33, 66, 100.
    const std::int64_t dv = (std::int64_t(MaxVal) - MinVal) / (MainDivs - 1);
    const gfx::Canvas& canvas = Bmp.canvas();
    const int r = Radius;
    for (int i = 0; i < MainDivs; ++i) {
        const bool last = i == MainDivs - 1;
        const double theta = i * MainStep + kPi / 4;
        TMeterMainTick mark;
        mark.Tick = {theta, ka::DialPoint(CentreX, CentreY, theta, r), ka::DialPoint(CentreX, CentreY, theta, r + 10)};
        mark.Label = QString::number(last ? std::int64_t(MaxVal) : MinVal + i * dv);
        const int tw = canvas.TextWidth(mark.Label);
        int x = mark.Tick.To.x();
        const int y = mark.Tick.To.y() - fh;
        if (theta > kPi / 2)
            x = ka::TruncToInt(std::cos(theta) * tw / 2 + x);
        else
            x = ka::TruncToInt(x - std::cos(theta) * tw);
        if (last)
            mark.LabelPos = QPoint(w - tw - 2, y);
        else if (i == (MainDivs - 1) / 2)
            mark.LabelPos = QPoint(x - tw / 2, y);
        else
            mark.LabelPos = QPoint(x, y);
        if (!last)
            for (int j = 1; j <= SubDivs; ++j) {
                const double a = theta + j * SubStep;
                mark.Subs.push_back(
                    {a, ka::DialPoint(CentreX, CentreY, a, r), ka::DialPoint(CentreX, CentreY, a, r + 6)});
            }
        scale.push_back(std::move(mark));
    }
    return scale;
}

void TRectMeter::BmpRePaint()
{
    if (Bmp.Empty())
        return;
    ShrinkToPanel();
    // Must come before ScaleMarks, which measures the labels with this canvas's font.
    FontSet(fontsize);
    gfx::Canvas& canvas = Bmp.canvas();
    const int fh = gfx::PointsToPixels(canvas.font.Size);
    const int w = Bmp.Width(), h = Bmp.Height();
    canvas.pen = gfx::Pen{};
    canvas.brush = gfx::Brush{gfx::clWhite, gfx::BrushStyle::Solid}; // the panel is black and white
    canvas.Rectangle(0, 0, w, h);
    // The same t and radius as in ScaleMarks; changing one place alone would part the ticks from
    // the arc.
    const int t = ((h - 6) / 2 * 6) / 4 + 2;
    const int r = (w - 8) / 2;
    canvas.Arc(4, t, w - 4, t + w - 8, w - 4 - r / 2, t + r / 2, 4 + r / 2, t + r / 2);
    ka::DrawMeterScale(canvas, ScaleMarks(w, h, fh));
    canvas.pen = gfx::Pen{};
    canvas.brush = gfx::Brush{};
    GrowToDots();
    Invalidate();
}

void TRectMeter::Paint(gfx::Canvas& canvas)
{
    if (!Bmp.Empty()) {
        canvas.StretchDraw(QRect(0, 0, Width(), Height()), Bmp.Image());
        // The needle goes onto the control, scaled from panel pixels.
        const int pw = PanelWidth(), ph = PanelHeight();
        if (pw > 0 && ph > 0) {
            const int cx = int(std::int64_t(CentreX) * Width() / pw);
            const int cy = int(std::int64_t(CentreY) * Height() / ph);
            const int r = int(std::int64_t(Radius) * Width() / pw);
            const QPoint tip = ka::DialPoint(cx, cy, NeedleAngle(CurVal), r);
            const gfx::Pen keep = canvas.pen;
            canvas.pen = gfx::Pen{gfx::clRed, 2, gfx::PenStyle::Solid, gfx::PenMode::NotXor};
            canvas.MoveTo(tip.x(), tip.y());
            canvas.LineTo(cx, cy);
            canvas.pen = keep;
        }
    }
    if (Selected())
        SelRect(canvas);
}

void TRectMeter::MeterPoint(int v)
{
    // A v outside the scale is dropped, not clamped: with 0 to 100 and CurVal 40, v = 150 leaves
    // 40. CurVal itself moves only if the limits have since left it outside.
    if (v < MinVal || v > MaxVal) {
        const int held = CurVal > MaxVal ? MaxVal : CurVal < MinVal ? MinVal : CurVal;
        if (held != CurVal) {
            CurVal = held;
            Invalidate();
        }
        return;
    }
    CurVal = v;
    Invalidate();
}

int TRectMeter::PrePrnObjInf(gfx::Bitmap& sheet, int x, int y) { return ka::PrePrnDevRef(*this, sheet, x, y, DevText); }
