/*
 * Sends the memo's lines to the panel over a port of the dialog's own and shows the reply. The
 * first show closes the link's port, then sets up and opens ApdPort from the chosen parameter
 * byte. Send builds a frame, writes it and starts a one-shot wait; arriving bytes go through
 * receiver_, and a reply or an overflow stops the wait. Destruction closes ApdPort before the
 * link's port is opened again, because both may name the same host port.
 */
#include "dlgmondisp.h"

#include "comm/comparam.h"
#include "comm/panellink.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {

struct TMemoFont {
    int Points;
    bool Bold;
};

// Indexed by the items of cbFont, so the order here must match the list filled in the constructor
// and the line counts in TDlgMonDispLogic::MaxLines.
constexpr TMemoFont kMemoFonts[] = {{8, false}, {10, false}, {12, true}, {14, false}, {18, false}, {18, true}};

} // namespace

// StartChar is declared ahead of receiver_ and so already holds its value when receiver_ is built
// from it; swapping the declarations would break that. Construction leaves both ports closed or
// open as they are: the handover waits for FormShow.
TDlgMonDisp::TDlgMonDisp(QWidget* owner, TSerialLink& linkPort, const TLinkPortSettings& where,
                         const TMonDispOpener& opener)
    : QDialog(owner), StartChar(Gorm().KeyStrStartChar), linkPort_(linkPort), where_(where), opener_(opener),
      receiver_(StartChar), monTimer_(std::make_unique<QTimer>())
{
    setObjectName(QStringLiteral("DlgMonDisp"));
    setWindowTitle(QStringLiteral("Test Display"));
    setFixedSize(342, 391);

    gbMonDisp = ui::Named(new QGroupBox(this), "gbMonDisp", "TGroupBox");
    gbMonDisp->setGeometry(8, 0, 329, 385);
    gbFont = ui::Named(new QGroupBox(QStringLiteral("Font Setting"), gbMonDisp), "gbFont", "TGroupBox");
    gbFont->setGeometry(8, 8, 153, 49);
    cbFont = ui::Named(new QComboBox(gbFont), "cbFont", "TComboBox");
    cbFont->addItems({QStringLiteral("5X8"), QStringLiteral("8X8"), QStringLiteral("7X13Bold"), QStringLiteral("8X12"),
                      QStringLiteral("8X16"), QStringLiteral("8X16Bold")});
    cbFont->setCurrentIndex(1);
    cbFont->setGeometry(8, 20, 137, 24);

    RgMultidrop = ui::Named(new QGroupBox(QStringLiteral("Multi drop mode"), gbMonDisp), "RgMultidrop", "TRadioGroup");
    RgMultidrop->setGeometry(8, 56, 313, 65);
    auto* modes = new QButtonGroup(RgMultidrop);
    auto* modeLayout = new QHBoxLayout(RgMultidrop);
    const QStringList modeItems{QStringLiteral("Key Scan"), QStringLiteral("Send String")};
    for (int i = 0; i < modeItems.size(); ++i) {
        auto* item = new QRadioButton(modeItems[i], RgMultidrop);
        // The ids follow the item order, and BtnSendClick relies on 1 being Send String.
        modes->addButton(item, i);
        modeLayout->addWidget(item);
    }
    modes->button(0)->setChecked(true);

    PanelDisp = ui::Named(new QFrame(gbMonDisp), "PanelDisp");
    PanelDisp->setGeometry(8, 128, 209, 161);
    PanelDisp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelDisp->setLineWidth(2);
    MemEdit = ui::Named(new QPlainTextEdit(PanelDisp), "MemEdit");
    MemEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont memoFont(QStringLiteral("Courier New"));
    memoFont.setPixelSize(15);
    memoFont.setBold(true);
    MemEdit->setFont(memoFont);
    MemEdit->setStyleSheet(QStringLiteral("color: blue;"));
    (new QVBoxLayout(PanelDisp))->addWidget(MemEdit);
    PanelDisp->layout()->setContentsMargins(2, 2, 2, 2);
    // The filter sees a key before the memo does and can refuse it; text that comes in another
    // way, such as by pasting, is cut afterwards in MemEditChange.
    MemEdit->installEventFilter(this);

    LabRec = ui::Named(new QLabel(QStringLiteral("Receive String :"), gbMonDisp), "LabRec", "TLabel");
    LabRec->move(8, 296);
    edtRec = ui::Named(new QLineEdit(gbMonDisp), "edtRec");
    edtRec->setReadOnly(true);
    edtRec->setGeometry(8, 320, 265, 22);
    BtnSend = ui::Named(new QPushButton(QStringLiteral("Send"), gbMonDisp), "BtnSend", "TButton");
    BtnSend->setGeometry(8, 352, 75, 25);
    BtnClose = ui::Named(new QPushButton(QStringLiteral("Close"), gbMonDisp), "BtnClose", "TButton");
    BtnClose->setGeometry(240, 352, 75, 25);

    monTimer_->setSingleShot(true);
    // Running out ends the wait and shows nothing.
    connect(cbFont, &QComboBox::activated, this, [this] { cbFontChange(); });
    connect(MemEdit, &QPlainTextEdit::textChanged, this, &TDlgMonDisp::MemEditChange);
    connect(BtnSend, &QPushButton::clicked, this, &TDlgMonDisp::BtnSendClick);
    connect(BtnClose, &QPushButton::clicked, this, [this] { done(ui::mrCancel); });
    ApdPort.SetReceivedHandler([this](const QByteArray& bytes) { ApdPortTrigger(bytes); });
}

// The link's port comes back at destruction, not when the dialog is hidden, so the dialog must be
// destroyed before the link is used again.
TDlgMonDisp::~TDlgMonDisp() { FormDestroy(); }

int TDlgMonDisp::MaxLines() const { return TDlgMonDispLogic::MaxLines(cbFont->currentIndex(), Gorm().MmiType); }

bool TDlgMonDisp::Waiting() const { return monTimer_->isActive(); }

void TDlgMonDisp::showEvent(QShowEvent* event)
{
    // FormShow may run once only: on a second show it would find the link's port closed by the
    // first and forget that it had been open.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TDlgMonDisp::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    const TProjectModel& g = Gorm();
    if (g.MmiType == 0 || g.MmiType == 1) {
        const TKaTypeData& t = KaType();
        // The division comes last, so an odd PageZoom loses less than one pixel over the whole
        // width instead of part of every cell.
        PanelDisp->resize(t.ScreenWidth * g.GridWidth * g.PageZoom / 2 + 24,
                          t.ScreenHeight * g.GridHeight * g.PageZoom / 2 + 24);
    }
    // Has to be read before the Close below, or the link's port would never be opened again.
    PortWasOpen = linkPort_.IsOpen();
    cbFontChange();
    MemEdit->clear();
    // The port cannot be opened twice.
    linkPort_.Close();
    const std::uint8_t param = opener_.PortItem == 0 ? g.Com1Param : g.Com2Param;
    // A copy of the link's settings keeps the host port's path and number; the parameter byte
    // replaces speed and character format.
    TLinkPortSettings settings = where_;
    comm::ApplyComParam(settings, param);
    ApdPort.Configure(settings);
    ApdPort.SetBaud(settings.Baud);
    // TMonDispFrame::Bytes looks at the mode for machine 99 alone, so the choice is closed to the
    // others.
    RgMultidrop->setEnabled(g.PlcType == 99);
    // A refusal does not end the dialog: BtnSendClick calls OpenPort again and so retries at every
    // Send that has a frame to write.
    OpenPort();
}

bool TDlgMonDisp::OpenPort()
{
    if (ApdPort.IsOpen())
        return true;
    const ka::Result opened = ApdPort.Open();
    if (opened)
        return true;
    ApdPort.Close();
    openFailure_ = comm::PortOpenFailure(ApdPort.Settings().Path, opened.Error);
    // Before the first paint the text waits in openFailure_ for paintEvent; after it, as when Send
    // retries, it is told at once.
    if (drawn_)
        ShowOpenFailure();
    return false;
}

void TDlgMonDisp::ShowOpenFailure()
{
    // Taking the text out before showing it means another call meanwhile finds nothing and the
    // same refusal is not told twice.
    const QString text = std::exchange(openFailure_, QString());
    if (!text.isEmpty())
        ui::ShowText(text, this);
}

void TDlgMonDisp::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (drawn_)
        return;
    drawn_ = true;
    // A refusal met while the window was being shown is told over it, once
    // it stands on the screen, not before at the screen's corner.
    if (!openFailure_.isEmpty())
        QTimer::singleShot(0, this, &TDlgMonDisp::ShowOpenFailure);
}

void TDlgMonDisp::cbFontChange()
{
    const int index = cbFont->currentIndex();
    // No selection (-1) or an index past the table falls back to 18 points, not bold.
    const TMemoFont f = index >= 0 && index < 6 ? kMemoFonts[index] : TMemoFont{18, false};
    QFont font = MemEdit->font();
    // The point size replaces the pixel size given in the constructor; the font family stays.
    font.setPointSize(f.Points);
    font.setBold(f.Bold);
    MemEdit->setFont(font);
    // A larger font may allow fewer lines, so the text is cut again: eight lines under 5X8 become
    // the first four under 8X16 when MmiType is not 1.
    MemEditChange();
}

void TDlgMonDisp::MemEditChange()
{
    const QStringList lines = TDlgMonDispLogic::MemoLines(MemEdit->toPlainText());
    const int max = MaxLines();
    if (lines.size() > 2 && lines.size() > max) {
        // setPlainText emits textChanged, which would call this method again from within itself.
        // It also puts the cursor at the start, hence the move to the end.
        const QSignalBlocker block(MemEdit);
        MemEdit->setPlainText(lines.mid(0, max).join(u'\n'));
        MemEdit->moveCursor(QTextCursor::End);
    }
}

bool TDlgMonDisp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == MemEdit && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const qsizetype lines = MemEdit->document()->blockCount();
        const int max = MaxLines();
        const bool lineBreak = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                               || key->text() == QStringLiteral("\n");
        // blockCount includes the empty line after a final break, which MemoLines drops. With four
        // of four lines in use, letters still go in but Enter is swallowed.
        if (lines > max || (lines == max && lineBreak))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDlgMonDisp::BtnSendClick()
{
    // An old reply left standing could be taken for the answer to this Send.
    edtRec->clear();
    TMonDispFrame frame;
    frame.MachineId = Gorm().PlcType;
    frame.SendString = RgMultidrop->findChild<QButtonGroup*>()->checkedId() == 1;
    frame.Station = opener_.Station;
    frame.Terminator = opener_.Terminator;
    frame.FontIndex = cbFont->currentIndex();
    frame.Lines = TDlgMonDispLogic::MemoLines(MemEdit->toPlainText());
    // A key scan frame carries no text, so the memo's characters need no check.
    const bool keyOnly = frame.MachineId == 99 && !frame.SendString;
    if (!keyOnly && !ui::AcceptCodePageText(frame.Lines.join(u'\n'), this))
        return;
    const std::optional<QByteArray> bytes = frame.Bytes(MaxLines());
    // The frame is built before the port is tried, so a text that is too long sends nothing, not
    // even a part.
    if (!bytes) {
        ui::ShowMessage(kMsgOverMemory, this);
        return;
    }
    if (!OpenPort())
        return;
    ApdPort.Write(*bytes);
    // 36 ticks of 55 ms make 1980 ms. Another Send while the wait runs starts it afresh.
    monTimer_->start(MonTimeoutTicks * kPortTickMs);
}

void TDlgMonDisp::ApdPortTrigger(const QByteArray& bytes)
{
    // Bytes that complete nothing leave the wait running without extending it. A reply that
    // arrives after the wait has run out is still shown, since the handler stays in place.
    switch (receiver_.Feed(bytes)) {
    case TMonDispReceiver::TEvent::Reply:
        monTimer_->stop();
        edtRec->setText(receiver_.Reply());
        break;
    case TMonDispReceiver::TEvent::Overflow:
        monTimer_->stop();
        ui::ShowMessage(kMsgReplyOverflow, this);
        break;
    case TMonDispReceiver::TEvent::None:
        break;
    }
}

void TDlgMonDisp::FormDestroy()
{
    monTimer_->stop();
    // The handler goes first, so that nothing received while the port closes reaches a dialog
    // being taken down.
    ApdPort.SetReceivedHandler(nullptr);
    ApdPort.Close();
    // A dialog that was never shown has PortWasOpen false and leaves the link alone. Clearing the
    // flag makes a second call, such as the destructor's after an explicit one, do nothing here.
    if (PortWasOpen && !linkPort_.IsOpen()) {
        (void)linkPort_.Open();
        PortWasOpen = false;
    }
}

namespace {

TMonDispRunner& Runner()
{
    // Built at the first call, so a runner can be installed during static initialisation whatever
    // the order of the source files.
    static TMonDispRunner runner;
    return runner;
}

} // namespace

TMonDispRunner SetMonDispRunner(TMonDispRunner runner) { return std::exchange(Runner(), std::move(runner)); }

int OpenMonDisp(QWidget* owner, const TMonDispOpener& opener)
{
    return Runner() ? Runner()(owner, opener) : int(ui::mrNone);
}
