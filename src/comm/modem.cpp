/*
 * Dials a panel through a modem on the serial port and leaves the line open for the transfer that
 * follows. While dialling, received bytes collect in ModemReplyBuf, and each tick of ModemTmr
 * passes them to SendInit, which moves from reset over OK to dialling and CONNECT. Steps that need
 * a delay go through After, which holds one pending step. The tick also counts down the time of an
 * attempt and starts the next one. Closing the dialog gives the port's received bytes back to the
 * panel link.
 */
#include "modem.h"

#include "comm/linkconnection.h"
#include "comm/panellink.h"
#include "comm/seriallink.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// True for an empty text, so callers test for that separately. Only ASCII digits count.
bool AllDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

// Outside line "0", number "5551234" and extension "12" give "ATDT0,,5551234,,,,,12" and a
// carriage return. Each comma makes the modem pause, first for the outside line, then for the far
// end to answer. An extension on its own is dialled without pauses.
QString ModemDialCommand(const QString& outsideLine, const QString& number, const QString& extension)
{
    QString dial;
    if (!outsideLine.isEmpty())
        dial = outsideLine + QStringLiteral(",,");
    dial += number;
    if (!extension.isEmpty())
        dial = dial.isEmpty() ? extension : dial + QStringLiteral(",,,,,") + extension;
    return QStringLiteral("ATDT") + dial + u'\r';
}

TModem::TModem(QWidget* owner, TSerialLink& port, TLinkConnection& connection, TPanelLink& link)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint), port_(port), connection_(connection), link_(link),
      pause_(std::make_unique<QTimer>())
{
    setObjectName(QStringLiteral("Modem"));
    setWindowTitle(QStringLiteral("Modem Communication"));

    const auto edit = [this](const char* name, const QString& text = {}) {
        auto* e = ui::Named(new QLineEdit(text, this), name, "TEdit");
        return e;
    };
    OutLine_Txt = edit("OutLine_Txt");
    Tel_Txt = edit("Tel_Txt");
    Ext_Txt = edit("Ext_Txt");
    ReDial_Txt = edit("ReDial_Txt", QStringLiteral("1"));
    DialTime_Edit = edit("DialTime_Edit", QStringLiteral("100"));
    DialCount_Lab = ui::Named(new QLabel(QStringLiteral("Dialling count"), this), "DialCount_Lab", "TLabel");
    DialTime_Lab = ui::Named(new QLabel(QStringLiteral("Dialling time (s)"), this), "DialTime_Lab", "TLabel");
    Msg_Lab = ui::Named(new QLabel(this), "Msg_Lab", "TLabel");
    RedTime_Lab = ui::Named(new QLabel(this), "RedTime_Lab", "TLabel");
    EchoMsg_Pal = ui::Named(new QLabel(this), "EchoMsg_Pal");
    EchoMsg_Pal->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    EchoMsg_Pal->setMinimumHeight(24);
    State_Lab = ui::Named(new QLabel(this), "State_Lab");
    Reply_Lab = ui::Named(new QLabel(this), "Reply_Lab");
    State_Lab->hide();
    Reply_Lab->hide();
    ModemKind_Grp = ui::Named(new QGroupBox(QStringLiteral("Modem"), this), "ModemKind_Grp", "TRadioGroup");
    auto* kinds = new QHBoxLayout(ModemKind_Grp);
    kinds->addWidget(new QRadioButton(QStringLiteral("External"), ModemKind_Grp));
    kinds->addWidget(new QRadioButton(QStringLiteral("Internal"), ModemKind_Grp));
    ModemKind_Grp->setEnabled(false);
    ModemKind_Grp->hide();
    DialBtn = ui::Named(new QPushButton(QStringLiteral("Dial"), this), "DialBtn", "TButton");
    Stop = ui::Named(new QPushButton(QStringLiteral("Stop"), this), "Stop", "TButton");
    CancelBtn = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "CancelBtn", "TButton");
    Animate = ui::Named(new QProgressBar(this), "Animate");
    Animate->setTextVisible(false);
    Animate->setRange(0, 1);
    Animate->setValue(0);
    ModemTmr = new QTimer(this);
    ModemTmr->setObjectName(QStringLiteral("ModemTmr"));

    auto* form = new QFormLayout;
    form->addRow(ui::Named(new QLabel(QStringLiteral("Outside line"), this), "OutLine_Lab", "TLabel"), OutLine_Txt);
    form->addRow(ui::Named(new QLabel(QStringLiteral("Telephone number"), this), "Tel_Lab", "TLabel"), Tel_Txt);
    form->addRow(ui::Named(new QLabel(QStringLiteral("Extension"), this), "Ext_Lab", "TLabel"), Ext_Txt);
    form->addRow(DialCount_Lab, ReDial_Txt);
    form->addRow(DialTime_Lab, DialTime_Edit);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DialBtn);
    buttons->addWidget(Stop);
    buttons->addWidget(CancelBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addWidget(Animate);
    top->addWidget(Msg_Lab);
    top->addWidget(RedTime_Lab);
    top->addWidget(EchoMsg_Pal);
    top->addWidget(ModemKind_Grp);
    top->addLayout(buttons);

    pause_->setSingleShot(true);
    connect(pause_.get(), &QTimer::timeout, this, [this] {
        // The step is taken out before it runs, since it may call After itself and would otherwise
        // have its successor wiped or be replaced while running.
        if (auto then = std::exchange(afterPause_, nullptr))
            then();
    });
    connect(ModemTmr, &QTimer::timeout, this, &TModem::ModemTmrTimer);
    connect(DialBtn, &QPushButton::clicked, this, &TModem::DialBtnClick);
    connect(Stop, &QPushButton::clicked, this, &TModem::StopClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TModem::CancelBtnClick);
}

// Covers a dialog destroyed without having been closed; after FormClose this does nothing.
TModem::~TModem() { Release(); }

void TModem::showEvent(QShowEvent* event)
{
    // Set up on the first show only; showing the dialog again keeps its texts and state.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TModem::done(int result)
{
    // QDialog also ends up here on Escape and on the window's close button, so the timers stop and
    // the port is handed back on those ways out too.
    FormClose();
    QDialog::done(result);
}

void TModem::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    Msg_Lab->setText(ui::MessageText(kMsgModemIdle));
    StopClick();
    Msg_Lab->clear();
    RedTime_Lab->clear();
    EchoMsg_Pal->clear();
}

void TModem::Animation(bool on)
{
    // An indeterminate bar runs; a still one is empty.
    Animate->setRange(0, on ? 0 : 1);
    Animate->setValue(0);
}

void TModem::Hear(const QByteArray& bytes)
{
    // Bytes beyond the buffer's size are dropped until ClearReply makes room again.
    const qsizetype room = kReplyBufSize - ModemReplyBuf.size();
    if (room > 0)
        ModemReplyBuf += bytes.left(room);
}

void TModem::Send(const QByteArray& command)
{
    // With the port closed the command is dropped silently.
    if (port_.IsOpen())
        port_.Write(command);
}

void TModem::After(int ms, std::function<void()> then)
{
    // A new step replaces one still waiting, and its time starts afresh.
    afterPause_ = std::move(then);
    pause_->start(ms);
}

void TModem::DialBtnClick()
{
    // Either one is enough: an extension can be dialled alone.
    if (Tel_Txt->text().isEmpty() && Ext_Txt->text().isEmpty()) {
        ui::ShowMessage(kMsgModemNoNumber, this);
        return;
    }
    // An empty count or time is no number either.
    if (ReDial_Txt->text().isEmpty() || !AllDigits(ReDial_Txt->text())) {
        ui::ShowText(ui::MessageText(kMsgMaxValueError) + DialCount_Lab->text(), this);
        return;
    }
    if (DialTime_Edit->text().isEmpty() || !AllDigits(DialTime_Edit->text())) {
        ui::ShowText(ui::MessageText(kMsgMaxValueError) + DialTime_Lab->text(), this);
        return;
    }
    // This counts all attempts, the first included. With 0, Dial gives up instead of dialling.
    RedialsLeft = ReDial_Txt->text().toInt();
    // The probe would take the dialer's own modem for a refusal.
    connection_.ModemProbed = true;
    if (!connection_.OpenPanelPort())
        return;
    // From here the dialog owns the received bytes, and Release has something to give back.
    released_ = false;
    Connected = false;
    port_.SetReceivedHandler([this](const QByteArray& bytes) { Hear(bytes); });
    Msg_Lab->setText(ui::MessageText(kMsgModemResetting));
    DialBtn->setEnabled(false);
    // Runs only if the pause elapses; Stop and closing the dialog drop it.
    After(StartPauseMs, [this] {
        ClearReply();
        port_.SetBaud(9600);
        Send("ATZ\r");
        DialState = msWaitOk;
        DialAttempt = 1;
        Msg_Lab->setText(ui::MessageText(kMsgModemDialling) + QString::number(DialAttempt));
        ModemTmr->start(TickMs);
        DialTime_Edit->setEnabled(false);
        DialTimeLeft = DialTime_Edit->text().toInt();
        ResetCount = 0;
    });
}

void TModem::ModemTmrTimer()
{
    if (DialTimeLeft > 0) {
        // An answer such as OK framed by CR LF pairs has 6 characters, so shorter scraps wait for
        // a later tick. While a pause runs, the reply is left alone, or every tick would restart
        // the pending step.
        if (ReplyCount() > 4 && !pause_->isActive())
            SendInit(ModemReplyBuf);
        if (!ModemTmr->isActive())
            return; // the line is up
        DialTimeLeft -= 1;
        RedTime_Lab->setText(ui::MessageText(kMsgModemTimeLeft) + u' ' + QString::number(DialTimeLeft)
                             + QStringLiteral(" Sec"));
    } else if (RedialsLeft > 0) {
        // The attempt's time is used up: the countdown starts again with the next attempt.
        DialTimeLeft = DialTime_Edit->text().toInt();
        Redial();
    } else {
        ModemTmr->stop();
        DialTime_Edit->setEnabled(true);
        ui::ShowMessage(kMsgModemTimeOver, this);
        StopClick();
    }
}

// One step of the dialling, chosen by DialState. The reply is the receive buffer itself, so it
// must not be read after ClearReply.
void TModem::SendInit(const QByteArray& reply)
{
    const QString text = QString::fromLatin1(reply);
    State_Lab->setText(QString::number(DialState));
    Reply_Lab->setText(text);
    switch (DialState) {
    case msResetting:
        // Used by redials: the reset is repeated until ResetCount reaches 3, and only then is an
        // OK looked for.
        if (ResetCount < 3) {
            After(PauseMs, [this] {
                ClearReply();
                Send("ATZ\r");
                ResetCount += 1;
            });
        } else if (reply.contains("OK")) {
            ClearReply();
            Send("ATS7=50S9=10X1X4\r");
            // The settings are answered with an OK of their own, and that one releases the
            // dialling.
            DialState = msWaitOk;
        }
        break;
    case msWaitOk:
        if (reply.contains("OK")) {
            // Cleared before the pause, so that this OK is not taken for a second one.
            ClearReply();
            After(PauseMs, [this] {
                Dial();
                DialState = msDialled;
            });
        }
        break;
    default:
        if (const qsizetype at = reply.indexOf("CONNECT"); at >= 0) {
            // The line is up: the panel is on the far side now.
            ModemTmr->stop();
            Animation(false);
            Connected = true;
            const qsizetype end = reply.indexOf('\r', at);
            // "CONNECT 9600" followed by a carriage return is shown without it; if none has
            // arrived yet, the rest of the buffer is shown.
            EchoMsg_Pal->setText(QString::fromLatin1(reply.mid(at, end < 0 ? -1 : end - at)));
            RedTime_Lab->clear();
            DialTime_Edit->setEnabled(true);
            ClearReply();
        }
        break;
    }
}

void TModem::Dial()
{
    const QString command = ModemDialCommand(OutLine_Txt->text(), Tel_Txt->text(), Ext_Txt->text());
    ClearReply();
    // Dials while attempts are left; otherwise the port is closed and the controls return to idle
    // before the message appears.
    if (RedialsLeft > 0) {
        Send(command.toLatin1());
        Animation(true);
        Msg_Lab->setText(ui::MessageText(kMsgModemDialling) + QString::number(DialAttempt));
        return;
    }
    port_.Close();
    Msg_Lab->setText(ui::MessageText(kMsgModemIdle));
    DialBtn->setEnabled(true);
    Animation(false);
    // Given up: the countdown has nothing left to wait for.
    ModemTmr->stop();
    DialTime_Edit->setEnabled(true);
    RedTime_Lab->clear();
    ui::ShowMessage(kMsgModemGaveUp, this);
}

void TModem::Redial()
{
    DialTimeLeft = DialTime_Edit->text().toInt();
    // A count of 3 dials three times: two timeouts leave 2 and 1 and redial, the third leaves 0
    // and gives up.
    RedialsLeft -= 1;
    if (RedialsLeft > 0) {
        DialAttempt += 1;
        Msg_Lab->setText(ui::MessageText(kMsgModemDialling) + QString::number(DialAttempt));
        ClearReply();
        port_.SetBaud(9600);
        Send("ATZ\r");
        // A redial goes through msResetting, whereas the first attempt waits for the OK right
        // after its reset.
        DialState = msResetting;
        return;
    }
    port_.Close();
    Msg_Lab->setText(ui::MessageText(kMsgModemIdle));
    DialBtn->setEnabled(true);
    ModemTmr->stop();
    DialTime_Edit->setEnabled(true);
    RedTime_Lab->clear();
    Animation(false);
    ui::ShowMessage(kMsgModemGaveUp, this);
}

void TModem::StopClick()
{
    pause_->stop();
    // Without this a pending step could still dial after Stop.
    afterPause_ = nullptr;
    if (port_.IsOpen()) {
        // Resets the modem but leaves the port open.
        Send("ATZ\r");
        DialState = msDialled;
    }
    Connected = false;
    Msg_Lab->setText(ui::MessageText(kMsgModemIdle));
    RedTime_Lab->clear();
    DialBtn->setEnabled(true);
    ModemTmr->stop();
    DialTime_Edit->setEnabled(true);
    Animation(false);
    DialAttempt = 1;
}

void TModem::CancelBtnClick()
{
    DialBtn->setEnabled(true);
    // Cancel closes the port, whereas closing the dialog another way leaves it open, so that an
    // established call survives for the transfer.
    port_.Close();
    Connected = false;
    done(ui::mrCancel);
}

void TModem::FormClose()
{
    pause_->stop();
    afterPause_ = nullptr;
    Animation(false);
    ModemTmr->stop();
    DialTime_Edit->setEnabled(true);
    Release();
}

void TModem::Release()
{
    // Reached from both FormClose and the destructor; the flag makes the second call do nothing.
    if (released_)
        return;
    released_ = true;
    // The link hears the port again, for the transfer that follows a call.
    port_.SetReceivedHandler(nullptr);
    if (connection_.ReceiverAttached)
        link_.AttachPort();
}
