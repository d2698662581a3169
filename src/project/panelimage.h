#pragma once
// The panel memory image: the common area, then every page's stream back to
// back in page order, downloaded into the panel's object-data memory and
// carried by the simulator file; beside it the page offsets (each page's
// start, then the image's end). Also the space check made before a page or
// an object is added, and the opening of a page window on a page record.
#include "project/pagestreamreader.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace prj {

// Bytes of the memory region from start to end (exclusive); a region ending
// below its start is empty.
std::size_t RegionSize(std::uint32_t start, std::uint32_t end);

// The most the image may hold: the object-data region, and while the
// user-menu screens are edited (view mode 2) no more than the user-menu
// region either.
std::size_t ImageCapacity();

// Sizes Gorm().ImageBuf to the region of the view mode (the user-menu region
// in view mode 2, else the object-data region), every byte 0xFF, and empties
// the image.
void AllocImageBuffer();

// Assembles the image and the page offsets from the common area and the page
// records (the active page compiled first when the project has changes). A
// page that does not fit shows message 26 and ends the build: the image
// keeps the pages that fitted, the offsets end with the end of the last of
// them, and every page record stays whole. False after an overflow. For the
// key-string machines the image is the common area alone.
bool BuildPanelImage();
// The same, adding message 27 when it fails.
bool TryBuildPanelImage();

// Rebuilds the page offsets and copies every page behind the common area
// already in the image, as a download needs it. False when a page does not
// fit; the copy ends there and the download must stop.
bool CopyPagesToImage();

// Whether the common area, the pages and extra more bytes would overflow
// the image; message 26 when they would. A project without page records
// always passes. Leaves the page offsets empty (a build rebuilds them).
bool ImageWouldOverflow(std::size_t extra);

// Whether the panel's page table holds every page of the project (a
// download needs it to); message 26 when it does not. The key-string
// machines have no pages.
bool PageTableFits();

// The room the image has left for the page being edited to grow, measured
// once as ImageWouldOverflow measures it (the active page compiled first):
// a command that pastes many times takes from it instead of compiling every
// page again before each paste.
class TImageRoom {
public:
    TImageRoom();
    // Whether bytes more fit, as ImageWouldOverflow(bytes) would answer
    // after the bytes taken so far were added to the page; message 26 when
    // they do not. Bytes that fit are taken.
    bool Take(std::size_t bytes);

private:
    bool unlimited_ = false; // no page records
    bool full_ = false; // past the capacity already
    std::size_t free_ = 0;
};

// The page offsets as numbers, in their order.
std::vector<std::uint32_t> PageOffsetValues();

struct OpenedPage {
    PageLoadResult Load; // failed, and nothing opened, for an index without a record
    THmPageData* Page = nullptr; // the new window's page, or OwnPage
    std::unique_ptr<THmPageData> OwnPage; // where there are no page windows
};

// Opens a page window on the page record at index (0-based): the window
// becomes the active one, its objects and page records are rebuilt from the
// record, which becomes Gorm().CurPageRec, and it takes the record's title.
// What the read lost is reported to the user.
OpenedPage CreatePageFromRecord(int index);

} // namespace prj
