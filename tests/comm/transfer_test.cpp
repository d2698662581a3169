// Download, upload and user screens against the fake panel: the frames in
// their order with their exact bytes, the project an upload rebuilds, and
// every failure ending with its message, the port closed and no mode left.
#include "transferbench.h"

#include "common/bytes.h"
#include "project/commonarea.h"
#include "project/objfactory.h"
#include "project/pagedata.h"
#include "project/pageload.h"
#include "project/projectrecords.h"

#include <gtest/gtest.h>
#include <random>
#include <unistd.h>

using namespace transfer_testing;

// Frames and blocks one a line, as gtest shows them.
std::string Joined(const QStringList& lines) { return lines.join(u'\n').toStdString(); }

namespace {

// Builds the frame the panel is expected to log by running the program's own frame code for
// station 1, so blocks whose bytes are spelled out elsewhere pin the format and this helper only
// saves typing. The CR LF is trimmed because Frames() trims it from the logged text too.
QString WriteFrame(std::uint32_t addr, const std::vector<std::uint8_t>& data)
{
    return QString::fromLatin1(comm::FrameText(comm::RequestBody(1, comm::lcWrite, addr, data, int(data.size()))).trimmed());
}

// The content of both test sources: byte i of the communication-code file and byte i of the image
// equal i. Counting(32, 32) is therefore the second 32-byte block of either, and a block sent from
// a wrong offset shows up in its data.
std::vector<std::uint8_t> Counting(int from, int n)
{
    std::vector<std::uint8_t> bytes;
    for (int i = from; i < from + n; ++i)
        bytes.push_back(std::uint8_t(i));
    return bytes;
}

// Brings a short last block to the fixed 32 bytes of a write. Input longer than 32 bytes would be
// cut, so it takes one block at most.
std::vector<std::uint8_t> Padded(std::vector<std::uint8_t> bytes, std::uint8_t fill)
{
    bytes.resize(32, fill);
    return bytes;
}

// The address and length of each write or read the panel took, in order.
QStringList Blocks(const TFakePanel& panel, char cmd)
{
    // Each entry is the address in six hex digits and the length in decimal, so 24 bytes read or
    // written at 0x010040 become "010040:24". Requests of other commands are passed over, which
    // lets a log that holds a download and an upload be filtered by command alone.
    QStringList blocks;
    for (const TFakeRequest& r : panel.Log)
        if (r.Cmd == cmd)
            blocks << QStringLiteral("%1:%2").arg(r.Addr, 6, 16, QLatin1Char('0')).arg(r.Len);
    return blocks;
}

class Transfer : public ::testing::Test {
protected:
    // The project model is global and outlives a test, so it is rebuilt here for each one. The
    // folder must be ready first, since SetUpProject loads the model data with the application
    // path pointing there.
    void SetUp() override
    {
        bench.app.PlaceCommCodeFile(99);
        SetUpProject(bench.app.Path());
    }

    // Checks the state every failed transfer has to leave behind, whatever its cause. Failures
    // reported as free text carry the number -1, and for these the text is the only thing that
    // tells the causes apart.
    void ExpectFailed(int message, const QString& text = {})
    {
        // Asserted rather than expected, because the lines below read Messages[0].
        ASSERT_EQ(bench.host.Messages.size(), 1u);
        EXPECT_EQ(bench.host.Messages[0].Number, message);
        if (!text.isEmpty()) {
            EXPECT_EQ(bench.host.Messages[0].Text, text);
        }
        EXPECT_EQ(bench.host.Failed, 1);
        EXPECT_EQ(bench.host.Finished, 0);
        EXPECT_FALSE(bench.line.IsOpen());
        EXPECT_EQ(bench.link.LinkMode, lmNone);
        EXPECT_EQ(bench.link.LinkState, lsFailed);
        // The line has to be back at the configured rate even when the transfer failed before the
        // switch from 9600, as in the wrong baud echo test.
        EXPECT_EQ(bench.line.Baud(), kConfiguredBaud);
        EXPECT_FALSE(bench.timer.Armed());
    }

    // The link mode is left out on purpose of the common checks: a finished download keeps
    // lmDownload, while a finished upload ends with lmNone. Tests that care check it themselves.
    void ExpectFinished()
    {
        EXPECT_EQ(bench.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
        EXPECT_EQ(bench.host.Finished, 1);
        EXPECT_EQ(bench.host.Failed, 0);
        EXPECT_FALSE(bench.line.IsOpen());
        EXPECT_FALSE(bench.timer.Armed());
        EXPECT_EQ(bench.link.LinkState, lsIdle);
    }

    TTransferBench bench;
};

TEST_F(Transfer, DownloadSendsSystemAreaPageTableCommCodeAndImageInOrder)
{
    bench.Run(lmDownload);
    ExpectFinished();
    EXPECT_EQ(bench.link.LinkMode, lmDownload);
    // The set-baud request goes out at 9600, and the line moves to the configured rate for what
    // follows.
    EXPECT_EQ(bench.line.Bauds, (std::vector<int>{9600, 115200}));

    // A write frame is station 01, command 30, a four-byte address, a length byte, the data and a
    // checksum that brings the byte sum to zero modulo 256. In the first frame 01 + 34 + 04 = 39,
    // so the checksum is C7. The page table frame holds the big-endian offsets 0, 0x40 and 0x70:
    // the common area ends at 64 and the page of 48 bytes at 112.
    const QStringList expected{
        QStringLiteral(":013404C7"),
        QStringLiteral(":0133CC"),
        QStringLiteral(":013000010000200200045D0057FFFFFFFF000000465F5E100031323334353601303030303030008F"),
        QStringLiteral(":0130000100202030303030303000303030303030003030303030300030303030303000303030304E"),
        QStringLiteral(":013000010040183030003030303030300030303030303000393939393939047C"),
        QStringLiteral(":0130000200000C00000000000000400000007011"),
        WriteFrame(kCommCode, Counting(0, 32)),
        WriteFrame(kCommCode + 0x20, Counting(32, 32)),
        QStringLiteral(":01300004004020404142434445") + QString(52, u'F') + QStringLiteral("F6"),
        WriteFrame(kImage, Counting(0, 32)),
        WriteFrame(kImage + 0x20, Counting(32, 32)),
        WriteFrame(kImage + 0x40, Counting(64, 32)),
        WriteFrame(kImage + 0x60, Padded(Counting(96, 16), 0xFF)),
        QStringLiteral(":0132CD"),
    };
    EXPECT_EQ(Joined(Frames(bench.panel)), Joined(expected));
    // Entries 9 and 12 come from WriteFrame, which uses the code under test. Comparing their ends
    // with literal text keeps an error in the frame code from cancelling itself out.
    EXPECT_TRUE(expected[9].startsWith(QStringLiteral(":0130001000002000")));
    EXPECT_TRUE(expected[9].endsWith(QStringLiteral("1E1FAF")));
    EXPECT_TRUE(expected[12].endsWith(QString(32, u'F') + QStringLiteral("D7")));
    // The communication-code blocks count, and the image's.
    EXPECT_EQ(bench.host.Ratios.back(), QStringLiteral("100%"));
    // Progress counts whole blocks: 70 bytes of code take three blocks, 96 bytes, and 112 bytes of
    // image take four, 128 bytes. The system area and the page table add nothing to it.
    EXPECT_EQ(bench.host.Maximum, 96 + 128);
    EXPECT_EQ(Gorm().FwFileTime, kFileTime);
}

TEST_F(Transfer, ACommCodeFileOfThePanelsTimeIsNotSent)
{
    // The panel reports a code length of 70 and the very time PlaceCommCodeFile gives the file, so
    // the two times match and the blocks at 040000 drop out of the expected list.
    bench.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
    bench.Run(lmDownload);
    ExpectFinished();
    EXPECT_EQ(Joined(Blocks(bench.panel, comm::lcWrite)), Joined(QStringList{"010000:32", "010020:32", "010040:24", "020000:12", "100000:32", "100020:32",
                           "100040:32", "100060:32"}));
    // The system area carries the panel's length when no file goes.
    EXPECT_EQ(bench.panel.Read(kSystemArea + 10, 8).toHex().toUpper(), QByteArray("000000465F5E1000"));
}

// The system area is 130 bytes for this firmware instead of 88, which makes four full blocks and a
// rest of 2. Unlike image and code blocks, that rest is sent at its own length and not filled up
// to 32.
TEST_F(Transfer, Firmware100WritesTheLongSystemAreaInFiveBlocks)
{
    bench.app.PlaceCommCodeFile(100);
    bench.panel.SetIdentify(0, 100, 87, 0x04, 0x5D, 0, 0);
    bench.Run(lmDownload);
    ExpectFinished();
    const QStringList blocks = Blocks(bench.panel, comm::lcWrite);
    EXPECT_EQ(blocks.mid(0, 6),
              (QStringList{"010000:32", "010020:32", "010040:32", "010060:32", "010080:2", "020000:12"}));
    EXPECT_EQ(Frames(bench.panel)[6].toStdString(), ":01300001008002FFFF4E");
}

TEST_F(Transfer, AMissingCommCodeFileStopsTheDownloadAfterTheIdentify)
{
    bench.app.RemoveCommCodeFile(99);
    bench.Run(lmDownload);
    ExpectFailed(-1);
    const QString text = bench.host.Messages[0].Text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("File ") + bench.app.Path())) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("BIN/M87_0099.bin not found !!"))) << text.toStdString();
    // The file is looked for only after the identify, because its name contains the firmware
    // number the panel reports. Nothing has been written by then, so the panel keeps its old
    // content.
    EXPECT_EQ(Joined(Frames(bench.panel)), Joined(QStringList{":013404C7", ":0133CC"}));
}

TEST_F(Transfer, AnUnreadableCommCodeFileStopsTheDownloadNamingIt)
{
    QFile::setPermissions(bench.app.CommCodePath(99), QFileDevice::WriteOwner);
    // Permissions do not stop a privileged user such as root. If the file still opens, the failure
    // cannot be produced and the test is skipped.
    if (QFile file(bench.app.CommCodePath(99)); file.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "the user reads every file";
    bench.Run(lmDownload);
    ExpectFailed(-1, QStringLiteral("File ") + bench.app.CommCodePath(99) + QStringLiteral(" cannot be read !!"));
    EXPECT_EQ(bench.panel.Log.size(), 2u);
}

TEST_F(Transfer, ACommCodeFileCutShortIsSentAgainWhateverItsTime)
{
    bench.panel.SetFault(7, TPanelFault::BadLrc); // the second communication-code block
    bench.Run(lmDownload);
    ExpectFailed(kMsgCommunicationError);

    // The panel now holds the new time with half the code.
    bench.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
    // The messages and counters of the failed run are cleared, since ExpectFinished wants exactly
    // one message and no failure.
    bench.host = {};
    std::size_t from = bench.panel.Log.size();
    bench.Run(lmDownload);
    ExpectFinished();
    // All three code blocks go again, not just those after the break. The time alone would have
    // suppressed them, so the link has to remember the interrupted write across transfers.
    EXPECT_EQ(Frames(bench.panel, from).filter(QStringLiteral(":01300004")).size(), 3);
    // Only the 70 bytes of the file are compared; the third block also wrote fill bytes behind
    // them. The temporary vector lives to the end of the full expression, and QByteArray has
    // copied it by then.
    EXPECT_EQ(bench.panel.Read(kCommCode, 70), QByteArray(reinterpret_cast<const char*>(Counting(0, 70).data()), 70));

    // Sent whole: the time decides again.
    from = bench.panel.Log.size();
    bench.Run(lmDownload);
    EXPECT_TRUE(Frames(bench.panel, from).filter(QStringLiteral(":01300004")).isEmpty());
}

TEST_F(Transfer, AnImageWhoseLastBlockPassesItsRegionIsRefused)
{
    // A region of 112 bytes and an image of 100: its fourth block would
    // write 16 bytes past the region's end.
    QFile ini(bench.app.Path() + QStringLiteral("HMI/HMI.hmi"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    QByteArray text = ini.readAll();
    ini.close();
    text.replace("ObjDataAddrEnd=$00140000", "ObjDataAddrEnd=$00100070");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text);
    ini.close();
    // The project is set up again because the model data is loaded there, and the shortened region
    // must be read from the edited map. 64 + 36 gives the image of 100 bytes, which would fit the
    // region if only its length were compared.
    SetUpProject(bench.app.Path(), 64, 36);
    bench.Run(lmDownload);
    ExpectFailed(kMsgOverMemory);
    EXPECT_EQ(bench.panel.Log.size(), 2u);
}

// --- the failure table: each cause its message, the port closed, no mode ---

TEST_F(Transfer, AWrongSetBaudEchoFails)
{
    bench.panel.BaudEcho = 0;
    bench.Run(lmDownload);
    ExpectFailed(-1, QStringLiteral("Set Baud Rate Fail!!"));
    // The transfer stops at the first request: no identify follows an echo that does not match.
    EXPECT_EQ(bench.panel.Log.size(), 1u);
}

TEST_F(Transfer, IdentifyChecksRefuseTheTransfer)
{
    struct Case {
        const char* Name;
        TLinkMode Mode;
        int Model;
        int Firmware;
        int Message;
    };
    // Model and firmware are varied one at a time, so each case can fail for one reason only. Each
    // must end after two requests, set-baud and identify, before any block is read or written.
    for (const Case& c : {Case{"download to another model", lmDownload, 1, 99, kMsgMachineTypeError},
                          Case{"user menu to another model", lmUserMenu, 1, 99, kMsgMachineTypeError},
                          Case{"boot screen to another model", lmBootScreen, 1, 99, kMsgMachineTypeError},
                          Case{"firmware 89", lmDownload, 0, 89, kMsgFirmwareUnsupported},
                          Case{"upload from firmware 89", lmUpload, 0, 89, kMsgFirmwareUnsupported}}) {
        SCOPED_TRACE(c.Name);
        // A bench of its own for each case keeps messages, counters and the panel's log from
        // adding up over the loop.
        TTransferBench b;
        b.app.PlaceCommCodeFile(99);
        SetUpProject(b.app.Path());
        b.panel.SetIdentify(std::uint8_t(c.Model), c.Firmware, 87, 4, 4, 0, 0);
        b.Run(c.Mode);
        EXPECT_EQ(b.host.MessageNumbers(), std::vector<int>{c.Message});
        EXPECT_EQ(b.host.Failed, 1);
        EXPECT_FALSE(b.line.IsOpen());
        EXPECT_EQ(b.link.LinkMode, lmNone);
        EXPECT_EQ(b.panel.Log.size(), 2u);
        EXPECT_EQ(b.line.Baud(), kConfiguredBaud);
    }
}

TEST_F(Transfer, AUserMenuLargerThanItsRegionFails)
{
    // 8 KiB hold eight screens of 128 x 64; the ninth does not fit.
    for (int i = 0; i < 9; ++i)
        Gorm().UserMenuRecs.push_back(std::make_unique<PgDataStr>());
    bench.Run(lmUserMenu);
    ExpectFailed(kMsgOverMemory);
}

TEST_F(Transfer, ANoReplyFailureLeavesNoMode)
{
    // The fault at request 3, counted from 0, hits the second system area block. Its answer comes
    // after a hundred timeouts, long after the link has given up, and must not revive the closed
    // transfer.
    bench.panel.DelayMs = 100 * TLinkBench::TimeoutMs();
    bench.panel.SetFault(3, TPanelFault::Delay);
    bench.Run(lmDownload);
    ExpectFailed(kMsgNoPanel);
}

// --- user screens ---

TEST_F(Transfer, AUserMenuWithoutWindowsWritesOneBlockOfZeros)
{
    // With no user screens in the project there is still one block to send: 32 zero bytes at the
    // start of the user menu region.
    bench.Run(lmUserMenu);
    ExpectFinished();
    EXPECT_EQ(Joined(Frames(bench.panel)), Joined(QStringList{":013404C7", ":0133CC", QStringLiteral(":01300000C00020") + QString(64, u'0') + "EF",
                           ":0132CD"}));
}

// The host packs 40 bytes of screen, which go out as two blocks. The remaining 24 bytes are zeros,
// whereas a short image block is filled with FF.
TEST_F(Transfer, UserScreensComeFromTheWindowsAndLeaveTheProjectImageAlone)
{
    struct Packing : TRecordingHost {
        int PackUserScreens(bool bootScreen, std::span<std::uint8_t> screens) override
        {
            Boot = bootScreen;
            std::fill_n(screens.begin(), 40, std::uint8_t(0xA5));
            return 40;
        }
        bool Boot = false;
    } host;
    // The parts are wired by hand here so that the link talks to the packing host above instead of
    // the bench's own. The two callbacks join line and panel in both directions and must be set
    // before the link starts.
    TManualClock clock;
    TMemoryLink line;
    TFakePanel panel(clock);
    TManualLinkTimer timer(clock);
    TPanelLink link(line, timer, host);
    line.ToPanel = [&](const QByteArray& bytes) { panel.Feed(bytes); };
    panel.Send = [&](const QByteArray& bytes) { line.FromPanel(bytes); };
    (void)line.Open();
    link.AttachPort();
    // A copy taken before the transfer, to show that the screens were packed into a buffer other
    // than the image's.
    const std::vector<std::uint8_t> image = Gorm().ImageBuf;
    link.StartLink(lmBootScreen, kConfiguredBaud);
    clock.RunAll();
    EXPECT_TRUE(host.Boot);
    EXPECT_EQ(host.Finished, 1);
    EXPECT_EQ(Joined(Blocks(panel, comm::lcWrite)), Joined(QStringList{"00e000:32", "00e020:32"}));
    EXPECT_EQ(panel.Read(kBootScreen, 64).toHex(), (QByteArray(40, char(0xA5)) + QByteArray(24, 0)).toHex());
    EXPECT_EQ(host.Ratios.back(), QStringLiteral("100%"));
    EXPECT_EQ(Gorm().ImageBuf, image);
}

// --- upload ---

class Upload : public Transfer {
protected:
    // The panel holds what a download of the project put there; the editor
    // starts from an empty project.
    void DownloadThenUpload()
    {
        // An upload decodes the common area into records, which the counting bytes of SetUpProject
        // are not, so the one-page test project gets a compiled one. A project with another number
        // of pages has brought its own and is left as it is.
        if (Gorm().PageRecs.size() == 1)
            UseRealCommonArea();
        bench.Run(lmDownload);
        ASSERT_EQ(bench.host.Finished, 1);
        // The model is emptied so that whatever the tests find afterwards came from the panel. The
        // application path is lost with it and has to be set again before the upload.
        ResetGorm();
        Gorm().AppPath = bench.app.Path();
        bench.host = {};
        // Marks where the upload's requests begin, since the panel's log goes on from the
        // download.
        from = bench.panel.Log.size();
        bench.Run(lmUpload);
    }
    std::size_t from = 0;
};

TEST_F(Upload, ReadsSystemAreaPageTableAndImageAndRebuildsThePages)
{
    DownloadThenUpload();
    SaveUploadSeed("upload-one-page", bench.panel, 12, 112);
    ExpectFinished();
    EXPECT_EQ(bench.link.LinkMode, lmNone);
    const QStringList frames = Frames(bench.panel, from);
    // Set-baud, identify, three system area reads, the table, four image reads and the end make
    // 11, which puts the table read at index 5.
    ASSERT_EQ(frames.size(), 11);
    EXPECT_EQ(frames[5], QStringLiteral(":0131000200000CC0"));
    EXPECT_EQ(frames.last(), QStringLiteral(":0132CD"));
    // Reads ask for exactly what is left: the last one takes 112 - 96 = 16 bytes, although the
    // download wrote a full block there.
    EXPECT_EQ(Joined(Blocks(bench.panel, comm::lcRead)), Joined(QStringList{"010000:32", "010020:32", "010040:24", "020000:12", "100000:32", "100020:32",
                           "100040:32", "100060:16"}));
    const TProjectModel& g = Gorm();
    EXPECT_EQ(g.PlcType, 87);
    EXPECT_EQ(g.Com2Param, 0x5D);
    EXPECT_EQ(g.Passwords[9].Level, 4);
    const int common = g.CommonAreaLen;
    ASSERT_GT(common, 0);
    // The leading zero offset of the table is not kept, so the list holds the end of the common
    // area and the end of the page.
    EXPECT_EQ(g.PageOffsets, (QStringList{QString::number(common), "112"}));
    EXPECT_EQ(g.ClockRec.Addr, 0x10);
    EXPECT_EQ(g.SysPgSysRecs[1].DevAddr, 8);
    EXPECT_EQ(g.ImageLen, 112);
    ASSERT_EQ(g.PageRecs.size(), 1u);
    EXPECT_EQ(g.PageRecs[0]->Data, Counting(common, 112 - common));
    EXPECT_TRUE(g.PageRecs[0]->Title.isEmpty());
    EXPECT_EQ(g.CurPageRec, g.PageRecs[0].get());
    EXPECT_FALSE(g.Modified);
    EXPECT_TRUE(g.Compiled);
    EXPECT_FALSE(g.HasProjFile);
    EXPECT_EQ(bench.host.Ratios.back(), QStringLiteral("100%"));
    // The count includes the common area, which is why one page shows as 2.
    EXPECT_EQ(bench.host.Status[0].back(), QStringLiteral("Page Number:2"));
    EXPECT_EQ(bench.host.Status[1].back(), QStringLiteral("0000000000100060"));
}

TEST_F(Upload, ReadsAsMuchOfTheImageAsTheTableSays)
{
    // The length comes from the table's last offset. 100 bytes end with a read of 4; 96 is a
    // multiple of 32 and must not be followed by a read of length zero.
    for (const auto& [imageLen, reads] : {std::pair{100, QStringList{"100000:32", "100020:32", "100040:32", "100060:4"}},
                                          std::pair{96, QStringList{"100000:32", "100020:32", "100040:32"}}}) {
        TTransferBench b;
        b.app.PlaceCommCodeFile(99);
        SetUpProject(b.app.Path());
        UseRealCommonArea(imageLen);
        b.Run(lmDownload);
        ResetGorm();
        Gorm().AppPath = b.app.Path();
        b.panel.Log.clear();
        b.Run(lmUpload);
        // Skips the three system area reads and the table read.
        EXPECT_EQ(Joined(Blocks(b.panel, comm::lcRead).mid(4)), Joined(reads));
        // The host is not cleared between the two runs, so the download counts as well.
        EXPECT_EQ(b.host.Finished, 2);
    }
}

TEST_F(Upload, ATableEndingAtZeroReadsNoImage)
{
    bench.panel.Preload(kSystemArea, QByteArray::fromHex("0200045D0057"));
    // Three offsets of zero are what the count 2 in the system area calls for: one more offset
    // than there are parts. They do not decrease, so the table is valid and the upload finishes
    // with an empty image.
    bench.panel.Preload(kPageTable, QByteArray(12, 0));
    bench.Run(lmUpload);
    SaveUploadSeed("upload-no-image", bench.panel, 12, 0);
    ExpectFinished();
    EXPECT_EQ(Joined(Blocks(bench.panel, comm::lcRead)), Joined(QStringList{"010000:32", "010020:32", "010040:24", "020000:12"}));
    EXPECT_EQ(Frames(bench.panel).last().toStdString(), ":0132CD");
    EXPECT_EQ(Gorm().ImageLen, 0);
}

TEST_F(Upload, ABadTableFailsWithMessage30AndAnEmptyProject)
{
    struct Case {
        const char* Name;
        const char* Area; // the first bytes of the system area
        const char* Table;
    };
    // The first two bytes are the count, low byte first: "0001" means 256 and "0300" means 3,
    // which takes four offsets. In the last case the image would end at 0x40001, one byte beyond
    // the 0x40000 bytes between 0x100000 and 0x140000. fromHex skips the spaces.
    for (const Case& c : {Case{"no offsets", "0000", ""},
                          Case{"more than the table region holds", "0001", ""},
                          Case{"offsets decreasing", "0300", "00000000 00000040 00000030 00000050"},
                          Case{"image past its region", "0200", "00000000 00000040 00040001"}}) {
        SCOPED_TRACE(c.Name);
        TTransferBench b;
        ResetGorm();
        Gorm().AppPath = b.app.Path();
        b.panel.Preload(kSystemArea, QByteArray::fromHex(c.Area) + QByteArray::fromHex("045D0057"));
        b.panel.Preload(kPageTable, QByteArray::fromHex(c.Table));
        b.Run(lmUpload);
        SaveUploadSeed((std::string("upload-bad-table-") + c.Area).c_str(), b.panel, 16, 0);
        EXPECT_EQ(b.host.MessageNumbers(), std::vector<int>{kMsgCommunicationError});
        EXPECT_EQ(b.host.Failed, 1);
        EXPECT_FALSE(b.line.IsOpen());
        EXPECT_EQ(b.link.LinkMode, lmNone);
        // A rejected table must leave no half-built project: no page, no offset and no password
        // level taken from the panel.
        EXPECT_TRUE(Gorm().PageRecs.empty());
        EXPECT_TRUE(Gorm().PageOffsets.isEmpty());
        EXPECT_EQ(Gorm().Passwords[0].Level, 0);
    }
}

// A project of real records comes back as it went: the page records byte
// for byte, the common area as it compiles again.
TEST_F(Upload, ACompiledProjectComesBackWhole)
{
    TProjectModel& g = Gorm();
    g.PageRecs.clear();
    g.SysFunKeys[2].BtnKind = bkSetOn;
    g.SysPgSysRecs[1].DevAddr = 8;
    g.ClockRec.Addr = 0x10;
    prj::AddSysPgJump()->DevAddr = 0x40;
    for (int p = 0; p < 2; ++p) {
        g.PageRecs.push_back(std::make_unique<PgDataStr>());
        THmPageData page;
        page.PageNo = p;
        for (TKaObjType kind : {otStaticText, otNumericDisplay, otBitLamp}) {
            auto obj = prj::CreateObj(page, kind);
            // The second page's objects sit 10 further right, so pages swapped or doubled by the
            // upload would not compare equal.
            obj->SetLeft(10 * p);
            page.Objects.push_back(std::move(obj));
        }
        ASSERT_TRUE(prj::StoreObjects(page).Outcome);
    }
    ASSERT_TRUE(prj::BuildPanelImage());
    const std::vector<std::uint8_t> common = prj::CommonAreaBytes();
    ASSERT_FALSE(common.empty());
    // Copied now, because DownloadThenUpload resets the model and the page records go with it.
    std::vector<std::vector<std::uint8_t>> pages;
    for (const auto& rec : g.PageRecs)
        pages.push_back(rec->Data);

    DownloadThenUpload();
    SaveUploadSeed("upload-compiled-project", bench.panel, 16, Gorm().ImageLen);
    ExpectFinished();
    ASSERT_EQ(Gorm().PageRecs.size(), 2u);
    for (std::size_t p = 0; p < 2; ++p)
        EXPECT_EQ(Gorm().PageRecs[p]->Data, pages[p]) << p;
    EXPECT_EQ(Gorm().CommonAreaLen, int(common.size()));
    // The records decoded by the upload are compiled once more and compared with the first result,
    // so a field lost in decoding shows as a different byte.
    EXPECT_EQ(prj::CommonAreaBytes(), common);
}

// --- faults on the line ---

// A download of the tests' project and an upload of it back, each against a
// panel set up by `setUp`; what the run ended with.
struct TRunResult {
    bool Completed = false;
    bool ExactOnPanel = false; // download: the panel's memory as a clean run leaves it
    bool ExactProject = false; // upload: the pages and common area as compiled
    bool EndTaken = false;
    qint64 Ms = 0;
    // Everything the panel logged, resends and the end frame included.
    int Requests = 0;
    std::vector<int> Messages;
    bool Closed = false; // the port closed, the timer still, the link at rest
};

// Runs one clean download when built and keeps the panel's memory, the page and the common area as
// the reference for later runs. Each Run starts from a fresh bench and project, so one object
// serves many runs, but they share the global model and must follow one another.
class TRunPair {
public:
    TRunPair()
    {
        TTransferBench clean;
        clean.app.PlaceCommCodeFile(99);
        SetUpProject(clean.app.Path());
        UseRealCommonArea();
        page_ = Gorm().PageRecs[0]->Data;
        common_ = prj::CommonAreaBytes();
        clean.Run(lmDownload);
        downloaded_ = clean.panel.Memory;
    }

    TRunResult Run(TLinkMode mode, const std::function<void(TFakePanel&)>& setUp) const
    {
        TTransferBench b;
        b.app.PlaceCommCodeFile(99);
        SetUpProject(b.app.Path());
        UseRealCommonArea();
        if (mode == lmUpload) {
            b.panel.Memory = downloaded_;
            // The panel reports the code length and time it would have after the download whose
            // memory it is given.
            b.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
            ResetGorm();
            Gorm().AppPath = b.app.Path();
        }
        // Called last, so that a case can override anything prepared above, and before the first
        // request, so that its faults count from the start.
        setUp(b.panel);
        b.Run(mode);
        TRunResult r;
        r.Completed = b.host.Finished == 1 && b.host.Failed == 0 && !b.line.IsOpen() && !b.timer.Armed();
        r.ExactOnPanel = b.panel.Memory == downloaded_;
        r.ExactProject = Gorm().PageRecs.size() == 1 && Gorm().PageRecs[0]->Data == page_ &&
                         prj::CommonAreaBytes() == common_;
        r.EndTaken = !b.panel.Log.empty() && b.panel.Log.back().Cmd == comm::lcEnd;
        r.Ms = b.clock.NowMs();
        r.Requests = int(b.panel.Log.size());
        r.Messages = b.host.MessageNumbers();
        r.Closed = !b.line.IsOpen() && !b.timer.Armed() && !b.link.Running();
        return r;
    }

private:
    std::vector<std::uint8_t> page_;
    std::vector<std::uint8_t> common_;
    std::map<std::uint32_t, std::uint8_t> downloaded_;
};

TEST(TransferFaults, EveryThirdReplyLostCostsOneTimeoutAndOneResendEach)
{
    const TRunPair runs;
    for (const TLinkMode mode : {lmDownload, lmUpload}) {
        SCOPED_TRACE(mode == lmUpload ? "upload" : "download");
        const TRunResult clean = runs.Run(mode, [](TFakePanel&) {});
        const TRunResult lossy = runs.Run(mode, [](TFakePanel& p) { p.SetFaultEvery(3, TPanelFault::Drop); });
        ASSERT_TRUE(lossy.Completed);
        EXPECT_TRUE(lossy.EndTaken);
        EXPECT_TRUE(mode == lmUpload ? lossy.ExactProject : lossy.ExactOnPanel);
        // Each lost reply is one more request: the same frame once more. The
        // end frame's reply is not waited for.
        const int lost = (lossy.Requests - 1) / 3;
        EXPECT_EQ(lossy.Requests, clean.Requests + lost);
        const qint64 bound = clean.Ms + qint64(lost) * TLinkBench::TimeoutMs();
        // The bound is the clean time plus one timeout for each lost reply, with a fifth on top as
        // slack.
        EXPECT_LE(lossy.Ms, bound * 12 / 10);
    }
}

// Spare answers (every third reply twice) and a panel slower than the reply
// timeout: the transfer completes with every byte where it belongs. A panel
// that works on one request at a time falls further behind with every
// resend; it may fail an upload, with message 62, never with wrong bytes.
TEST(TransferFaults, SpareAnswersAndASlowPanelCompleteExactly)
{
    const TRunPair runs;
    struct Case {
        const char* Name;
        std::function<void(TFakePanel&)> SetUp;
        bool MayFail;
    };
    const auto oneAtATime = [](TFakePanel& p) {
        p.LatencyMs = 0;
        p.ServiceMs = 2500;
    };
    for (const Case& c : {Case{"every third reply twice", [](TFakePanel& p) { p.SetFaultEvery(3, TPanelFault::AnswerTwice); }, false},
                          Case{"2.5 s a reply", [](TFakePanel& p) { p.LatencyMs = 2500; }, false},
                          Case{"2.5 s a request, one at a time", oneAtATime, true}}) {
        for (const TLinkMode mode : {lmDownload, lmUpload}) {
            SCOPED_TRACE(std::string(c.Name) + (mode == lmUpload ? " on an upload" : " on a download"));
            const TRunResult r = runs.Run(mode, c.SetUp);
            EXPECT_TRUE(r.Closed);
            // Only a run that did not complete may leave here, and it must carry the one message
            // for a panel that does not answer. A run that completes is held to the exact bytes
            // even where failing is allowed.
            if (c.MayFail && !r.Completed) {
                EXPECT_EQ(r.Messages, std::vector<int>{kMsgNoPanel});
                continue;
            }
            EXPECT_TRUE(r.Completed);
            EXPECT_EQ(r.Messages, std::vector<int>{kMsgTransferDone});
            EXPECT_TRUE(r.EndTaken);
            EXPECT_TRUE(mode == lmUpload ? r.ExactProject : r.ExactOnPanel);
        }
    }
}

// Downloads and uploads with faults at random requests, and now and then a
// fault at every second, third or fourth: each ends with the exact bytes on
// both sides and the end frame taken, or with one failure the user is told
// of and the project as the transfer found it.
TEST(TransferFaults, SeededRunsEndExactOrWithAReportedFailure)
{
    constexpr TPanelFault kFaults[] = {TPanelFault::Drop, TPanelFault::Delay, TPanelFault::AnswerTwice,
                                       TPanelFault::BadLrc, TPanelFault::Split};
    // What the panel holds after a clean download of the tests' project.
    TTransferBench reference;
    reference.app.PlaceCommCodeFile(99);
    SetUpProject(reference.app.Path());
    UseRealCommonArea();
    // The page and offsets are copied out, because each seeded run below rebuilds the global
    // model.
    const std::vector<std::uint8_t> page = Gorm().PageRecs[0]->Data;
    reference.Run(lmDownload);
    const QStringList offsets = Gorm().PageOffsets;
    ASSERT_EQ(reference.host.Finished, 1);
    const std::map<std::uint32_t, std::uint8_t> downloaded = reference.panel.Memory;
    const std::size_t requests = reference.panel.Log.size();

    int exact = 0, failed = 0;
    for (unsigned seed = 0; seed < 200; ++seed) {
        SCOPED_TRACE(seed);
        // The faults are drawn from the seed shown in the trace, so a failing run can be repeated
        // by its number. Odd seeds upload and even ones download.
        std::mt19937 random(seed);
        TTransferBench b;
        b.app.PlaceCommCodeFile(99);
        SetUpProject(b.app.Path());
        UseRealCommonArea();
        const bool upload = seed % 2 == 1;
        if (upload) {
            b.panel.Memory = downloaded;
            b.panel.SetIdentify(0, 99, 87, 0x04, 0x5D, 70, kFileTime);
            ResetGorm();
            Gorm().AppPath = b.app.Path();
        }
        // One to three single faults, and in about a quarter of the runs a repeating one.
        // Positions are drawn from the 14 requests of a clean download; an upload has 11, so a
        // late fault may only strike once resends have lengthened it.
        const int faults = 1 + int(random() % 3);
        for (int f = 0; f < faults; ++f)
            b.panel.SetFault(int(random() % requests), kFaults[random() % std::size(kFaults)]);
        if (random() % 4 == 0)
            b.panel.SetFaultEvery(2 + int(random() % 3), kFaults[random() % std::size(kFaults)]);
        b.Run(upload ? lmUpload : lmDownload);

        EXPECT_FALSE(b.link.Running());
        EXPECT_FALSE(b.line.IsOpen());
        EXPECT_FALSE(b.timer.Armed());
        if (b.host.Finished == 1) {
            EXPECT_EQ(b.host.Failed, 0);
            EXPECT_EQ(b.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
            EXPECT_EQ(b.panel.Log.back().Cmd, comm::lcEnd);
            // This holds for uploads too: reading must not change the panel's memory.
            EXPECT_EQ(b.panel.Memory, downloaded);
            if (upload) {
                ASSERT_EQ(Gorm().PageRecs.size(), 1u);
                EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
                EXPECT_EQ(Gorm().PageOffsets, offsets);
            }
            ++exact;
        } else {
            EXPECT_EQ(b.host.Failed, 1);
            EXPECT_EQ(b.host.Messages.size(), 1u);
            EXPECT_EQ(b.link.LinkMode, lmNone);
            if (upload) {
                // A failed upload leaves the empty project it started from, while a failed
                // download must not have touched the page it was sending.
                EXPECT_TRUE(Gorm().PageRecs.empty());
            } else {
                ASSERT_EQ(Gorm().PageRecs.size(), 1u);
                EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
            }
            ++failed;
        }
    }
    // Both outcomes occur: the faults are not all harmless.
    EXPECT_GT(exact, 0);
    EXPECT_GT(failed, 0);
}

} // namespace
