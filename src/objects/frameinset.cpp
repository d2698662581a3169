#include "frameinset.h"

#include <algorithm>

namespace ka {

namespace {

// The margin of every frame kind; the thin frames (single, dashed, dotted)
// take theirs from thinMin pixels on.
int FrameMargin(std::uint8_t objFrame, int w, int h, int thinMin)
{
    switch (objFrame) {
    case 2: return w > 8 && h > 8 ? 3 : 0;
    case 3: return w > 6 && h > 6 ? 2 : 0;
    case 1:
    case 4:
    case 5: return w >= thinMin && h >= thinMin ? 1 : 0;
    default: return 0;
    }
}

} // namespace

TFrameInset FrameInset(std::uint8_t objFrame, int w, int h)
{
    const int m = FrameMargin(objFrame, w, h, 5);
    return {QRect(m, m, std::max(0, w - 2 * m), std::max(0, h - 2 * m)), 2 * m};
}

TFrameInset TextFrameInset(std::uint8_t objFrame, int w, int h)
{
    const int m = FrameMargin(objFrame, w, h, 4);
    if (m == 0)
        return {QRect(0, 0, w, h), 0};
    return {QRect(m, m, w - 2 * m - 1, h - 2 * m - 1), 2 * m};
}

int FrameValueOffset(std::uint8_t objFrame)
{
    switch (objFrame) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2;
    default: return 0;
    }
}

} // namespace ka
