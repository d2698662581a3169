// Sheet geometry: sheet, line and character sizes, picture scale and the
// cells of sheets that hold several items, on paper and in the preview.
#include "printtesting.h"

#include <QPrinter>

namespace {

using print_testing::PrintTest;

// One row of expected values for the printer geometry test. ScaleNum and ScaleDen are compared as
// stored, so 2160 over 3240 is a different expectation from 2 over 3 although the ratio is equal.
struct GeometryCase {
    int PagesPerSheet;
    QSize Sheet;
    int LineHeight, CharWidth, PictureScale;
    int CellIndex;
    QRect Cell;
    int ScaleNum, ScaleDen;
};

TEST_F(PrintTest, PrinterGeometryByItemsPerSheet)
{
    // Cells are numbered along the row first. With 8 items a sheet of 3240 x 2160 has 4 columns
    // and 2 rows of 810 x 1080, so cell 5 is column 5 % 4 = 1, row 5 / 4 = 1, at (810, 1080). Its
    // scale 2160 / 6480 is a third, which brings an item 3240 high down to the cell's 1080.
    const GeometryCase cases[] = {
        {1, {2160, 3240}, 90, 60, 12, 0, {0, 0, 2160, 3240}, 1, 1},
        {2, {3240, 2160}, 90, 60, 6, 1, {1620, 0, 1620, 2160}, 2160, 3240},
        {4, {2160, 3240}, 88, 60, 2, 3, {1080, 1620, 1080, 1620}, 1, 2},
        {8, {3240, 2160}, 88, 56, 1, 5, {810, 1080, 810, 1080}, 2160, 6480},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.PagesPerSheet);
        prn::TPrnEngine engine({.PagesPerSheet = c.PagesPerSheet});
        engine.SetupPrinterGeometry({2880, 3960});
        EXPECT_EQ(QSize(engine.SheetWidth, engine.SheetHeight), c.Sheet);
        // The item keeps its full size however many share the sheet; the scale fits it into the
        // cell when points are mapped.
        EXPECT_EQ(QSize(engine.ItemWidth, engine.ItemHeight), QSize(2160, 3240));
        EXPECT_EQ(engine.PrnLineHeight, c.LineHeight);
        EXPECT_EQ(engine.PrnCharWidth, c.CharWidth);
        EXPECT_EQ(engine.Indent, c.CharWidth);
        EXPECT_EQ(engine.PictureScale, c.PictureScale);
        EXPECT_EQ(engine.MakeCellRect(c.CellIndex), c.Cell);
        EXPECT_EQ(engine.ScaleNum, c.ScaleNum);
        EXPECT_EQ(engine.ScaleDen, c.ScaleDen);
    }
}

TEST_F(PrintTest, PreviewGeometryIsASixthOfThePaper)
{
    for (int n : {1, 2, 4, 8}) {
        SCOPED_TRACE(n);
        prn::TPrnEngine engine({.PagesPerSheet = n});
        engine.SetupPreviewPage();
        const bool landscape = n == 2 || n == 8;
        EXPECT_EQ(QSize(engine.SheetWidth, engine.SheetHeight), landscape ? QSize(540, 360) : QSize(360, 540));
        EXPECT_EQ(QSize(engine.ItemWidth, engine.ItemHeight), QSize(360, 540));
        EXPECT_EQ(engine.MarginLeft, 0);
        EXPECT_EQ(engine.MarginTop, 0);
        EXPECT_EQ(engine.PrnLineHeight, 15);
        EXPECT_EQ(engine.PrnCharWidth, 10);
        EXPECT_EQ(engine.PictureScale, 2);
    }
    Gorm().PageZoom = 1; // half of it would leave the pictures empty
    prn::TPrnEngine engine;
    engine.SetupPreviewPage();
    EXPECT_EQ(engine.PictureScale, 1);
}

TEST_F(PrintTest, TheSheetIsCentredOnThePrintersPaintRectangle)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QSizeF(8, 11), QPageSize::Inch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Inch);
    prn::TPrnEngine engine;
    engine.SetupPrinterPage(printer);
    EXPECT_EQ(engine.MarginLeft, 360);
    EXPECT_EQ(engine.MarginTop, 360);
    // MapPoint works relative to Cell, so a cell has to be chosen before any point is mapped.
    engine.Cell = engine.MakeCellRect(0);
    EXPECT_EQ(engine.MapPoint(10, 90), QPoint(370, 450));

    prn::TPrnEngine twoUp({.PagesPerSheet = 2});
    // The test sets no orientation itself: setting up a two-item page turns the printer to
    // landscape.
    twoUp.SetupPrinterPage(printer);
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(twoUp.MarginLeft, 360);
    EXPECT_EQ(twoUp.MarginTop, 360);
    // The margins place the sheet; only the item is scaled into its cell.
    twoUp.Cell = twoUp.MakeCellRect(1);
    EXPECT_EQ(twoUp.MapPoint(0, 0), QPoint(360 + 1620, 360));
    // The scale is 2160 / 3240, so the item's far corner lands 2160 * 2 / 3 = 1440 right of and
    // 3240 * 2 / 3 = 2160 below the cell's origin.
    EXPECT_EQ(twoUp.MapPoint(2160, 3240), QPoint(360 + 1620 + 1440, 360 + 2160));
}

TEST_F(PrintTest, PicturesPerSheetIsAtLeastOne)
{
    prn::TPrnEngine printer, preview;
    printer.SetupPrinterGeometry({2880, 3960});
    preview.SetupPreviewPage();
    EXPECT_EQ(printer.PicturesPerSheet(), 2);
    EXPECT_EQ(preview.PicturesPerSheet(), 2);
    KaType().ScreenHeight = 1000; // taller than the sheet
    // Neither engine is set up again, so the screen height is read at the call and not kept from
    // the set-up.
    EXPECT_EQ(printer.PicturesPerSheet(), 1);
    EXPECT_EQ(preview.PicturesPerSheet(), 1);
}

TEST_F(PrintTest, SheetCountTruncatesTowardZero)
{
    prn::TPrnEngine engine({.PagesPerSheet = 2});
    // The results fit (items - 1) / PagesPerSheet + 1. No items on two-item sheets give -1 / 2 =
    // 0, plus 1, so one sheet; with one item per sheet -1 / 1 + 1 gives none.
    for (auto [items, sheets] : {std::pair{0, 1}, {1, 1}, {2, 1}, {3, 2}, {6, 3}}) {
        engine.ItemCount = items;
        EXPECT_EQ(engine.SheetCount(), sheets) << items;
    }
    engine.PagesPerSheet = 1;
    engine.ItemCount = 0;
    EXPECT_EQ(engine.SheetCount(), 0);
}

} // namespace
