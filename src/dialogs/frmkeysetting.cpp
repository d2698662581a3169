/*
 * Shows and stores the key codes, the start and terminating characters, and the station and port
 * of the communication. The first show loads the language texts and the stored values; after that
 * the controls hold the only copy of what the user types until StoreKeySettings checks it and
 * stores it as a whole. OK and Test both go through that method, Test then opening the monitor
 * display, while Cancel loads the stored values again. None of the buttons closes the window, and
 * it refuses close requests too.
 */
#include "frmkeysetting.h"

#include "comm/dlgmondisp.h"
#include "formparts.h"
#include "keysettinglogic.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPanelStation95 = 95; // one panel on the line: no station

// The position in kKeyEdits is also the index into KeyEdits and the stored Codes, so reordering
// entries would assign stored codes to other keys.
struct TKeyEditText {
    // Needs a prefix of three letters: the constructor swaps it for "Lab" to name the label, so
    // edtF1 gives LabF1.
    const char* Name;
    const char* Label;
    const char* Hint;
};
// A refused code is reported by its edit's hint, so each hint names the key
// as the edit's label does.
constexpr TKeyEditText kKeyEdits[dlg::kKeyCodeEdits] = {
    {"edtF1", "F1", "Function Key - F1"},        {"edtF2", "F2", "Function Key - F2"},
    {"edtF3", "F3", "Function Key - F3"},        {"edtF4", "F4", "Function Key - F4"},
    {"edtF5", "F5", "Function Key - F5"},        {"edtF6", "F6", "Function Key - F6"},
    {"edtF7", "F7", "Function Key - F7"},        {"edtF8", "F8", "Function Key - F8"},
    {"edtF9", "F9", "Function Key - F9"},        {"edtF10", "F10", "Function Key - F10"},
    {"edtUP", "UP", "Function Key - UP"},        {"edtDOWN", "DOWN", "Function Key - DOWN"},
    {"edtLeft", "LEFT", "Function Key - LEFT"},  {"edtRight", "RIGHT", "Function Key - RIGHT"},
    {"edtEnter", "ENTER", "Function Key - ENTER"},
};

QLabel* Label(QWidget* parent, const QString& name, const QString& text)
{
    return ui::Named(new QLabel(text, parent), name, "TLabel");
}

} // namespace

// The range ends at kKeyCharSteps, while typed numbers are capped at kMaxKeyChar; KeyCharOk has
// the last word when the settings are stored.
TKeyCharSpin::TKeyCharSpin(QWidget* parent) : QSpinBox(parent) { setRange(0, dlg::kKeyCharSteps); }

// QSpinBox would refuse a keystroke that takes the number past its range. Here the text is
// replaced by the limit and accepted, with the cursor at its end. Other input, an empty text
// included, is judged by the base class.
QValidator::State TKeyCharSpin::validate(QString& input, int& pos) const
{
    bool ok = false;
    const int value = input.toInt(&ok);
    if (ok && value > dlg::kKeyCharSteps) {
        input = QString::number(dlg::kMaxKeyChar);
        pos = int(input.size());
        return QValidator::Acceptable;
    }
    return QSpinBox::validate(input, pos);
}

TFrmKeySetting::TFrmKeySetting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrmKeySetting"));
    setWindowTitle(QStringLiteral("Key Press Setting"));

    gbKeyStr = ui::Named(new QGroupBox(QStringLiteral("Key String Setting"), this), "gbKeyStr", "TGroupBox");
    auto* keys = new QGridLayout(gbKeyStr);
    // One validator serves all the edits and belongs to the form. It lets through none, one or two
    // hex digits, so whether a short or empty code may be stored is left to FirstBadKeyCode.
    const auto* hex = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Fa-f]{0,2}")), this);
    for (int i = 0; i < dlg::kKeyCodeEdits; ++i) {
        const TKeyEditText& t = kKeyEdits[i];
        const QString name = QLatin1String(t.Name);
        auto* edit = ui::Named(new QLineEdit(gbKeyStr), name, "TEdit");
        edit->setValidator(hex);
        edit->setToolTip(QLatin1String(t.Hint));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("WWW")) + 12);
        KeyEdits[std::size_t(i)] = edit;
        // Fills downwards, five keys to a column, with two grid columns for a label and its edit:
        // key 7 lands in row 2 with its label in column 2 and its edit in column 3.
        const int row = i % 5;
        const int col = i / 5 * 2;
        keys->addWidget(Label(gbKeyStr, QStringLiteral("Lab") + name.mid(3), QLatin1String(t.Label)), row, col);
        keys->addWidget(edit, row, col + 1);
    }
    // Second names for edits already in the array, not further controls; the indexes must follow
    // the order of kKeyEdits.
    edtF1 = KeyEdits[0];
    edtUP = KeyEdits[10];
    edtDOWN = KeyEdits[11];
    edtLeft = KeyEdits[12];
    edtRight = KeyEdits[13];
    edtEnter = KeyEdits[14];
    // Row 5 lies below the five rows of keys. ESC and the no-key entry are labels only, so nothing
    // is read from them or stored.
    keys->addWidget(Label(gbKeyStr, QStringLiteral("LabEsc"), QStringLiteral("ESC")), 5, 0);
    keys->addWidget(Label(gbKeyStr, QStringLiteral("LabEscText"), QStringLiteral("Reserved")), 5, 1);
    keys->addWidget(Label(gbKeyStr, QStringLiteral("LabNoKey"), QStringLiteral("No Key Press :")), 5, 2, 1, 2);
    keys->addWidget(Label(gbKeyStr, QStringLiteral("LabNoKeyText"), QStringLiteral("40")), 5, 4);
    BtnDisp = ui::Named(new QPushButton(QStringLiteral("Test"), gbKeyStr), "BtnDisp", "TButton");
    keys->addWidget(BtnDisp, 5, 5);

    gbKeyPress = ui::Named(new QGroupBox(QStringLiteral("Key Press Setting"), this), "gbKeyPress", "TGroupBox");
    auto* chars = new QGridLayout(gbKeyPress);
    LabStartchar = Label(gbKeyPress, QStringLiteral("LabStartchar"), QStringLiteral("Start character Value"));
    edtStartChar = ui::Named(new TKeyCharSpin(gbKeyPress), "edtStartChar");
    StartCharName = Label(gbKeyPress, QStringLiteral("StartCharName"), QString());
    Labendchar = Label(gbKeyPress, QStringLiteral("Labendchar"), QStringLiteral("Terminating Character Value"));
    edtTerminal = ui::Named(new TKeyCharSpin(gbKeyPress), "edtTerminal");
    TerminateName = Label(gbKeyPress, QStringLiteral("TerminateName"), QString());
    for (QLabel* name : {StartCharName, TerminateName}) {
        // Reserves room for a name as long as "bell", so short names do not shift the layout as
        // the value changes.
        name->setMinimumWidth(name->fontMetrics().horizontalAdvance(QStringLiteral("bell")) + 8);
        name->setProperty(ui::kClassNameProperty, QVariant()); // set by the window, not by the language texts
    }
    chars->addWidget(LabStartchar, 0, 0);
    chars->addWidget(edtStartChar, 0, 1);
    chars->addWidget(StartCharName, 0, 2);
    chars->addWidget(Labendchar, 1, 0);
    chars->addWidget(edtTerminal, 1, 1);
    chars->addWidget(TerminateName, 1, 2);

    QvComm = ui::Named(new QGroupBox(QStringLiteral("Communication Setting"), this), "QvComm", "TGroupBox");
    auto* comm = new QGridLayout(QvComm);
    ComAddr_Lab = Label(QvComm, QStringLiteral("ComAddr_Lab"), QStringLiteral("Comm. Addr"));
    ComAddr_Txt = ui::Named(new QSpinBox(QvComm), "ComAddr_Txt");
    ComAddr_Txt->setRange(0, 255);
    ComAddr_Range = Label(QvComm, QStringLiteral("ComAddr_Range"), QStringLiteral("( 0 ~ 255 )"));
    LabHMICom = Label(QvComm, QStringLiteral("LabHMICom"), QStringLiteral("Qv Port :"));
    ComboBoxHMICom = dlg::MakeList(QvComm, "ComboBoxHMICom", {QStringLiteral("COM1"), QStringLiteral("COM2")});
    comm->addWidget(ComAddr_Lab, 0, 0);
    comm->addWidget(ComAddr_Txt, 0, 1);
    comm->addWidget(ComAddr_Range, 0, 2);
    comm->addWidget(LabHMICom, 1, 0);
    comm->addWidget(ComboBoxHMICom, 1, 1);

    rgBright = ui::Named(new QGroupBox(QStringLiteral("Brightness"), this), "rgBright", "TRadioGroup");
    auto* bright = new QVBoxLayout(rgBright);
    for (const char* item : {"3(bright)", "2", "1", "0(dim)"})
        bright->addWidget(new QRadioButton(QLatin1String(item), rgBright));
    // The key-string settings hold no brightness, so nothing could show or
    // keep a choice: greyed rather than offered and then forgotten.
    rgBright->setEnabled(false);

    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("Cancel"), this), "BtnCancel", "TButton");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);

    auto* right = new QVBoxLayout;
    right->addWidget(gbKeyPress);
    right->addWidget(QvComm);
    right->addWidget(rgBright);
    auto* body = new QHBoxLayout;
    body->addWidget(gbKeyStr);
    body->addLayout(right);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &TFrmKeySetting::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmKeySetting::BtnCancelClick);
    connect(BtnDisp, &QPushButton::clicked, this, &TFrmKeySetting::BtnDispClick);
    // Arrow steps and typed numbers both arrive as valueChanged, which keeps the name beside each
    // box in step with its value.
    connect(edtStartChar, &QSpinBox::valueChanged, this, &TFrmKeySetting::UDStartCharClick);
    connect(edtTerminal, &QSpinBox::valueChanged, this, &TFrmKeySetting::UDTerminalClick);
    // Both boxes share one handler and pass themselves to it. The text is read when the queued
    // call runs, so it is the edit's content at that moment, after any replacement by the
    // validator.
    for (TKeyCharSpin* spin : {edtStartChar, edtTerminal})
        // After the spin box has read the typed text itself.
        connect(
            spin->Edit(), &QLineEdit::textEdited, this,
            [this, spin] { edtStartCharChange(spin, spin->Edit()->text()); }, Qt::QueuedConnection);
}

TFrmKeySetting::~TFrmKeySetting() = default;

void TFrmKeySetting::showEvent(QShowEvent* event)
{
    // Loaded once: showing the window again (a frame restored) keeps what was typed.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QWidget::showEvent(event);
}

// Called for the first show only. Cancel goes straight to ShowStoredValues and does not load the
// language texts again.
void TFrmKeySetting::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    ShowStoredValues();
}

// Overwrites every editable control with the stored settings, so anything typed and not stored is
// lost; Cancel depends on this.
void TFrmKeySetting::ShowStoredValues()
{
    const dlg::TKeySettingValues v = dlg::LoadKeySettings();
    {
        const QSignalBlocker blockStart(edtStartChar);
        const QSignalBlocker blockEnd(edtTerminal);
        edtStartChar->setValue(v.StartChar);
        edtTerminal->setValue(v.EndChar);
    }
    // Called by hand because the signals were blocked above; without these calls the names would
    // still describe the previous values.
    UDStartCharClick();
    UDTerminalClick();
    // A stored port other than 0 or 1 leaves the list without a selection, and its index then
    // reads as -1.
    dlg::SetIndex(ComboBoxHMICom, v.Port);
    {
        const QSignalBlocker block(ComAddr_Txt);
        ComAddr_Txt->setValue(v.Station);
    }
    // With panel type 95 the address is greyed but keeps its value, and StoreKeySettings still
    // stores it.
    const bool station = Gorm().PlcType != kPanelStation95;
    for (QWidget* w : {static_cast<QWidget*>(ComAddr_Lab), static_cast<QWidget*>(ComAddr_Txt),
                       static_cast<QWidget*>(ComAddr_Range)})
        w->setEnabled(station);
    for (int i = 0; i < dlg::kKeyCodeEdits; ++i) {
        QLineEdit* edit = KeyEdits[std::size_t(i)];
        const QSignalBlocker block(edit);
        edit->setText(v.Codes[std::size_t(i)]);
    }
}

void TFrmKeySetting::UDStartCharClick() { StartCharName->setText(dlg::KeyCharName(edtStartChar->value())); }

void TFrmKeySetting::UDTerminalClick() { TerminateName->setText(dlg::KeyCharName(edtTerminal->value())); }

// Brings the spin box's value in line with the typed text. A text that is no number, such as an
// emptied box, changes nothing, and a number the box already holds within the limit is not set
// again.
void TFrmKeySetting::edtStartCharChange(TKeyCharSpin* edit, const QString& text)
{
    bool ok = false;
    const int typed = text.toInt(&ok);
    // The spin box does not read a text its validator replaced; set the
    // value here, and a typed value above the limit becomes the limit.
    if (ok && (typed > dlg::kMaxKeyChar || typed != edit->value()))
        edit->setValue(std::min(typed, dlg::kMaxKeyChar));
}

// Stores all settings or none: the values are gathered in a local struct and the first failed
// check shows its message and returns false before anything is stored. The codes are checked
// first, then the start and the terminating character. The station has no check here because its
// spin box keeps it within 0 to 255.
bool TFrmKeySetting::StoreKeySettings()
{
    dlg::TKeySettingValues v;
    for (int i = 0; i < dlg::kKeyCodeEdits; ++i)
        v.Codes[std::size_t(i)] = KeyEdits[std::size_t(i)]->text();
    v.StartChar = edtStartChar->value();
    v.EndChar = edtTerminal->value();
    v.Station = ComAddr_Txt->value();
    v.Port = ComboBoxHMICom->currentIndex();

    const QString error = ui::MessageText(kMsgSettingError);
    // The result is an index into the codes, negative if all pass. Index 10, for example, is
    // reported with the tooltip of edtUP.
    if (const int bad = dlg::FirstBadKeyCode(v); bad >= 0) {
        ui::ShowText(KeyEdits[std::size_t(bad)]->toolTip() + u' ' + error, this);
        return false;
    }
    // The spin box range alone does not settle this, so the value is checked again and reported
    // under its label's current text.
    if (!dlg::KeyCharOk(v.StartChar)) {
        ui::ShowText(LabStartchar->text() + u' ' + error, this);
        return false;
    }
    if (!dlg::KeyCharOk(v.EndChar)) {
        ui::ShowText(Labendchar->text() + u' ' + error, this);
        return false;
    }
    dlg::StoreKeySettingValues(v);
    return true;
}

// The result is not needed: a refusal has already shown its message, and the window stays up
// either way.
void TFrmKeySetting::BtnOKClick() { StoreKeySettings(); }

// Takes back unsaved changes and leaves the window where it is.
void TFrmKeySetting::BtnCancelClick() { ShowStoredValues(); }

void TFrmKeySetting::closeEvent(QCloseEvent* event)
{
    // Closing the project deletes the window; nothing else may take it away.
    event->ignore();
}

// The test needs settings that passed, so a refused value stops it after the message. Once they
// are stored, the controls and the stored settings agree, and the values can be read from the
// controls.
void TFrmKeySetting::BtnDispClick()
{
    if (!StoreKeySettings())
        return;
    // PortItem is the position in the list, 0 for COM1 and 1 for COM2, not the port number.
    OpenMonDisp(this, {.Station = ComAddr_Txt->value(), .Terminator = edtTerminal->value(),
                       .PortItem = ComboBoxHMICom->currentIndex()});
}
