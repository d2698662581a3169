#include "meterscale.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ka {

int TruncToInt(double v)
{
    if (std::isnan(v))
        return 0;
    constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    return int(std::trunc(std::clamp(v, lo, hi)));
}

QPoint DialPoint(double cx, double cy, double angle, double d)
{
    return {TruncToInt(cx - std::cos(angle) * d), TruncToInt(cy - std::sin(angle) * d)};
}

} // namespace ka
