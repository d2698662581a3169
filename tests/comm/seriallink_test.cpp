// The link over a real serial port: a pseudo-terminal with the fake panel on
// its master, the editor's port on its slave, the event loop running.
#include "comm/seriallink.h"
#include "ptylink.h"
#include "transferbench.h"

#include <QSerialPort>
#include <QTest>
#include <gtest/gtest.h>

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

} // namespace

TEST_F(SerialLink, DownloadsAtTheHandshakeSpeedThenTheConfiguredOne)
{
    TPtyLink editor(pty);
    ASSERT_TRUE(editor.Run(lmDownload));
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    EXPECT_EQ(editor.host.Finished, 1);
    EXPECT_FALSE(editor.port.IsOpen());

    ASSERT_GE(pty.FrameBauds.size(), 3u);
    EXPECT_EQ(pty.FrameBauds[0], 9600); // the set-baud frame
    for (std::size_t i = 1; i < pty.FrameBauds.size(); ++i)
        EXPECT_EQ(pty.FrameBauds[i], 115200) << i;
    const TProjectModel& g = Gorm();
    ASSERT_GT(g.ImageLen, 0);
    EXPECT_EQ(pty.panel.Read(kImage, g.ImageLen),
              QByteArray(reinterpret_cast<const char*>(g.ImageBuf.data()), g.ImageLen));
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
    ASSERT_TRUE(editor.Run(lmUpload));
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    ASSERT_EQ(Gorm().PageRecs.size(), 1u);
    EXPECT_EQ(Gorm().PageRecs[0]->Data, page);
    EXPECT_EQ(prj::CommonAreaBytes(), common);
    EXPECT_FALSE(Gorm().Modified);
    EXPECT_TRUE(Gorm().Compiled);
}

TEST_F(SerialLink, TheMasterClosedMidTransferFailsWithTheSystemsText)
{
    TPtyLink editor(pty);
    // The panel answers the handshake and the identify, then its end of the
    // line goes.
    pty.CloseAfterAnswers(2);
    ASSERT_TRUE(editor.Run(lmDownload));
    EXPECT_EQ(editor.host.Failed, 1);
    ASSERT_EQ(editor.host.Messages.size(), 1u);
    EXPECT_TRUE(editor.host.Messages[0].Text.startsWith(pty.SlavePath() + QStringLiteral(": ")));
    EXPECT_FALSE(editor.port.IsOpen());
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
