// The user-menu files: screens read into records, windows and the image,
// saved back when changed and the user agrees, refused when damaged or when
// they do not fit the panel.
#include "imagetesting.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/fuzzseed.h"
#include "model/apppath.h"
#include "objects/sttxt.h"
#include "project/imagepagerecords.h"
#include "project/pageload.h"
#include "project/panelimage.h"
#include "project/projcontainer.h"
#include "project/usermenufile.h"

#include <QFile>
#include <QTemporaryDir>

using testing_bytes::ToHex;
using testing_files::ReadAll;
using testing_files::WriteAll;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stands in for the editor's windows: it keeps what the menu code hands over, so a test can check
// which screens were opened, under which captions, and how often the host was asked to store its
// edits.
class MenuHost : public image_testing::FakeHost {
public:
    // One opened window. Data is an owning copy, because the span passed to OpenUserMenuScreen
    // only borrows the caller's bytes and the tests read them after the load has returned.
    struct Screen {
        int Index;
        QString Caption;
        Bytes Data;
    };
    std::vector<Screen> Screens;
    int Stores = 0;
    // These settings come back as bytes 9 to 16 of a saved file header: port, four little-endian
    // bytes of baud rate, parity, stop bits, data bits. 19200 is 0x4B00, hence "00 4B 00 00".
    prj::TLinkPortSettings Port{.Port = 2, .Path = {}, .Baud = 19200, .Parity = 1, .StopBits = 2, .DataBits = 8};

    void OpenUserMenuScreen(int index, const QString& caption, std::span<const std::uint8_t> bytes) override
    {
        Screens.push_back({index, caption, Bytes(bytes.begin(), bytes.end())});
    }
    // Only counts the call and leaves the records alone, so a test that edits UserMenuRecs
    // directly finds exactly those bytes in the saved file.
    void StoreUserMenuScreens() override { ++Stores; }
    // Answers for one menu name only. The text shows up twice: as the stem of the window captions
    // ("User Menu-0") and as the end of the save question.
    QString MenuCaption(const QString& name) const override
    {
        return name == QStringLiteral("MmMenuSet") ? QStringLiteral("User Menu") : QString();
    }
    prj::TLinkPortSettings LinkPort() const override { return Port; }
};

// Points the user folder at a fresh temporary directory for each test, so saves never touch the
// shipped menus and no test sees another's file.
class UserMenuFile : public image_testing::ImageTest {
protected:
    void SetUp() override
    {
        ImageTest::SetUp();
        Gorm().AppPath = mdl::ComputeAppPath(); // the shipped machine files and menus
        // The trailing slash matters: folder and file name are joined as plain strings, as the
        // expected path under AppPath shows further down.
        Gorm().UserPath = dir_.path() + u'/';
        // The save code appends the menu caption and a question mark to this text.
        image_testing::SetMessage(kMsgSaveProjectTo, "Do you want to save Project to ");
    }

    // A file of screens of the given sizes, for machine 87 on panel model 0.
    static Bytes MenuFile(std::initializer_list<std::size_t> sizes)
    {
        // The layout is a 512-byte header, then segments, each with a little-endian 32-bit start
        // and end before its data. The end is exclusive. An empty segment fills 512 to 519, so the
        // first screen's segment begins at 520.
        Bytes file(512, 0);
        prj::PutLE16(file.data(), 87);
        prj::PutLE32(file.data() + 4, 120);
        file[8] = 3;
        prj::AppendSegment(file, 0, {});
        std::uint32_t start = 0;
        // Each screen gets its own fill byte (0x10, 0x11, 0x12 and so on), so a check on a single
        // byte tells which screen it came from.
        std::uint8_t fill = 0x10;
        for (const std::size_t size : sizes) {
            const Bytes screen(size, fill++);
            prj::AppendSegment(file, start, screen);
            // Screens must join without gaps: sizes 30, 20 and 10 give the ranges 0-30, 30-50 and
            // 50-60.
            start += std::uint32_t(size);
        }
        return file;
    }

    QString UserCopy() const { return prj::UserMenuSavePath(0); }

    MenuHost host_;
    QTemporaryDir dir_;
};

TEST_F(UserMenuFile, ThreeScreensGiveFourOffsetsThreeRecordsAndThreeWindows)
{
    WriteAll(UserCopy(), MenuFile({30, 20, 10}));
    testing_fuzz::SaveSeedFile("usermenu-three-screens", UserCopy());
    ASSERT_TRUE(prj::ReadUserMenuFile(0));
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.ViewMode, 2);
    EXPECT_EQ(g.PlcType, 87);
    EXPECT_EQ(g.LinkStation, 3);
    // One offset more than there are screens: the last is the end of the final screen and equals
    // ImageLen.
    EXPECT_EQ(g.UserMenuOffsets, (QStringList{"0", "30", "50", "60"}));
    EXPECT_EQ(g.ImageLen, 60);
    ASSERT_EQ(g.UserMenuRecs.size(), 3u);
    EXPECT_EQ(g.UserMenuRecs[1]->Data, Bytes(20, 0x11));
    ASSERT_EQ(host_.Screens.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(host_.Screens[std::size_t(i)].Index, i);
        EXPECT_EQ(host_.Screens[std::size_t(i)].Caption, QStringLiteral("User Menu-%1").arg(i));
    }
    EXPECT_EQ(host_.Screens[2].Data, Bytes(10, 0x12));
    EXPECT_EQ(g.ImageBuf.size(), 0x20000u); // the object-data region of model 0, zeros behind the screens
    // Offset 30 is the first byte of the second screen, and offset 60 the first byte after the
    // third.
    EXPECT_EQ(g.ImageBuf[30], 0x11);
    EXPECT_EQ(g.ImageBuf[60], 0);
}

TEST_F(UserMenuFile, SavedWithTheLinkSettingsAndEachScreenFromItsRecord)
{
    WriteAll(UserCopy(), MenuFile({30, 20}));
    ASSERT_TRUE(prj::ReadUserMenuFile(0));
    // Growing from 30 to 40 bytes moves the second screen's start from 30 to 40, so the save has
    // to work out the offsets anew instead of reusing those it read.
    Gorm().UserMenuRecs[0]->Data.assign(40, 0x77); // the first screen grew
    Gorm().Modified = true;
    prompts_.Answer(ui::mrYes);
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrYes);
    EXPECT_EQ(host_.Stores, 1);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_EQ(prompts_.Texts().back(), QStringLiteral("Do you want to save Project to User Menu?"));
    EXPECT_EQ(Gorm().PageOffsets, (QStringList{"0", "40", "60"}));
    const Bytes file = ReadAll(UserCopy());
    // Header and empty segment take 520 bytes, and each screen adds 8 bytes for its range: 596 in
    // total.
    ASSERT_EQ(file.size(), 520u + 8 + 40 + 8 + 20);
    // The machine number (87 is 0x57), the value 120 at offset 4 and the station 3 survive from
    // the file that was read. The link settings after them come from the host.
    EXPECT_EQ(ToHex(std::span(file).first(17)), "57 00 00 00 78 00 00 00 03 02 00 4B 00 00 01 02 08");
    EXPECT_TRUE(std::all_of(file.begin() + 17, file.begin() + 520, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(ToHex(std::span(file).subspan(520, 8)), "00 00 00 00 28 00 00 00");
    // The second segment starts at 520 + 8 + 40 = 568 and covers 40 to 60 (0x28 to 0x3C).
    EXPECT_EQ(ToHex(std::span(file).subspan(568, 8)), "28 00 00 00 3C 00 00 00");
    EXPECT_EQ(file.back(), 0x11);
}

TEST_F(UserMenuFile, UnchangedNoOrCancelWriteNothing)
{
    WriteAll(UserCopy(), MenuFile({30}));
    ASSERT_TRUE(prj::ReadUserMenuFile(0));
    const Bytes before = ReadAll(UserCopy());
    // The record is changed without setting Modified. The save goes by the flag and does not
    // compare data, so it returns mrNo without asking.
    Gorm().UserMenuRecs[0]->Data.assign(5, 1);

    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrNo);
    EXPECT_TRUE(prompts_.Messages.empty());

    Gorm().Modified = true;
    prompts_.Answer(ui::mrNo);
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrNo);
    prompts_.Answer(ui::mrCancel);
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrCancel);
    // Neither No nor Cancel clears the flag, so the changes still count as unsaved and a later
    // save asks again.
    EXPECT_TRUE(Gorm().Modified);
    EXPECT_EQ(ReadAll(UserCopy()), before);
}

TEST_F(UserMenuFile, ScreensBeyondTheMainMenuRegionOrTheImageAreRefused)
{
    TProjectModel& g = Gorm();
    g.MmiType = 0;
    KaType().ScreenWidth = 128;
    KaType().ScreenHeight = 64; // 1,024 bytes a screen
    g.ObjDataAddr = 0;
    g.ObjDataAddrEnd = 0x20000;
    for (int i = 0; i < 3; ++i)
        g.UserMenuRecs.push_back(std::make_unique<PgDataStr>(PgDataStr{{}, Bytes(10, 1)}));
    g.Modified = true;
    g.MainMenuAddr = 0x1000;
    // Three screens need 3 * 1,024 = 3,072 bytes and the region's end is exclusive, so this is one
    // byte short. The full screen size counts here, not the 10-byte streams.
    g.MainMenuEnd = 0x1000 + 3071;
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrCancel);
    // The refusal is the only text shown: the size check comes before the question whether to
    // save.
    EXPECT_EQ(prompts_.Texts(), QStringList{"Editor is over memory range!!"});
    EXPECT_FALSE(QFile::exists(UserCopy()));

    g.MainMenuEnd = 0x1000 + 3072;
    prompts_.Answer(ui::mrYes);
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrYes);
    EXPECT_TRUE(QFile::exists(UserCopy()));

    // Streams larger than the image buffer.
    g.ObjDataAddrEnd = 29;
    g.Modified = true;
    EXPECT_EQ(prj::SaveUserMenuFile(), ui::mrCancel);
    EXPECT_EQ(prompts_.Texts().back(), QStringLiteral("Editor is over memory range!!"));
    EXPECT_TRUE(g.Modified);
}

// Each refusal must name the file and the offset of the trouble, and leave the project as it was.
// For sizes 30 and 20 the second screen's segment starts at 520 + 8 + 30 = 558, and the file ends
// at 586.
TEST_F(UserMenuFile, ADamagedFileIsRefusedAndNothingChanges)
{
    const Bytes good = MenuFile({30, 20});
    const auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    Bytes notEmpty = good, gap = good, beyond = MenuFile({30}), stray = good;
    // Offset 516 is the end field of the segment at 512, which has to stay empty.
    prj::PutLE32(notEmpty.data() + 516, 4);
    // Makes the second screen start at 31, although the first one ended at 30.
    prj::PutLE32(gap.data() + 558, 31);
    prj::PutLE32(beyond.data() + 524, 0x20001);
    prj::PutLE32(beyond.data() + 520, 0x20001 - 30);
    stray.push_back(9);
    const struct {
        const char* name;
        Bytes file;
        std::size_t offset;
    } cases[] = {
        {"header-cut", cut(515), 515},
        {"segment-at-512-not-empty", notEmpty, 512},
        {"screen-not-where-last-ended", gap, 558},
        {"screen-cut-short", cut(good.size() - 1), 558},
        {"stray-byte", stray, good.size()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(UserCopy(), c.file);
        testing_fuzz::SaveSeedFile((std::string("usermenu-damaged-") + c.name).c_str(), UserCopy());
        const ka::Result r = prj::ReadUserMenuFile(0);
        EXPECT_FALSE(r);
        EXPECT_EQ(r.ErrorOffset, c.offset) << r.Error.toStdString();
        EXPECT_TRUE(r.Error.contains(UserCopy())) << r.Error.toStdString();
        // A successful read sets ViewMode to 2, so 3 shows that the read was refused before the
        // mode was switched.
        EXPECT_EQ(Gorm().ViewMode, 3);
        EXPECT_TRUE(Gorm().UserMenuRecs.empty());
        EXPECT_TRUE(host_.Screens.empty());
    }

    // A screen past the image buffer: the first must start at 0, so make it
    // large enough instead.
    Bytes big(512, 0);
    prj::PutLE16(big.data(), 87);
    prj::AppendSegment(big, 0, {});
    // One byte more than the 0x20000 bytes of the image buffer. The range itself is consistent, so
    // only the size can be refused.
    prj::AppendSegment(big, 0, Bytes(0x20001, 1));
    WriteAll(UserCopy(), big);
    // Values unlike those in the file (87) and the requested model (0), so a reader that applied
    // the header before checking the screens would be caught.
    Gorm().PlcType = 5;
    Gorm().MmiType = 1;
    const ka::Result r = prj::ReadUserMenuFile(0);
    EXPECT_FALSE(r);
    EXPECT_EQ(r.ErrorOffset, 520u);
    EXPECT_EQ(Gorm().PlcType, 5);
    EXPECT_EQ(Gorm().MmiType, 1);
    EXPECT_EQ(Gorm().ViewMode, 3);
}

TEST_F(UserMenuFile, ModelsWithoutAMenuAndTheOrderOfTheFolders)
{
    EXPECT_TRUE(prj::UserMenuFileName(2).isEmpty());
    EXPECT_FALSE(prj::ReadUserMenuFile(2));
    // The per-user copy goes before the program's own.
    EXPECT_EQ(prj::UserMenuFileToRead(1), Gorm().AppPath + QStringLiteral("UserMenu/Qv02/UserMenu.Men"));
    WriteAll(prj::UserMenuSavePath(1), MenuFile({}));
    EXPECT_EQ(prj::UserMenuFileToRead(1), prj::UserMenuSavePath(1));
    ASSERT_TRUE(prj::ReadUserMenuFile(1));
    // A file with no screens is valid: the single offset is both the start and the end.
    EXPECT_EQ(Gorm().UserMenuOffsets, QStringList{"0"});
    Gorm().UserPath = dir_.filePath(QStringLiteral("none/"));
    Gorm().AppPath = dir_.filePath(QStringLiteral("none/"));
    EXPECT_TRUE(prj::UserMenuFileToRead(0).isEmpty());
}

TEST_F(UserMenuFile, TheShippedMenusLoadOntoPagesWhole)
{
    for (const int model : {0, 1}) {
        SCOPED_TRACE(model);
        ResetGorm();
        Gorm().AppPath = mdl::ComputeAppPath();
        // No user copy exists under this folder, so the read falls back to the shipped file.
        Gorm().UserPath = dir_.filePath(QStringLiteral("empty/"));
        host_.Screens.clear();
        ASSERT_TRUE(prj::ReadUserMenuFile(model));
        testing_fuzz::SaveSeedFile(model == 0 ? "usermenu-shipped-qv04" : "usermenu-shipped-qv02",
                                   prj::UserMenuFileToRead(model));
        EXPECT_EQ(Gorm().MmiType, model);
        ASSERT_GE(host_.Screens.size(), 2u);
        // One bit per pixel: 128 x 64 pixels make 1,024 bytes.
        const std::size_t screenBytes = std::size_t(KaType().ScreenWidth * KaType().ScreenHeight / 8);
        EXPECT_LE(host_.Screens.size() * screenBytes, prj::RegionSize(Gorm().MainMenuAddr, Gorm().MainMenuEnd));
        std::size_t texts = 0;
        for (const MenuHost::Screen& screen : host_.Screens) {
            // Read as the user-menu windows read them, the image page's form.
            std::vector<std::unique_ptr<TKaObj>> objects;
            const prj::PageLoadResult loaded = prj::LoadImageObjects(objects, 1, screen.Data);
            EXPECT_TRUE(loaded.Read.Ok) << loaded.Read.Error.toStdString();
            EXPECT_EQ(loaded.Damaged, 0u);
            EXPECT_EQ(loaded.OutsideScreen, 0u);
            EXPECT_FALSE(objects.empty());
            for (const auto& obj : objects) {
                // The cast to TStTxt below relies on the type test that follows, which lets only
                // static texts through.
                EXPECT_TRUE(obj->ObjType == otStaticText || obj->ObjType == otStaticPicture || obj->ObjType == otShape);
                if (obj->ObjType != otStaticText)
                    continue;
                ++texts;
                // Zero-terminated single-byte lines, not the UTF-16 ones.
                EXPECT_EQ(obj->WideText, 0);
                const auto& lines = static_cast<const TStTxt&>(*obj).Lines;
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_FALSE(lines.front().text.isEmpty());
            }
            // The image page's writer gives the shipped bytes back.
            Bytes again;
            const prj::ImageWriteResult written = prj::WriteImageObjRecs(prj::ObjPointers(objects), again, 0);
            ASSERT_TRUE(written.Outcome.Ok);
            // Cut to the end the writer reports, so that the comparison covers just the written
            // records and also catches a difference in length.
            again.resize(written.End);
            EXPECT_EQ(ToHex(again), ToHex(screen.Data));
        }
        // A total over the model's screens, so one screen may have no text if another has several.
        // It also keeps the text checks above from passing because no text was found.
        EXPECT_GE(texts, host_.Screens.size());
    }
}

} // namespace
