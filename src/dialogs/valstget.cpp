/*
 * Builds the numeric input form and links its widgets to TValStGetLogic. ReadControls gathers the
 * widgets into logic_->C and ShowControls writes that record back together with the enabled flags.
 * Type, length, key and check box changes run as steps on the logic, while the three device
 * pickers work directly on its Write, Read and Call working copies. The OK handler here makes no
 * separate store call: the logic's ValStOKClick gives one result, which either closes the form or
 * is shown as a message.
 */
#include "valstget.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "model/projectmodel.h"
#include "objects/kagetval.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using dlg::MakeList;
using dlg::SetIndex;

namespace {

// The two items of a radio group made by MakeRadioGroup.
void RadioItems(QButtonGroup* ids, QRadioButton*& first, QRadioButton*& second)
{
    // Relies on the group using the ids 0 and 1; button() returns null for an id it does not know.
    first = static_cast<QRadioButton*>(ids->button(0));
    second = static_cast<QRadioButton*>(ids->button(1));
}

} // namespace

// Creates the controls group by group, each group before its layout, and connects the signals at
// the end, so that setting the initial texts and hidden states runs no handler.
TValStGet::TValStGet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "ValStGet", "Numeric input")
{
    RefGp = ui::Named(new QGroupBox(QStringLiteral("Devices"), this), "RefGp", "TGroupBox");
    DevWrite_Lab = dlg::MakeLabel(RefGp, "DevWrite_Lab", "Write device");
    DevWriteTxt = dlg::MakeEdit(RefGp, "DevWriteTxt");
    WriteBtn = dlg::MakeButton(RefGp, "WriteBtn", "...");
    DevRd_Chk = dlg::MakeCheck(RefGp, "DevRd_Chk", "Read device");
    DevReadTxt = dlg::MakeEdit(RefGp, "DevReadTxt");
    ReadBtn = dlg::MakeButton(RefGp, "ReadBtn", "...");
    Call_Chk = dlg::MakeCheck(RefGp, "Call_Chk", "Notify bit");
    DevCallTxt = dlg::MakeEdit(RefGp, "DevCallTxt");
    CallBtn = dlg::MakeButton(RefGp, "CallBtn", "...");
    // MakeRadioGroup also sets callOrder_, so RadioItems can look up the buttons only afterwards.
    // Id 0 is before writing and id 1 after.
    CallOrderGp = dlg::MakeRadioGroup(RefGp, "CallOrderGp", "Notify",
                                      {QStringLiteral("Before writing"), QStringLiteral("After writing")}, callOrder_);
    RadioItems(callOrder_, CallOrderBefore, CallOrderAfter);
    // The ids follow the item order here too: 0 is reset and 1 is set, and ReadControls passes the
    // id on as CallState.
    CallStateGp = dlg::MakeRadioGroup(RefGp, "CallStateGp", "Notify state",
                                      {QStringLiteral("Reset"), QStringLiteral("Set")}, callState_);
    RadioItems(callState_, CallStateReset, CallStateSet);
    auto* refs = new QGridLayout(RefGp);
    refs->addWidget(DevWrite_Lab, 0, 0);
    refs->addWidget(DevWriteTxt, 0, 1);
    refs->addWidget(WriteBtn, 0, 2);
    refs->addWidget(DevRd_Chk, 1, 0);
    refs->addWidget(DevReadTxt, 1, 1);
    refs->addWidget(ReadBtn, 1, 2);
    refs->addWidget(Call_Chk, 2, 0);
    refs->addWidget(DevCallTxt, 2, 1);
    refs->addWidget(CallBtn, 2, 2);
    refs->addWidget(CallOrderGp, 3, 0, 1, 2);
    refs->addWidget(CallStateGp, 3, 2);

    ValueGp = ui::Named(new QGroupBox(QStringLiteral("Value"), this), "ValueGp", "TGroupBox");
    ValType_Lab = dlg::MakeLabel(ValueGp, "ValType_Lab", "Value type");
    // This list has no binary or ASCII item, so float is index 4 here but 6 in the numeric display
    // dialog. A type index must not be carried from one dialog to the other.
    ValType_Box = MakeList(ValueGp, "ValType_Box",
                           {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"),
                            QStringLiteral("Hexadecimal"), QStringLiteral("BCD"), QStringLiteral("Float")});
    ValLen_Lab = dlg::MakeLabel(ValueGp, "ValLen_Lab", "Value length");
    ValLen_Box = MakeList(ValueGp, "ValLen_Box", dlg::ValLenItems());
    Int_Lab = dlg::MakeLabel(ValueGp, "Int_Lab", "Integer digits");
    // The index is the digit count less one, so index 3 means four digits. The decimals list below
    // starts at 0 and its index is the count itself.
    Int_Box = MakeList(ValueGp, "Int_Box", dlg::NumberItems(1, 10));
    Dec_Lab = dlg::MakeLabel(ValueGp, "Dec_Lab", "Decimal digits");
    Dec_Box = MakeList(ValueGp, "Dec_Box", dlg::NumberItems(0, 5));
    Max_Lab = dlg::MakeLabel(ValueGp, "Max_Lab", "Maximum");
    Max_Txt = dlg::MakeEdit(ValueGp, "Max_Txt");
    // A starting text only: ShowControls replaces both limits with those of the logic.
    Max_Txt->setText(QStringLiteral("9999"));
    Min_Lab = dlg::MakeLabel(ValueGp, "Min_Lab", "Minimum");
    Min_Txt = dlg::MakeEdit(ValueGp, "Min_Txt");
    Min_Txt->setText(QStringLiteral("0"));
    auto* value = new QGridLayout(ValueGp);
    value->addWidget(ValType_Lab, 0, 0);
    value->addWidget(ValType_Box, 0, 1);
    value->addWidget(ValLen_Lab, 0, 2);
    value->addWidget(ValLen_Box, 0, 3);
    value->addWidget(Int_Lab, 1, 0);
    value->addWidget(Int_Box, 1, 1);
    value->addWidget(Dec_Lab, 1, 2);
    value->addWidget(Dec_Box, 1, 3);
    value->addWidget(Max_Lab, 2, 0);
    value->addWidget(Max_Txt, 2, 1);
    value->addWidget(Min_Lab, 2, 2);
    value->addWidget(Min_Txt, 2, 3);

    RefKey_Chk = dlg::MakeCheck(this, "RefKey_Chk", "Key");
    // The logic receives the index, so the order matters: 0 to 9 are F0 to F9, and 10 to 13 are
    // up, down, left and right.
    RefKey_Box = MakeList(this, "RefKey_Box",
                          {QStringLiteral("F0"), QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F3"),
                           QStringLiteral("F4"), QStringLiteral("F5"), QStringLiteral("F6"), QStringLiteral("F7"),
                           QStringLiteral("F8"), QStringLiteral("F9"), QStringLiteral("Up"), QStringLiteral("Down"),
                           QStringLiteral("Left"), QStringLiteral("Right")});
    UserLevel_Lab = dlg::MakeLabel(this, "UserLevel_Lab", "User level");
    // The list starts at 0, so the index is the level itself.
    ComboBox_UserLevel = MakeList(this, "ComboBox_UserLevel", dlg::NumberItems(0, 4));
    Pass_Lab = dlg::MakeLabel(this, "Pass_Lab", "Password");
    PassTxt = dlg::MakeEdit(this, "PassTxt");
    PassTxt->setEchoMode(QLineEdit::Password);
    // Hidden here, yet ReadControls and ShowControls still carry the password text, so the edit
    // has to exist.
    Pass_Lab->hide();
    PassTxt->hide();
    HPos_Lab = dlg::MakeLabel(this, "HPos_Lab", "Horizontal position");
    HPos_Box = MakeList(this, "HPos_Box", dlg::HPosItems());
    VPos_Lab = dlg::MakeLabel(this, "VPos_Lab", "Vertical position");
    VPos_Box = MakeList(this, "VPos_Box", dlg::VPosItems());
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = MakeList(this, "Font_Box", dlg::FontItems());
    Frame_Lab = dlg::MakeLabel(this, "Frame_Lab", "Frame");
    Frame_Box = MakeList(this, "Frame_Box", dlg::FrameItems());
    HZeroBtn = dlg::MakeCheck(this, "HZeroBtn", "Leading zeros");
    ShineBtn = dlg::MakeCheck(this, "ShineBtn", "Flashing");
    // Both boxes keep their cells in the grid below; Qt layouts give hidden widgets no room.
    HZeroBtn->hide();
    ShineBtn->hide();
    auto* look = new QGridLayout;
    look->addWidget(RefKey_Chk, 0, 0);
    look->addWidget(RefKey_Box, 0, 1);
    look->addWidget(UserLevel_Lab, 0, 2);
    look->addWidget(ComboBox_UserLevel, 0, 3);
    look->addWidget(HPos_Lab, 1, 0);
    look->addWidget(HPos_Box, 1, 1);
    look->addWidget(VPos_Lab, 1, 2);
    look->addWidget(VPos_Box, 1, 3);
    look->addWidget(Font_Lab, 2, 0);
    look->addWidget(Font_Box, 2, 1);
    look->addWidget(Frame_Lab, 2, 2);
    look->addWidget(Frame_Box, 2, 3);
    look->addWidget(Pass_Lab, 3, 0);
    look->addWidget(PassTxt, 3, 1);
    look->addWidget(HZeroBtn, 3, 2);
    look->addWidget(ShineBtn, 3, 3);

    ValStOK = dlg::MakeButton(this, "ValStOK", "OK");
    ValStCancel = dlg::MakeButton(this, "ValStCancel", "Cancel");

    auto* top = new QVBoxLayout(this);
    top->addWidget(RefGp);
    top->addWidget(ValueGp);
    top->addLayout(look);
    top->addLayout(dlg::ButtonRow(ValStOK, ValStCancel));

    connect(WriteBtn, &QPushButton::clicked, this, &TValStGet::WriteBtnClick);
    connect(ReadBtn, &QPushButton::clicked, this, &TValStGet::ReadBtnClick);
    connect(CallBtn, &QPushButton::clicked, this, &TValStGet::CallBtnClick);
    // toggled also fires when code changes the state, not just on a click, so a plain setChecked
    // on one of these boxes would run its step as well.
    connect(DevRd_Chk, &QCheckBox::toggled, this, &TValStGet::DevRd_ChkClick);
    connect(Call_Chk, &QCheckBox::toggled, this, &TValStGet::Call_ChkClick);
    connect(RefKey_Chk, &QCheckBox::toggled, this, &TValStGet::RefKey_ChkClick);
    // activated reports choices by the user only, so a list index set by code does not run these
    // steps.
    connect(ValType_Box, &QComboBox::activated, this, &TValStGet::ValType_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TValStGet::ValLen_BoxChange);
    connect(RefKey_Box, &QComboBox::activated, this, &TValStGet::RefKey_BoxChange);
    // textEdited is not emitted for setText, so the length limit applies while the user types and
    // not when a picker or ShowControls fills the edit.
    connect(DevWriteTxt, &QLineEdit::textEdited, this, &TValStGet::DevWriteTxtChange);
    connect(DevReadTxt, &QLineEdit::textEdited, this, &TValStGet::DevReadTxtChange);
    connect(DevCallTxt, &QLineEdit::textEdited, this, &TValStGet::DevCallTxtChange);
    connect(ValStOK, &QPushButton::clicked, this, &TValStGet::ValStOKClick);
    connect(ValStCancel, &QPushButton::clicked, this, &TValStGet::ValStCancelClick);
}

TValStGet::~TValStGet() = default;

int TValStGet::Run(QWidget* owner, const QString& caption) { return dlg::RunForm<TValStGet>(owner, caption); }

// Sets up the logic itself because this one also needs the active page. An object of another type,
// or none, fails the cast and leaves logic_ null, which the picker and OK handlers test for. Each
// opening replaces the old logic, so no working copy is carried over from an earlier one.
void TValStGet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    auto* obj = dynamic_cast<TKaGetVal*>(dlg::EditedObject(obj_));
    logic_.reset(obj ? new dlg::TValStGetLogic(*obj, dlg::DialogHost().ActivePage()) : nullptr);
    ShowOpened();
}

// Needs logic_ to be set. It takes the values only; the enabled flags in the record belong to the
// logic and are left as they are.
void TValStGet::ReadControls()
{
    dlg::TValStGetControls& c = logic_->C;
    c.DevWriteTxt = DevWriteTxt->text();
    c.DevRdChk = DevRd_Chk->isChecked();
    c.DevReadTxt = DevReadTxt->text();
    c.CallChk = Call_Chk->isChecked();
    c.DevCallTxt = DevCallTxt->text();
    // checkedId gives -1 when neither button is checked, in line with the lists' index for no
    // selection.
    c.CallOrder = callOrder_->checkedId();
    c.CallState = callState_->checkedId();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.Int = Int_Box->currentIndex();
    c.Dec = Dec_Box->currentIndex();
    c.MaxTxt = Max_Txt->text();
    c.MinTxt = Min_Txt->text();
    c.RefKeyChk = RefKey_Chk->isChecked();
    c.RefKey = RefKey_Box->currentIndex();
    c.UserLevel = ComboBox_UserLevel->currentIndex();
    c.PassTxt = PassTxt->text();
    ReadLook(c);
}

// Shows the whole record every time, so a step may change any field without saying which. It needs
// logic_ to be set.
void TValStGet::ShowControls()
{
    const dlg::TValStGetControls& c = logic_->C;
    dlg::SetText(DevWriteTxt, c.DevWriteTxt);
    dlg::SetChecked(DevRd_Chk, c.DevRdChk);
    dlg::SetText(DevReadTxt, c.DevReadTxt);
    DevReadTxt->setEnabled(c.ReadEnabled);
    ReadBtn->setEnabled(c.ReadEnabled);
    dlg::SetChecked(Call_Chk, c.CallChk);
    dlg::SetText(DevCallTxt, c.DevCallTxt);
    // The notify device, its picker and both radio groups depend on the same flag and so switch
    // together. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(DevCallTxt), static_cast<QWidget*>(CallBtn),
                       static_cast<QWidget*>(CallOrderGp), static_cast<QWidget*>(CallStateGp)})
        w->setEnabled(c.CallEnabled);
    dlg::SetRadioIndex(callOrder_, c.CallOrder);
    dlg::SetRadioIndex(callState_, c.CallState);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    ValLen_Box->setEnabled(c.ValLenEnabled);
    SetIndex(Int_Box, c.Int);
    Int_Box->setEnabled(c.IntEnabled);
    Int_Lab->setEnabled(c.IntEnabled);
    SetIndex(Dec_Box, c.Dec);
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
    dlg::SetText(Max_Txt, c.MaxTxt);
    dlg::SetText(Min_Txt, c.MinTxt);
    Max_Txt->setEnabled(c.LimitsEnabled);
    Min_Txt->setEnabled(c.LimitsEnabled);
    dlg::SetChecked(RefKey_Chk, c.RefKeyChk);
    SetIndex(RefKey_Box, c.RefKey);
    RefKey_Box->setEnabled(c.RefKeyEnabled);
    SetIndex(ComboBox_UserLevel, c.UserLevel);
    dlg::SetText(PassTxt, c.PassTxt);
    ShowLook(c);
}

// Runs the device picker for one edit and the working copy that belongs to it. The caller must
// have tested logic_, and must pass an edit and a copy of the same device, or the text and the
// reference would drift apart.
void TValStGet::Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TRefKind kind)
{
    // Brings C.ValLen up to date with the list before it is used below.
    ReadControls();
    QString text = edit->text();
    // A bit device has no length, so it passes 0. For a word, no selection (-1) is raised to 0, as
    // the cast to an unsigned byte below would otherwise turn it into 255.
    const int len = kind == dlg::TRefKind::Word ? std::max(logic_->C.ValLen, 0) : 0;
    // The picker works on a local text, so the edit stays as it was unless a device is confirmed.
    // The control record gets the new text at the next ReadControls.
    if (dlg::PickDevice(this, text, copy, kind, std::uint8_t(len)))
        dlg::SetText(edit, text);
}

void TValStGet::WriteBtnClick()
{
    if (logic_)
        Pick(DevWriteTxt, logic_->Write, dlg::TRefKind::Word);
}

void TValStGet::ReadBtnClick()
{
    if (logic_)
        Pick(DevReadTxt, logic_->Read, dlg::TRefKind::Word);
}

// The notify device is a bit, unlike the write and read devices, so the chosen value length plays
// no part.
void TValStGet::CallBtnClick()
{
    if (logic_)
        Pick(DevCallTxt, logic_->Call, dlg::TRefKind::Bit);
}

// The logic decides what the box switches; ReadEnabled then governs the read edit and its picker
// in ShowControls.
void TValStGet::DevRd_ChkClick()
{
    RunStep([](dlg::TValStGetLogic& l) { l.DevRd_ChkClick(); });
}

void TValStGet::Call_ChkClick()
{
    RunStep([](dlg::TValStGetLogic& l) { l.Call_ChkClick(); });
}

void TValStGet::RefKey_ChkClick()
{
    RunStep([](dlg::TValStGetLogic& l) { l.RefKey_ChkClick(); });
}

// The limits and digit lists have enabled flags of their own in the record, so a change of type
// can show up in more than the length list.
void TValStGet::ValType_BoxChange()
{
    RunStep([](dlg::TValStGetLogic& l) { l.ValType_BoxChange(); });
}

void TValStGet::ValLen_BoxChange()
{
    RunStep([](dlg::TValStGetLogic& l) { l.ValLen_BoxChange(); });
}

void TValStGet::RefKey_BoxChange()
{
    // Stays kPass unless the step has run, so logic_ is used below only when there is one.
    int msg = dlg::kPass;
    RunStep([&msg](dlg::TValStGetLogic& l) { msg = l.RefKey_BoxChange(); });
    // Shown after the step has ended, with the text the logic left in KeyRefusal rather than one
    // looked up by number.
    if (msg != dlg::kPass)
        ui::ShowText(logic_->KeyRefusal, this);
}

// These three limit the edit itself and run no step; the logic sees the typed text when the
// controls are next read.
void TValStGet::DevWriteTxtChange() { dlg::LimitDevEdit(DevWriteTxt); }
void TValStGet::DevReadTxtChange() { dlg::LimitDevEdit(DevReadTxt); }
void TValStGet::DevCallTxtChange() { dlg::LimitDevEdit(DevCallTxt); }

// Runs the logic's OK step and closes the form only if it passes. After a refusal the form stays
// open with the input in place for correction.
void TValStGet::ValStOKClick()
{
    // With no object to edit there is nothing to store, so OK closes the form as a cancel.
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    int msg = dlg::kPass;
    // A refused password is emptied in the edit too.
    RunStep([&msg](dlg::TValStGetLogic& l) { msg = l.ValStOKClick(); });
    if (msg != dlg::kPass) {
        // The labels are taken from the widgets, so a message names a field just as the form shows
        // it. The read and notify rows have a check box in place of a label, and its text serves
        // instead.
        dlg::TFieldLabels labels;
        labels.Write = DevWrite_Lab->text();
        labels.Read = DevRd_Chk->text();
        labels.Notify = Call_Chk->text();
        labels.Max = Max_Lab->text();
        labels.Min = Min_Lab->text();
        ui::ShowText(logic_->Fault(msg, labels), this);
        return;
    }
    done(ui::mrOk);
}

void TValStGet::ValStCancelClick() { done(ui::mrCancel); }
