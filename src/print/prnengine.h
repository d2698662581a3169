#pragma once
// The printout of the project's pages, without a window: it measures the
// pages and cuts their content into print items of one length, groups the
// items into sheets and draws one sheet at a time on a print canvas (the
// preview picture or a printer). The preview window and the print settings
// dialog sit on top of it.
//
// Calling order: a geometry (SetupPrinterPage or SetupPreviewPage), then
// CollectPrintItems, then any number of DrawSheet / PrintSheets, then
// FreePrintItems.
//
// Everything inside an item is laid out in item units on an item frame of
// ItemWidth x ItemHeight and mapped to the sheet by the cell of the item
// (MapPoint). Sheet units are 1/360 inch on paper, where a sheet is 6 x 9
// inches centred in the paint rectangle, and pixels on the preview, a sixth
// of that.
#include "print/printcanvas.h"
#include "print/printoptions.h"

#include "objects/result.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <set>
#include <vector>

class QPagedPaintDevice;
class TKaObj;
class TPrntmp;
struct TPgJmpRec;

namespace prn {

// An object that crosses from one item into the next.
struct TPrnBreak {
    int ObjIndex = 0; // in the page's object list
    int LinesDone = 0; // how many of its lines the earlier items hold
};

// The object data of one page: ChunkCount items, cut at Breaks (one less).
struct TPrnPageItems {
    int ChunkCount = 0;
    std::vector<TPrnBreak> Breaks;
};

class TPrnEngine {
public:
    explicit TPrnEngine(const TPrintOptions& options = {});

    TPrintOptions Options; // the contents; PrintOrder and PagesPerSheet are taken from it at construction
    int PrintOrder = poByPage;
    int PagesPerSheet = 1;
    int SheetWidth = 0, SheetHeight = 0; // drawing area of one sheet, sheet units
    int ItemWidth = 0, ItemHeight = 0; // item frame; ItemHeight is the length of one item
    int MarginTop = 0, MarginLeft = 0; // of the sheet in the paint rectangle, sheet units
    int ScaleNum = 1, ScaleDen = 1; // cell scale, set by MakeCellRect
    QRect Cell; // the cell being drawn
    int PictureScale = 1; // magnification of page pictures, at least 1
    int Indent = 0; // left indent of text lines: one character width
    int CurY = 0; // line cursor, item units
    int TotalLength = 0; // sum of all item lengths
    int ItemCount = 0;
    std::vector<TPrnPageItems> PageItems; // by page index, when object data is printed
    const TPrnPageItems* CurPageItems = nullptr;
    const TPrnBreak* CurBreak = nullptr;
    int CurrentSheet = 1; // from 1
    int FirstItem = 0; // the sheet's first item
    int CurItem = 0; // the item being drawn
    bool DrawPageBlock = false; // the item is a page block, not object data
    int FirstChunk = 0; // the chunk of the object data to draw
    int FromSheet = 0, ToSheet = 0; // print range, 1-based, inclusive
    int PrnLineHeight = 0; // item units
    int PrnCharWidth = 0;

    // --- geometry ---
    // Orientation (portrait for 1 and 4 items a sheet, landscape for 2 and
    // 8), then the geometry of the device's paint rectangle.
    void SetupPrinterPage(QPagedPaintDevice& printer);
    // The printer geometry for a paint rectangle of page sheet units.
    void SetupPrinterGeometry(QSize page);
    // The preview's geometry: a sixth of the printer's, without margins.
    void SetupPreviewPage();
    // A new cell (0-based) of the sheet; sets ScaleNum / ScaleDen.
    QRect MakeCellRect(int cell);
    // Item point to sheet point through the current cell.
    QPoint MapPoint(int x, int y) const;
    // Page pictures on one picture sheet of the category order; at least 1.
    int PicturesPerSheet() const;
    // (ItemCount - 1) / PagesPerSheet + 1, truncating.
    int SheetCount() const;

    // --- items ---
    int CollectPrintItems();
    // Measures the page's object data into items (breaks and chunk count);
    // the height in item units. carriesHeader: its first chunk is the first
    // item, under the sheet header.
    int MeasureObjList(const TPrntmp& page, TPrnPageItems& items, bool carriesHeader) const;
    // y below the object's lines when they start at y.
    int ObjInfoHeight(const TKaObj& obj, int y) const;
    void FreePrintItems();
    // A new off-screen page holding page pageIndex (the boot screen in
    // boot-screen mode), made the project's current page record.
    std::unique_ptr<TPrntmp> LoadPrintPage(int pageIndex);

    // --- sheets ---
    // Sheet CurrentSheet: its items, one per cell.
    void DrawSheet(TPrintCanvas& canvas);
    // Asked before each sheet with the sheets done and the sheets of the
    // print; false stops the print there.
    using SheetProgress = std::function<bool(int done, int sheets)>;
    // Sheets FromSheet..ToSheet, a new page between two; fewer when progress
    // stops them (Cancelled then).
    void PrintSheets(TPrintCanvas& canvas, const SheetProgress& progress = {});
    void NextSheet(TPrintCanvas& canvas);
    // The direct print onto a printer or PDF writer: its geometry, the items,
    // sheets FromSheet..ToSheet (all when ToSheet is 0), the items freed and
    // damaged pages reported. Fails when the device cannot be painted on.
    // Stopped by progress, the document still ends with the sheets printed
    // so far: the printer or file is closed, and Cancelled is set.
    ka::Result Print(QPagedPaintDevice& device, const SheetProgress& progress = {});
    // The last print was stopped before its last sheet.
    bool Cancelled() const { return cancelled_; }

    // --- content ---
    void DrawSheetHeader(TPrintCanvas& canvas);
    void DrawItem(TPrntmp& page, TPrintCanvas& canvas);
    void DrawPgJumpLine(const TPgJmpRec& jump, TPrintCanvas& canvas);
    void DrawObjList(TPrntmp& page, TPrintCanvas& canvas, int chunk);
    void DrawObjInfo(const TKaObj& obj, bool continued, TPrintCanvas& canvas, int skipLines);
    void ObjLine(TPrintCanvas& canvas, const QString& text);
    void DrawFrame(TPrintCanvas& canvas, const QRect& rect);

    // Pages that could not be read whole since the last report; what was
    // read of them is printed.
    const std::set<int>& DamagedPages() const { return damagedPages_; }
    // One warning naming the damaged pages, when there are any.
    void ReportDamagedPages();

private:
    bool BootScreen() const;
    int PageCount() const; // pages of the printout
    int ObjDataPageCount() const; // pages whose object data is printed
    int PictureSheetCount() const;
    int LineLimit() const; // the lowest CurY a line is drawn at
    int ChunkTop(bool carriesHeader) const;
    int FirstChunkHeading(const TPrntmp& page) const;
    // Selects item i (DrawPageBlock, FirstChunk, CurPageItems); its page or -1.
    int SelectItem(int item);
    int Walk(int j, bool withBlocks);
    void DrawCell(int cell, TPrintCanvas& canvas);
    void DrawPageBlockOf(TPrntmp& page, TPrintCanvas& canvas);
    void DrawPicture(TPrntmp& page, TPrintCanvas& canvas);
    void TextAt(TPrintCanvas& canvas, int x, const QString& text);
    int TextWidth(TPrintCanvas& canvas, const QString& text) const;
    void Indented(TPrintCanvas& canvas, const QString& text) { TextAt(canvas, Indent, text); }
    void RightAligned(TPrintCanvas& canvas, const QString& text);
    void Centred(TPrintCanvas& canvas, const QString& text);
    QString PageLine() const;
    QString DisplayLine(const TPrntmp& page, const QString& head) const;
    QString PageJumpHeading() const;
    QString ObjDataHeading() const;
    void DrawObjDataHeading(TPrintCanvas& canvas);

    bool headerDrawn_ = false; // in the cell being drawn
    bool cancelled_ = false;
    std::set<int> damagedPages_;
};

} // namespace prn
