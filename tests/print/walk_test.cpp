// Which item a sheet shows: page blocks, object-data chunks and picture
// sheets in page and category order, and printing a range of sheets.
#include "printtesting.h"

namespace {

using print_testing::PrintTest;

class PrintWalk : public PrintTest {
protected:
    // Pages whose object data takes 1, 0 and 2 chunks.
    void ThreePages()
    {
        // One display fits into one chunk, ten need two, and a page without objects gets none. The
        // expected counts in the tests below follow from these three pages.
        AddPageOf([](THmPageData& p) { Displays(p, 1); }, "A");
        AddPageOf([](THmPageData&) {}, "B");
        AddPageOf([](THmPageData& p) { Displays(p, 10); }, "C");
    }

    // What each sheet's (single) item is: "block p<page>" or "chunk <k> p<page>".
    static std::vector<std::string> Items(prn::TPrnEngine& engine)
    {
        // Reads the engine's state after each DrawSheet, so it suits one item to a sheet only;
        // with more, just one of them could be named. The canvas is not looked at, which is why
        // one serves all sheets.
        std::vector<std::string> items;
        prn::TRecordingCanvas canvas;
        for (int s = 1; s <= engine.SheetCount(); ++s) {
            engine.CurrentSheet = s;
            engine.DrawSheet(canvas);
            // CurPageItems points into PageItems, so the difference is the page's index. Null,
            // when no page was drawn, becomes -1.
            const int page = engine.CurPageItems ? int(engine.CurPageItems - engine.PageItems.data()) : -1;
            items.push_back((engine.DrawPageBlock ? std::string("block")
                                                  : "chunk " + std::to_string(engine.FirstChunk)) +
                            " p" + std::to_string(page));
        }
        return items;
    }
};

TEST_F(PrintWalk, PageOrderGivesEachPageItsBlockThenItsChunks)
{
    ThreePages();
    prn::TPrnEngine engine({.PgChxChk = false});
    engine.SetupPreviewPage();
    engine.CollectPrintItems();
    ASSERT_EQ(engine.PageItems.size(), 3u);
    EXPECT_EQ(engine.PageItems[0].ChunkCount, 1);
    EXPECT_EQ(engine.PageItems[1].ChunkCount, 0);
    EXPECT_EQ(engine.PageItems[2].ChunkCount, 2);
    // Three page blocks and 1 + 0 + 2 chunks make six items, so six sheets singly and three at two
    // to a sheet.
    EXPECT_EQ(engine.ItemCount, 6);
    EXPECT_EQ(engine.SheetCount(), 6);
    EXPECT_EQ(Items(engine),
              (std::vector<std::string>{"block p0", "chunk 0 p0", "block p1", "block p2", "chunk 0 p2", "chunk 1 p2"}));

    prn::TPrnEngine twoUp({.PgChxChk = false, .PagesPerSheet = 2});
    twoUp.SetupPreviewPage();
    twoUp.CollectPrintItems();
    EXPECT_EQ(twoUp.SheetCount(), 3);
}

TEST_F(PrintWalk, ObjectDataOnlyGivesTheChunks)
{
    ThreePages();
    // File name and title stay switched on but bring no block by themselves. Page B has no chunk
    // either, so p1 is missing from the list.
    prn::TPrnEngine engine({.DispChk = false, .PgChxChk = false});
    engine.SetupPreviewPage();
    EXPECT_EQ(engine.CollectPrintItems(), 3);
    EXPECT_EQ(Items(engine), (std::vector<std::string>{"chunk 0 p0", "chunk 0 p2", "chunk 1 p2"}));
}

TEST_F(PrintWalk, NothingChosenOrNoPageIsNoItem)
{
    ThreePages();
    prn::TPrnEngine none({.FileNameChk = false, .DispChk = false, .TitleChk = false, .PgChxChk = false,
                          .ObjInfChk = false});
    none.SetupPreviewPage();
    EXPECT_EQ(none.CollectPrintItems(), 0);
    // The first engine had pages but no contents chosen; from here all contents are chosen but
    // there are no pages. Both must give 0, in either order, and drawing a sheet then must leave
    // the canvas untouched.
    Gorm().PageRecs.clear();
    for (int order : {prn::poByPage, prn::poByCategory}) {
        prn::TPrnEngine engine({.PrintOrder = order});
        engine.SetupPreviewPage();
        EXPECT_EQ(engine.CollectPrintItems(), 0) << order;
        prn::TRecordingCanvas canvas;
        engine.DrawSheet(canvas);
        EXPECT_TRUE(canvas.Ops.empty());
    }
}

TEST_F(PrintWalk, CategoryOrderPutsThePicturesFirst)
{
    ThreePages();
    prn::TPrnEngine engine({.PrintOrder = prn::poByCategory});
    engine.SetupPreviewPage();
    ASSERT_EQ(engine.PicturesPerSheet(), 2);
    engine.CollectPrintItems();
    // Three pictures at two to a sheet fill two picture sheets, the second half empty; the three
    // chunks follow. ItemCount counts the picture sheets, not the pictures.
    EXPECT_EQ(engine.ItemCount, 2 + 3);
    for (int s = 1; s <= engine.SheetCount(); ++s) {
        prn::TRecordingCanvas canvas;
        engine.CurrentSheet = s;
        engine.DrawSheet(canvas);
        int pictures = 0;
        bool objectData = false;
        for (const auto& op : canvas.Ops) {
            pictures += op.What == prn::TRecordingCanvas::Kind::Picture;
            objectData = objectData || op.Text.contains(QStringLiteral("object data"));
        }
        // Sheet 1 has two pictures, sheet 2 one, and sheets 3 to 5 none but object data. A sheet
        // never mixes the two.
        EXPECT_EQ(pictures, s == 1 ? 2 : s == 2 ? 1 : 0) << s;
        EXPECT_EQ(objectData, s >= 3) << s;
    }
}

TEST_F(PrintWalk, ARangeOfSheetsPrintsJustThoseWithoutTheHeader)
{
    ThreePages();
    AddPageOf([](THmPageData&) {}, "D");
    AddPageOf([](THmPageData&) {}, "E");
    // Without object data every page is just its block, so five pages make five items.
    prn::TPrnEngine engine({.ObjInfChk = false});
    engine.SetupPreviewPage();
    ASSERT_EQ(engine.CollectPrintItems(), 5);
    // The range is in sheets, counted from 1 with both ends included: 2 to 3 prints two sheets.
    engine.FromSheet = 2;
    engine.ToSheet = 3;
    prn::TRecordingCanvas canvas;
    engine.PrintSheets(canvas);
    int newPages = 0;
    for (const auto& op : canvas.Ops)
        newPages += op.What == prn::TRecordingCanvas::Kind::NewPage;
    // A new page is started between two sheets only, not before the first or after the last, so
    // two sheets need one.
    EXPECT_EQ(newPages, 1);
    const std::vector<QString> texts = canvas.Texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Quorrelix")), 0);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Page: 2/5")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Page: 3/5")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Page: 4/5")), 0);
}

TEST_F(PrintWalk, SeveralItemsShareASheetEachWithItsOwnPageLine)
{
    ThreePages();
    prn::TPrnEngine engine({.ObjInfChk = false, .PagesPerSheet = 4});
    engine.SetupPreviewPage();
    ASSERT_EQ(engine.CollectPrintItems(), 3);
    prn::TRecordingCanvas canvas;
    engine.CurrentSheet = 1;
    engine.DrawSheet(canvas);
    std::vector<QPoint> pageLines;
    // The operations come in drawing order, so index 0, 1 and 2 are the items in sequence.
    for (const auto& op : canvas.Ops)
        if (op.Text.startsWith(QStringLiteral("Page: ")))
            pageLines.push_back(op.Where.topLeft());
    ASSERT_EQ(pageLines.size(), 3u);
    // Cells 0, 1 and 2 of the sheet: left top, right top, left bottom.
    EXPECT_LT(pageLines[0].x(), 180);
    EXPECT_GE(pageLines[1].x(), 180);
    EXPECT_LT(pageLines[2].x(), 180);
    EXPECT_GE(pageLines[2].y(), 270);
    const std::vector<QString> texts = canvas.Texts();
    // The header belongs to the sheet, not to the item: three items, one title.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Quorrelix")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Page: 3/3")), 1);
}

} // namespace
