/*
 * Steps the zoom by doubling or halving and maps it to menu item and button states.
 */
#include "zoom.h"

namespace mw {

// A zoom outside the limits comes back unchanged, which callers read as no step to take.
int ZoomIn(int zoom) { return zoom >= 1 && zoom < kMaxZoom ? zoom * 2 : zoom; }

int ZoomOut(int zoom) { return zoom > kMinZoom && zoom <= kMaxZoom ? zoom / 2 : zoom; }

const char* PageZoomItem(int zoom)
{
    switch (zoom) {
    case 1: return kPageZoomItems[0];
    case 2: return kPageZoomItems[1];
    case 4: return kPageZoomItems[2];
    case 8: return kPageZoomItems[3];
    default: return kPageZoomItems[4];
    }
}

TZoomButtons ZoomButtons(int zoom)
{
    if (zoom == 1)
        return {true, false};
    if (zoom == 2 || zoom == 4 || zoom == 8)
        return {true, true};
    // Reached by 16 and by any zoom off the steps, such as 3.
    return {false, true};
}

} // namespace mw
