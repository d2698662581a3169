// The modem dialer: the dial command, its refusals, the countdown and the
// redials, and a call through a fake modem that a download then runs over.
#include "comm/linkconnection.h"
#include "comm/modem.h"
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "ptylink.h"
#include "transferbench.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace transfer_testing;

namespace {

TEST(ModemDialCommand, NumberPartsAndPauses)
{
    struct Case {
        const char *Outside, *Number, *Extension, *Command;
    };
    // In these cases two commas follow the outside number, and five stand before an extension that
    // has something ahead of it. Outside 9 without a number thus gives 2 + 5 = 7 commas, and an
    // extension alone gets none.
    const Case cases[] = {
        {"9", "123", "45", "ATDT9,,123,,,,,45\r"},
        {"", "123", "", "ATDT123\r"},
        {"", "", "45", "ATDT45\r"},
        {"9", "", "45", "ATDT9,,,,,,,45\r"},
        {"9", "123", "", "ATDT9,,123\r"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModemDialCommand(QLatin1String(c.Outside), QLatin1String(c.Number), QLatin1String(c.Extension)),
                  QLatin1String(c.Command))
            << c.Command;
}

class ModemPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its terminal.
        ASSERT_TRUE(pty.Ok());
        app.PlaceCommCodeFile(99);
        SetUpProject(app.Path());
        UseRealCommonArea();
        dialer.TickMs = 3600 * 1000; // the tests tick by hand unless they say otherwise
        dialer.PauseMs = 0;
        dialer.StartPauseMs = 0;
        dialer.show();
    }

    void Dial(const char* outside, const char* number, const char* extension, const char* count = "1",
              const char* time = "100")
    {
        dialer.OutLine_Txt->setText(QLatin1String(outside));
        dialer.Tel_Txt->setText(QLatin1String(number));
        dialer.Ext_Txt->setText(QLatin1String(extension));
        dialer.ReDial_Txt->setText(QLatin1String(count));
        dialer.DialTime_Edit->setText(QLatin1String(time));
        QTest::mouseClick(dialer.DialBtn, Qt::LeftButton);
    }

    // Compares with everything heard since the test began, not just the latest command, so
    // expected texts add up: a second reset is awaited as "ATZ\rATZ\r". One byte too many makes it
    // fail after the 3 seconds.
    bool Heard(const QByteArray& bytes)
    {
        return TPtyLink::WaitUntil([&] { return pty.Heard == bytes; }, 3000);
    }

    testing_ui::PromptScript prompts;
    TAppFolder app;
    // The order of these members matters: editor is built on pty, connection on editor, and dialer
    // on both editor and connection. Each must be built before its users and destroyed after them.
    TPtyPanel pty;
    TPtyLink editor{pty};
    TLinkConnection connection{editor.port, editor.timer, editor.link, editor.host};
    TModem dialer{nullptr, editor.port, connection, editor.link};
};

TEST_F(ModemPty, WithoutANumberOrACountNothingIsDialled)
{
    pty.Role = TPtyPanel::TRole::Silent;
    // One field is wrong in each case, so the message shows which check refused it. For a bad
    // count or time the text ends with that field's own label; an empty count and a time with a
    // space inside are refused like letters.
    const struct {
        const char *Outside, *Number, *Count, *Time;
        QString Message;
    } cases[] = {
        {"9", "", "1", "100", ui::MessageText(kMsgModemNoNumber)},
        {"", "123", "x", "100", ui::MessageText(kMsgMaxValueError) + dialer.DialCount_Lab->text()},
        {"", "123", "", "100", ui::MessageText(kMsgMaxValueError) + dialer.DialCount_Lab->text()},
        {"", "123", "2", "1 0", ui::MessageText(kMsgMaxValueError) + dialer.DialTime_Lab->text()},
    };
    for (const auto& c : cases) {
        prompts.Messages.clear();
        Dial(c.Outside, c.Number, "", c.Count, c.Time);
        ASSERT_EQ(prompts.Messages.size(), 1u) << c.Number << c.Count;
        EXPECT_EQ(prompts.Messages[0].Text, c.Message);
        EXPECT_FALSE(editor.port.IsOpen());
        EXPECT_TRUE(dialer.DialBtn->isEnabled());
    }
    // Heard gathers over the whole loop, so this one check covers every refusal.
    EXPECT_TRUE(pty.Heard.isEmpty());
}

TEST_F(ModemPty, NoAnswerRedialsAfterTheTimeAndGivesUpAfterTheCount)
{
    pty.Role = TPtyPanel::TRole::Silent;
    // Two attempts of 101 ticks each: 100 ticks bring the time left from 100 to 0, and the next
    // one acts on it. The redial therefore comes at tick 101 and the end at 2 * 101 = 202.
    Dial("", "123", "", "2", "100");
    ASSERT_TRUE(Heard("ATZ\r"));
    EXPECT_TRUE(connection.ModemProbed);
    EXPECT_FALSE(dialer.DialBtn->isEnabled());
    EXPECT_EQ(dialer.DialState, msWaitOk);
    for (int tick = 1; tick <= 100; ++tick)
        dialer.ModemTmrTimer();
    EXPECT_EQ(dialer.DialTimeLeft, 0);
    EXPECT_EQ(dialer.RedTime_Lab->text(), ui::MessageText(kMsgModemTimeLeft) + QStringLiteral(" 0 Sec"));

    dialer.ModemTmrTimer(); // 101: the second attempt resets the modem
    ASSERT_TRUE(Heard("ATZ\rATZ\r"));
    // Right after the tick the redial stands at msResetting, while the first attempt was already
    // at msWaitOk once its ATZ had been heard.
    EXPECT_EQ(dialer.DialState, msResetting);
    EXPECT_EQ(dialer.DialAttempt, 2);
    EXPECT_EQ(dialer.Msg_Lab->text(), ui::MessageText(kMsgModemDialling) + u'2');
    EXPECT_EQ(dialer.DialTimeLeft, 100);
    for (int tick = 102; tick <= 201; ++tick)
        dialer.ModemTmrTimer();
    EXPECT_TRUE(prompts.Messages.empty());
    dialer.ModemTmrTimer(); // 202
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, ui::MessageText(kMsgModemGaveUp));
    EXPECT_FALSE(editor.port.IsOpen());
    EXPECT_TRUE(dialer.DialBtn->isEnabled());
    EXPECT_FALSE(dialer.ModemTmr->isActive());
}

TEST_F(ModemPty, ACountOfZeroEndsWhenTheTimeIsOver)
{
    pty.Role = TPtyPanel::TRole::Silent;
    // With a time of 2, ticks 1 and 2 count down to 0 and the third ends the call. The message is
    // the one for time over, not the one for giving up that a count of 2 ends with.
    Dial("", "123", "", "0", "2");
    ASSERT_TRUE(Heard("ATZ\r"));
    for (int tick = 1; tick <= 3; ++tick)
        dialer.ModemTmrTimer();
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, ui::MessageText(kMsgModemTimeOver));
    // The stop step resets the modem and hangs nothing else.
    EXPECT_TRUE(Heard("ATZ\rATZ\r"));
    EXPECT_TRUE(dialer.DialBtn->isEnabled());
}

TEST_F(ModemPty, ACallCarriesADownloadToThePanel)
{
    pty.Role = TPtyPanel::TRole::Modem;
    pty.ModemConnects = true;
    // The dialer's own timer drives this call, so the hour-long tick from SetUp is replaced before
    // dialling.
    dialer.TickMs = 20;
    Dial("9", "123", "45");
    ASSERT_TRUE(TPtyLink::WaitUntil([&] { return dialer.Connected; }, 5000));
    EXPECT_TRUE(pty.Heard.startsWith("ATZ\rATDT9,,123,,,,,45\r")) << pty.Heard.constData();
    EXPECT_EQ(dialer.EchoMsg_Pal->text(), QStringLiteral("CONNECT 9600"));
    EXPECT_FALSE(dialer.ModemTmr->isActive());
    EXPECT_EQ(dialer.DialState, msDialled);
    testing_ui::KeepGrab(dialer, "modem.png");

    // Closing keeps the line; the link hears the port again.
    dialer.close();
    EXPECT_TRUE(editor.port.IsOpen());
    std::optional<bool> connected;
    connection.ConnectPanel([&](bool ok) { connected = ok; });
    // Read without waiting: with the port still open from the call, ConnectPanel has to call back
    // before it returns.
    ASSERT_EQ(connected, true);
    editor.link.StartLink(lmDownload, TPtyLink::kBaud);
    ASSERT_TRUE(TPtyLink::WaitUntil([&] { return !editor.link.Running(); }, 20000));
    // A failed transfer stops running too; it is this message, alone in the list, that tells the
    // download went through.
    EXPECT_EQ(editor.host.MessageNumbers(), std::vector<int>{kMsgTransferDone});
    const TProjectModel& g = Gorm();
    // Reads the image back from the fake panel's memory and compares it byte for byte with the
    // project's buffer.
    EXPECT_EQ(pty.panel.Read(kImage, g.ImageLen),
              QByteArray(reinterpret_cast<const char*>(g.ImageBuf.data()), g.ImageLen));
}

TEST_F(ModemPty, CancelHangsUp)
{
    pty.Role = TPtyPanel::TRole::Modem;
    pty.ModemConnects = true;
    dialer.TickMs = 20;
    Dial("", "123", "");
    ASSERT_TRUE(TPtyLink::WaitUntil([&] { return dialer.Connected; }, 5000));
    QTest::mouseClick(dialer.CancelBtn, Qt::LeftButton);
    // Cancel closes the port even after a connection is made, unlike closing the window, which
    // keeps the line for the link.
    EXPECT_FALSE(editor.port.IsOpen());
    EXPECT_FALSE(dialer.isVisible());
}

} // namespace
