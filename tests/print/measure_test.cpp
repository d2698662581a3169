// Cutting a page's object data into items: heights, chunk counts and the
// breaks where an object crosses into the next item, and that the drawing
// of the chunks prints every object line exactly once.
#include "printtesting.h"

#include "objects/actbmp.h"
#include "objects/vrgbmp.h"

namespace {

using print_testing::Bytes;
using print_testing::PrintTest;

using Breaks = std::vector<std::pair<int, int>>;

// Flattens the breaks into plain pairs, which gtest can compare and print. A pair reads "object
// index, lines of it already drawn": {7, 0} starts an item with object 7 whole, {0, 28} goes on
// inside object 0 after 28 lines.
Breaks BreaksOf(const prn::TPrnPageItems& items)
{
    Breaks out;
    for (const prn::TPrnBreak& b : items.Breaks)
        out.emplace_back(b.ObjIndex, b.LinesDone);
    return out;
}

struct MeasureCase {
    const char* Name;
    std::function<void(THmPageData&)> Fill;
    int Height; // preview units; -1: not pinned
    int Chunks;
    Breaks Cuts;
};

TEST_F(PrintTest, MeasuredObjectDataInPageOrder)
{
    // Seven displays measure 540 and the eighth opens a second item: 540 + 135 = 675. Twenty split
    // as 7 + 7 + 6, or 540 + 540 + 435 = 1515. The long text is cut inside its one object at steps
    // of 28 lines. N chunks go with N - 1 cuts.
    const MeasureCase cases[] = {
        {"no object", [](THmPageData&) {}, 0, 0, {}},
        {"2 displays", [](THmPageData& p) { Displays(p, 2); }, 195, 1, {}},
        {"3-line text", [](THmPageData& p) { Text(p, 3); }, 150, 1, {}},
        {"7 displays", [](THmPageData& p) { Displays(p, 7); }, 540, 1, {}},
        {"8 displays", [](THmPageData& p) { Displays(p, 8); }, 675, 2, {{7, 0}}},
        {"20 displays", [](THmPageData& p) { Displays(p, 20); }, 1515, 3, {{7, 0}, {14, 0}}},
        {"100-line text", [](THmPageData& p) { Text(p, 100); }, -1, 4, {{0, 28}, {0, 56}, {0, 84}}},
    };
    for (const MeasureCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Written to a stream and loaded back at zoom 1, so the measuring sees a page as the
        // printout gets it and not the one built here.
        const std::unique_ptr<TPrntmp> page = Loaded(Stream(c.Fill));
        page->PageIndex = 1;
        // Two engines, because the setup calls give each its own geometry and both must cut the
        // same page alike.
        prn::TPrnEngine preview, printer;
        preview.SetupPreviewPage();
        printer.SetupPrinterGeometry({2880, 3960});
        prn::TPrnPageItems onScreen, onPaper;
        const int height = preview.MeasureObjList(*page, onScreen, false);
        // An unpinned height is still tested below, where paper must measure six times the
        // preview.
        if (c.Height >= 0) {
            EXPECT_EQ(height, c.Height);
        }
        EXPECT_EQ(onScreen.ChunkCount, c.Chunks);
        EXPECT_EQ(BreaksOf(onScreen), c.Cuts);
        // One item a sheet on paper is six times the preview.
        EXPECT_EQ(printer.MeasureObjList(*page, onPaper, false), 6 * height);
        EXPECT_EQ(onPaper.ChunkCount, c.Chunks);
        EXPECT_EQ(BreaksOf(onPaper), c.Cuts);
    }
}

// The lines every object of the project prints, counted.
std::map<QString, int> ExpectedObjectLines()
{
    // Lines are counted rather than gathered in a set, since pages repeat addresses: displays on
    // two pages both start at 0x3000. The texts come from the printout's own line functions, so
    // the test is about how lines spread over the sheets, not their wording.
    std::map<QString, int> lines;
    for (const std::unique_ptr<PgDataStr>& rec : Gorm().PageRecs) {
        TPrntmp page;
        page.Zoom = 1;
        page.LoadPage(rec->Data, 0, rec->Data.size());
        for (const std::unique_ptr<TKaObj>& obj : page.Objects) {
            ++lines[prn::ObjHeadingLine(*obj)];
            for (const QString& line : prn::ObjDataLines(*obj))
                ++lines[line];
        }
    }
    return lines;
}

TEST_F(PrintTest, EveryObjectLineIsDrawnExactlyOnce)
{
    // The pages mix short objects, a page without any, one with page jumps and a text too long for
    // one item, so that breaks fall both between and inside objects.
    AddPageOf([](THmPageData& p) {
        Displays(p, 3);
        Text(p, 40, "a");
        Put<TVrgBmp>(p, otValueRangePicture, 60, 10, 16, 16);
    });
    AddPageOf([](THmPageData&) {});
    AddPageOf([](THmPageData& p) {
        Displays(p, 12);
        p.AddPgJump()->TargetPage = 1;
        p.AddPgJump()->TargetPage = 2;
    });
    AddPageOf([](THmPageData& p) {
        Text(p, 100, "b");
        Text(p, 2, "c");
        Displays(p, 2);
    });
    const std::map<QString, int> expected = ExpectedObjectLines();

    struct Contents {
        bool FileName, Disp, PgChx;
    };
    for (int order : {prn::poByPage, prn::poByCategory})
        for (int n : {1, 2, 4, 8})
            for (Contents c : {Contents{true, true, true}, Contents{false, false, false},
                               Contents{true, false, true}, Contents{false, true, false}})
                for (bool paper : {false, true}) {
                    SCOPED_TRACE(testing::Message() << "order " << order << ", " << n << " up, file name "
                                                    << c.FileName << ", pictures " << c.Disp << ", conditions "
                                                    << c.PgChx << (paper ? ", paper" : ", preview"));
                    // ObjInfChk is left at its default, so object data is printed in each
                    // combination of the other options.
                    prn::TPrnEngine engine({.FileNameChk = c.FileName,
                                            .DispChk = c.Disp,
                                            .PgChxChk = c.PgChx,
                                            .PrintOrder = order,
                                            .PagesPerSheet = n});
                    if (paper)
                        engine.SetupPrinterGeometry({2880, 3960});
                    else
                        engine.SetupPreviewPage();
                    const prn::TRecordingCanvas canvas = PrintAll(engine);
                    // Texts that are no object line, such as page numbers, are passed over.
                    // Comparing the whole maps then catches a lost line as a missing key and a
                    // repeated one as a count too high.
                    std::map<QString, int> drawn;
                    for (const QString& text : canvas.Texts())
                        if (expected.count(text))
                            ++drawn[text];
                    EXPECT_EQ(drawn, expected);
                }
}

} // namespace
