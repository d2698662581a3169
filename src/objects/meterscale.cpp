/*
 * Computes points on a meter dial and draws a prepared list of ticks and labels, changing only the
 * pen width between main and small ticks.
 */
#include "meterscale.h"

#include "platform/gfx/canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ka {

int TruncToInt(double v)
{
    // NaN passes through clamp unchanged and has no int value. Clamping comes before the cast
    // because converting an out-of-range double is undefined; 1e12 becomes 2147483647.
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return int(std::trunc(std::clamp(v, lo, hi)));
}

QPoint DialPoint(double cx, double cy, double angle, double d)
{
    // Centre (50, 50), angle 0 and distance 40 give (10, 50).
    return {TruncToInt(cx - std::cos(angle) * d), TruncToInt(cy - std::sin(angle) * d)};
}

void DrawMeterScale(gfx::Canvas& canvas, const TMeterScale& scale)
{
    for (const TMeterMainTick& mark : scale) {
        canvas.pen.Width = 2;
        canvas.MoveTo(mark.Tick.From.x(), mark.Tick.From.y());
        canvas.LineTo(mark.Tick.To.x(), mark.Tick.To.y());
        if (mark.LabelShown)
            canvas.TextOut(mark.LabelPos.x(), mark.LabelPos.y(), mark.Label);
        canvas.pen.Width = 1;
        for (const TMeterTick& sub : mark.Subs) {
            canvas.MoveTo(sub.From.x(), sub.From.y());
            canvas.LineTo(sub.To.x(), sub.To.y());
        }
    }
}

} // namespace ka
