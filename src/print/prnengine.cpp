/*
 * Lays out and prints a project's pages as numbered items, each one cell of a sheet. A Setup
 * method fixes the geometry first, then CollectPrintItems measures the contents into an item count
 * and the line breaks of each object list, and then DrawSheet finds for each of its cells which
 * page block or chunk belongs there and draws it. Measuring and drawing follow the same rules in
 * separate code, so line heights, headings and limits have to be changed in both. The drawing
 * methods share CurY, the cursor within the current cell, and the cell and scale set from
 * MakeCellRect.
 */
#include "prnengine.h"

#include "print/objprintlines.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/prntmp.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <algorithm>
#include <cstdint>

namespace prn {

namespace {

// The sheet on paper: 6 x 9 inches in 1/360 inch.
constexpr int kSheetShort = 2160;
constexpr int kSheetLong = 3240;
constexpr int kPaperLineHeight = 90;
constexpr int kPaperCharWidth = 60;
constexpr int kPaperPictureSteps = 6;
// The preview: a sixth of the paper.
constexpr int kPreviewSheetShort = 360;
constexpr int kPreviewSheetLong = 540;
constexpr int kPreviewLineHeight = 15;
constexpr int kPreviewCharWidth = 10;

constexpr int kTitleGrowth = 5; // points
constexpr int kHeadingGrowth = 2;

constexpr int kBit = 0;
constexpr int kWord = 1;

int ValidPagesPerSheet(int n) { return n == 2 || n == 4 || n == 8 ? n : 1; }
// An item is 2160 x 3240, taller than wide, so two side by side or four by two go on a sheet lying
// on its side.
bool Landscape(int n) { return n == 2 || n == 8; }

} // namespace

TPrnEngine::TPrnEngine(const TPrintOptions& options)
    : Options(options), PrintOrder(options.PrintOrder), PagesPerSheet(ValidPagesPerSheet(options.PagesPerSheet))
{
}

// --- geometry ---

void TPrnEngine::SetupPrinterPage(QPagedPaintDevice& printer)
{
    PagesPerSheet = ValidPagesPerSheet(PagesPerSheet);
    // Set before the size is read, since width() and height() swap with the orientation.
    printer.setPageOrientation(Landscape(PagesPerSheet) ? QPageLayout::Landscape : QPageLayout::Portrait);
    const int dpiX = std::max(printer.logicalDpiX(), 1), dpiY = std::max(printer.logicalDpiY(), 1);
    SetupPrinterGeometry(QSize(int(std::int64_t(printer.width()) * kPaperUnitsPerInch / dpiX),
                               int(std::int64_t(printer.height()) * kPaperUnitsPerInch / dpiY)));
}

void TPrnEngine::SetupPrinterGeometry(QSize page)
{
    const int n = PagesPerSheet = ValidPagesPerSheet(PagesPerSheet);
    SheetWidth = Landscape(n) ? kSheetLong : kSheetShort;
    SheetHeight = Landscape(n) ? kSheetShort : kSheetLong;
    ItemWidth = kSheetShort;
    ItemHeight = kSheetLong;
    // On a page of 2880 x 3960 units an upright sheet gets margins of 360 on each side.
    MarginTop = (page.height() - SheetHeight) / 2;
    MarginLeft = (page.width() - SheetWidth) / 2;
    // Rounded down to a multiple of n: 90 becomes 88 for four or eight items, and a character
    // width of 60 becomes 56 for eight.
    PrnLineHeight = (kPaperLineHeight / n) * n;
    PrnCharWidth = (kPaperCharWidth / n) * n;
    Indent = PrnCharWidth;
    // Eight items a sheet would give 0: the pictures stay visible.
    PictureScale = std::max(1, ((kPaperPictureSteps / n) * Gorm().PageZoom) / 2);
}

void TPrnEngine::SetupPreviewPage()
{
    PagesPerSheet = ValidPagesPerSheet(PagesPerSheet);
    CurY = 0;
    SheetWidth = Landscape(PagesPerSheet) ? kPreviewSheetLong : kPreviewSheetShort;
    SheetHeight = Landscape(PagesPerSheet) ? kPreviewSheetShort : kPreviewSheetLong;
    ItemWidth = kPreviewSheetShort;
    ItemHeight = kPreviewSheetLong;
    MarginTop = MarginLeft = 0;
    TotalLength = 0;
    PrnLineHeight = kPreviewLineHeight;
    PrnCharWidth = kPreviewCharWidth;
    Indent = PrnCharWidth;
    PictureScale = std::max(1, Gorm().PageZoom / 2);
}

// Besides returning the cell it sets the scale that fits an item into it, so it has to run before
// MapPoint. With eight on a paper sheet of 3240 x 2160 the scale is 2160 / 6480, a third: an item
// becomes 720 x 1080 in a cell of 810 x 1080, and cell 5 starts at (810, 1080).
QRect TPrnEngine::MakeCellRect(int cell)
{
    const int w = SheetWidth, h = SheetHeight;
    switch (PagesPerSheet) {
    case 2:
        ScaleNum = h;
        ScaleDen = w;
        return {(w / 2) * (cell % 2), 0, w / 2, h};
    case 4:
        ScaleNum = 1;
        ScaleDen = 2;
        return {(w / 2) * (cell % 2), (h / 2) * (cell / 2), w / 2, h / 2};
    case 8:
        ScaleNum = h;
        ScaleDen = 2 * w;
        return {(w / 4) * (cell % 4), (h / 2) * (cell / 4), w / 4, h / 2};
    default:
        ScaleNum = ScaleDen = 1;
        return {0, 0, w, h};
    }
}

QPoint TPrnEngine::MapPoint(int x, int y) const
{
    // The margins place the sheet on the page; they are not part of the
    // cell, so they are not scaled with it.
    const std::int64_t den = std::max(ScaleDen, 1);
    return {int(std::int64_t(x) * ScaleNum / den) + MarginLeft + Cell.left(),
            int(std::int64_t(y) * ScaleNum / den) + MarginTop + Cell.top()};
}

// A block takes the picture and two lines, and eight lines of the sheet are held back. With
// preview lines of 15 and a picture 120 high, (540 - 120) / 150 gives 2.
int TPrnEngine::PicturesPerSheet() const
{
    const int LH = PrnLineHeight;
    const int picture = KaType().ScreenHeight * PictureScale * Gorm().GridHeight + 2 * LH;
    if (picture <= 0)
        return 1;
    return std::max(1, (SheetHeight - 8 * LH) / picture);
}

// Rounds up: 9 items at 4 a sheet need 3. With no items it still gives 1 when several share a
// sheet, so Print tests ItemCount first.
int TPrnEngine::SheetCount() const { return (ItemCount - 1) / std::max(PagesPerSheet, 1) + 1; }

// --- items ---

bool TPrnEngine::BootScreen() const { return Options.PrintMode == kPrintBootScreen; }

int TPrnEngine::PageCount() const { return BootScreen() ? 1 : int(Gorm().PageRecs.size()); }

// Without a boot-screen record there is no object list to measure, whereas PageCount still counts
// one page for the picture.
int TPrnEngine::ObjDataPageCount() const
{
    if (BootScreen())
        return Gorm().StartScreenRec ? 1 : 0;
    return int(Gorm().PageRecs.size());
}

int TPrnEngine::PictureSheetCount() const
{
    if (BootScreen())
        return 1;
    const int pages = PageCount();
    return pages > 0 ? (pages - 1) / PicturesPerSheet() + 1 : 0;
}

// Needs the geometry of a Setup method, as each item is ItemHeight long. By page with blocks, two
// pages with 1 and 2 chunks make 2 + 3 = 5 items; by category the picture sheets come first. Page
// changes add no item of their own by category, because DrawObjList puts them into a page's first
// chunk.
int TPrnEngine::CollectPrintItems()
{
    PageItems.clear();
    TotalLength = 0;
    const bool blocks = Options.DispChk || Options.PgChxChk;
    if (PrintOrder == poByPage) {
        if (blocks)
            TotalLength = PageCount() * ItemHeight;
    } else if (Options.DispChk) {
        TotalLength = PictureSheetCount() * ItemHeight;
    }
    if (Options.ObjInfChk) {
        const int pages = ObjDataPageCount();
        PageItems.resize(std::size_t(pages));
        for (int i = 0; i < pages; ++i) {
            // The page is freed again after measuring; its breaks stay, and DrawCell loads it
            // anew.
            const std::unique_ptr<TPrntmp> page = LoadPrintPage(i);
            TPrnPageItems& items = PageItems[std::size_t(i)];
            // Nothing before this page's first chunk: it is the first item.
            MeasureObjList(*page, items, TotalLength == 0);
            TotalLength += items.ChunkCount * ItemHeight;
        }
    }
    ItemCount = ItemHeight > 0 ? TotalLength / ItemHeight : 0;
    return ItemCount;
}

// Leaves the last lines of an item empty: on the preview a line may start at 480 of 540 at the
// latest.
int TPrnEngine::LineLimit() const { return ItemHeight - 4 * PrnLineHeight; }

// Has to match where DrawObjList starts after DrawSheetHeader: the header leaves CurY at three
// lines, and the file name takes a fourth.
int TPrnEngine::ChunkTop(bool carriesHeader) const
{
    // Below the sheet header, and its file-name line when there is one.
    const int LH = PrnLineHeight;
    return 3 * LH + (carriesHeader && Options.FileNameChk ? LH : 0);
}

// The lines DrawObjList puts above the first object. By category with page changes, three jumps
// make 8: the display line, the jump heading, the three jumps, a gap and two for the object-data
// heading.
int TPrnEngine::FirstChunkHeading(const TPrntmp& page) const
{
    const int LH = PrnLineHeight;
    if (PrintOrder == poByPage)
        return 2 * LH;
    if (Options.PgChxChk)
        return (int(page.PageJumps.size()) + 5) * LH;
    return 3 * LH;
}

int TPrnEngine::ObjInfoHeight(const TKaObj& obj, int y) const
{
    return y + PrnLineHeight + int(ObjDataLines(obj).size()) * PrnLineHeight;
}

int TPrnEngine::MeasureObjList(const TPrntmp& page, TPrnPageItems& items, bool carriesHeader) const
{
    // Follows the drawing line by line: a line is drawn while the cursor is
    // at most LineLimit; a later chunk repeats the object-data heading and
    // goes on with the object that crossed into it.
    items = {};
    if (page.Objects.empty())
        return 0;
    const int LH = std::max(PrnLineHeight, 1);
    const int limit = LineLimit();
    const int continuedTop = ChunkTop(false) + 2 * LH;
    // Without this the loop below would never end, as a fit of 0 in each new chunk makes no
    // headway.
    if (continuedTop > limit)
        return 0; // no line would fit in any item
    int y = ChunkTop(carriesHeader) + FirstChunkHeading(page);
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        const int lines = ObjInfoHeight(*page.Objects[i], 0) / LH;
        int done = 0;
        for (;;) {
            // Counts the lines that may still start up to the limit: with y 75, limit 480 and
            // lines of 15 that is 405 / 15 + 1 = 28. Past the limit nothing fits, and the object
            // starts in the next chunk.
            const int fit = y <= limit ? (limit - y) / LH + 1 : 0;
            if (lines - done <= fit) {
                y += (lines - done) * LH;
                break;
            }
            done += fit;
            // Records the object to resume with and how many of its lines, heading included, are
            // already drawn; 0 means that it starts in the new chunk.
            items.Breaks.push_back({int(i), done});
            y = continuedTop;
        }
    }
    items.ChunkCount = int(items.Breaks.size()) + 1;
    // A full last chunk counts as a whole item.
    return (items.ChunkCount - 1) * ItemHeight + (y > limit ? ItemHeight : y);
}

void TPrnEngine::FreePrintItems()
{
    PageItems.clear();
    // Both pointers lead into PageItems, so they are reset with it.
    CurPageItems = nullptr;
    CurBreak = nullptr;
}

// Returns a page object in each case; without a record nothing is loaded into it.
// Gorm().CurPageRec is left on the page loaded last.
std::unique_ptr<TPrntmp> TPrnEngine::LoadPrintPage(int pageIndex)
{
    auto page = std::make_unique<TPrntmp>();
    page->Zoom = 1;
    PgDataStr* record = nullptr;
    if (BootScreen()) {
        page->PageIndex = 0;
        record = Gorm().StartScreenRec.get();
        page->PageTitle = prj::ProjectHost().MenuCaption(QStringLiteral("MmStartPg"));
    } else {
        page->PageIndex = pageIndex;
        if (pageIndex >= 0 && std::size_t(pageIndex) < Gorm().PageRecs.size())
            record = Gorm().PageRecs[std::size_t(pageIndex)].get();
        if (record)
            page->PageTitle = record->Title;
    }
    if (!record)
        return page;
    Gorm().CurPageRec = record;
    const prj::PageLoadResult result = page->LoadPage(record->Data, 0, record->Data.size());
    // Kept by page index: a page is read for measuring and again for drawing, yet reported once.
    if (!result.Read.Ok || result.Damaged > 0)
        damagedPages_.insert(page->PageIndex);
    return page;
}

// --- sheets ---

void TPrnEngine::DrawSheet(TPrintCanvas& canvas)
{
    CurY = 0;
    // Sheets count from 1, items from 0: sheet 3 at 4 a sheet starts with item 8, and of 10 items
    // draws 8 and 9.
    FirstItem = (CurrentSheet - 1) * PagesPerSheet;
    if (FirstItem < 0 || FirstItem >= ItemCount)
        return;
    for (int cell = 0; cell < PagesPerSheet && FirstItem + cell < ItemCount; ++cell)
        DrawCell(cell, canvas);
    canvas.SetTextScale(1, 1);
}

void TPrnEngine::DrawCell(int cell, TPrintCanvas& canvas)
{
    Cell = MakeCellRect(cell);
    canvas.SetTextScale(ScaleNum, ScaleDen);
    CurY = 0;
    CurItem = FirstItem + cell;
    // The header goes on the first cell of sheet 1; a range starting later has none. DrawObjList
    // reads the flag to see where CurY stands.
    headerDrawn_ = CurrentSheet == 1 && cell == 0;
    if (headerDrawn_)
        DrawSheetHeader(canvas);
    const int i = CurItem;
    if (PrintOrder == poByCategory && Options.DispChk && i < PictureSheetCount()) {
        // A picture sheet: P page blocks stacked, nothing else.
        const int perSheet = PicturesPerSheet();
        const int pages = BootScreen() ? 1 : PageCount();
        DrawPageBlock = true;
        for (int k = 0; k < perSheet; ++k) {
            // With 2 blocks a sheet, item 1 holds pages 2 and 3.
            const int pageIndex = i * perSheet + k;
            if (pageIndex >= pages)
                break;
            if (k > 0)
                CurY += PrnLineHeight;
            const std::unique_ptr<TPrntmp> page = LoadPrintPage(pageIndex);
            DrawItem(*page, canvas);
        }
        return;
    }
    // Also sets DrawPageBlock, CurPageItems and FirstChunk, which DrawItem and DrawObjList read.
    const int pageIndex = SelectItem(i);
    if (pageIndex < 0)
        return;
    const std::unique_ptr<TPrntmp> page = LoadPrintPage(pageIndex);
    DrawItem(*page, canvas);
}

int TPrnEngine::SelectItem(int i)
{
    CurPageItems = nullptr;
    FirstChunk = 0;
    const bool blocks = Options.DispChk || Options.PgChxChk;
    if (PrintOrder == poByPage) {
        if (blocks && !Options.ObjInfChk) {
            DrawPageBlock = true;
            // Without object data each page is one item, so the item number is the page index.
            return i < PageCount() ? i : -1;
        }
        return Walk(i, blocks);
    }
    if (!Options.PgChxChk && !Options.ObjInfChk)
        return -1;
    return Walk(Options.DispChk ? i - PictureSheetCount() : i, false);
}

// With 1 and 2 chunks and blocks, the pages span items 0-1 and 2-4: item 2 is the block of page 1,
// item 3 its chunk 0. -1 means that no page holds the item.
int TPrnEngine::Walk(int j, bool withBlocks)
{
    // Each page takes its chunks, and its page block first when withBlocks.
    int start = 0;
    for (std::size_t p = 0; p < PageItems.size(); ++p) {
        const int count = PageItems[p].ChunkCount + (withBlocks ? 1 : 0);
        if (j < start + count) {
            CurPageItems = &PageItems[p];
            const int position = j - start;
            DrawPageBlock = withBlocks && position == 0;
            FirstChunk = withBlocks ? position - 1 : position;
            return int(p);
        }
        start += count;
    }
    return -1;
}

void TPrnEngine::PrintSheets(TPrintCanvas& canvas, const SheetProgress& progress)
{
    cancelled_ = false;
    const int sheets = std::max(ToSheet - FromSheet + 1, 0);
    for (int s = FromSheet; s <= ToSheet; ++s) {
        // Asked before each sheet with the number already done; false stops there and leaves the
        // drawn sheets in the document.
        if (progress && !progress(s - FromSheet, sheets)) {
            cancelled_ = true;
            return;
        }
        // The device opens with its first page, so a break comes between sheets, never before the
        // first or after the last.
        if (s > FromSheet)
            NextSheet(canvas);
        CurrentSheet = s;
        DrawSheet(canvas);
    }
}

void TPrnEngine::NextSheet(TPrintCanvas& canvas)
{
    canvas.NewPage();
    CurY = 0;
}

ka::Result TPrnEngine::Print(QPagedPaintDevice& device, const SheetProgress& progress)
{
    cancelled_ = false;
    SetupPrinterPage(device);
    CollectPrintItems();
    // No range chosen means all sheets; with no items ToSheet stays 0 and the loop in PrintSheets
    // does not run.
    if (ToSheet == 0) {
        FromSheet = 1;
        ToSheet = ItemCount > 0 ? SheetCount() : 0;
    }
    TPainterCanvas canvas(device);
    if (!canvas.IsActive()) {
        FreePrintItems();
        return ka::Result::Failed(QStringLiteral("The printout could not be started on the printer."));
    }
    PrintSheets(canvas, progress);
    // Ended here rather than by the destructor, which would lose the device's answer.
    const bool ended = canvas.End();
    FreePrintItems();
    ReportDamagedPages();
    if (!ended)
        return ka::Result::Failed(QStringLiteral("The printer could not finish the printout."));
    return ka::Result::Success();
}

void TPrnEngine::ReportDamagedPages()
{
    if (damagedPages_.empty())
        return;
    QStringList pages;
    for (int page : damagedPages_)
        pages << QString::number(page);
    damagedPages_.clear();
    ui::ShowWarning(QStringLiteral("Page(s) %1 could not be read whole; what could be read of them was printed.")
                        .arg(pages.join(QStringLiteral(", "))));
}

// --- content ---

void TPrnEngine::TextAt(TPrintCanvas& canvas, int x, const QString& text)
{
    const QPoint at = MapPoint(x, CurY);
    canvas.TextOut(at.x(), at.y(), text);
}

// Undoes the cell's scale, which MapPoint applies again: at 1/2 a text 400 units wide counts as
// 800 of the item's width.
int TPrnEngine::TextWidth(TPrintCanvas& canvas, const QString& text) const
{
    // The canvas measures in sheet units, at the cell's scale.
    return int(std::int64_t(canvas.TextExtent(text).width()) * std::max(ScaleDen, 1) / std::max(ScaleNum, 1));
}

void TPrnEngine::RightAligned(TPrintCanvas& canvas, const QString& text)
{
    TextAt(canvas, ItemWidth - TextWidth(canvas, text), text);
}

void TPrnEngine::Centred(TPrintCanvas& canvas, const QString& text)
{
    TextAt(canvas, (ItemWidth - TextWidth(canvas, text)) / 2, text);
}

QString TPrnEngine::PageLine() const
{
    return QStringLiteral("Page: %1/%2").arg(CurItem + 1).arg(ItemCount);
}

QString TPrnEngine::DisplayLine(const TPrntmp& page, const QString& head) const
{
    QString line = BootScreen() ? QStringLiteral("Display-- 0 ") : head + QString::number(page.PageIndex);
    if (Options.TitleChk)
        line += QStringLiteral("  Title:") + page.PageTitle;
    return line;
}

QString TPrnEngine::PageJumpHeading() const
{
    return QStringLiteral("------ ") + prj::ProjectHost().MenuCaption(QStringLiteral("MmPgJump")) +
           QStringLiteral(" ------");
}

QString TPrnEngine::ObjDataHeading() const
{
    const QString hyphens(23, u'-');
    return hyphens + ui::MessageText(kMsgListObjectData) + hyphens;
}

void TPrnEngine::DrawSheetHeader(TPrintCanvas& canvas)
{
    CurY = PrnLineHeight;
    Indent = PrnCharWidth;
    canvas.ChangeFontSize(kTitleGrowth);
    Centred(canvas, ui::MessageText(kMsgProgramName));
    canvas.ChangeFontSize(-kTitleGrowth);
    // CurY is left at three lines, on the file-name line itself; what follows has to move it on.
    CurY += 2 * PrnLineHeight;
    if (Options.FileNameChk)
        Indented(canvas, ui::MessageText(kMsgListFileName) + Gorm().ProjFileName + prj::ProjectHost().ProjectFolder());
}

void TPrnEngine::DrawItem(TPrntmp& page, TPrintCanvas& canvas)
{
    if (DrawPageBlock)
        DrawPageBlockOf(page, canvas);
    else if (Options.ObjInfChk)
        DrawObjList(page, canvas, FirstChunk);
}

void TPrnEngine::DrawPageBlockOf(TPrntmp& page, TPrintCanvas& canvas)
{
    const int LH = PrnLineHeight;
    const bool byPage = PrintOrder == poByPage;
    // By category several blocks can share an item, so the page line goes above the first of them:
    // with 2 a sheet, at pages 0, 2 and 4.
    const bool firstOfSheet = byPage || page.PageIndex % PicturesPerSheet() == 0;
    if (firstOfSheet && (Options.DispChk || (byPage && Options.PgChxChk))) {
        CurY += 2 * LH;
        RightAligned(canvas, PageLine());
        CurY += LH;
    }
    if (Options.DispChk) {
        Indented(canvas, DisplayLine(page, QStringLiteral("Display--")));
        CurY += LH;
        DrawPicture(page, canvas);
        CurY += KaType().ScreenHeight * Gorm().GridHeight * PictureScale;
    }
    CurY += LH;
    // By category the page changes are printed by DrawObjList instead.
    if (byPage && Options.PgChxChk) {
        canvas.ChangeFontSize(kHeadingGrowth);
        Indented(canvas, PageJumpHeading());
        canvas.ChangeFontSize(-kHeadingGrowth);
        CurY += LH;
        for (const std::unique_ptr<TPgJmpRec>& jump : page.PageJumps)
            DrawPgJumpLine(*jump, canvas);
    }
}

void TPrnEngine::DrawPicture(TPrntmp& page, TPrintCanvas& canvas)
{
    // The page at its screen size, magnified without smoothing and framed.
    page.RenderPage();
    const int width = KaType().ScreenWidth * Gorm().GridWidth * PictureScale;
    const int height = KaType().ScreenHeight * Gorm().GridHeight * PictureScale;
    const QPoint topLeft = MapPoint(Indent, CurY);
    // Both corners are mapped and the size is their difference, so the edges are rounded the same
    // way as text placed at those positions.
    const QPoint bottomRight = MapPoint(Indent + width, CurY + height);
    const QRect target(topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y()));
    canvas.Picture(target, page.Bitmap.Image());
    DrawFrame(canvas, target);
}

void TPrnEngine::DrawFrame(TPrintCanvas& canvas, const QRect& rect)
{
    const int l = rect.left(), t = rect.top();
    // QRect::right() is left + width - 1; adding the width puts the right and bottom lines just
    // outside the picture.
    const int r = l + rect.width(), b = t + rect.height();
    canvas.Line({l, t}, {l, b});
    canvas.Line({l, b}, {r, b});
    canvas.Line({r, b}, {r, t});
    canvas.Line({r, t}, {l, t});
}

// The bits above the lowest four of CondKind decide: 0x03 is a bit condition, 0x10 a word one.
void TPrnEngine::DrawPgJumpLine(const TPgJmpRec& jump, TPrintCanvas& canvas)
{
    // Page records know bit and word conditions only.
    const bool bit = (jump.CondKind >> 4) == 0;
    const QString device = KaType().AddrToDevText(std::uint32_t(jump.DevAddr), {.Kind = bit ? kBit : kWord,
                                                                               .RangeClass = jump.Long32,
                                                                               .DevCode = jump.DevCode,
                                                                               .Named = jump.UseDevName != 0,
                                                                               .PanelMem = jump.PanelMem != 0});
    const QString condition =
        bit ? (jump.BitState ? QStringLiteral(" == ON") : QStringLiteral(" == OFF"))
            : QStringLiteral(" == ") + QString::number(jump.CmpValue);
    Indented(canvas, device + condition + QStringLiteral(" Jump To Page:") + QString::number(jump.TargetPage));
    CurY += PrnLineHeight;
}

void TPrnEngine::DrawObjDataHeading(TPrintCanvas& canvas)
{
    canvas.ChangeFontSize(kHeadingGrowth);
    Indented(canvas, ObjDataHeading());
    canvas.ChangeFontSize(-kHeadingGrowth);
    RightAligned(canvas, PageLine());
    // FirstChunkHeading and continuedTop in MeasureObjList count on these two lines.
    CurY += 2 * PrnLineHeight;
}

void TPrnEngine::DrawObjList(TPrntmp& page, TPrintCanvas& canvas, int chunk)
{
    const int LH = PrnLineHeight;
    const TPrnPageItems* items = CurPageItems;
    if (!items || chunk < 0 || chunk >= items->ChunkCount)
        return;
    if (headerDrawn_)
        CurY += Options.FileNameChk ? LH : 0;
    else
        CurY += 3 * LH;
    const int objects = int(page.Objects.size());
    int first = 0;
    if (chunk == 0) {
        if (PrintOrder == poByCategory) {
            Indented(canvas, DisplayLine(page, QStringLiteral("Display - ")));
            CurY += LH;
        }
        if (PrintOrder == poByCategory && Options.PgChxChk) {
            canvas.ChangeFontSize(kHeadingGrowth);
            Indented(canvas, PageJumpHeading() + QString(33, u' '));
            canvas.ChangeFontSize(-kHeadingGrowth);
            RightAligned(canvas, PageLine());
            CurY += LH;
            for (const std::unique_ptr<TPgJmpRec>& jump : page.PageJumps)
                DrawPgJumpLine(*jump, canvas);
            CurY += LH;
            canvas.ChangeFontSize(kHeadingGrowth);
            Indented(canvas, ObjDataHeading());
            canvas.ChangeFontSize(-kHeadingGrowth);
            CurY += 2 * LH;
        } else {
            DrawObjDataHeading(canvas);
        }
    } else {
        // Chunk n begins at break n - 1 and ends at break n.
        CurBreak = &items->Breaks[std::size_t(chunk - 1)];
        first = CurBreak->ObjIndex;
    }
    // The object at the break is included, as its first lines belong to this chunk; if none of
    // them fit, DrawObjInfo returns without drawing.
    const int last = chunk == items->ChunkCount - 1 ? objects - 1 : items->Breaks[std::size_t(chunk)].ObjIndex;
    for (int i = first; i <= last && i < objects; ++i) {
        const bool continued = chunk > 0 && i == first;
        if (continued) {
            DrawObjDataHeading(canvas);
            DrawObjInfo(*page.Objects[std::size_t(i)], true, canvas, CurBreak->LinesDone);
        } else {
            DrawObjInfo(*page.Objects[std::size_t(i)], false, canvas, 0);
        }
    }
}

void TPrnEngine::DrawObjInfo(const TKaObj& obj, bool continued, TPrintCanvas& canvas, int skipLines)
{
    if (CurY % std::max(ItemHeight, 1) > LineLimit())
        return;
    const QStringList lines = ObjDataLines(obj);
    if (!continued || skipLines < 1) {
        Indented(canvas, ObjHeadingLine(obj));
        CurY += PrnLineHeight;
    }
    // k counts lines with the heading as 1, so k = 2 is lines[0]; with skipLines 2 the object
    // resumes at lines[1].
    for (int k = 2; k <= int(lines.size()) + 1; ++k)
        if (!continued || k > skipLines)
            ObjLine(canvas, lines[k - 2]);
}

void TPrnEngine::ObjLine(TPrintCanvas& canvas, const QString& text)
{
    // Has to stay the same test as in MeasureObjList. CurY stands still past the limit, so the
    // rest of the object is dropped here and drawn by the next chunk.
    if (CurY % std::max(ItemHeight, 1) > LineLimit())
        return;
    Indented(canvas, text);
    CurY += PrnLineHeight;
}

} // namespace prn
