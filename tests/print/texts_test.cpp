// What the printout says: the sheet header, page and display lines, the
// page-change conditions and the object lines of each kind.
#include "printtesting.h"

#include "objects/actbmp.h"
#include "objects/vrgbmp.h"

namespace {

using print_testing::PrintTest;

class PrintTexts : public PrintTest {
protected:
    // One page that covers the main kinds of line: a numeric display with a device address, one
    // without, a text of two lines, and two page changes, one on a bit and one on a value.
    void MainPage()
    {
        AddPageOf(
            [](THmPageData& p) {
                Put<TKaVal>(p, otNumericDisplay, 10, 20, 40, 8, [](TKaVal& v) {
                    v.UseDevName = false;
                    v.DevAddr = 0x1A00;
                });
                // With no device address the line "related device:" must still be printed, with
                // nothing after the colon.
                Put<TKaVal>(p, otNumericDisplay, 0, 40, 24, 8, [](TKaVal& v) { v.DevAddr = ka::kNoDevAddr; });
                Text(p, 2, "Tank");
                TPgJmpRec* on = p.AddPgJump();
                // CondKind decides which field is the condition: 0x00 takes BitState and prints
                // "$1000 == ON", 0x10 takes CmpValue and prints "$2000 == 25".
                on->CondKind = 0x00;
                on->DevAddr = 0x1000;
                on->UseDevName = 0;
                on->BitState = 1;
                on->TargetPage = 3;
                TPgJmpRec* value = p.AddPgJump();
                value->CondKind = 0x10;
                value->DevAddr = 0x2000;
                value->UseDevName = 0;
                value->CmpValue = 25;
                value->TargetPage = 2;
            },
            "Main");
    }

    // The geometry has to be set before PrintAll draws. The engine belongs to the caller, who can
    // still ask it about damaged pages afterwards.
    static std::vector<QString> TextsOf(prn::TPrnEngine& engine)
    {
        engine.SetupPreviewPage();
        return PrintAll(engine).Texts();
    }

    // texts holds wanted as a subsequence.
    static void ExpectInOrder(const std::vector<QString>& texts, const std::vector<QString>& wanted)
    {
        // Other texts may stand between the wanted ones. The search resumes behind each match, so
        // a text wanted twice must also occur twice. The assertion comes before the increment,
        // which must not run on the end iterator, and on failure it leaves only this helper, not
        // the test.
        auto at = texts.begin();
        for (const QString& w : wanted) {
            at = std::find(at, texts.end(), w);
            ASSERT_NE(at, texts.end()) << "missing or out of order: " << w.toStdString();
            ++at;
        }
    }
};

TEST_F(PrintTexts, PageOrderWithEverything)
{
    MainPage();
    prn::TPrnEngine engine;
    const std::vector<QString> texts = TextsOf(engine);
    const QString hyphens(23, u'-');
    // The page block is item 1 of 2 and the object data item 2. Positions and sizes in the object
    // headings are the numbers MainPage passes to Put, and the objects follow in the order they
    // were added.
    ExpectInOrder(texts, {
                             QStringLiteral("Quorrelix"),
                             QStringLiteral("File name\tDoc1/projects/"),
                             QStringLiteral("Page: 1/2"),
                             QStringLiteral("Display--0  Title:Main"),
                             QStringLiteral("------ Page Change ------"),
                             QStringLiteral("$1000 == ON Jump To Page:3"),
                             QStringLiteral("$2000 == 25 Jump To Page:2"),
                             hyphens + QStringLiteral("object data\t") + hyphens,
                             QStringLiteral("Page: 2/2"),
                             QStringLiteral("--- ReadOut --- (X,Y) = (10,20)       [W,H] = [40,8]"),
                             QStringLiteral("related device:$1A00"),
                             QStringLiteral("device address:1"),
                             QStringLiteral("connection port:0"),
                             QStringLiteral("--- ReadOut --- (X,Y) = (0,40)       [W,H] = [24,8]"),
                             QStringLiteral("related device:"),
                             QStringLiteral("text data:"),
                             QStringLiteral("Tank line 1"),
                             QStringLiteral("Tank line 2"),
                         });
}

TEST_F(PrintTexts, TheHeaderIsCentredAndThePageLineRightAligned)
{
    MainPage();
    prn::TPrnEngine engine;
    engine.SetupPreviewPage();
    const prn::TRecordingCanvas canvas = PrintAll(engine);
    // Returns the first operation with exactly this text. If there is none it records a failure
    // and returns an empty operation, so the checks below fail on values instead of reading past
    // the end.
    auto find = [&canvas](const QString& text) {
        for (const auto& op : canvas.Ops)
            if (op.Text == text)
                return op;
        ADD_FAILURE() << text.toStdString();
        return prn::TRecordingCanvas::Op{};
    };
    const auto title = find(QStringLiteral("Quorrelix"));
    EXPECT_EQ(title.Points, 17);
    // "Quorrelix" and "Page: 1/2" both have nine characters. The title is 99 wide and starts at
    // (360 - 99) / 2 = 130 in integer division; the page line is 54 wide and starts at 306, at
    // height 15 + 30 + 30 = 75.
    EXPECT_EQ(title.Where.topLeft(), QPoint((360 - 9 * 11) / 2, 15));
    EXPECT_EQ(find(QStringLiteral("Page: 1/2")).Where.topLeft(), QPoint(360 - 9 * 6, 15 + 2 * 15 + 2 * 15));
    EXPECT_EQ(find(QStringLiteral("File name\tDoc1/projects/")).Where.topLeft(), QPoint(10, 45));
}

TEST_F(PrintTexts, DisplayLinesFollowTheTitleChoiceAndTheOrder)
{
    MainPage();
    {
        prn::TPrnEngine engine({.TitleChk = false});
        const std::vector<QString> texts = TextsOf(engine);
        // The search compares whole texts, so a display line that still had its title behind it
        // would not be found.
        EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Display--0")), texts.end());
    }
    {
        // Category order words the display line differently and pads the page-change heading with
        // 33 spaces. With DispChk off, this page comes to a single item, hence "Page: 1/1".
        prn::TPrnEngine engine({.DispChk = false, .PrintOrder = prn::poByCategory});
        ExpectInOrder(TextsOf(engine), {QStringLiteral("Display - 0  Title:Main"),
                                        QStringLiteral("------ Page Change ------") + QString(33, u' '),
                                        QStringLiteral("Page: 1/1"), QStringLiteral("$1000 == ON Jump To Page:3")});
    }
    // The start screen is a copy of page 0 with the same contents, so the title in the printout
    // and the address in CurPageRec are what tell the two apart.
    Gorm().StartScreenRec = std::make_unique<PgDataStr>(*Gorm().PageRecs[0]);
    {
        prn::TPrnEngine engine({.PrintMode = prn::kPrintBootScreen});
        const std::vector<QString> texts = TextsOf(engine);
        EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("Display-- 0   Title:Start Screen")),
                  texts.end());
        EXPECT_EQ(Gorm().CurPageRec, Gorm().StartScreenRec.get());
    }
}

TEST_F(PrintTexts, StatePicturesAddTheirStateCount)
{
    // The objects are written to a stream and loaded again, so the lines describe what a reader
    // gets back, not the values just set in memory.
    const std::unique_ptr<TPrntmp> page = Loaded(Stream([](THmPageData& p) {
        Put<TVrgBmp>(p, otValueRangePicture, 0, 0, 16, 16, [](TVrgBmp& v) {
            v.UseDevName = false;
            v.DevAddr = 0x1010;
        });
        Put<TActBmp>(p, otMultiStatePicture, 20, 0, 16, 16, [](TActBmp& a) {
            a.UseDevName = false;
            a.DevAddr = 0x1020;
            a.Station = 7;
            a.Port = 1;
            // The multi-state picture prints the count set here, 3. The value-range picture sets
            // none and still prints 5, its count when nothing is chosen.
            a.SetStateNum(3);
        });
    }));
    ASSERT_EQ(page->Objects.size(), 2u);
    EXPECT_EQ(prn::ObjDataLines(*page->Objects[0]),
              (QStringList{QStringLiteral("related device:$1010"), QStringLiteral("device address:1"),
                           QStringLiteral("connection port:0"), QStringLiteral("state numbers:5")}));
    EXPECT_EQ(prn::ObjDataLines(*page->Objects[1]),
              (QStringList{QStringLiteral("related device:$1020"), QStringLiteral("device address:7"),
                           QStringLiteral("connection port:1"), QStringLiteral("state numbers:3")}));
}

TEST_F(PrintTexts, ADamagedPagePrintsWhatWasReadAndIsReportedOnce)
{
    MainPage();
    // The bytes go behind the page's good records and before the engine reads them, so the objects
    // in front must still print.
    std::vector<std::uint8_t>& data = Gorm().PageRecs[0]->Data;
    // A record claiming more bytes than there are ends the walk.
    data.insert(data.end(), {0x00, 0x02, 0x00, 0xFF, 0x00});
    prn::TPrnEngine engine;
    const std::vector<QString> texts = TextsOf(engine);
    EXPECT_NE(std::find(texts.begin(), texts.end(), QStringLiteral("related device:$1A00")), texts.end());
    // Damaged pages are kept by index counted from 0, and as a set, so a page drawn on several
    // sheets is listed once.
    EXPECT_EQ(engine.DamagedPages(), std::set<int>{0});
    engine.ReportDamagedPages();
    // The second call must add no message: a page already reported is not reported again.
    engine.ReportDamagedPages();
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.contains(QStringLiteral("0"))) << prompts_.Messages[0].Text.toStdString();
}

} // namespace
