/*
 * Assembles the panel image in the shared project model: common area first, then each page's
 * stored stream, with the start offsets kept as text in PageOffsets. BuildPanelImage does the
 * whole job; CopyPagesToImage repeats only the page part and relies on CommonAreaLen from an
 * earlier build. TImageRoom adds up the same sizes without copying pages, to answer whether more
 * bytes fit. CreatePageFromRecord goes the other way and turns one page record back into an open
 * page.
 */
#include "panelimage.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/commonarea.h"
#include "project/pageload.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <algorithm>
#include <cstring>

namespace prj {

namespace {

// The active page is newer than its record while the project has changes.
void StoreActivePage(bool onlyInPageView)
{
    TProjectModel& g = Gorm();
    // An unmodified project has nothing newer to store. Builds also pass over the page outside
    // view mode 3, while the room check stores it in any view mode.
    if (!g.Modified || (onlyInPageView && g.ViewMode != 3))
        return;
    if (THmPageData* page = ProjectHost().ActivePage())
        StoreObjects(*page);
}

// Copies the page records behind what the image holds, each start into the
// page offsets, until one would pass capacity. False when one did not fit.
bool CopyPages(std::size_t capacity)
{
    TProjectModel& g = Gorm();
    for (const std::unique_ptr<PgDataStr>& rec : g.PageRecs) {
        const std::size_t size = rec ? rec->Data.size() : 0;
        const std::size_t at = std::size_t(g.ImageLen);
        // Testing at first keeps the unsigned subtraction from wrapping. With capacity 1000 and at
        // 900, a page of 100 bytes fits and one of 101 ends the copy with no offset added for it.
        if (at > capacity || size > capacity - at)
            return false;
        if (size > 0)
            std::memcpy(g.ImageBuf.data() + at, rec->Data.data(), size);
        // A null or empty record still gets an offset, equal to the next page's start, so that
        // entry n stays the start of page n.
        g.PageOffsets << QString::number(at);
        g.ImageLen = int(at + size);
    }
    return true;
}

// What the buffer can take of the image.
std::size_t BufferCapacity() { return std::min(ImageCapacity(), Gorm().ImageBuf.size()); }

// Closes the table after the page starts: a common area of 100 bytes with pages of 40 and 60 gives
// 100, 140, 200.
void AppendEndOffset() { Gorm().PageOffsets << QString::number(Gorm().ImageLen); }

} // namespace

// Without the test, a start above the end would wrap to a huge unsigned size.
std::size_t RegionSize(std::uint32_t start, std::uint32_t end) { return end > start ? end - start : 0; }

std::size_t ImageCapacity()
{
    const TProjectModel& g = Gorm();
    const std::size_t objectData = RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd);
    if (g.ViewMode == 2)
        return std::min(objectData, RegionSize(g.MainMenuAddr, g.MainMenuEnd));
    return objectData;
}

void AllocImageBuffer()
{
    TProjectModel& g = Gorm();
    const std::size_t size = g.ViewMode == 2 ? RegionSize(g.MainMenuAddr, g.MainMenuEnd)
                                             : RegionSize(g.ObjDataAddr, g.ObjDataAddrEnd);
    g.ImageBuf.assign(size, 0xFF);
    g.ImageLen = 0;
}

bool BuildPanelImage()
{
    TProjectModel& g = Gorm();
    if (mdl::IsKeyStringMachine(g.PlcType)) {
        AllocImageBuffer();
        g.PageOffsets.clear();
        g.CommonAreaLen = CompileCommonArea();
        // Has to follow AllocImageBuffer, which sets ImageLen back to 0.
        g.ImageLen = g.CommonAreaLen;
        AppendEndOffset();
        return true;
    }
    StoreActivePage(true);
    // A fresh buffer: what lies behind the image is free, 0xFF.
    AllocImageBuffer();
    g.PageOffsets.clear();
    g.CommonAreaLen = CompileCommonArea();
    g.ImageLen = g.CommonAreaLen;
    const std::size_t capacity = BufferCapacity();
    // When the common area alone is too long, the && stops before any page is copied.
    const bool fitted = std::size_t(g.CommonAreaLen) <= capacity && CopyPages(capacity);
    if (!fitted)
        ui::ShowMessage(kMsgOverMemory);
    // Without page records the offset list stays empty, unlike the key-string branch above, which
    // always holds the end.
    if (!g.PageRecs.empty())
        AppendEndOffset();
    return fitted;
}

bool TryBuildPanelImage()
{
    if (BuildPanelImage())
        return true;
    ui::ShowMessage(kMsgCompileFailed);
    return false;
}

bool CopyPagesToImage()
{
    TProjectModel& g = Gorm();
    g.PageOffsets.clear();
    // Rewinds to the end of the common area, so the pages overwrite the earlier copy instead of
    // following it.
    g.ImageLen = g.CommonAreaLen;
    const bool fitted = CopyPages(BufferCapacity());
    if (!g.PageRecs.empty() || mdl::IsKeyStringMachine(g.PlcType))
        AppendEndOffset();
    return fitted;
}

// Builds a new TImageRoom on each call, so the common area is compiled every time; repeated checks
// should share one TImageRoom.
bool ImageWouldOverflow(std::size_t extra) { return !TImageRoom().Take(extra); }

TImageRoom::TImageRoom()
{
    StoreActivePage(false);
    TProjectModel& g = Gorm();
    g.PageOffsets.clear();
    unlimited_ = g.PageRecs.empty();
    std::size_t used = std::size_t(CompileCommonArea());
    for (const std::unique_ptr<PgDataStr>& rec : g.PageRecs)
        used += rec ? rec->Data.size() : 0;
    const std::size_t capacity = ImageCapacity();
    // Kept apart from free_ because both can stand at zero room: with capacity 1000, used 1000
    // still grants Take(0), while used 1001 refuses it.
    full_ = used > capacity;
    free_ = full_ ? 0 : capacity - used;
}

bool TImageRoom::Take(std::size_t bytes)
{
    if (unlimited_)
        return true;
    if (full_ || bytes > free_) {
        ui::ShowMessage(kMsgOverMemory);
        return false;
    }
    // Reached only when the bytes fit, so a refused request leaves the room as it was for a
    // smaller one.
    free_ -= bytes;
    return true;
}

bool PageTableFits()
{
    const TProjectModel& g = Gorm();
    if (g.PageRecs.size() <= PagesOfPageTable(g.ObjPageAddr, g.ObjPageEnd))
        return true;
    ui::ShowMessage(kMsgOverMemory);
    return false;
}

std::vector<std::uint32_t> PageOffsetValues()
{
    std::vector<std::uint32_t> values;
    values.reserve(std::size_t(Gorm().PageOffsets.size()));
    for (const QString& text : Gorm().PageOffsets)
        values.push_back(text.toUInt());
    return values;
}

OpenedPage CreatePageFromRecord(int index)
{
    TProjectModel& g = Gorm();
    OpenedPage opened;
    // The negative test comes first, since the cast would turn -1 into a huge index.
    if (index < 0 || std::size_t(index) >= g.PageRecs.size() || !g.PageRecs[std::size_t(index)]) {
        opened.Load.Read = ka::Result::Failed(
            QStringLiteral("Page %1 has no page record; it is not opened.").arg(index));
        return opened;
    }
    opened.Page = ProjectHost().OpenPageWindow();
    // Without a window the result owns the page. Page points into OwnPage, so it is valid only as
    // long as that owner lives.
    if (!opened.Page) {
        opened.OwnPage = std::make_unique<THmPageData>();
        opened.Page = opened.OwnPage.get();
    }
    THmPageData& page = *opened.Page;
    page.PageNo = index;
    page.Zoom = g.PageZoom;
    PgDataStr& rec = *g.PageRecs[std::size_t(index)];
    g.CurPageRec = &rec;
    opened.Load = LoadObjects(page, rec.Data);
    page.PageTitle = rec.Title;
    // Comes after loading and titling, so the host is told of a page that already has its
    // contents.
    ProjectHost().PageWindowLoaded(page);
    ReportPageLoad(opened.Load, index);
    return opened;
}

} // namespace prj
