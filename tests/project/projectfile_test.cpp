// The project file, its title and start-screen companions: exact bytes,
// write-read-write round trips, older versions, and damaged files refused
// without touching the project.
#include "imagetesting.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/fuzzseed.h"
#include "model/apppath.h"
#include "model/katypedata.h"
#include "model/textcodepage.h"
#include "objects/geom.h"
#include "project/pageload.h"
#include "project/pagewriter.h"
#include "project/projcontainer.h"
#include "project/projectfile.h"
#include "ui/uiprompt.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <cstring>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using testing_bytes::ToHex;
using testing_files::ReadAll;
using testing_files::WriteAll;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Hex text of n bytes from `at`, so that a failed comparison shows the bytes themselves. The range
// must lie within b, which is why the tests check the size with ASSERT_EQ first.
std::string Slice(const Bytes& b, std::size_t at, std::size_t n) { return ToHex(std::span(b).subspan(at, n)); }

// Records what the project file code asks of the user interface, so a test can check that a
// request came, and how often, without a real window.
class FileHost : public image_testing::FakeHost {
public:
    int KeyWindows = 0;
    int StartScreenStores = 0;
    std::vector<int> SelectedPorts;
    void OpenKeySettingWindow() override { ++KeyWindows; }
    void StoreStartScreen() override { ++StartScreenStores; }
    void SelectSerialPort(int port) override { SelectedPorts.push_back(port); }
};

class ProjectFile : public image_testing::ImageTest {
protected:
    // The base class is set up first, then the path to the machine files, and the new project
    // comes last because it fills the global model that the steps before it prepare.
    void SetUp() override
    {
        ImageTest::SetUp();
        Gorm().AppPath = mdl::ComputeAppPath(); // the shipped machine files
        NewProject();
    }

    // What a new project of machine 87 on panel model 0 holds.
    static void NewProject()
    {
        TProjectModel& g = Gorm();
        // 87 is 0x57, the first byte of the header bytes expected below. Release restores the same
        // machine and panel numbers.
        g.PlcType = 87;
        g.MmiType = 0;
        g.ProjFileName = QStringLiteral("Plant");
        prj::ResetSysExtRefs();
        prj::ResetPasswords(QStringLiteral("000000"));
    }

    // A page stream of one rectangle.
    static Bytes ShapePage(int left)
    {
        THmPageData page;
        auto shape = std::make_unique<TGeom>();
        // `left` is what tells pages apart: ShapePage(10) and ShapePage(40) differ in their bytes,
        // so a swapped or mixed-up page is noticed.
        shape->ObjGeomSet(gtRectangle, {}, left, 4, left + 20, 30);
        page.Objects.push_back(std::move(shape));
        Bytes out;
        const prj::PageWriteResult r = prj::WritePageData(page, out, 0, prj::ObjList::Objects);
        EXPECT_TRUE(r.Outcome.Ok);
        // The writer reports where the page ends, and the buffer is cut there so that nothing past
        // End counts as page data.
        out.resize(r.End);
        return out;
    }

    // The path has no extension. WriteProjectFile takes this form and puts .qvf, .Til and .Sta
    // behind it, while LoadProjectFile wants the full .qvf path and this base as well.
    QString Base(const QString& name = QStringLiteral("Plant")) const { return dir_.filePath(name); }
    QString Qvf(const QString& name = QStringLiteral("Plant")) const { return Base(name) + QStringLiteral(".qvf"); }

    // Writes the project, releases it as the life cycle would and reads it.
    ka::Result SaveAndLoad()
    {
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. If the
        // write fails, the load still runs and its result goes to the caller.
        EXPECT_TRUE(prj::WriteProjectFile(Base()));
        Release();
        return prj::LoadProjectFile(Qvf(), Base());
    }

    // Drops the pages and what hangs on them, so that pages seen after a load must have come from
    // the file. CurPageRec is cleared with the list because it may otherwise point at a freed
    // record.
    static void Release()
    {
        TProjectModel& g = Gorm();
        g.PageRecs.clear();
        g.CurPageRec = nullptr;
        g.PageOffsets.clear();
        g.StartScreenRec.reset();
        g.PlcType = 87;
        g.MmiType = 0;
    }

    FileHost host_;
    QTemporaryDir dir_;
};

TEST_F(ProjectFile, TheHeaderOfANewProject)
{
    const Bytes h = prj::ProjectHeaderBytes();
    ASSERT_EQ(h.size(), 512u);
    // The header starts with the machine number, 0x57 = 87, and has the file version at byte 4,
    // 0x78 = 120. Both are stored low byte first.
    EXPECT_EQ(Slice(h, 0, 19), "57 00 00 00 78 00 00 00 01 01 80 25 00 00 02 01 07 00 01");
    for (const std::size_t at : {19u, 37u})
        EXPECT_EQ(Slice(h, at, 18), "FF FF FF FF 01 01 00 00 00 00 00 00 00 00 00 00 00 00") << at;
    EXPECT_EQ(Slice(h, 55, 3), "00 01 01");
    // Ten passwords of seven bytes each, six times the character 0 and a closing NUL. They fill
    // bytes 432 to 501, right up to the slice checked next.
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Slice(h, 432 + 7 * i, 7), "30 30 30 30 30 30 00") << i;
    EXPECT_EQ(Slice(h, 502, 10), "04 04 00 00 00 00 01 00 00 60");
    // The gap between the checked slices must be zero. With it every one of the 512 bytes is
    // covered: 0-18, 19-54, 55-57, 58-431, 432-501 and 502-511.
    for (std::size_t at = 58; at < 432; ++at)
        ASSERT_EQ(h[at], 0) << at;
}

TEST_F(ProjectFile, TheCommonAreaThenEveryPageAsSegments)
{
    AddCommonAreaOf60();
    AddPage(100, 0x11);
    AddPage(50, 0x22);
    const Bytes file = prj::ProjectFileBytes();
    // Each segment has eight bytes in front of its data: 512 + (8 + 60) + (8 + 100) + (8 + 50) =
    // 746.
    ASSERT_EQ(file.size(), 746u);
    // The eight bytes are the segment's start and end, counted over the data alone without file
    // header or segment headers: 0 to 60 here, then 60 to 160 (0xA0) and 160 to 210 (0xD2). Each
    // segment starts where the one before it ended.
    EXPECT_EQ(Slice(file, 512, 8), "00 00 00 00 3C 00 00 00");
    EXPECT_EQ(Slice(file, 580, 8), "3C 00 00 00 A0 00 00 00");
    EXPECT_EQ(file[588], 0x11);
    EXPECT_EQ(Slice(file, 688, 8), "A0 00 00 00 D2 00 00 00");
    EXPECT_EQ(file[696], 0x22);
    EXPECT_EQ(file[745], 0x22);
}

TEST_F(ProjectFile, AKeyStringProjectIsItsHeaderAndTwentyBytes)
{
    // Machine 95 has no pages. Its file is the header and a fixed block of 20 bytes, 532 in all,
    // and no title or start-screen file is written beside it.
    Gorm().PlcType = 95;
    prj::SetKeyStrStartValues();
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes file = ReadAll(Qvf());
    ASSERT_EQ(file.size(), 532u);
    EXPECT_EQ(Slice(file, 512, 20),
              "01 00 02 03 30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F");
    EXPECT_FALSE(QFile::exists(Base() + QStringLiteral(".Til")));
    EXPECT_FALSE(QFile::exists(Base() + QStringLiteral(".Sta")));
    testing_fuzz::SaveSeedFile("projectfile-keystring", Qvf());

    // Wiped so that the codes checked below must have come from the file. KeyStrCodes[15] is the
    // last byte of the block, 0x30 + 15 = 0x3F.
    Gorm().KeyStrCodes.fill(0);
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    EXPECT_EQ(Gorm().PlcType, 95);
    EXPECT_EQ(Gorm().KeyStrCodes[15], 0x3F);
    // Opening such a project brings up the key setting window once, and no page window.
    EXPECT_EQ(host_.KeyWindows, 1);
    EXPECT_TRUE(host_.Windows.empty());
}

TEST_F(ProjectFile, WriteReadWriteGivesTheSameBytes)
{
    AddCommonAreaOf60();
    AddPage(0).Data = ShapePage(10);
    AddPage(0).Data = ShapePage(40);
    Gorm().PageRecs[0]->Title = QStringLiteral("Main");
    Gorm().LinkStation = 7;
    Gorm().EnableUD = true;
    Gorm().Com2Slave = true;
    Gorm().DefPort = 1;
    Gorm().SysExtRefs[1].Addr = 0x1234;
    Gorm().SysExtValues[1] = 200;
    Gorm().Passwords[3].Level = 4;
    Gorm().StartScreenRec = std::make_unique<PgDataStr>();
    Gorm().StartScreenRec->Data = ShapePage(3);
    // Taken before the save and compared with the bytes built after the reload. A field that is
    // written but not read back, or read into the wrong place, makes the two differ.
    const Bytes first = prj::ProjectFileBytes();

    ASSERT_TRUE(SaveAndLoad());
    testing_fuzz::SaveSeedFile("projectfile-twopages", Qvf());
    testing_fuzz::SaveSeedFile("startscreen-shape", Base() + QStringLiteral(".Sta"));
    const TProjectModel& g = Gorm();
    // There is one entry more than there are pages: the end of the common area at 60, then the end
    // of each page. Every entry is the one before it plus that page's size.
    EXPECT_EQ(g.PageOffsets, (QStringList{"60", QString::number(60 + g.PageRecs[0]->Size()),
                                          QString::number(60 + g.PageRecs[0]->Size() + g.PageRecs[1]->Size())}));
    EXPECT_EQ(g.CommonAreaLen, 60);
    EXPECT_EQ(g.ImageLen, g.PageOffsets.back().toInt());
    EXPECT_EQ(g.SysPgJumps.size(), 1u);
    EXPECT_EQ(g.PageRecs[0]->Title, QStringLiteral("Main"));
    EXPECT_EQ(g.ProjDpi, 96);
    EXPECT_EQ(host_.Windows.size(), 1u); // the first page
    // The port stored with the project, DefPort = 1, is passed on to the host once during the
    // load.
    EXPECT_EQ(host_.SelectedPorts, std::vector<int>{1});
    EXPECT_EQ(ToHex(prj::ProjectFileBytes()), ToHex(first));
    EXPECT_EQ(ToHex(g.StartScreenRec->Data), ToHex(ShapePage(3)));
}

TEST_F(ProjectFile, VersionsAndHeaderFieldsAsTheyAreRead)
{
    // Numbers up to 100 are read as 90 and numbers above the current 120 as 120. The ones tested
    // in between are taken as they stand.
    const std::pair<std::uint32_t, int> versions[] = {{0, 90}, {100, 90}, {101, 101}, {110, 110},
                                                      {119, 119}, {120, 120}, {121, 120}};
    for (auto [stored, read] : versions)
        EXPECT_EQ(prj::FileVersionOf(stored), read) << stored;

    AddPage(0).Data = ShapePage(10);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    Bytes file = ReadAll(Qvf());
    // 0x21 has a bit set above the low four. Only 0x21 & 0x0F = 1 may reach MmiType.
    file[2] = 0x21; // panel model: the low four bits
    file[509] = 0x10; // COM1 slave only
    WriteAll(Qvf(), file);
    // The model goes back to panel 0 first, so the 1 found after the load is known to come from
    // the edited byte.
    Release();
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    EXPECT_EQ(Gorm().MmiType, 1);
    EXPECT_TRUE(Gorm().Com1Slave);
    EXPECT_FALSE(Gorm().Com2Slave);
}

TEST_F(ProjectFile, AnOlderProjectOpensEveryPageAndStoresItInTheCurrentFormat)
{
    AddCommonAreaOf60();
    AddPage(0).Data = ShapePage(10);
    AddPage(0).Data = ShapePage(40);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    Bytes file = ReadAll(Qvf());
    // Bytes 4 to 7 of the header hold the version. Changing just these makes the file count as
    // version 110 while its pages stay as they were written.
    prj::PutLE32(file.data() + 4, 110);
    WriteAll(Qvf(), file);
    testing_fuzz::SaveSeedFile("projectfile-version110", Qvf());
    Release();

    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    const TProjectModel& g = Gorm();
    // A project of the current version opens its first page only. An older one opens both, since
    // every page has to be loaded to be stored again in the current format.
    EXPECT_EQ(host_.Windows.size(), 2u);
    EXPECT_EQ(g.ConvertedFromVersion, 110);
    EXPECT_EQ(g.FileVersion, g.CurVersion);
    // After the conversion the stored page equals one freshly written, and the offsets and image
    // length below fit the rewritten pages.
    EXPECT_EQ(ToHex(g.PageRecs[1]->Data), ToHex(ShapePage(40)));
    EXPECT_EQ(g.CommonAreaLen, 60);
    EXPECT_EQ(g.PageOffsets.size(), 3);
    EXPECT_EQ(g.ImageLen, g.PageOffsets.back().toInt());
}

TEST_F(ProjectFile, TitlesOneLineEachInTheCodePage)
{
    for (const char* title : {"Main", "", "0"})
        AddPage(0).Data = ShapePage(10), Gorm().PageRecs.back()->Title = QString::fromLatin1(title);
    EXPECT_EQ(prj::TitleFileBytes(), QByteArray("[Title]\r\nMain\r\n\r\n0\r\n"));
    // The carriage return and the line feed each become a space, hence the two spaces in the
    // result. Left in place, they would split the title over two lines and shift all titles after
    // it to the wrong page.
    Gorm().PageRecs[1]->Title = QStringLiteral("Two\r\nlines");
    EXPECT_EQ(prj::TitleFileBytes(), QByteArray("[Title]\r\nMain\r\nTwo  lines\r\n0\r\n"));

    Gorm().PageRecs[1]->Title = QString();
    ASSERT_TRUE(SaveAndLoad());
    QStringList titles;
    for (const auto& rec : Gorm().PageRecs)
        titles << rec->Title;
    // The empty title in the middle has to survive as an empty line. If it were skipped, "0" would
    // move up to the second page.
    EXPECT_EQ(titles, (QStringList{"Main", "", "0"}));

    EXPECT_TRUE(prompts_.Messages.empty());

    // A foreign file leaves every title empty, a short one the rest, a long
    // one is cut; each is told, naming the file.
    image_testing::SetMessage(kMsgTitleCountDiffers, "%1: %2 titles, %3 pages");
    const QString til = Base() + QStringLiteral(".Til");
    // "[Titles]" is not the expected first line, so no title counts although three lines follow.
    // In the second file the last line has no line end and still counts, which makes two. In the
    // third the empty line counts, so A, B, empty and D make four, and D has no page.
    for (const auto& [text, expected, told] :
         {std::tuple{QByteArray("[Titles]\r\nA\r\nB\r\nC"), QStringList{"", "", ""}, QStringLiteral(": 0 titles, 3 pages")},
          std::tuple{QByteArray("[Title]\nA\r\nB"), QStringList{"A", "B", ""}, QStringLiteral(": 2 titles, 3 pages")},
          std::tuple{QByteArray("[Title]\r\nA\r\nB\r\n\r\nD\r\n"), QStringList{"A", "B", ""},
                     QStringLiteral(": 4 titles, 3 pages")}}) {
        WriteAll(til, Bytes(text.begin(), text.end()));
        Release();
        // Messages pile up over the cases, so they are cleared for the comparison with exactly one
        // text.
        prompts_.Messages.clear();
        ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
        QStringList read;
        for (const auto& rec : Gorm().PageRecs)
            read << rec->Title;
        EXPECT_EQ(read, expected) << text.toStdString();
        EXPECT_EQ(prompts_.Texts(), QStringList{til + told});
    }
}

TEST_F(ProjectFile, TitlesTheCodePageCannotHoldAreRefusedNamingCharactersAndCodePage)
{
    // The places are used in reverse order, which shows that they are filled by number: %1 gets
    // the characters and %2 the code page.
    image_testing::SetMessage(kMsgOutsideCodePage, "%2 lacks %1");
    EXPECT_EQ(mdl::CodePageRefusal(u"Main 1"), QString());
    // Each missing character is named once, in order of first appearance: the word has seven
    // letters and the list six, because one letter occurs twice.
    EXPECT_EQ(mdl::CodePageRefusal(u"Главная"), QStringLiteral("CP1252 lacks Г л а в н я"));
    // The euro sign exists in CP1252 and is not complained about, so the message names the sigma
    // alone.
    EXPECT_FALSE(ui::AcceptCodePageText(u"Page €5 Σ", nullptr));
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("CP1252 lacks Σ")});
}

// Kills a save of the project as it stands at the n-th moment of its commit
// (CommitStep); false when the save finished before that moment came.
bool KillSaveAt(const QString& base, int n)
{
    // The save runs in a child process that has its own copy of the project. A kill there leaves
    // the parent's model and the test intact, and only the files on disk show how far the save
    // came.
    const pid_t child = fork();
    if (child == 0) {
        int seen = 0;
        // The hook is set in the child alone and ends with it. SIGKILL cannot be caught, so no
        // destructor or cleanup code gets to tidy the files, much as with a power cut.
        prj::SetCommitHook([&seen, n](prj::CommitStep, const QString&) {
            if (++seen == n)
                raise(SIGKILL);
        });
        // _exit skips exit handlers and the flushing of output buffers copied from the parent. It
        // also keeps the child from running on into the rest of the test.
        _exit(prj::WriteProjectFile(base) ? 0 : 1);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    // Being killed is the expected end and returns true. Any other end must be an exit with status
    // 0; a failed save is reported as a test failure, and the false returned then stops the
    // caller's loop.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save failed";
    return false;
}

// A page as the project holds it: its bytes with its title.
using TitledPages = std::vector<std::pair<Bytes, QString>>;

// Copies bytes and titles out of the model, so the result stays valid after the next Release.
TitledPages PagesOfProject()
{
    TitledPages pages;
    for (const auto& rec : Gorm().PageRecs)
        pages.emplace_back(rec->Data, rec->Title);
    return pages;
}

// Each kind of change is saved over an old project and killed at moment 1, 2, 3 and so on until a
// save gets through. After each kill the open must yield the old or the new project whole, with
// pages, titles and start screen from the same save.
TEST_F(ProjectFile, ASaveKilledAtAnyMomentLeavesOneSavesProjectWholeAndNoTemporaryFile)
{
    // Gives the title count message a text, so a title file that does not fit the pages would show
    // up among the prompts, which are expected to be empty.
    image_testing::SetMessage(kMsgTitleCountDiffers, "%1: %2 titles, %3 pages");
    const TitledPages before{{ShapePage(10), QStringLiteral("Alpha")},
                             {ShapePage(40), QStringLiteral("Beta")},
                             {ShapePage(70), QStringLiteral("Gamma")}};
    const Bytes startBefore = ShapePage(3);
    // The same count reordered (P2 P0 P1), one page more, one page fewer; the
    // start screen kept, changed or removed.
    const struct {
        const char* name;
        TitledPages pages;
        Bytes start;
    } changes[] = {
        {"reordered", {before[2], before[0], before[1]}, startBefore},
        {"added", {before[0], before[1], before[2], {ShapePage(100), QStringLiteral("Delta")}}, ShapePage(5)},
        {"removed", {before[1], before[2]}, {}},
    };
    // Release comes first, so pages of the previous round do not stay in front of the new ones. An
    // empty `start` stands for a start screen whose file the save removes.
    const auto setProject = [](const TitledPages& pages, const Bytes& start) {
        Release();
        for (const auto& [data, title] : pages)
            AddPage(0).Data = data, Gorm().PageRecs.back()->Title = title;
        Gorm().StartScreenRec = std::make_unique<PgDataStr>();
        Gorm().StartScreenRec->Data = start;
    };
    for (const auto& change : changes) {
        int moments = 0;
        // The loop has no upper limit of its own. It ends when KillSaveAt returns false because
        // the save finished before moment n.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(std::string(change.name) + " killed at moment " + std::to_string(n));
            setProject(before, startBefore);
            // The old project is written again in every round, since the killed save and the open
            // after it have changed the files on disk.
            ASSERT_TRUE(prj::WriteProjectFile(Base()));
            setProject(change.pages, change.start);
            if (!KillSaveAt(Base(), n))
                break;
            moments = n;

            Release();
            prompts_.Messages.clear();
            // The open itself deals with the interrupted save. Kills at moments 1 to 3 come while
            // files are staged and give the old project; from moment 4, when the journal is whole,
            // it is the new one.
            ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
            const TitledPages read = PagesOfProject();
            const bool isNew = read == change.pages;
            EXPECT_TRUE(isNew || read == before) << "a mix of two saves";
            EXPECT_EQ(Gorm().StartScreenRec->Data, isNew ? change.start : startBefore);
            EXPECT_TRUE(prompts_.Messages.empty()) << prompts_.Texts().join(u'\n').toStdString();
            // Once the journal is whole the save is finished at the open.
            EXPECT_EQ(isNew, n > 3);

            // In sorted order, capitals before small letters, so Plant.Sta comes first. mid(1)
            // drops just that name for the case where the new save has no start screen.
            const QStringList whole{QStringLiteral("Plant.Sta"), QStringLiteral("Plant.Til"),
                                    QStringLiteral("Plant.qvf")};
            const auto filesLeft = [this] {
                // Hidden files are listed too because the journal's name starts with a dot.
                // Without that flag a journal left behind would go unnoticed.
                QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
                files.sort();
                return files;
            };
            EXPECT_EQ(filesLeft(), isNew && change.start.empty() ? whole.mid(1) : whole);
            // A further save after the recovery must work and leave the same set of files.
            ASSERT_TRUE(prj::WriteProjectFile(Base()));
            EXPECT_EQ(filesLeft(), isNew && change.start.empty() ? whole.mid(1) : whole);
        }
        // Three files staged, the journal whole, three replaced, the journal
        // gone.
        EXPECT_EQ(moments, 8) << change.name;
    }
}

TEST_F(ProjectFile, DamagedPageRecordsAreToldWithThePageAndTheFile)
{
    Bytes damaged = ShapePage(10);
    // The extra bytes sit inside the page's segment, so the file's own structure is in order. The
    // load succeeds and the damage is told in a single message, unlike a broken segment, which
    // refuses the whole file.
    damaged.insert(damaged.end(), {0x00, 0x07, 0xFF});
    AddPage(0).Data = damaged;
    ASSERT_TRUE(SaveAndLoad());
    ASSERT_EQ(prompts_.Messages.size(), 1u);
    EXPECT_TRUE(prompts_.Messages[0].Text.startsWith(QStringLiteral("Page 0 of \"") + Qvf() + u'"'))
        << prompts_.Messages[0].Text.toStdString();
}

TEST_F(ProjectFile, TheStartScreenFileIsWrittenWhileItHoldsBytesAndRemovedWhenEmpty)
{
    Gorm().StartScreenRec = std::make_unique<PgDataStr>();
    Gorm().StartScreenRec->Data.assign(40, 0x5A);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    // The host is asked once per save to store its start screen, so that changes in an open window
    // can get into the record.
    EXPECT_EQ(host_.StartScreenStores, 1);
    const QString sta = Base() + QStringLiteral(".Sta");
    const Bytes file = ReadAll(sta);
    // 512 zero bytes in place of a project header, eight bytes of segment start and end, then the
    // data: 512 + 8 + 40 = 560. The end is 0x28 = 40.
    ASSERT_EQ(file.size(), 560u);
    EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 512, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(Slice(file, 512, 8), "00 00 00 00 28 00 00 00");
    EXPECT_EQ(file[520], 0x5A);

    // An empty record removes the file from the earlier save. If it stayed, the next open would
    // bring the old start screen back.
    Gorm().StartScreenRec->Data.clear();
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    EXPECT_FALSE(QFile::exists(sta));
}

TEST_F(ProjectFile, WithoutPagesTheOffsetsHoldTheCommonAreaEnd)
{
    AddCommonAreaOf60();
    ASSERT_TRUE(SaveAndLoad());
    EXPECT_EQ(ReadAll(Qvf()).size(), 512u + 8 + 60);
    EXPECT_TRUE(Gorm().PageRecs.empty());
    // With no pages the list still holds one entry, the end of the common area, and the image ends
    // there too.
    EXPECT_EQ(Gorm().PageOffsets, QStringList{"60"});
    EXPECT_EQ(Gorm().ImageLen, 60);
    EXPECT_TRUE(host_.Windows.empty());
}

TEST_F(ProjectFile, AProjectBeyondTheImageSavesAndReloadsEveryPage)
{
    // Model 0 has an object-data region of 128 KiB.
    AddPage(70000, 0x11);
    // Two pages of 70000 bytes and one of 10 make 140010, more than the 131072 bytes of the
    // region. The image therefore ends inside the second page, while the file and the page records
    // keep everything.
    AddPage(70000, 0x22);
    AddPage(10, 0x33);
    ASSERT_TRUE(SaveAndLoad());
    const TProjectModel& g = Gorm();
    ASSERT_EQ(g.PageRecs.size(), 3u);
    EXPECT_EQ(g.PageRecs[1]->Data, Bytes(70000, 0x22));
    EXPECT_EQ(g.PageRecs[2]->Data, Bytes(10, 0x33));
    EXPECT_EQ(g.PageOffsets.back(), QStringLiteral("140010"));
    // The image length stops at the size of the buffer and does not follow the last page offset.
    // The buffer's last byte is 0x22, from the second page.
    EXPECT_EQ(std::size_t(g.ImageLen), g.ImageBuf.size());
    EXPECT_EQ(g.ImageBuf.back(), 0x22);
}

TEST_F(ProjectFile, ABackupCopyIsNotWrittenBack)
{
    // The leading ~ marks a backup copy. The refusal names the file and leaves nothing on disk.
    Gorm().ProjFileName = QStringLiteral("~Plant");
    const ka::Result r = prj::WriteProjectFile(Base(QStringLiteral("~Plant")));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("~Plant")));
    EXPECT_FALSE(QFile::exists(Qvf(QStringLiteral("~Plant"))));
    // An empty path is refused in the same way.
    EXPECT_FALSE(prj::WriteProjectFile(QString()));
}

TEST_F(ProjectFile, AFileThatCannotBeWrittenIsNamedAndTheOldOneStays)
{
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes before = ReadAll(Qvf());
    AddPage(10);
    // A plain file stands where the path needs a folder, so nothing can be created below it,
    // whatever rights the test runs with.
    QFile blocker(dir_.filePath(QStringLiteral("NotAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ka::Result r = prj::WriteProjectFile(dir_.filePath(QStringLiteral("NotAFolder/Plant")));
    EXPECT_FALSE(r);
    // The text is compared up to the dot only, because it is left open which of the project's
    // files fails first.
    EXPECT_TRUE(r.Error.contains(QStringLiteral("NotAFolder/Plant."))) << r.Error.toStdString();
    EXPECT_EQ(ReadAll(Qvf()), before);
}

TEST_F(ProjectFile, ADamagedFileIsRefusedAndNothingChanges)
{
    AddCommonAreaOf60();
    AddPage(0).Data = ShapePage(10);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes good = ReadAll(Qvf());
    // The file offset of the page's segment: header, then the common area's eight bytes and its 60
    // of data, 580 in all.
    const std::size_t page = 512 + 8 + 60;
    const auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    // Overwrites one four-byte number in a copy of the good file. At `page` that is the segment's
    // start, at page + 4 its end.
    const auto with = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        prj::PutLE32(b.data() + at, v);
        return b;
    };
    Bytes stray = good;
    stray.insert(stray.end(), {1, 2, 3});
    // A key-string file has to be exactly 532 bytes long. These are one byte short and one byte
    // over, and get their machine number below, which selects that format.
    Bytes keyShort = cut(531), keyLong = cut(533);
    prj::PutLE16(keyShort.data(), 99);
    prj::PutLE16(keyLong.data(), 95);
    const struct {
        const char* name;
        Bytes file;
        std::size_t offset;
    } cases[] = {
        {"header-cut", cut(300), 300},
        {"no-common-area", cut(512), 512},
        {"first-not-at-0", with(512, 4), 512},
        {"end-before-start", with(page + 4, 10), page},
        {"page-not-where-common-ended", with(page, 61), page},
        {"page-cut-short", cut(good.size() - 1), page},
        {"stray-bytes", stray, good.size()},
        {"keystring-short", keyShort, 531},
        {"keystring-long", keyLong, 532},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.filePath(QString::fromLatin1(c.name) + QStringLiteral(".qvf"));
        WriteAll(path, c.file);
        testing_fuzz::SaveSeedFile((std::string("projectfile-damaged-") + c.name).c_str(), path);
        Release();
        // Values that the test files do not contain. If they are still there after the refusal,
        // the load checked the whole file before it touched the model.
        Gorm().PlcType = 3;
        Gorm().ImageLen = 77;
        const ka::Result r = prj::LoadProjectFile(path, Base());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.ErrorOffset, c.offset) << r.Error.toStdString();
        EXPECT_TRUE(r.Error.contains(path)) << r.Error.toStdString();
        EXPECT_EQ(Gorm().PlcType, 3);
        EXPECT_EQ(Gorm().ImageLen, 77);
        EXPECT_TRUE(Gorm().PageRecs.empty());
    }

    // A damaged start-screen file refuses the project too.
    const QString sta = Base() + QStringLiteral(".Sta");
    // A well-formed file of 512 + 8 + 12 = 532 bytes. The cases cut its last byte, let its segment
    // start at 5 where 0 is required, or give a file too short for the header.
    Bytes staFile = prj::StartScreenFileBytes(Bytes(12, 7));
    for (const auto& [bytes, offset] : {std::pair{Bytes(staFile.begin(), staFile.end() - 1), std::size_t(512)},
                                        std::pair{[&] { Bytes b = staFile; b[512] = 5; return b; }(), std::size_t(512)},
                                        std::pair{Bytes(100, 0), std::size_t(100)}}) {
        WriteAll(sta, bytes);
        Release();
        // The project file itself is in order here. It is refused because of its companion, and no
        // page may have been taken over by then.
        const ka::Result r = prj::LoadProjectFile(Qvf(), Base());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.ErrorOffset, offset);
        EXPECT_TRUE(r.Error.contains(sta)) << r.Error.toStdString();
        EXPECT_TRUE(Gorm().PageRecs.empty());
    }
}

TEST_F(ProjectFile, TheTitleFileIsReadForThePagesOnlyEachTitleBounded)
{
    image_testing::SetMessage(kMsgTitleCountDiffers, "%1: %2 titles, %3 pages");
    AddPage(0).Data = ShapePage(10);
    AddPage(0).Data = ShapePage(40);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const QString til = Base() + QStringLiteral(".Til");
    // 300 bytes, more than the 255 allowed for a title. The rest of the line must be passed over,
    // or it would be taken for the second page's title.
    const QByteArray longTitle(300, 'L');
    QByteArray many = "[Title]\r\n" + longTitle + "\r\nTwo\r\n";
    // Lines far beyond the two pages are counted for the message but not kept: 2 + 100000 =
    // 100002.
    for (int i = 0; i < 100000; ++i)
        many += "more\r\n";
    WriteAll(til, Bytes(many.begin(), many.end()));
    Release();
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    ASSERT_EQ(Gorm().PageRecs.size(), 2u);
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QString(prj::kMaxTitleBytes, u'L'));
    EXPECT_EQ(Gorm().PageRecs[1]->Title, QStringLiteral("Two"));
    const QStringList told = prompts_.Texts();
    // Two separate messages, first the count that differs, then the title that was cut. Both name
    // the title file.
    ASSERT_EQ(told.size(), 2);
    EXPECT_EQ(told[0], til + QStringLiteral(": 100002 titles, 2 pages"));
    EXPECT_TRUE(told[1].contains(til) && told[1].contains(QStringLiteral("longer than 255 bytes")))
        << told[1].toStdString();
}

TEST_F(ProjectFile, BytesTheCodePageDoesNotDefineAreKeptThroughOpenAndSave)
{
    AddPage(0).Data = ShapePage(10);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const QString til = Base() + QStringLiteral(".Til");
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character in CP1252, while 0xE9 is an ordinary
    // accented letter. All of them must come back as the same bytes after open and save.
    const Bytes stored{'[', 'T', 'i', 't',  'l',  'e',  ']',  '\r', '\n', 0x81, 'o',
                       'r', 'o', 'd', 0x8D, 0x8F, 0x90, 0x9D, 0xE9, '\r', '\n'};
    WriteAll(til, stored);
    Release();
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    EXPECT_TRUE(prompts_.Messages.empty());
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    EXPECT_EQ(ToHex(ReadAll(til)), ToHex(stored));
    // Such a title is no refusal of the page manager's code-page check.
    EXPECT_EQ(mdl::CodePageRefusal(Gorm().PageRecs[0]->Title), QString());
}

TEST_F(ProjectFile, MorePagesThanAnyPanelsPageTableHoldsAreRefusedNamingTheFile)
{
    // The largest page table of the shipped models: 2 KiB, 510 pages.
    ASSERT_EQ(KaType().MostPanelPages(), 510u);
    // The limit itself and one above it: 510 pages must load, and 511 must be refused without
    // taking over a single page.
    for (const std::size_t pages : {510u, 511u}) {
        SCOPED_TRACE(pages);
        // The file is put together from header and segments by hand. Empty segments are enough,
        // all with start 0: first the common area, then one for each page.
        Bytes file = prj::ProjectHeaderBytes();
        prj::AppendSegment(file, 0, {});
        for (std::size_t i = 0; i < pages; ++i)
            prj::AppendSegment(file, 0, {});
        const QString path = dir_.filePath(QStringLiteral("Many%1.qvf").arg(pages));
        WriteAll(path, file);
        Release();
        const ka::Result r = prj::LoadProjectFile(path, Base());
        EXPECT_EQ(r.Ok, pages == 510) << r.Error.toStdString();
        EXPECT_EQ(Gorm().PageRecs.size(), r ? pages : 0u);
        if (!r) {
            EXPECT_TRUE(r.Error.contains(path) && r.Error.contains(QStringLiteral("511 pages")))
                << r.Error.toStdString();
        }
    }
}

TEST_F(ProjectFile, ADamagedJournalRefusesTheOpenNamingIt)
{
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const QString journal = prj::ProjectJournalPath(Base());
    EXPECT_EQ(journal, dir_.filePath(QStringLiteral(".Plant.qvf.journal")));
    // In turn: a line with a name missing, an unknown letter, a name that is no plain file name,
    // and a last line without its line feed, as an interrupted write would leave it.
    for (const char* text : {"R\tonly-two\n", "X\ta\tb\n", "R\t..\tPlant.qvf\n", "D\tPlant.qvf"}) {
        SCOPED_TRACE(text);
        WriteAll(journal, Bytes(text, text + std::strlen(text)));
        const ka::Result r = prj::LoadProjectFile(Qvf(), Base());
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.Error.contains(journal)) << r.Error.toStdString();
        // The last journal names the project file itself, so this shows that no line is carried
        // out before the whole journal has been found in order.
        EXPECT_TRUE(QFile::exists(Qvf()));
    }
}

TEST_F(ProjectFile, TextLinesEndAtALineFeedANulOrTheEnd)
{
    QByteArray text("a\r\nb", 4);
    // The NUL is added on its own because appending a C string stops at the first NUL.
    text += '\0';
    text += "c\nlast";
    QBuffer file(&text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("a"));
    // A NUL ends a line as a line feed does but stays in the result, whereas the line feed and the
    // carriage return before it are dropped.
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("b\0", 2));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("c"));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("last"));
    EXPECT_TRUE(file.atEnd());
    // Reading past the end gives an empty array, the same as an empty line does. Only atEnd tells
    // the two apart.
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray());

    // A line longer than the limit is cut and the rest passed over; a
    // carriage return before the line feed counts to no line.
    const struct {
        QByteArray text;
        qsizetype limit;
        QByteArray line;
        bool cut;
    } bounded[] = {
        {"abc\r\nnext", 3, "abc", false},
        {"abcd\r\nnext", 3, "abc", true},
        {"abc\rx\nnext", 3, "abc", true},
        {QByteArray(10000, 'x') + "\nnext", 5, "xxxxx", true},
        {QByteArray("ab\0cd\nnext", 11), 3, QByteArray("ab\0", 3), false},
    };
    for (const auto& c : bounded) {
        SCOPED_TRACE(c.text.left(20).toStdString());
        QByteArray bytes = c.text;
        QBuffer device(&bytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        // Starts as the opposite of what is expected, so the call has to write the flag in both
        // cases and cannot pass by leaving it alone.
        bool cut = !c.cut;
        EXPECT_EQ(prj::ReadTextLine(device, c.limit, &cut), c.line);
        EXPECT_EQ(cut, c.cut);
        // After a NUL the next line is "cd" and not "next", so the NUL case is left out. In the
        // others the following line must be intact, which shows that the cut-off rest was passed
        // over up to its line feed.
        if (!c.line.endsWith('\0')) {
            EXPECT_EQ(prj::ReadTextLine(device), QByteArray("next"));
        }
    }
    QByteArray lines("a\r\n\nb\0c", 7);
    QBuffer counted(&lines);
    ASSERT_TRUE(counted.open(QIODevice::ReadOnly));
    // The seven bytes hold "a", an empty line, "b" with its NUL, and "c" ended by the end of the
    // file: four lines.
    EXPECT_EQ(prj::CountTextLines(counted), 4u);
}

} // namespace
