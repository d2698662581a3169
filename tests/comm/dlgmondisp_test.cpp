// The test display: its frames, line limits and reply text, and the dialog
// talking to a key-string panel over a pty while it borrows the link's port.
#include "comm/dlgmondisp.h"
#include "common/codepageentry.h"
#include "common/keepgrab.h"
#include "common/promptscript.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ptypanel.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char* hex) { return QByteArray::fromHex(hex); }

TEST(MonDispFrame, BytesOfEachCase)
{
    struct Case {
        const char* Name;
        int Machine;
        bool SendString;
        int Font;
        QStringList Lines;
        QByteArray Expected;
    };
    // For machine 95 the frame is 'F' (46), the font, the lines joined by 0a and the terminator;
    // the station is left out. Machine 99 scans keys with just 'K' (4b) and the station, dropping
    // the text, and for a send puts 'A' (41) and the station before the 'F' part. So "HI" in font
    // 0 to station 5 gives 41 05 46 00 48 49 03.
    const Case cases[] = {
        {"machine 95, 8X8", 95, false, 1, {"AB", "C"}, Hex("46014142" "0a4303")},
        {"99 key scan", 99, false, 1, {"AB", "C"}, Hex("4b05")},
        {"99 send string, 5X8", 99, true, 0, {"HI"}, Hex("41054600484903")},
        {"empty memo, 8X16", 95, false, 4, {}, Hex("460403")},
        {"an empty line keeps its place", 95, false, 1, {"A", "", "B"}, Hex("4601410a0a4203")},
        {"lines past the font's count stay home", 95, false, 4, {"1", "2", "3", "4", "5"},
         Hex("4604310a320a330a3403")},
    };
    for (const Case& c : cases) {
        TMonDispFrame frame;
        frame.MachineId = c.Machine;
        frame.SendString = c.SendString;
        frame.Station = 5;
        frame.Terminator = 3;
        frame.FontIndex = c.Font;
        frame.Lines = c.Lines;
        EXPECT_EQ(frame.Bytes(TDlgMonDispLogic::MaxLines(c.Font, 0)), c.Expected) << c.Name;
    }
}

TEST(MonDispFrame, TextBeyondTheFrameIsRefused)
{
    TMonDispFrame frame;
    frame.Terminator = 3;
    frame.Lines = {QString(1021, u'x')}; // "F", font, 1021 bytes, end: 1024
    EXPECT_EQ(frame.Bytes(8)->size(), 1024);
    frame.Lines = {QString(1022, u'x')};
    EXPECT_FALSE(frame.Bytes(8));
    // 600 + 1 + 600 bytes of text and the 3 around them make 1204: the limit is on the whole
    // frame, line separators included, not on a single line.
    frame.Lines = {QString(600, u'x'), QString(600, u'y')};
    EXPECT_FALSE(frame.Bytes(8));
}

TEST(MonDispLogic, LinesPerFontAndModel)
{
    const int model0[] = {8, 8, 5, 5, 4, 4};
    const int model1[] = {4, 4, 2, 2, 2, 2};
    for (int font = 0; font < 6; ++font) {
        EXPECT_EQ(TDlgMonDispLogic::MaxLines(font, 0), model0[font]) << font;
        EXPECT_EQ(TDlgMonDispLogic::MaxLines(font, 1), model1[font]) << font;
        EXPECT_EQ(TDlgMonDispLogic::MaxLines(font, 2), model0[font]) << font;
    }
    // A font position outside the list, such as the -1 of a combo box with nothing chosen, gets
    // the model's smallest count.
    EXPECT_EQ(TDlgMonDispLogic::MaxLines(-1, 0), 4);
    EXPECT_EQ(TDlgMonDispLogic::MaxLines(6, 1), 2);
    EXPECT_EQ(TDlgMonDispLogic::MemoLines(QString()), QStringList());
    // A line break ends a line and does not start another: "AB\n" is one line, and a lone break is
    // one empty line, unlike the empty memo, which has none.
    EXPECT_EQ(TDlgMonDispLogic::MemoLines(QStringLiteral("AB\n")), QStringList{QStringLiteral("AB")});
    EXPECT_EQ(TDlgMonDispLogic::MemoLines(QStringLiteral("\n")), QStringList{QString()});
}

TEST(MonDispLogic, ReplyText)
{
    const auto text = [](const QByteArray& b) {
        return TDlgMonDispLogic::FormatReply(
            std::span(reinterpret_cast<const std::uint8_t*>(b.constData()), std::size_t(b.size())));
    };
    EXPECT_EQ(text(Hex("024f4b0d")), QStringLiteral("/x02OK/x0d"));
    EXPECT_EQ(text(Hex("205b403a7bff")), QStringLiteral("/x20/x5b@:/x7b/xff"));
    // The slash itself (2f) is escaped, so it cannot be taken for the start of an escape; 60 lies
    // between the two letter ranges and is escaped too.
    EXPECT_EQ(text(Hex("2f30395a61607a")), QStringLiteral("/x2f09Za/x60z"));
}

TEST(MonDispReceiver, RepliesRunFromTheStartCharacterToCr)
{
    using E = TMonDispReceiver::TEvent;
    TMonDispReceiver rx(2);
    // A CR with nothing held is kept like any other byte.
    EXPECT_EQ(rx.Feed(Hex("0d41")), E::None);
    EXPECT_EQ(rx.Feed(Hex("0d")), E::Reply);
    EXPECT_EQ(rx.Reply(), QStringLiteral("/x0dA/x0d"));

    // A start character begins afresh; what follows the CR waits for the
    // next arrival.
    EXPECT_EQ(rx.Feed(Hex("ff024f4b0d02")), E::Reply);
    EXPECT_EQ(rx.Reply(), QStringLiteral("/x02OK/x0d"));
    EXPECT_EQ(rx.Pending(), Hex("02"));
    EXPECT_EQ(rx.Feed(Hex("5a0d")), E::Reply);
    EXPECT_EQ(rx.Reply(), QStringLiteral("/x02Z/x0d"));

    // Bytes after a reply are added to it.
    EXPECT_EQ(rx.Feed(Hex("41")), E::None);
    EXPECT_EQ(rx.Feed(Hex("0d")), E::Reply);
    EXPECT_EQ(rx.Reply(), QStringLiteral("/x02Z/x0dA/x0d"));
}

TEST(MonDispReceiver, AFullBufferEndsWithCrOrOverflows)
{
    using E = TMonDispReceiver::TEvent;
    TMonDispReceiver full(2);
    // The start character and 199 letters fill 200 places; only a CR may take the 201st.
    EXPECT_EQ(full.Feed(Hex("02") + QByteArray(199, 'A')), E::None);
    EXPECT_EQ(full.RxLen(), 200);
    EXPECT_EQ(full.Feed(Hex("0d")), E::Reply);
    EXPECT_EQ(full.Reply().size(), 4 + 199 + 4);
    // A full reply gets no further: more bytes overflow, more CRs show it
    // again as it is.
    EXPECT_EQ(full.Feed("X"), E::Overflow);
    EXPECT_EQ(full.Feed(Hex("0d0d")), E::Reply);
    EXPECT_EQ(full.Feed(Hex("0d")), E::Reply);
    EXPECT_EQ(full.RxLen(), 201);

    TMonDispReceiver over(2);
    // B finds the 200 places taken and is lost to the overflow; Feed returns at that point, so C
    // is left pending.
    EXPECT_EQ(over.Feed(Hex("02") + QByteArray(199, 'A') + "BC"), E::Overflow);
    EXPECT_EQ(over.RxLen(), 200);
    EXPECT_EQ(over.Pending(), QByteArray("C"));
}

// The dialog over a pty: the link's port lies on the same device.
class DlgMonDispPty : public ::testing::Test {
protected:
    // The two bytes differ in every setting, so a test can tell which one the dialog took: 0x5D is
    // 4800 8 even 2, 0x66 opens as 9600 7 none 1. An ASSERT that fails here keeps the test body
    // from running.
    void SetUp() override
    {
        ResetGorm();
        Gorm().PlcType = 95;
        Gorm().KeyStrStartChar = 2;
        Gorm().Com1Param = 0x5D;
        Gorm().Com2Param = 0x66;
        ASSERT_TRUE(pty.Ok());
        TLinkPortSettings s;
        s.Path = pty.SlavePath();
        s.Port = 0;
        linkPort.Configure(s);
        ASSERT_TRUE(linkPort.Open());
    }

    // The opener carries station 5, terminator 3 and the port item: 0 takes Com1Param, 1 takes
    // Com2Param. The few timeout ticks let a silent panel be given up within the tests'
    // three-second waits.
    std::unique_ptr<TDlgMonDisp> Open(int portItem)
    {
        auto dlg = std::make_unique<TDlgMonDisp>(nullptr, linkPort, linkPort.Settings(),
                                                 TMonDispOpener{5, 3, portItem});
        dlg->MonTimeoutTicks = 3;
        dlg->show();
        return dlg;
    }

    void Send(TDlgMonDisp& dlg, const QString& text)
    {
        dlg.MemEdit->setPlainText(text);
        QTest::mouseClick(dlg.BtnSend, Qt::LeftButton);
    }

    // Members are destroyed from the last to the first: the link goes before the pty it is open
    // on, and the prompt script outlives both. A test's dialog is a local and goes before them
    // all.
    testing_ui::PromptScript prompts;
    TPtyPanel pty;
    TSerialLink linkPort;
};

TEST_F(DlgMonDispPty, AKeyStringPanelAnswersAndTheLinkGetsItsPortBack)
{
    pty.Role = TPtyPanel::TRole::KeyString;
    pty.KeyStringReply = Hex("024f4b0d");
    auto dlg = Open(0);
    EXPECT_FALSE(linkPort.IsOpen());
    ASSERT_TRUE(dlg->ApdPort.IsOpen());
    // A pty keeps only the speed; the character format is what was asked.
    EXPECT_EQ(pty.LineBaud(), 4800);
    EXPECT_EQ(dlg->ApdPort.Settings().Path, pty.SlavePath());
    EXPECT_EQ(dlg->ApdPort.Settings().DataBits, 8);
    EXPECT_EQ(dlg->ApdPort.Settings().Parity, lpEven);
    EXPECT_EQ(dlg->ApdPort.Settings().StopBits, 2);
    EXPECT_FALSE(dlg->RgMultidrop->isEnabled());

    Send(*dlg, QStringLiteral("AB\nC"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->edtRec->text().isEmpty(); }, 3000));
    EXPECT_EQ(dlg->edtRec->text(), QStringLiteral("/x02OK/x0d"));
    EXPECT_EQ(pty.Heard, Hex("46014142" "0a4303"));
    EXPECT_FALSE(dlg->Waiting());

    testing_ui::KeepGrab(*dlg, "dlgmondisp.png");
    dlg.reset();
    EXPECT_TRUE(linkPort.IsOpen());
    EXPECT_TRUE(prompts.Messages.empty());
}

TEST_F(DlgMonDispPty, TextTheCodePageCannotHoldIsRefusedAndNothingIsSent)
{
    pty.Role = TPtyPanel::TRole::KeyString;
    pty.KeyStringReply = Hex("024f4b0d");
    testing_codepage::UseRefusalText();
    auto dlg = Open(0);
    Send(*dlg, QStringLiteral("A\n") + testing_codepage::kCyrillic);
    EXPECT_EQ(prompts.Texts(), QStringList{testing_codepage::kCyrillicRefusal});
    EXPECT_FALSE(dlg->Waiting());
    // Gives bytes wrongly sent the time to reach the pty; without the wait an empty Heard would
    // prove little.
    QTest::qWait(50);
    EXPECT_TRUE(pty.Heard.isEmpty());
}

TEST_F(DlgMonDispPty, SilenceLeavesTheReplyEmptyAndAClosedLinkStaysClosed)
{
    pty.Role = TPtyPanel::TRole::Silent;
    // Closed before the dialog opens, so the dialog has nothing to give back and must leave the
    // link closed at its end.
    linkPort.Close();
    Gorm().PlcType = 99;
    auto dlg = Open(1);
    EXPECT_EQ(pty.LineBaud(), 9600);
    EXPECT_EQ(dlg->ApdPort.Settings().DataBits, 7);
    EXPECT_EQ(dlg->ApdPort.Settings().Parity, lpNone);
    EXPECT_EQ(dlg->ApdPort.Settings().StopBits, 1);
    EXPECT_TRUE(dlg->RgMultidrop->isEnabled());

    Send(*dlg, QStringLiteral("HI"));
    EXPECT_TRUE(dlg->Waiting());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg->Waiting(); }, 3000));
    EXPECT_TRUE(dlg->edtRec->text().isEmpty());
    // Machine 99 begins with the key scan, so the frame is 4b and station 5, and "HI" is not in
    // it.
    EXPECT_EQ(pty.Heard, Hex("4b05"));
    dlg.reset();
    EXPECT_FALSE(linkPort.IsOpen());
}

TEST_F(DlgMonDispPty, TheMemoKeepsThePanelsLines)
{
    Gorm().MmiType = 1;
    auto dlg = Open(0);
    dlg->cbFont->setCurrentIndex(4);
    dlg->cbFontChange();
    dlg->MemEdit->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
    // Model 1 allows two lines in font 4, so the memo is cut to two as soon as the text is set.
    EXPECT_EQ(dlg->MemEdit->toPlainText(), QStringLiteral("1\n2"));
    // At the last line Enter is swallowed; other keys still type.
    dlg->MemEdit->moveCursor(QTextCursor::End);
    QTest::keyClick(dlg->MemEdit, Qt::Key_Return);
    QTest::keyClick(dlg->MemEdit, Qt::Key_X);
    EXPECT_EQ(dlg->MemEdit->toPlainText(), QStringLiteral("1\n2x"));

    // Text past the frame is refused, nothing sent.
    Send(*dlg, QString(2000, u'x'));
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text, ui::MessageText(kMsgOverMemory));
    EXPECT_FALSE(dlg->Waiting());
}

// The refusal names the port's path and the system's reason, in the words
// the panel link uses, and comes over the window once it is drawn.
TEST_F(DlgMonDispPty, APortThatWillNotOpenIsToldOverTheDrawnWindowAndTriedAgainOnSend)
{
    linkPort.Close();
    TLinkPortSettings s = linkPort.Settings();
    s.Path = QStringLiteral("/nonexistent/tty");
    s.Port = 4;
    linkPort.Configure(s);
    bool overDrawnWindow = false;
    // The wrapper sees each request first, then passes it to the prompt script's handler, which
    // SetMessageHandler returned. Capturing by reference is needed: script gets its value only
    // once this call has returned.
    ui::MessageHandler script = ui::SetMessageHandler([&](const ui::MessageRequest& r) {
        overDrawnWindow = r.Parent && r.Parent->isVisible() && r.Parent->windowHandle() &&
                          r.Parent->windowHandle()->isExposed();
        return script(r);
    });
    // Declared after script and before the dialog, so at the end the dialog goes first, then the
    // script's handler is put back while the variable still holds it.
    const auto restore = qScopeGuard([&] { ui::SetMessageHandler(std::move(script)); });
    auto dlg = Open(0);
    EXPECT_FALSE(dlg->ApdPort.IsOpen());
    EXPECT_TRUE(prompts.Messages.empty()); // not while the window is still to be drawn
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.Messages.empty(); }, 3000));
    ASSERT_EQ(prompts.Messages.size(), 1u);
    EXPECT_EQ(prompts.Messages[0].Text,
              comm::PortOpenFailure(QStringLiteral("/nonexistent/tty"), QStringLiteral("No such file or directory")));
    EXPECT_EQ(prompts.Messages[0].Parent, dlg.get());
    EXPECT_TRUE(overDrawnWindow);
    Send(*dlg, QStringLiteral("A"));
    // The click tries the port again and, with no wait in between, has told the second refusal by
    // the time it returns.
    EXPECT_EQ(prompts.Messages.size(), 2u);
    EXPECT_FALSE(dlg->Waiting());
}

} // namespace
