// The link over a real serial port: a pseudo-terminal with the fake panel on
// its master, the editor's port on its slave, the event loop running.
#include "comm/seriallink.h"
#include "ptylink.h"
#include "transferbench.h"
#include "ui/uiprompt.h"

#include <QSerialPort>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

using namespace transfer_testing;

namespace {

class SerialLink : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pty.Ok());
        app.PlaceCommCodeFile(99);
        SetUpProject(app.Path());
        UseRealCommonArea();
    }

    TAppFolder app;
    TPtyPanel pty;
};

// What the panel holds of the compiled image.
QByteArray ImageOnPanel(const TPtyPanel& pty) { return pty.panel.Read(kImage, Gorm().ImageLen); }

QByteArray CompiledImage()
{
    return QByteArray(reinterpret_cast<const char*>(Gorm().ImageBuf.data()), Gorm().ImageLen);
}

// The end of a transfer as the panel saw it: its last frame the end frame,
// taken at the transfer speed, nothing garbled, and its own port back at
// 9600, ready for the next transfer.
::testing::AssertionResult EndFrameTakenAtTheTransferSpeed(const TPtyPanel& pty)
{
    // The system hands the editor's last bytes to the master a moment
    // after it wrote them (later on a busy machine): the panel is given
    // that moment, whatever speed they come at.
    TPtyLink::WaitUntil(
        [&pty] { return pty.GarbledChars > 0 || (!pty.panel.Log.empty() && pty.panel.Log.back().Cmd == comm::lcEnd); },
        2000);
    if (pty.panel.Log.empty() || pty.panel.Log.back().Cmd != comm::lcEnd)
        return ::testing::AssertionFailure() << "the panel took no end frame last";
    if (pty.FrameBauds.back() != TPtyLink::kBaud)
        return ::testing::AssertionFailure() << "the end frame came at " << pty.FrameBauds.back() << " baud";
    if (pty.GarbledChars != 0)
        return ::testing::AssertionFailure() << pty.GarbledChars << " characters came garbled";
    if (pty.PanelBaud != 9600)
        return ::testing::AssertionFailure() << "the panel stays at " << pty.PanelBaud << " baud";
    return ::testing::AssertionSuccess();
}

// A race shows only now and then: each case runs this often.
constexpr int kRuns = 20;

} // namespace

TEST_F(SerialLink, DownloadsAtTheHandshakeSpeedThenTheConfiguredOneAndEndsWithTheEndFrame)
{
    TPtyLink editor(pty);
    ASSERT_TRUE(editor.Run(lmDownload));
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    EXPECT_EQ(editor.host.Finished, 1);
    EXPECT_FALSE(editor.port.IsOpen());
    EXPECT_TRUE(EndFrameTakenAtTheTransferSpeed(pty));
    ASSERT_GE(pty.FrameBauds.size(), 3u);
    EXPECT_EQ(pty.FrameBauds[0], 9600); // the set-baud frame
    for (std::size_t i = 1; i < pty.FrameBauds.size(); ++i)
        EXPECT_EQ(pty.FrameBauds[i], 115200) << i;
    ASSERT_GT(Gorm().ImageLen, 0);
    EXPECT_EQ(ImageOnPanel(pty), CompiledImage());
    EXPECT_EQ(pty.panel.Read(kSystemArea, 2).toHex(), QByteArray("0200"));
    EXPECT_FALSE(pty.panel.Read(kPageTable, 12).startsWith(QByteArray(12, char(0xFF))));
}

// One panel, one editor port, transfer after transfer as a user would run
// them: each ends with the end frame at the transfer speed, so the panel is
// at 9600 for the next set-baud frame, and its memory holds the image.
TEST_F(SerialLink, FiftyTransfersInARowEachLeaveThePanelReadyForTheNext)
{
    const std::vector<std::uint8_t> page = Gorm().PageRecs[0]->Data;
    const QByteArray image = CompiledImage();
    TPtyLink editor(pty);
    const TLinkMode modes[] = {lmDownload, lmUpload, lmBootScreen, lmUserMenu};
    for (int run = 0; run < 50; ++run) {
        const TLinkMode mode = modes[run % 4];
        SCOPED_TRACE(run);
        editor.host.Messages.clear();
        ASSERT_TRUE(editor.Run(mode));
        ASSERT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
        ASSERT_TRUE(EndFrameTakenAtTheTransferSpeed(pty));
        EXPECT_EQ(pty.panel.Read(kImage, int(image.size())), image);
        if (mode == lmUpload) {
            ASSERT_EQ(Gorm().PageRecs.size(), 1u);
            EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
        }
        if (mode == lmBootScreen || mode == lmUserMenu) { // no window: one block of zeros
            EXPECT_EQ(pty.panel.Read(mode == lmBootScreen ? kBootScreen : kUserMenu, comm::kBlockSize),
                      QByteArray(comm::kBlockSize, 0));
        }
    }
    EXPECT_EQ(editor.host.Failed, 0);
    EXPECT_EQ(pty.panel.BadFrames, 0);
}

TEST_F(SerialLink, AnUploadGivesBackThePagesAndTheCommonArea)
{
    const std::vector<std::uint8_t> page = Gorm().PageRecs[0]->Data;
    const std::vector<std::uint8_t> common = prj::CommonAreaBytes();
    {
        TPtyLink editor(pty);
        ASSERT_TRUE(editor.Run(lmDownload));
        ASSERT_EQ(editor.host.Finished, 1);
    }
    ResetGorm();
    Gorm().AppPath = app.Path();
    TPtyLink editor(pty);
    const std::size_t from = pty.panel.Log.size();
    ASSERT_TRUE(editor.Run(lmUpload));
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    EXPECT_GT(pty.panel.Log.size(), from);
    EXPECT_TRUE(EndFrameTakenAtTheTransferSpeed(pty));
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
    EXPECT_EQ(prj::CommonAreaBytes(), common);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_TRUE(Gorm().Compiled);
}

// The panel's end of the line goes mid-transfer: its master alone, or its
// whole process (the system then reports a read of nothing, with the text
// of whatever call failed before).
TEST_F(SerialLink, ThePanelGoneMidTransferFailsSayingTheLineWasHungUp)
{
    for (const bool processEnds : {false, true}) {
        SCOPED_TRACE(processEnds ? "the process ends" : "the master closes");
        TPtyPanel line;
        TPtyLink editor(line);
        // The panel answers the handshake and the identify, then goes.
        line.CloseAfterAnswers(2, processEnds);
        ASSERT_TRUE(editor.Run(lmDownload));
        EXPECT_EQ(editor.host.Failed, 1);
        ASSERT_EQ(editor.host.Messages.size(), 1u);
        EXPECT_EQ(editor.host.Messages[0].Text, ui::MessageText(kMsgConnectionLost) + u'\n' + line.SlavePath() +
                                                    QStringLiteral(": the line was hung up"));
        EXPECT_FALSE(editor.port.IsOpen());
    }
}

namespace {

// A fault the fake panel makes, and how a transfer under it must end: the
// list's number of its one message when it fails (-1: a text of its own).
struct TFaultCase {
    const char* Name;
    std::function<void(TPtyPanel&)> Fault;
    bool Completes;
    int Message = 0;
};

void PrintTo(const TFaultCase& c, std::ostream* out) { *out << c.Name; }

class SerialLinkFault : public SerialLink, public ::testing::WithParamInterface<TFaultCase> {};

} // namespace

// Each fault over the real port, on downloads and uploads, kRuns times
// each: the transfer completes with the end frame taken at the transfer
// speed and the bytes exact, the panel's memory whole when success is
// told, or it fails with one message, the port closed and the project as
// the transfer found it.
TEST_P(SerialLinkFault, EveryRunCompletesExactlyOrFailsWithOneMessage)
{
    const TFaultCase& c = GetParam();
    const std::vector<std::uint8_t> page = Gorm().PageRecs[0]->Data;
    const std::vector<std::uint8_t> common = prj::CommonAreaBytes();
    std::map<std::uint32_t, std::uint8_t> downloaded;
    {
        TPtyLink writer(pty);
        ASSERT_TRUE(writer.Run(lmDownload));
        ASSERT_EQ(writer.host.Finished, 1);
        downloaded = pty.panel.Memory;
    }
    // A short reply timeout keeps the runs short; an answer late under load
    // only costs a resend.
    const int ticks = 3;
    for (const TLinkMode mode : {lmDownload, lmUpload}) {
        for (int run = 0; run < kRuns; ++run) {
            SCOPED_TRACE(std::string(mode == lmUpload ? "upload " : "download ") + std::to_string(run));
            TPtyPanel line;
            ASSERT_TRUE(line.Ok());
            if (mode == lmUpload) {
                line.panel.Memory = downloaded;
                ResetGorm();
                Gorm().AppPath = app.Path();
            } else {
                SetUpProject(app.Path());
                UseRealCommonArea();
            }
            Gorm().ReplyTimeoutTicks = ticks;
            Gorm().Modified = false;
            line.panel.DelayMs = 3 * ticks * kPortTickMs / 2;
            c.Fault(line);

            TPtyLink editor(line);
            std::optional<bool> wholeAtSuccess;
            editor.link.OnFinished = [&](TPanelLink&) {
                wholeAtSuccess = mode == lmUpload ? line.panel.Memory == downloaded
                                                  : ImageOnPanel(line) == CompiledImage();
            };
            ASSERT_TRUE(editor.Run(mode));
            EXPECT_FALSE(editor.port.IsOpen());
            EXPECT_FALSE(editor.link.Running());
            EXPECT_FALSE(Gorm().Modified);
            if (c.Completes) {
                ASSERT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
                EXPECT_EQ(wholeAtSuccess, true);
                EXPECT_TRUE(EndFrameTakenAtTheTransferSpeed(line));
                if (mode == lmDownload) {
                    EXPECT_EQ(ImageOnPanel(line), CompiledImage());
                } else {
                    EXPECT_EQ(line.panel.Memory, downloaded);
                    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
                    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
                    EXPECT_EQ(prj::CommonAreaBytes(), common);
                }
            } else {
                ASSERT_EQ(editor.host.Messages.size(), 1u);
                EXPECT_EQ(editor.host.Messages[0].Number, c.Message) << editor.host.Messages[0].Text.toStdString();
                EXPECT_EQ(editor.host.Failed, 1);
                EXPECT_EQ(editor.link.LinkMode, lmNone);
                if (mode == lmDownload) {
                    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
                    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
                } else {
                    EXPECT_TRUE(Gorm().PageRecs.empty()); // as the upload found it
                    EXPECT_EQ(line.panel.Memory, downloaded);
                }
            }
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

// The panel's requests are counted from 0: 0 set baud, 1 identify, then
// blocks; a fault at 6 hits a block in the middle of either transfer.
INSTANTIATE_TEST_SUITE_P(
    Faults, SerialLinkFault,
    ::testing::Values(TFaultCase{"none", [](TPtyPanel&) {}, true},
                      TFaultCase{"drop", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Drop); }, true},
                      TFaultCase{"repeat every third",
                                 [](TPtyPanel& p) { p.panel.SetFaultEvery(3, TPanelFault::AnswerTwice); }, true},
                      TFaultCase{"delay", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Delay); }, true},
                      TFaultCase{"split", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Split); }, true},
                      TFaultCase{"leading garbage",
                                 [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::LeadingGarbage); }, true},
                      TFaultCase{"wrong code", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::WrongCode); }, true},
                      TFaultCase{"corrupt", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::BadLrc); }, false,
                                 kMsgCommunicationError},
                      TFaultCase{"lower case", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::LowerCase); }, false,
                                 kMsgCommunicationError},
                      TFaultCase{"exception", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::ExceptionBit); },
                                 false, kMsgCommunicationError},
                      TFaultCase{"overlong", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Overlong); }, false,
                                 kMsgReplyOverflow},
                      TFaultCase{"silence", [](TPtyPanel& p) { p.panel.SilentFrom = 6; }, false, kMsgNoPanel},
                      TFaultCase{"wrong baud echo", [](TPtyPanel& p) { p.panel.BaudEcho = 0; }, false, -1},
                      TFaultCase{"vanish", [](TPtyPanel& p) { p.CloseAfterAnswers(6); }, false, -1}),
    [](const ::testing::TestParamInfo<TFaultCase>& info) {
        std::string name = info.param.Name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(SerialLink, TheCharacterFormatIsSetOnThePort)
{
    TLinkPortSettings settings;
    settings.DataBits = 8;
    settings.Parity = lpOdd;
    settings.StopBits = 2;
    TPtyLink editor(pty, settings);
    ASSERT_TRUE(editor.port.Open());
    EXPECT_EQ(editor.port.Port().baudRate(), kConfiguredBaud);
    EXPECT_EQ(editor.port.Port().flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(pty.LineBaud(), kConfiguredBaud);
    editor.port.Close();

    // Four data bits are in the list but no port takes them; nor a path
    // that names nothing.
    settings.DataBits = 4;
    TPtyLink four(pty, settings);
    const ka::Result refused = four.port.Open();
    EXPECT_FALSE(refused);
    EXPECT_FALSE(four.port.IsOpen());
    settings.DataBits = 8;
    TSerialLink missing;
    settings.Path = QStringLiteral("/dev/norvik-no-such-port");
    missing.Configure(settings);
    const ka::Result none = missing.Open();
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.Error.isEmpty());
}

// Close lets what was written leave first, though the far end takes it
// slower than it was written: a thread reads the other side of the pty
// while the close waits.
TEST(SerialLinkClose, WhatWasWrittenLeavesBeforeThePortCloses)
{
    int master = -1;
    int slave = -1;
    termios raw{};
    cfmakeraw(&raw);
    char name[256] = {};
    ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
    const QByteArray sent = QByteArray("0123456789ABCDEF").repeated(16 * 1024); // more than a pty holds
    QByteArray received;
    std::thread reader([&] {
        char buffer[4096];
        pollfd in{master, POLLIN, 0};
        while (received.size() < sent.size() && ::poll(&in, 1, 5000) > 0) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0)
                break;
            received.append(buffer, n);
        }
    });
    TSerialLink port;
    TLinkPortSettings settings;
    settings.Path = QString::fromLocal8Bit(name);
    settings.Port = 0;
    settings.Baud = 115200;
    port.Configure(settings);
    ASSERT_TRUE(port.Open());
    port.Write(sent);
    port.Close();
    reader.join();
    ::close(master);
    ::close(slave);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_EQ(received.size(), sent.size());
    EXPECT_TRUE(received == sent);
}

// Closing the port changes no speed under the last frame, whether the
// speed is the one the port was opened at or one set since: the far end
// reads it afterwards at the speed it was written at.
TEST(SerialLinkClose, TheLastFrameKeepsItsSpeedThroughTheClose)
{
    for (const int openedAt : {9600, 115200}) {
        SCOPED_TRACE(openedAt);
        int master = -1;
        int slave = -1;
        termios raw{};
        cfmakeraw(&raw);
        cfsetspeed(&raw, B9600);
        char name[256] = {};
        ASSERT_EQ(openpty(&master, &slave, name, &raw, nullptr), 0);
        TSerialLink port;
        TLinkPortSettings settings;
        settings.Path = QString::fromLocal8Bit(name);
        settings.Baud = openedAt;
        port.Configure(settings);
        ASSERT_TRUE(port.Open());
        port.SetBaud(115200);
        port.Write(":0132CD\r\n");
        port.Close();
        termios line{};
        ASSERT_EQ(tcgetattr(master, &line), 0);
        EXPECT_EQ(cfgetospeed(&line), speed_t(B115200));
        char buffer[16] = {};
        EXPECT_EQ(::read(master, buffer, sizeof buffer), 9);
        ::close(master);
        ::close(slave);
    }
}

TEST(SerialPorts, NumbersArePositionsInTheSortedList)
{
    const QStringList two{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    struct Case {
        int Number;
        int Port;
        const char* Path;
    };
    for (const Case& c : {Case{1, 1, "/dev/ttyS0"}, Case{2, 2, "/dev/ttyUSB0"}, Case{5, 1, "/dev/ttyS0"},
                          Case{0, 1, "/dev/ttyS0"}, Case{-3, 1, "/dev/ttyS0"}}) {
        TLinkPortSettings s;
        comm::SelectPort(s, two, c.Number);
        EXPECT_EQ(s.Port, c.Port) << c.Number;
        EXPECT_EQ(s.Path, QLatin1String(c.Path)) << c.Number;
    }
    // No port listed: what was set stays; a typed path stays with number 0.
    TLinkPortSettings s;
    s.Path = QStringLiteral("/dev/ttyS7");
    comm::SelectPort(s, {}, 2);
    EXPECT_EQ(s.Path, QStringLiteral("/dev/ttyS7"));
    EXPECT_EQ(s.Port, 1);
    comm::NamePort(s, two, QStringLiteral(" /dev/pts/4 "));
    EXPECT_EQ(s.Port, 0);
    EXPECT_EQ(s.Path, QStringLiteral("/dev/pts/4"));
    comm::SelectPort(s, two, 0);
    EXPECT_EQ(s.Path, QStringLiteral("/dev/pts/4"));
    comm::NamePort(s, two, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(s.Port, 2);

    comm::SetPortLister([] { return QStringList{QStringLiteral("/dev/b"), QStringLiteral("/dev/a")}; });
    EXPECT_EQ(comm::AvailablePorts(), (QStringList{QStringLiteral("/dev/a"), QStringLiteral("/dev/b")}));
    comm::SetPortLister(nullptr);
}
