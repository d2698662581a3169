// The project file, its title and start-screen companions: exact bytes,
// write-read-write round trips, older versions, and damaged files refused
// without touching the project.
#include "imagetesting.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/fuzzseed.h"
#include "model/apppath.h"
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
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>

using testing_bytes::ToHex;
using testing_files::ReadAll;
using testing_files::WriteAll;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::string Slice(const Bytes& b, std::size_t at, std::size_t n) { return ToHex(std::span(b).subspan(at, n)); }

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
        shape->ObjGeomSet(gtRectangle, {}, left, 4, left + 20, 30);
        page.Objects.push_back(std::move(shape));
        Bytes out;
        const prj::PageWriteResult r = prj::WritePageData(page, out, 0, prj::ObjList::Objects);
        EXPECT_TRUE(r.Outcome.Ok);
        out.resize(r.End);
        return out;
    }

    QString Base(const QString& name = QStringLiteral("Plant")) const { return dir_.filePath(name); }
    QString Qvf(const QString& name = QStringLiteral("Plant")) const { return Base(name) + QStringLiteral(".qvf"); }

    // Writes the project, releases it as the life cycle would and reads it.
    ka::Result SaveAndLoad()
    {
        EXPECT_TRUE(prj::WriteProjectFile(Base()));
        Release();
        return prj::LoadProjectFile(Qvf(), Base());
    }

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
    EXPECT_EQ(Slice(h, 0, 19), "57 00 00 00 78 00 00 00 01 01 80 25 00 00 02 01 07 00 01");
    for (const std::size_t at : {19u, 37u})
        EXPECT_EQ(Slice(h, at, 18), "FF FF FF FF 01 01 00 00 00 00 00 00 00 00 00 00 00 00") << at;
    EXPECT_EQ(Slice(h, 55, 3), "00 01 01");
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(Slice(h, 432 + 7 * i, 7), "30 30 30 30 30 30 00") << i;
    EXPECT_EQ(Slice(h, 502, 10), "04 04 00 00 00 00 01 00 00 60");
    for (std::size_t at = 58; at < 432; ++at)
        ASSERT_EQ(h[at], 0) << at;
}

TEST_F(ProjectFile, TheCommonAreaThenEveryPageAsSegments)
{
    AddCommonAreaOf60();
    AddPage(100, 0x11);
    AddPage(50, 0x22);
    const Bytes file = prj::ProjectFileBytes();
    ASSERT_EQ(file.size(), 746u);
    EXPECT_EQ(Slice(file, 512, 8), "00 00 00 00 3C 00 00 00");
    EXPECT_EQ(Slice(file, 580, 8), "3C 00 00 00 A0 00 00 00");
    EXPECT_EQ(file[588], 0x11);
    EXPECT_EQ(Slice(file, 688, 8), "A0 00 00 00 D2 00 00 00");
    EXPECT_EQ(file[696], 0x22);
    EXPECT_EQ(file[745], 0x22);
}

TEST_F(ProjectFile, AKeyStringProjectIsItsHeaderAndTwentyBytes)
{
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

    Gorm().KeyStrCodes.fill(0);
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    EXPECT_EQ(Gorm().PlcType, 95);
    EXPECT_EQ(Gorm().KeyStrCodes[15], 0x3F);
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
    const Bytes first = prj::ProjectFileBytes();

    ASSERT_TRUE(SaveAndLoad());
    testing_fuzz::SaveSeedFile("projectfile-twopages", Qvf());
    testing_fuzz::SaveSeedFile("startscreen-shape", Base() + QStringLiteral(".Sta"));
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.PageOffsets, (QStringList{"60", QString::number(60 + g.PageRecs[0]->Size()),
                                          QString::number(60 + g.PageRecs[0]->Size() + g.PageRecs[1]->Size())}));
    EXPECT_EQ(g.CommonAreaLen, 60);
    EXPECT_EQ(g.ImageLen, g.PageOffsets.back().toInt());
    EXPECT_EQ(g.SysPgJumps.size(), 1u);
    EXPECT_EQ(g.PageRecs[0]->Title, QStringLiteral("Main"));
    EXPECT_EQ(g.ProjDpi, 96);
    EXPECT_EQ(host_.Windows.size(), 1u); // the first page
    EXPECT_EQ(host_.SelectedPorts, std::vector<int>{1});
    EXPECT_EQ(ToHex(prj::ProjectFileBytes()), ToHex(first));
    EXPECT_EQ(ToHex(g.StartScreenRec->Data), ToHex(ShapePage(3)));
}

TEST_F(ProjectFile, VersionsAndHeaderFieldsAsTheyAreRead)
{
    const std::pair<std::uint32_t, int> versions[] = {{0, 90}, {100, 90}, {101, 101}, {110, 110},
                                                      {119, 119}, {120, 120}, {121, 120}};
    for (auto [stored, read] : versions)
        EXPECT_EQ(prj::FileVersionOf(stored), read) << stored;

    AddPage(0).Data = ShapePage(10);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    Bytes file = ReadAll(Qvf());
    file[2] = 0x21; // panel model: the low four bits
    file[509] = 0x10; // COM1 slave only
    WriteAll(Qvf(), file);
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
    prj::PutLE32(file.data() + 4, 110);
    WriteAll(Qvf(), file);
    testing_fuzz::SaveSeedFile("projectfile-version110", Qvf());
    Release();

    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    const TProjectModel& g = Gorm();
    EXPECT_EQ(host_.Windows.size(), 2u);
    EXPECT_EQ(g.ConvertedFromVersion, 110);
    EXPECT_EQ(g.FileVersion, g.CurVersion);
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
    Gorm().PageRecs[1]->Title = QStringLiteral("Two\r\nlines");
    EXPECT_EQ(prj::TitleFileBytes(), QByteArray("[Title]\r\nMain\r\nTwo  lines\r\n0\r\n"));

    Gorm().PageRecs[1]->Title = QString();
    ASSERT_TRUE(SaveAndLoad());
    QStringList titles;
    for (const auto& rec : Gorm().PageRecs)
        titles << rec->Title;
    EXPECT_EQ(titles, (QStringList{"Main", "", "0"}));

    EXPECT_TRUE(prompts_.Messages.empty());

    // A foreign file leaves every title empty, a short one the rest, a long
    // one is cut; each is told, naming the file.
    image_testing::SetMessage(kMsgTitleCountDiffers, "%1: %2 titles, %3 pages");
    const QString til = Base() + QStringLiteral(".Til");
    for (const auto& [text, expected, told] :
         {std::tuple{QByteArray("[Titles]\r\nA\r\nB\r\nC"), QStringList{"", "", ""}, QStringLiteral(": 0 titles, 3 pages")},
          std::tuple{QByteArray("[Title]\nA\r\nB"), QStringList{"A", "B", ""}, QStringLiteral(": 2 titles, 3 pages")},
          std::tuple{QByteArray("[Title]\r\nA\r\nB\r\n\r\nD\r\n"), QStringList{"A", "B", ""},
                     QStringLiteral(": 4 titles, 3 pages")}}) {
        WriteAll(til, Bytes(text.begin(), text.end()));
        Release();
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
    image_testing::SetMessage(kMsgOutsideCodePage, "%2 lacks %1");
    EXPECT_EQ(mdl::CodePageRefusal(u"Main 1"), QString());
    EXPECT_EQ(mdl::CodePageRefusal(u"Главная"), QStringLiteral("CP1252 lacks Г л а в н я"));
    EXPECT_FALSE(ui::AcceptCodePageText(u"Page €5 Σ", nullptr));
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("CP1252 lacks Σ")});
}

// Kills the save right after it replaced the file ending in suffix.
void KillSaveAfter(const QString& base, const QString& suffix)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        prj::SetFileReplacedHook([&suffix](const QString& path) {
            if (path.endsWith(suffix))
                raise(SIGKILL);
        });
        prj::WriteProjectFile(base);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save was not killed after " << suffix.toStdString();
}

TEST_F(ProjectFile, ASaveKilledBetweenItsFilesLeavesTheProjectFileWholeAndTheMismatchTold)
{
    image_testing::SetMessage(kMsgTitleCountDiffers, "%1: %2 titles, %3 pages");
    const QString til = Base() + QStringLiteral(".Til");
    AddPage(0).Data = ShapePage(10), Gorm().PageRecs.back()->Title = QStringLiteral("One");
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes qvfBefore = ReadAll(Qvf());
    const Bytes tilBefore = ReadAll(til);

    // Killed after the last file, after the first and between the title
    // file and the project file.
    for (const QString& suffix : {QStringLiteral(".qvf"), QStringLiteral(".Sta"), QStringLiteral(".Til")}) {
        SCOPED_TRACE(suffix.toStdString());
        Release();
        ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
        AddPage(0).Data = ShapePage(30), Gorm().PageRecs.back()->Title = QStringLiteral("Two");
        const Bytes qvfAfter = prj::ProjectFileBytes();
        KillSaveAfter(Base(), suffix);

        // The project file is one save's or the other's, whole.
        const Bytes qvf = ReadAll(Qvf());
        EXPECT_EQ(qvf, suffix == QStringLiteral(".qvf") ? qvfAfter : qvfBefore);
        if (suffix == QStringLiteral(".qvf")) {
            QStringList files = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden);
            files.sort();
            EXPECT_EQ(files, (QStringList{"Plant.Til", "Plant.qvf"})) << "no temporary file is left";
        }
        WriteAll(Qvf(), qvfBefore);
        if (suffix != QStringLiteral(".Til"))
            WriteAll(til, tilBefore);
    }

    // The last kill left the new title file beside the old project file: the
    // page stays with its first title, and the mismatch is told.
    Release();
    prompts_.Messages.clear();
    ASSERT_TRUE(prj::LoadProjectFile(Qvf(), Base()));
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Title, QStringLiteral("One"));
    EXPECT_EQ(prompts_.Texts(), QStringList{til + QStringLiteral(": 2 titles, 1 pages")});
}

TEST_F(ProjectFile, DamagedPageRecordsAreToldWithThePageAndTheFile)
{
    Bytes damaged = ShapePage(10);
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
    EXPECT_EQ(host_.StartScreenStores, 1);
    const QString sta = Base() + QStringLiteral(".Sta");
    const Bytes file = ReadAll(sta);
    ASSERT_EQ(file.size(), 560u);
    EXPECT_TRUE(std::all_of(file.begin(), file.begin() + 512, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(Slice(file, 512, 8), "00 00 00 00 28 00 00 00");
    EXPECT_EQ(file[520], 0x5A);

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
    EXPECT_EQ(Gorm().PageOffsets, QStringList{"60"});
    EXPECT_EQ(Gorm().ImageLen, 60);
    EXPECT_TRUE(host_.Windows.empty());
}

TEST_F(ProjectFile, AProjectBeyondTheImageSavesAndReloadsEveryPage)
{
    // Model 0 has an object-data region of 128 KiB.
    AddPage(70000, 0x11);
    AddPage(70000, 0x22);
    AddPage(10, 0x33);
    ASSERT_TRUE(SaveAndLoad());
    const TProjectModel& g = Gorm();
    ASSERT_EQ(g.PageRecs.size(), 3u);
    EXPECT_EQ(g.PageRecs[1]->Data, Bytes(70000, 0x22));
    EXPECT_EQ(g.PageRecs[2]->Data, Bytes(10, 0x33));
    EXPECT_EQ(g.PageOffsets.back(), QStringLiteral("140010"));
    EXPECT_EQ(std::size_t(g.ImageLen), g.ImageBuf.size());
    EXPECT_EQ(g.ImageBuf.back(), 0x22);
}

TEST_F(ProjectFile, ABackupCopyIsNotWrittenBack)
{
    Gorm().ProjFileName = QStringLiteral("~Plant");
    const ka::Result r = prj::WriteProjectFile(Base(QStringLiteral("~Plant")));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("~Plant")));
    EXPECT_FALSE(QFile::exists(Qvf(QStringLiteral("~Plant"))));
    EXPECT_FALSE(prj::WriteProjectFile(QString()));
}

TEST_F(ProjectFile, AFileThatCannotBeWrittenIsNamedAndTheOldOneStays)
{
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes before = ReadAll(Qvf());
    AddPage(10);
    QFile blocker(dir_.filePath(QStringLiteral("NotAFolder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ka::Result r = prj::WriteProjectFile(dir_.filePath(QStringLiteral("NotAFolder/Plant")));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("NotAFolder/Plant."))) << r.Error.toStdString();
    EXPECT_EQ(ReadAll(Qvf()), before);
}

TEST_F(ProjectFile, ADamagedFileIsRefusedAndNothingChanges)
{
    AddCommonAreaOf60();
    AddPage(0).Data = ShapePage(10);
    ASSERT_TRUE(prj::WriteProjectFile(Base()));
    const Bytes good = ReadAll(Qvf());
    const std::size_t page = 512 + 8 + 60;
    const auto cut = [&](std::size_t n) { return Bytes(good.begin(), good.begin() + std::ptrdiff_t(n)); };
    const auto with = [&](std::size_t at, std::uint32_t v) {
        Bytes b = good;
        prj::PutLE32(b.data() + at, v);
        return b;
    };
    Bytes stray = good;
    stray.insert(stray.end(), {1, 2, 3});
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
    Bytes staFile = prj::StartScreenFileBytes(Bytes(12, 7));
    for (const auto& [bytes, offset] : {std::pair{Bytes(staFile.begin(), staFile.end() - 1), std::size_t(512)},
                                        std::pair{[&] { Bytes b = staFile; b[512] = 5; return b; }(), std::size_t(512)},
                                        std::pair{Bytes(100, 0), std::size_t(100)}}) {
        WriteAll(sta, bytes);
        Release();
        const ka::Result r = prj::LoadProjectFile(Qvf(), Base());
        EXPECT_FALSE(r);
        EXPECT_EQ(r.ErrorOffset, offset);
        EXPECT_TRUE(r.Error.contains(sta)) << r.Error.toStdString();
        EXPECT_TRUE(Gorm().PageRecs.empty());
    }
}

TEST_F(ProjectFile, TextLinesEndAtALineFeedANulOrTheEnd)
{
    QByteArray text("a\r\nb", 4);
    text += '\0';
    text += "c\nlast";
    QBuffer file(&text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("a"));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("b\0", 2));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("c"));
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray("last"));
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(prj::ReadTextLine(file), QByteArray());
}

} // namespace
