#pragma once
// Where content drawn inside an object frame goes: values and texts are held
// off the frame lines so the frame, drawn last, does not cover them.
#include <QRect>
#include <cstdint>

namespace ka {

// Inner is the area left free by the frame lines of a picture of w x h panel
// pixels, Margins the sum of the margins on both sides (0 when the frame
// leaves no room or there is no frame).
struct TFrameInset {
    QRect Inner;
    int Margins = 0;
};

// For a value or text placed by the value kinds: a double frame (2) keeps 3
// pixels off when the picture is wider and taller than 8, a bold one (3) 2
// pixels when wider and taller than 6, the thin ones (1, 4, 5) 1 pixel from 5
// pixels on.
TFrameInset FrameInset(std::uint8_t objFrame, int w, int h);

// For the lines of a static text. It differs from FrameInset in two ways that
// its stored pictures depend on: a thin frame keeps its pixel off from 4
// pixels on, and the area ends one pixel short of the far frame lines.
TFrameInset TextFrameInset(std::uint8_t objFrame, int w, int h);

// Offset added in both directions when a value is placed straight into a
// framed picture.
int FrameValueOffset(std::uint8_t objFrame);

} // namespace ka
