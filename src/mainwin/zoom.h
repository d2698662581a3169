#pragma once
// The page zoom steps (1, 2, 4, 8 and 16 times), the zoom items of the
// Settings menu and the zoom buttons of the standard tool bar.
namespace mw {

inline constexpr int kMinZoom = 1;
inline constexpr int kMaxZoom = 16;

// The zoom the in and out buttons step to; the same zoom at the ends.
int ZoomIn(int zoom);
int ZoomOut(int zoom);

// The current-page items and the all-pages items, by zoom 1, 2, 4, 8, 16.
inline constexpr const char* kPageZoomItems[] = {"MmPgSize100", "MmPgSize200", "MmPgSize400", "Mm800", "Mm1600"};
inline constexpr const char* kAllPagesZoomItems[] = {"MmPgSize100All", "MmPgSize200All", "MmPgSize400All",
                                                     "Mm800All", "Mm1600All"};
// The current-page item checked for zoom: any zoom other than 1, 2, 4 and 8
// is shown as the largest.
const char* PageZoomItem(int zoom);

struct TZoomButtons {
    bool In = false;
    bool Out = false;
    bool operator==(const TZoomButtons&) const = default;
};
TZoomButtons ZoomButtons(int zoom);

} // namespace mw
