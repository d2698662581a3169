// The simulator file (system area, page table, image) and the start of the
// simulator program with its arguments.
#include "imagetesting.h"

#include "common/bytes.h"
#include "common/files.h"
#include "common/tempsettings.h"
#include "model/settingskeys.h"
#include "project/panelimage.h"
#include "project/simfile.h"
#include "project/systemarea.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using testing_bytes::ToHex;
using testing_files::ReadAll;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Hex text of n bytes from at on, which makes a failed comparison readable. subspan does not check
// its range, so at + n must not exceed the size of b.
std::string Slice(const Bytes& b, std::size_t at, std::size_t n) { return ToHex(std::span(b).subspan(at, n)); }

class SimFile : public image_testing::ImageTest {
protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

// The table holds one 32-bit big-endian offset for the common area, one for each page and a last
// one for the end of the image. With 60, 100 and 50 bytes these are 0, 60, 160 and 210, or 3C, A0
// and D2 in hex, which takes 16 bytes.
TEST_F(SimFile, SystemAreaPageTableAndImageFollowOneAnother)
{
    AddCommonAreaOf60();
    AddPage(100, 0x11);
    AddPage(50, 0x22);
    Gorm().MmiType = 0x0102;
    // The two versions lie on either side of the step at 100, where the system area grows from 88
    // to 130 bytes and pushes the table and image back.
    for (const int fw : {99, 100}) {
        SCOPED_TRACE(fw);
        Gorm().PanelFwVersion = fw;
        const std::size_t s = fw >= 100 ? 130 : 88;
        const QString path = Path(QStringLiteral("Plant.sim"));
        ASSERT_TRUE(prj::WriteSimFile(path));
        const Bytes file = ReadAll(path);
        ASSERT_EQ(file.size(), s + 16 + 210);
        // The encoder's own area serves as reference for all but bytes 10 to 17, where the file
        // carries its version, the MmiType and the image length.
        Bytes area = prj::MakeSystemArea();
        ASSERT_EQ(area.size(), s);
        EXPECT_EQ(Slice(file, 0, 10), Slice(area, 0, 10));
        EXPECT_EQ(Slice(file, 10, 2), "00 78"); // file version 120
        EXPECT_EQ(Slice(file, 12, 2), "01 02");
        EXPECT_EQ(Slice(file, 14, 4), "00 00 00 D2"); // image length 210
        EXPECT_EQ(Slice(file, 18, s - 18), Slice(area, 18, s - 18));
        EXPECT_EQ(Slice(file, s, 16), "00 00 00 00 00 00 00 3C 00 00 00 A0 00 00 00 D2");
        EXPECT_EQ(Slice(file, s + 16, 210), Slice(Gorm().ImageBuf, 0, 210));
    }
}

// Without pages the table has just two offsets, 0 and 24, so the file takes 88 + 8 + 24 bytes and
// its image is the common area alone.
TEST_F(SimFile, AKeyStringProjectCarriesItsKeyStringRecord)
{
    Gorm().PlcType = 99;
    const QString path = Path(QStringLiteral("Keys.sim"));
    ASSERT_TRUE(prj::WriteSimFile(path));
    const Bytes file = ReadAll(path);
    ASSERT_EQ(file.size(), 88u + 8 + 24);
    EXPECT_EQ(Slice(file, 88, 8), "00 00 00 00 00 00 00 18");
    EXPECT_EQ(Slice(file, 96, 24), ToHex(prj::CommonAreaBytes()));
}

TEST_F(SimFile, TheEncoderFillsTheAreaPrefilledWithFF)
{
    std::size_t seen = 0;
    bool allFF = false;
    const QString path = Path(QStringLiteral("Plant.sim"));
    // The callback stands in for the system area encoder. It looks at the prefill before changing
    // anything, since the two bytes it sets would make the FF check fail.
    ASSERT_TRUE(prj::WriteSimFile(path, [&](std::span<std::uint8_t> area) {
        seen = area.size();
        allFF = std::all_of(area.begin(), area.end(), [](std::uint8_t b) { return b == 0xFF; });
        area[0] = 0x42;
        area[10] = 0x42; // replaced by the file version
        return true;
    }));
    EXPECT_EQ(seen, 88u);
    EXPECT_TRUE(allFF);
    const Bytes file = ReadAll(path);
    // Byte 0 and the untouched FF bytes reach the file as the encoder left them, while the 42 at
    // byte 10 gives way to version 120, written as 00 78.
    EXPECT_EQ(Slice(file, 0, 12), "42 FF FF FF FF FF FF FF FF FF 00 78");

    // An encoder that returns false ends the write with a failure, and no file is left under the
    // target name.
    EXPECT_FALSE(prj::WriteSimFile(Path(QStringLiteral("Refused.sim")), [](std::span<std::uint8_t>) { return false; }));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Refused.sim"))));
}

TEST_F(SimFile, AnImageThatDoesNotFitWritesNothing)
{
    const QString path = Path(QStringLiteral("Plant.sim"));
    {
        // The inner block closes the file, so its text is flushed to disk before the writer meets
        // the same path.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("earlier");
    }
    // 65537 bytes, one more than 64 KiB. The refusal must leave the earlier file byte for byte and
    // tell the user once.
    AddPage(0x10001);
    const ka::Result r = prj::WriteSimFile(path);
    EXPECT_FALSE(r);
    EXPECT_FALSE(r.Error.isEmpty());
    EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("Editor is over memory range!!")});
    EXPECT_EQ(ReadAll(path), (Bytes{'e', 'a', 'r', 'l', 'i', 'e', 'r'}));
}

TEST_F(SimFile, MorePagesThanThePageTableHoldsWriteNothingAndTheCountNeverWraps)
{
    const QString path = Path(QStringLiteral("Plant.sim"));
    // The pages are empty, so it is their number and not the image size that is refused. 70000
    // would turn into 4464 if it were cut to 16 bits.
    for (const std::size_t pages : {255u, 70000u}) {
        SCOPED_TRACE(pages);
        // Both lists are emptied in each round, as the pages would add up and the prompt of the
        // first round would be counted again.
        Gorm().PageRecs.clear();
        for (std::size_t i = 0; i < pages; ++i)
            AddPage(0);
        prompts_.Messages.clear();
        EXPECT_FALSE(prj::WriteSimFile(path));
        EXPECT_EQ(prompts_.Texts(), QStringList{QStringLiteral("Editor is over memory range!!")});
        EXPECT_FALSE(QFile::exists(path));
    }
    // The system area's 16-bit count of page offsets is refused, not wrapped.
    Bytes area(130, 0xFF);
    // The 70000 pages of the last round are still in place here.
    EXPECT_FALSE(prj::EncodeSystemArea(area));
    Gorm().PageRecs.resize(0xFFFE);
    EXPECT_TRUE(prj::EncodeSystemArea(area));
    // The stored count is the number of pages plus one, so 0xFFFE pages give FFFF, the largest
    // value that fits.
    EXPECT_EQ(Slice(area, 0, 2), "FF FF");
}

TEST_F(SimFile, AFileThatCannotBeWrittenIsReported)
{
    // A plain file stands where the folder should be.
    QFile blocker(Path(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const ka::Result r = prj::WriteSimFile(Path(QStringLiteral("blocker/Plant.sim")));
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("Plant.sim")));
}

// Runs a copy of a small recorder program in place of the simulator. The settings name the copy,
// the environment tells it where to put its arguments, and Recorded() waits for that file and
// splits it.
class Simulator : public SimFile {
protected:
    void SetUp() override
    {
        SimFile::SetUp();
        // The stand-in lies in a folder whose name has blanks and quotes.
        const QString folder = Path(QStringLiteral("Sim \"Quoted\" Dir"));
        ASSERT_TRUE(QDir().mkpath(folder));
        program_ = folder + QStringLiteral("/Ru Dor");
        ASSERT_TRUE(
            QFile::copy(QCoreApplication::applicationDirPath() + QStringLiteral("/norvik_argrecorder"), program_));
        settings::Write(settings::kSimulatorProgram, program_);
        // The started process inherits the environment, so the variable must be set before a test
        // calls StartSimulator.
        qputenv("NORVIK_RECORDED_ARGS", Path(QStringLiteral("args")).toLocal8Bit());
    }
    void TearDown() override
    {
        qunsetenv("NORVIK_RECORDED_ARGS");
        SimFile::TearDown();
    }

    // The arguments the stand-in was started with, once it has written them.
    QStringList Recorded()
    {
        const QString path = Path(QStringLiteral("args"));
        // The start does not wait for the program, so the file is polled every 20 ms for up to 30
        // seconds.
        QDeadlineTimer deadline(30000);
        while (!QFile::exists(path) && !deadline.hasExpired())
            QThread::msleep(20);
        const Bytes bytes = ReadAll(path);
        // Removed so that a second start in the same test waits for its own file instead of
        // reading the first list again.
        QFile::remove(path);
        QStringList args;
        QByteArray arg;
        for (const std::uint8_t b : bytes) {
            // A zero byte ends each argument, which keeps blanks and quotes inside it intact:
            // a.sim, zero, /OnLine, zero gives two entries.
            if (b == 0) {
                args << QString::fromLocal8Bit(arg);
                arg.clear();
            } else {
                arg.append(char(b));
            }
        }
        return args;
    }

    testing_settings::TempSettings settings_{"Simulator"};
    QString program_;
};

// The blanks, quotes and semicolon would split the name or run a second command if it passed
// through a shell or a joined command line.
TEST_F(Simulator, TheFileArrivesAsOneArgumentWithOrWithoutOnLine)
{
    const QString file = Path(QStringLiteral("my \"best\" plant; rm -rf x.sim"));
    ASSERT_TRUE(prj::StartSimulator(file, false));
    EXPECT_EQ(Recorded(), QStringList{file});
    ASSERT_TRUE(prj::StartSimulator(file, true));
    EXPECT_EQ(Recorded(), (QStringList{file, QStringLiteral("/OnLine")}));
}

TEST_F(Simulator, AProgramThatCannotStartIsReported)
{
    settings::Write(settings::kSimulatorProgram, Path(QStringLiteral("missing")));
    const ka::Result r = prj::StartSimulator(Path(QStringLiteral("Plant.sim")), false);
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.Error.contains(QStringLiteral("missing")));
}

TEST_F(Simulator, TheProgramDefaultsToRuDorInTheProgramFolder)
{
    // An empty setting selects RuDor below AppPath. The copy is renamed to that name in the folder
    // it already stands in.
    settings::Write(settings::kSimulatorProgram, QString());
    Gorm().AppPath = Path(QStringLiteral("Sim \"Quoted\" Dir/"));
    ASSERT_TRUE(QFile::rename(program_, Gorm().AppPath + QStringLiteral("RuDor")));
    ASSERT_TRUE(prj::StartSimulator(QStringLiteral("a.sim"), true));
    EXPECT_EQ(Recorded(), (QStringList{QStringLiteral("a.sim"), QStringLiteral("/OnLine")}));
}

// The test never creates the user folder, so the command has to do so before it writes. One page
// gives three offsets, hence 88 + 12 + 100 bytes.
TEST_F(Simulator, TheCommandsWriteTheProjectsFileInTheUserFolderAndStartOnIt)
{
    Gorm().UserPath = Path(QStringLiteral("user data/"));
    Gorm().ProjFileName = QStringLiteral("Plant");
    AddPage(100);
    const QString file = Gorm().UserPath + QStringLiteral("Plant.sim");
    ASSERT_EQ(prj::SimFilePath(), file);
    ASSERT_TRUE(prj::RunSimulator(true));
    EXPECT_EQ(Recorded(), (QStringList{file, QStringLiteral("/OnLine")}));
    EXPECT_EQ(ReadAll(file).size(), 88u + 12 + 100);
    ASSERT_TRUE(prj::RunSimulator(false));
    EXPECT_EQ(Recorded(), QStringList{file});
    EXPECT_TRUE(prompts_.Messages.empty());
}

TEST_F(Simulator, AProjectThatDoesNotFitStartsNothing)
{
    Gorm().UserPath = Path(QStringLiteral("user/"));
    Gorm().ProjFileName = QStringLiteral("Plant");
    AddPage(0x10001);
    EXPECT_FALSE(prj::RunSimulator(false));
    // The writer reports the overflow itself and RunSimulator adds an error message, so the order
    // of the two matters for the check below.
    ASSERT_EQ(prompts_.Messages.size(), 2u); // the overflow, then why nothing started
    EXPECT_EQ(prompts_.Messages[1].Type, ui::MsgType::Error);
    EXPECT_FALSE(QFile::exists(prj::SimFilePath()));
}

} // namespace
