/*
 * Builds the modal device picker and moves its values between the widgets, the inherited picker
 * fields and logic_. A caller runs Preset, then the modal loop, then Values; the show event in
 * between runs FormShow, which lets logic_ set itself up and copies its decisions to the widgets.
 * Handlers hand the widget state to logic_ first and refresh the widgets from it afterwards. Only
 * a passed Confirm ends the dialog with mrOk.
 */
#include "devref.h"

#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

// The base classes are constructed before logic_, so the picker fields already exist when *this is
// passed to it. The widget pointers are still unset at that moment and must not be used from the
// logic's constructor.
TDevRef::TDevRef(QWidget* owner) : QDialog(owner), logic_(*this, KaType(), Gorm())
{
    setObjectName(QStringLiteral("DevRef"));
    setWindowTitle(QStringLiteral("Device"));

    QvMemType = ui::Named(new QGroupBox(this), QStringLiteral("QvMemType"), "TRadioGroup");
    QvMemTypePlc = new QRadioButton(QStringLiteral("PLC"), QvMemType);
    QvMemTypeHmi = new QRadioButton(QStringLiteral("HMI"), QvMemType);
    QvMemTypePlc->setChecked(true);
    // The ids follow the order of logic_.MemTypeIndex: ShowLogic takes 0 for PLC and any other
    // value for HMI.
    auto* memGroup = new QButtonGroup(QvMemType);
    memGroup->addButton(QvMemTypePlc, 0);
    memGroup->addButton(QvMemTypeHmi, 1);
    auto* memLayout = new QHBoxLayout(QvMemType);
    memLayout->addWidget(QvMemTypePlc);
    memLayout->addWidget(QvMemTypeHmi);
    // Disabling the group box disables both radio buttons inside it, so they only display what
    // ShowLogic sets.
    QvMemType->setEnabled(false);

    Panel1 = ui::Named(new QFrame(this), QStringLiteral("Panel1"));
    ComAddr_Lab = ui::Named(new QLabel(QStringLiteral("Station"), Panel1), QStringLiteral("ComAddr_Lab"), "TLabel");
    ComAddr_Txt = ui::Named(new QSpinBox(Panel1), QStringLiteral("ComAddr_Txt"), "TEdit");
    ComAddr_Txt->setRange(0, 255);
    ComAddr_Txt->setWrapping(true);
    Label1 = ui::Named(new QLabel(QStringLiteral("(0-255)"), Panel1), QStringLiteral("Label1"), "TLabel");
    Label2 = ui::Named(new QLabel(QStringLiteral("Port"), Panel1), QStringLiteral("Label2"), "TLabel");
    ComboBoxHMICom = ui::Named(new QComboBox(Panel1), QStringLiteral("ComboBoxHMICom"), "TComboBox");
    ComboBoxHMICom->addItems({QStringLiteral("COM1"), QStringLiteral("COM2")});
    auto* panelLayout = new QHBoxLayout(Panel1);
    panelLayout->addWidget(ComAddr_Lab);
    panelLayout->addWidget(ComAddr_Txt);
    panelLayout->addWidget(Label1);
    panelLayout->addWidget(Label2);
    panelLayout->addWidget(ComboBoxHMICom);

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Device"), this), QStringLiteral("GroupBox1"), "TGroupBox");
    DevChk = ui::Named(new QCheckBox(QStringLiteral("Device name"), GroupBox1), QStringLiteral("DevChk"), "TCheckBox");
    DevChk->setChecked(true);
    Dev_Box = ui::Named(new QComboBox(GroupBox1), QStringLiteral("Dev_Box"), "TComboBox");
    auto* devLayout = new QHBoxLayout(GroupBox1);
    devLayout->addWidget(DevChk);
    devLayout->addWidget(Dev_Box, 1);

    GroupBox3 = ui::Named(new QGroupBox(this), QStringLiteral("GroupBox3"), "TGroupBox");
    DevNum_Lab = ui::Named(new QLabel(QStringLiteral("No."), GroupBox3), QStringLiteral("DevNum_Lab"), "TLabel");
    DevNum_Txt = ui::Named(new QLineEdit(GroupBox3), QStringLiteral("DevNum_Txt"), "TEdit");
    auto* numLayout = new QGridLayout(GroupBox3);
    numLayout->addWidget(DevNum_Lab, 0, 0);
    numLayout->addWidget(DevNum_Txt, 0, 1, 1, 4);
    const QStringList keys = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                              QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                              QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("A"), QStringLiteral("B"),
                              QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                              QStringLiteral("."), QStringLiteral("/")};
    // Row 0 holds the label and the edit, which together span five columns, and the keys fill the
    // rows below five at a time. "A" has index 10 and lands in row 3, column 0; "/" has index 17
    // and lands in row 4, column 2.
    for (int i = 0; i < keys.size(); ++i) {
        const QString& key = keys[i];
        const QString name = key == QLatin1String(".")   ? QStringLiteral("Num_Pt")
                             : key == QLatin1String("/") ? QStringLiteral("Num_Slash")
                                                         : QStringLiteral("Num_") + key;
        auto* b = ui::Named(new QPushButton(key, GroupBox3), name);
        // The number edit keeps its selection while a key is pressed.
        b->setFocusPolicy(Qt::NoFocus);
        // A push button in a dialog is auto-default unless told otherwise; turning that off here
        // and on Del and Close keeps Enter with OK.
        b->setAutoDefault(false);
        numLayout->addWidget(b, 1 + i / 5, i % 5);
        // The key's text is read at the click, so one handler serves the whole keypad.
        connect(b, &QPushButton::clicked, this, [this, b] { Num_0Click(b->text()); });
        Keypad << b;
    }

    QvLsb = ui::Named(new QGroupBox(QStringLiteral("LSB"), this), QStringLiteral("QvLsb"), "TGroupBox");
    Label3 = ui::Named(new QLabel(QStringLiteral("Bit"), QvLsb), QStringLiteral("Label3"), "TLabel");
    CB_LsbState = ui::Named(new QComboBox(QvLsb), QStringLiteral("CB_LsbState"), "TComboBox");
    // Item i is bit i, so the list index can be used directly as the bit number in Preset and
    // Values.
    for (int i = 0; i < 16; ++i)
        CB_LsbState->addItem(QString::number(i));
    auto* lsbLayout = new QHBoxLayout(QvLsb);
    lsbLayout->addWidget(Label3);
    lsbLayout->addWidget(CB_LsbState, 1);
    QvLsb->hide();

    OkBtn = ui::Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("OkBtn"), "TButton");
    DelBtn = ui::Named(new QPushButton(QStringLiteral("Del"), this), QStringLiteral("DelBtn"), "TButton");
    CloseBtn = ui::Named(new QPushButton(QStringLiteral("Close"), this), QStringLiteral("CloseBtn"), "TButton");
    OkBtn->setDefault(true);
    DelBtn->setAutoDefault(false);
    CloseBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(DelBtn);
    buttons->addWidget(CloseBtn);

    auto* top = new QVBoxLayout(this);
    top->addWidget(QvMemType);
    top->addWidget(Panel1);
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox3);
    top->addWidget(QvLsb);
    top->addLayout(buttons);
    // The dialog keeps to its size hint, so it shrinks or grows when QvLsb or Dev_Box is hidden or
    // shown, and the user cannot resize it.
    top->setSizeConstraint(QLayout::SetFixedSize);

    connect(OkBtn, &QPushButton::clicked, this, &TDevRef::OkBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TDevRef::DelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TDevRef::CloseBtnClick);
    // textChanged also fires for setText, so numbers from the keypad and from logic_ pass through
    // the same limit as typed ones. The clicked and activated signals below fire only for the
    // user, so Preset and FormShow can set those controls without running the handlers.
    connect(DevNum_Txt, &QLineEdit::textChanged, this, &TDevRef::DevNum_TxtChange);
    connect(DevChk, &QCheckBox::clicked, this, &TDevRef::DevChkClick);
    connect(ComboBoxHMICom, &QComboBox::activated, this, &TDevRef::ComboBoxHMIComChange);
}

// On cancel req keeps its old contents, because it is written only after mrOk.
bool TDevRef::Run(QWidget* owner, TDevRefRequest& req)
{
    TDevRef dlg(owner);
    dlg.Preset(req);
    if (ui::ExecModal(dlg) != ui::mrOk)
        return false;
    req = dlg.Values();
    return true;
}

// Must run before the dialog is shown, since FormShow takes the named mode and the port from the
// widgets set here. The cast copies just the shared picker fields; the other values live in the
// widgets. An LsbState of -1 hides the bit group and leaves its list without a choice.
void TDevRef::Preset(const TDevRefRequest& req)
{
    static_cast<mdl::TDevPickerFields&>(*this) = req;
    DevChk->setChecked(req.Named);
    ComboBoxHMICom->setCurrentIndex(req.Port);
    QvLsb->setVisible(req.LsbState >= 0);
    CB_LsbState->setCurrentIndex(req.LsbState);
}

TDevRefRequest TDevRef::Values() const
{
    TDevRefRequest r;
    static_cast<mdl::TDevPickerFields&>(r) = *this;
    r.Named = DevChk->isChecked();
    r.Port = ComboBoxHMICom->currentIndex();
    // isHidden tells whether the group itself was hidden. isVisible would be false here even for a
    // shown group, because the dialog has already closed when Run reads the values.
    r.LsbState = QvLsb->isHidden() ? -1 : CB_LsbState->currentIndex();
    return r;
}

void TDevRef::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

// Shows what the logic's set-up decided.
void TDevRef::ShowLogic()
{
    {
        // Clearing and refilling change the current index on the way, so signals stay blocked
        // until the final choice is set.
        const QSignalBlocker block(Dev_Box);
        Dev_Box->clear();
        Dev_Box->addItems(logic_.DevEntries);
        Dev_Box->setCurrentIndex(logic_.DevEntries.isEmpty() ? -1 : logic_.DevIndex);
    }
    Dev_Box->setVisible(logic_.DevBoxVisible);
    Dev_Box->setEnabled(logic_.DevBoxEnabled);
    DevChk->setEnabled(logic_.DevChkEnabled);
    GroupBox3->setTitle(ui::MessageText(logic_.CaptionMsg));
    (logic_.MemTypeIndex == 0 ? QvMemTypePlc : QvMemTypeHmi)->setChecked(true);
}

// The language load comes before ShowLogic so that the title chosen by CaptionMsg is the one that
// stays. Named and Port are handed over before logic_.FormShow(), and its results are read after
// it.
void TDevRef::FormShow()
{
    // The language texts may rewrite the item lists.
    const int lsb = CB_LsbState->currentIndex();
    const int port = ComboBoxHMICom->currentIndex();
    ui::LoadFormLan(*this, Gorm().LangIndex);
    CB_LsbState->setCurrentIndex(lsb);
    ComboBoxHMICom->setCurrentIndex(port);

    for (QPushButton* b : std::as_const(Keypad))
        b->setEnabled(true);
    QvMemType->setEnabled(false);

    logic_.Named = DevChk->isChecked();
    logic_.Port = ComboBoxHMICom->currentIndex();
    logic_.FormShow();
    ShowLogic();
    DevNum_Txt->setText(logic_.DevNumText);
    ComAddr_Txt->setValue(ComAddr);
    Panel1->setEnabled(true);
    DevNum_Txt->setFocus();
}

// Refreshes the list and the caption but leaves the typed number and the station alone, unlike a
// port change.
void TDevRef::DevChkClick()
{
    logic_.Named = DevChk->isChecked();
    logic_.DevChkClick();
    ShowLogic();
}

void TDevRef::ComboBoxHMIComChange()
{
    // False means there is nothing to show again, so the number and station the user typed stay as
    // they are.
    if (!logic_.ComboBoxHMIComChange(ComboBoxHMICom->currentIndex()))
        return;
    ShowLogic();
    DevNum_Txt->setText(logic_.DevNumText);
    ComAddr_Txt->setValue(ComAddr);
}

void TDevRef::Num_0Click(const QString& key)
{
    // A selection is part of the text, so equal lengths mean that all of it is selected: with
    // "12", selecting both digits gives 2 == 2, selecting one gives 1 != 2. An empty text also
    // counts as fully selected. setText drops the selection, so the next key normally finds it
    // false.
    const bool all = DevNum_Txt->selectedText().size() == DevNum_Txt->text().size();
    DevNum_Txt->setText(TDevRefLogic::KeypadAppend(DevNum_Txt->text(), all, key));
}

void TDevRef::DevNum_TxtChange()
{
    const QString limited = logic_.LimitNumber(DevNum_Txt->text());
    // setText fires textChanged and enters this handler again. The comparison ends that recursion,
    // provided LimitNumber returns an already limited text unchanged.
    if (limited != DevNum_Txt->text())
        DevNum_Txt->setText(limited);
}

void TDevRef::OkBtnClick()
{
    // No handler follows the station while it is edited, so Confirm gets it here together with the
    // device and the number. A refusal shows its text and leaves the dialog open with the entries
    // intact.
    logic_.Named = DevChk->isChecked();
    if (!logic_.Confirm(Dev_Box->currentText(), DevNum_Txt->text(), ComAddr_Txt->value())) {
        ui::ShowText(logic_.RefusalText(Dev_Box->currentText(), DevNum_Txt->text()), this);
        return;
    }
    done(ui::mrOk);
}

// Empties the whole number rather than removing its last character.
void TDevRef::DelBtnClick() { DevNum_Txt->clear(); }

void TDevRef::CloseBtnClick() { done(ui::mrCancel); }

void TDevRef::reject() { done(ui::mrCancel); }
