// The panel memory image: the common area and the pages back to back with
// their offsets, overflow at the region's end, the copy a download makes,
// the space check before new pages and objects, and a page window opened
// on a page record.
#include "imagetesting.h"

#include "everykind.h"
#include "objects/kaval.h"
#include "project/panelimage.h"

using image_testing::FakeHost;

namespace {

class PanelImage : public image_testing::ImageTest {
protected:
    // The model keeps page offsets as decimal text, so the expected numbers are converted the same
    // way.
    static QStringList Offsets(std::initializer_list<int> values)
    {
        QStringList list;
        for (int v : values)
            list << QString::number(v);
        return list;
    }
};

// Two pages give three offsets: the start of each page and then the end of the last one. Here 60 +
// 100 = 160 and 160 + 50 = 210, which is also the image length.
TEST_F(PanelImage, PagesFollowTheCommonAreaBackToBack)
{
    AddCommonAreaOf60();
    AddPage(100, 0x11);
    AddPage(50, 0x22);
    ASSERT_TRUE(prj::BuildPanelImage());
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.PageOffsets, Offsets({60, 160, 210}));
    EXPECT_EQ(g.CommonAreaLen, 60);
    EXPECT_EQ(g.ImageLen, 210);
    // Must hold before the single bytes are read below, because indexing past the end of the
    // buffer is undefined.
    ASSERT_EQ(g.ImageBuf.size(), 0x10000u);
    const std::vector<std::uint8_t> area = prj::CommonAreaBytes();
    EXPECT_TRUE(std::equal(area.begin(), area.end(), g.ImageBuf.begin()));
    EXPECT_EQ(g.ImageBuf[60], 0x11);
    EXPECT_EQ(g.ImageBuf[159], 0x11);
    EXPECT_EQ(g.ImageBuf[160], 0x22);
    EXPECT_EQ(g.ImageBuf[209], 0x22);
    EXPECT_EQ(g.ImageBuf[210], 0xFF); // free
    EXPECT_EQ(prj::PageOffsetValues(), (std::vector<std::uint32_t>{60, 160, 210}));
    EXPECT_TRUE(prompts_.Messages.empty());
}

TEST_F(PanelImage, WithoutPagesTheImageIsTheCommonAreaAndNoOffsets)
{
    AddCommonAreaOf60();
    // Stale entries from an earlier build; they must disappear, and without pages no closing
    // offset takes their place.
    Gorm().PageOffsets = Offsets({1, 2});
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_TRUE(Gorm().PageOffsets.isEmpty());
    EXPECT_EQ(Gorm().ImageLen, 60);
}

// The common area is here a single record of 24 bytes. The page added is ignored, yet one offset
// remains, the end of that record, where the free bytes begin.
TEST_F(PanelImage, AKeyStringProjectIsItsKeyStringRecordAlone)
{
    Gorm().PlcType = 95;
    AddPage(100); // a key-string machine's image has no pages
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_EQ(Gorm().ImageLen, 24);
    EXPECT_EQ(Gorm().PageOffsets, Offsets({24}));
    EXPECT_EQ(Gorm().ImageBuf[0], 0x03); // code 1011
    EXPECT_EQ(Gorm().ImageBuf[1], 0xF3);
    EXPECT_EQ(Gorm().ImageBuf[24], 0xFF);
}

TEST_F(PanelImage, APageEndingAtTheRegionsEndFitsAndOneByteMoreOverflows)
{
    // Region 0x10000..0x20000 holds 65,536 bytes; the second page ends at
    // 65,536 + extra.
    AddCommonAreaOf60();
    AddPage(40000, 0x11);
    PgDataStr& second = AddPage(0, 0x22);
    const struct {
        int extra;
        bool fits;
        QStringList offsets;
    } cases[] = {
        {0, true, Offsets({60, 40060, 65536})},
        {1, false, Offsets({60, 40060})}, // ends with the end of the last page that fitted
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        prompts_.Messages.clear();
        // The room left is 65536 - 60 - 40000 = 25476 bytes, so the page gets exactly that many in
        // the first case and 25477 in the second. Both cases resize the same record, so the second
        // also shows that a build can follow a successful one.
        second.Data.assign(std::size_t(65536 - 60 - 40000 + c.extra), 0x22);
        EXPECT_EQ(prj::BuildPanelImage(), c.fits);
        EXPECT_EQ(prompts_.Texts(),
                  c.fits ? QStringList() : QStringList{QStringLiteral("Editor is over memory range!!")});
        EXPECT_EQ(Gorm().PageOffsets, c.offsets);
        EXPECT_EQ(Gorm().ImageLen, c.fits ? 65536 : 40060);
        EXPECT_EQ(Gorm().ImageBuf.size(), 65536u);
        // Every page record stays whole.
        EXPECT_EQ(Gorm().PageRecs[0]->Size(), 40000);
        EXPECT_EQ(second.Size(), 65536 - 60 - 40000 + c.extra);
        EXPECT_EQ(second.Data.back(), 0x22);
    }
}

// No common area is added, so the page starts at 0, and its 65,537 bytes are one more than the
// region holds. The only offset left is that start. The order of the two messages matters: the
// cause comes first, then the failure.
TEST_F(PanelImage, TryBuildAddsCompileFailedAfterTheOverflow)
{
    AddPage(0x10001);
    EXPECT_FALSE(prj::TryBuildPanelImage());
    EXPECT_EQ(prompts_.Texts(),
              (QStringList{QStringLiteral("Editor is over memory range!!"), QStringLiteral("Compile failed!!")}));
    EXPECT_EQ(Gorm().PageOffsets, Offsets({0}));
}

// In view mode 2 the limits come from the main menu addresses, 0x31000 - 0x30000 = 0x1000 bytes.
// Two pages of 0x800 fill that exactly, so a single further byte must fail, and the buffer keeps
// its size.
TEST_F(PanelImage, UserMenuScreensBuildInTheUserMenuRegion)
{
    Gorm().ViewMode = 2;
    Gorm().MainMenuAddr = 0x30000;
    Gorm().MainMenuEnd = 0x31000;
    // The region has just changed, so the buffer is allocated anew to match its size.
    prj::AllocImageBuffer();
    EXPECT_EQ(Gorm().ImageBuf.size(), 0x1000u);
    AddPage(0x800);
    AddPage(0x800);
    EXPECT_TRUE(prj::BuildPanelImage());
    AddPage(1);
    EXPECT_FALSE(prj::BuildPanelImage());
    EXPECT_EQ(Gorm().ImageBuf.size(), 0x1000u);
}

// The end lies below the start, and the difference must give 0, not wrap to a huge unsigned
// capacity. An image of no bytes still builds, but one byte is already too many, even when the
// space check is asked for nothing extra.
TEST_F(PanelImage, ARegionEndingBelowItsStartIsEmpty)
{
    Gorm().ObjDataAddrEnd = 0x8000;
    EXPECT_EQ(prj::ImageCapacity(), 0u);
    prj::AllocImageBuffer();
    EXPECT_TRUE(Gorm().ImageBuf.empty());
    EXPECT_TRUE(prj::BuildPanelImage()); // nothing to hold
    AddPage(1);
    EXPECT_FALSE(prj::BuildPanelImage());
    EXPECT_TRUE(prj::ImageWouldOverflow(0));
}

TEST_F(PanelImage, TheDownloadCopyRebuildsTheOffsetsAndStopsAtAPageThatDoesNotFit)
{
    AddCommonAreaOf60();
    AddPage(100, 0x11);
    PgDataStr& second = AddPage(50, 0x22);
    ASSERT_TRUE(prj::BuildPanelImage());
    Gorm().PageOffsets.clear();
    // The wipe starts behind the common area at 60, so the page bytes found afterwards can only
    // come from the copy.
    std::fill(Gorm().ImageBuf.begin() + 60, Gorm().ImageBuf.end(), 0);
    EXPECT_TRUE(prj::CopyPagesToImage());
    EXPECT_EQ(Gorm().PageOffsets, Offsets({60, 160, 210}));
    EXPECT_EQ(Gorm().ImageBuf[60], 0x11);
    EXPECT_EQ(Gorm().ImageBuf[209], 0x22);

    // Page two starts at 160, which leaves 65,376 bytes, too few for 65,536. The copy keeps the
    // offsets up to that start and fails without a message, whereas a build reports the overflow
    // to the user.
    second.Data.assign(0x10000, 0x22); // grew since the build
    EXPECT_FALSE(prj::CopyPagesToImage());
    EXPECT_EQ(Gorm().PageOffsets, Offsets({60, 160}));
    EXPECT_EQ(Gorm().ImageLen, 160);
    EXPECT_TRUE(prompts_.Messages.empty());
}

TEST_F(PanelImage, TheDownloadCopyOfAKeyStringProjectEndsAtItsCommonArea)
{
    Gorm().PlcType = 99;
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_TRUE(prj::CopyPagesToImage());
    EXPECT_EQ(Gorm().PageOffsets, Offsets({24}));
}

TEST_F(PanelImage, TheSpaceCheckCountsTheCommonAreaThePagesAndTheExtraBytes)
{
    AddCommonAreaOf60();
    EXPECT_FALSE(prj::ImageWouldOverflow(0x100000)); // no pages: always passes
    // The sum is 60 + 65221 + extra, so 255 extra bytes reach exactly 65,536 and 256 go one
    // beyond.
    AddPage(65536 - 60 - 255);
    Gorm().PageOffsets = Offsets({60});
    EXPECT_FALSE(prj::ImageWouldOverflow(255));
    // The check empties the offset list even when there is room, so code that needs the offsets
    // has to build or copy again first.
    EXPECT_TRUE(Gorm().PageOffsets.isEmpty());
    EXPECT_TRUE(prompts_.Messages.empty());
    EXPECT_TRUE(prj::ImageWouldOverflow(256));
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("Editor is over memory range!!")});
    // Adding this to the bytes in use would wrap to a small sum and seem to fit, so the comparison
    // must not rely on a plain addition.
    EXPECT_TRUE(prj::ImageWouldOverflow(SIZE_MAX)); // no wrap-around
}

TEST_F(PanelImage, TheActivePageIsCompiledFirstWhenTheProjectHasChanges)
{
    KaType().ScreenWidth = 128;
    KaType().ScreenHeight = 64;
    prj::SetFontInstalledCheck([](const QString&) { return true; });
    FakeHost host;
    AddPage(0);
    THmPageData page;
    page.Objects.push_back(every_kind::At<TKaVal>(0, 0, 24, 8));
    host.Active = &page;

    // Unmodified, the build takes the stored record as it is, and that is still empty although the
    // open page holds an object.
    Gorm().Modified = false;
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_EQ(Gorm().ImageLen, 0);
    // Now the open page is compiled into its record before the image is laid out. There is no
    // common area, so the image is as long as that record.
    Gorm().Modified = true;
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_GT(Gorm().ImageLen, 0);
    EXPECT_EQ(Gorm().ImageLen, Gorm().PageRecs[0]->Size());

    // Emptying the record makes a later compile visible: its size can only grow again if the page
    // is compiled. The project still counts as modified.
    Gorm().PageRecs[0]->Data.clear();
    Gorm().ViewMode = 1; // the start screen is shown: the build leaves the page alone
    ASSERT_TRUE(prj::BuildPanelImage());
    EXPECT_EQ(Gorm().PageRecs[0]->Size(), 0);
    EXPECT_FALSE(prj::ImageWouldOverflow(0)); // the space check compiles it in any view
    EXPECT_GT(Gorm().PageRecs[0]->Size(), 0);
}

// Two page records, the first empty and the second with two objects on a 128 pixel wide screen.
// The object at x 4 is kept, while the one at x 129 starts past the right edge.
class OpenPage : public PanelImage {
protected:
    void SetUp() override
    {
        PanelImage::SetUp();
        KaType().ScreenWidth = 128;
        KaType().ScreenHeight = 64;
        prj::SetFontInstalledCheck([](const QString&) { return true; });
        Gorm().PageZoom = 2;
        AddPage(0);
        PgDataStr& rec = AddPage(0);
        rec.Title = QStringLiteral("Pumps");
        auto inside = every_kind::At<TKaVal>(4, 4, 24, 8);
        auto beyond = every_kind::At<TKaVal>(129, 4, 24, 8);
        rec.Data = rec_testing::Cat({every_kind::Record(*inside), every_kind::Record(*beyond)});
    }
};

TEST_F(OpenPage, TheNewWindowTakesTheRecordsObjectsTitleAndZoom)
{
    FakeHost host;
    const prj::OpenedPage opened = prj::CreatePageFromRecord(1);
    ASSERT_TRUE(opened.Load.Read.Ok);
    ASSERT_EQ(host.Windows.size(), 1u);
    // With a host, the window list owns the page and OwnPage stays null; the plain pointer is then
    // valid only as long as the window.
    EXPECT_EQ(opened.Page, host.Windows[0].get());
    EXPECT_EQ(opened.OwnPage, nullptr);
    const THmPageData& page = *opened.Page;
    EXPECT_EQ(page.PageNo, 1);
    EXPECT_EQ(page.Zoom, 2);
    EXPECT_EQ(page.PageTitle, QStringLiteral("Pumps"));
    EXPECT_EQ(host.LoadedTitles, std::vector<QString>{QStringLiteral("Pumps")});
    EXPECT_EQ(Gorm().CurPageRec, Gorm().PageRecs[1].get());
    ASSERT_EQ(page.Objects.size(), 1u);
    EXPECT_EQ(page.Objects[0]->Left(), 4 * 2);
    // The object beyond the screen is dropped, and the user is told.
    EXPECT_EQ(opened.Load.OutsideScreen, 1u);
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.contains(QStringLiteral("1 object(s) beyond the screen")));
}

// No host exists here, so the result itself owns the page, and Page points into OwnPage. The
// pointer must not be used after the result is gone.
TEST_F(OpenPage, WithoutWindowsThePageDataIsItsOwn)
{
    const prj::OpenedPage opened = prj::CreatePageFromRecord(1);
    ASSERT_NE(opened.OwnPage, nullptr);
    EXPECT_EQ(opened.Page, opened.OwnPage.get());
    EXPECT_EQ(opened.Page->Objects.size(), 1u);
}

TEST_F(OpenPage, AnIndexWithoutRecordOpensNothing)
{
    FakeHost host;
    // The fixture has two records, so these are the nearest indices outside the valid range 0 to
    // 1. Neither may open a window or change the current record.
    for (const int index : {-1, 2}) {
        const prj::OpenedPage opened = prj::CreatePageFromRecord(index);
        EXPECT_FALSE(opened.Load.Read.Ok);
        EXPECT_EQ(opened.Page, nullptr);
    }
    EXPECT_TRUE(host.Windows.empty());
    EXPECT_EQ(Gorm().CurPageRec, nullptr);
}

} // namespace
