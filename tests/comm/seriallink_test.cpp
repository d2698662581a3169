// The link over a real serial port: a pseudo-terminal with the fake panel on
// its master, the editor's port on its slave, the event loop running.
#include "comm/seriallink.h"
#include "ptylink.h"
#include "transferbench.h"
#include "ui/uiprompt.h"

#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>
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

// Whether the panel took the end frame. The line hands the editor's last
// bytes to the panel a moment after the editor has closed its port, so the
// panel is given that moment.
bool EndFrameTaken(const TPtyPanel& pty)
{
    return TPtyLink::WaitUntil(
        [&pty] { return !pty.panel.Log.empty() && pty.panel.Log.back().Cmd == comm::lcEnd; }, 2000);
}

} // namespace

TEST_F(SerialLink, DownloadsAtTheHandshakeSpeedThenTheConfiguredOneAndEndsWithTheEndFrame)
{
    TPtyLink editor(pty);
    ASSERT_TRUE(editor.Run(lmDownload));
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    EXPECT_EQ(editor.host.Finished, 1);
    EXPECT_FALSE(editor.port.IsOpen());

    // The end frame left before the port closed. The panel reads it after
    // the close has given the line back the speed it had, so its speed is
    // not looked at.
    EXPECT_TRUE(EndFrameTaken(pty));
    ASSERT_GE(pty.FrameBauds.size(), 3u);
    EXPECT_EQ(pty.FrameBauds[0], 9600); // the set-baud frame
    for (std::size_t i = 1; i + 1 < pty.FrameBauds.size(); ++i)
        EXPECT_EQ(pty.FrameBauds[i], 115200) << i;
    ASSERT_GT(Gorm().ImageLen, 0);
    EXPECT_EQ(ImageOnPanel(pty), CompiledImage());
    EXPECT_EQ(pty.panel.Read(kSystemArea, 2).toHex(), QByteArray("0200"));
    EXPECT_FALSE(pty.panel.Read(kPageTable, 12).startsWith(QByteArray(12, char(0xFF))));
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
    EXPECT_TRUE(EndFrameTaken(pty));
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
    EXPECT_EQ(prj::CommonAreaBytes(), common);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_TRUE(Gorm().Compiled);
}

TEST_F(SerialLink, TheMasterClosedMidTransferFailsSayingTheConnectionIsLost)
{
    TPtyLink editor(pty);
    // The panel answers the handshake and the identify, then its end of the
    // line goes.
    pty.CloseAfterAnswers(2);
    ASSERT_TRUE(editor.Run(lmDownload));
    EXPECT_EQ(editor.host.Failed, 1);
    ASSERT_EQ(editor.host.Messages.size(), 1u);
    const QString text = editor.host.Messages[0].Text;
    EXPECT_TRUE(text.startsWith(ui::MessageText(kMsgConnectionLost) + u'\n' + pty.SlavePath() + QStringLiteral(": ")))
        << text.toStdString();
    EXPECT_FALSE(editor.port.IsOpen());
}

// Every fault the fake panel can make, over the real port, each on a
// download and an upload: the transfer completes with the end frame taken
// and the bytes exact, or fails with one message, the port closed and the
// project as the transfer found it.
TEST_F(SerialLink, EachFaultCompletesExactlyOrFailsWithOneMessage)
{
    enum Outcome { Completes, Fails };
    struct Case {
        const char* Name;
        std::function<void(TPtyPanel&)> Fault;
        Outcome Expected;
        int Message; // of a failure: the list's number, -1 a text of its own
    };
    const std::vector<Case> cases = {
        {"drop", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Drop); }, Completes, 0},
        {"corrupt", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::BadLrc); }, Fails, kMsgCommunicationError},
        {"repeat every third", [](TPtyPanel& p) { p.panel.SetFaultEvery(3, TPanelFault::AnswerTwice); }, Completes, 0},
        {"delay", [](TPtyPanel& p) { p.panel.SetFault(6, TPanelFault::Delay); }, Completes, 0},
        {"silence", [](TPtyPanel& p) { p.panel.SilentFrom = 6; }, Fails, kMsgNoPanel},
        {"wrong baud echo", [](TPtyPanel& p) { p.panel.BaudEcho = 0; }, Fails, -1},
        {"vanish", [](TPtyPanel& p) { p.CloseAfterAnswers(6); }, Fails, -1},
    };
    // A short reply timeout keeps the runs short; a late answer under load
    // only costs a resend.
    const int ticks = 8;
    for (const Case& c : cases) {
        for (const TLinkMode mode : {lmDownload, lmUpload}) {
            SCOPED_TRACE(std::string(c.Name) + (mode == lmUpload ? " on an upload" : " on a download"));
            TPtyPanel line;
            ASSERT_TRUE(line.Ok());
            SetUpProject(app.Path());
            UseRealCommonArea();
            const std::vector<std::uint8_t> page = Gorm().PageRecs[0]->Data;
            const std::vector<std::uint8_t> common = prj::CommonAreaBytes();
            line.panel.DelayMs = 3 * ticks * kPortTickMs / 2;
            if (mode == lmUpload) {
                TPtyLink writer(line);
                ASSERT_TRUE(writer.Run(lmDownload));
                ASSERT_EQ(writer.host.Finished, 1);
                line.panel.Log.clear();
                ResetGorm();
                Gorm().AppPath = app.Path();
            }
            const std::map<std::uint32_t, std::uint8_t> memory = line.panel.Memory;
            Gorm().ReplyTimeoutTicks = ticks;
            Gorm().Modified = false;
            c.Fault(line);

            TPtyLink editor(line);
            ASSERT_TRUE(editor.Run(mode));
            EXPECT_FALSE(editor.port.IsOpen());
            EXPECT_FALSE(editor.link.Running());
            EXPECT_FALSE(Gorm().Modified);
            if (c.Expected == Completes) {
                EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
                EXPECT_TRUE(EndFrameTaken(line));
                if (mode == lmDownload) {
                    EXPECT_EQ(ImageOnPanel(line), CompiledImage());
                } else {
                    EXPECT_EQ(line.panel.Memory, memory);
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
                    EXPECT_EQ(line.panel.Memory, memory);
                }
            }
        }
    }
}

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
