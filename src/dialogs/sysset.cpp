/*
 * Builds the alarm and power-on dialog and moves its state between the widgets and TSysSetLogic,
 * which holds the rules and writes the records. A change of kind, type or length runs as one
 * round: ReadControls copies the widgets into the logic's C, a logic step changes C, and
 * ShowControls copies C back. Make checks that the record exists before it builds a dialog, and
 * showing the dialog loads that record. Records are written by the OK and clear buttons alone, and
 * OK closes the dialog only once the logic has accepted the input.
 */
#include "sysset.h"

#include "dialoghost.h"
#include "dialogs/pgjumplogic.h"
#include "formgroups.h"
#include "formparts.h"
#include "model/projectmodel.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QComboBox>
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

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QLabel(QLatin1String(text), parent), QLatin1String(name), "TLabel");
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QRadioButton(QLatin1String(text), parent), QLatin1String(name), "TRadioButton");
}

QGroupBox* Group(QWidget* parent, const char* name, const char* caption)
{
    return ui::Named(new QGroupBox(QLatin1String(caption), parent), QLatin1String(name), "TGroupBox");
}

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QPushButton(QLatin1String(text), parent), QLatin1String(name), "TButton");
}

} // namespace

TSysSet::TSysSet(QWidget* owner, bool powerOnMode, int alarmIndex) : QDialog(owner)
{
    setObjectName(QStringLiteral("SysSet"));
    setWindowTitle(powerOnMode ? QStringLiteral("Power-on macro")
                   : alarmIndex == 1 ? QStringLiteral("Alarm LED")
                                     : QStringLiteral("Alarm buzzer"));

    GroupBox1 = Group(this, "GroupBox1", "Device");
    const dlg::TDevRefRow devRef(GroupBox1, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    Bit_Rdo = Radio(GroupBox1, "Bit_Rdo", "Bit");
    Val_Rdo = Radio(GroupBox1, "Val_Rdo", "Value");
    Lsb_Rdo = Radio(GroupBox1, "Lsb_Rdo", "LSB");
    // Hidden, but still one of the exclusive buttons: ShowControls can check it, and that is how a
    // stored LSB record keeps its kind until OK.
    Lsb_Rdo->hide();
    Bit_Rdo->setChecked(true);
    auto* ref = new QGridLayout(GroupBox1);
    ref->addWidget(DevRefTxt, 0, 0, 1, 3);
    ref->addWidget(RefBtn, 0, 3);
    ref->addWidget(Bit_Rdo, 1, 0);
    ref->addWidget(Val_Rdo, 1, 1);
    ref->addWidget(Lsb_Rdo, 1, 2);

    GB_Condition = Group(this, "GB_Condition", "State");
    // The parent matters: Qt makes radio buttons exclusive among siblings, so ON and OFF must not
    // share a parent with the device kinds.
    On_Rdo = Radio(GB_Condition, "On_Rdo", "ON");
    Off_Rdo = Radio(GB_Condition, "Off_Rdo", "OFF");
    Off_Rdo->setChecked(true);
    auto* cond = new QHBoxLayout(GB_Condition);
    cond->addWidget(On_Rdo);
    cond->addWidget(Off_Rdo);

    GB_CondVal = Group(this, "GB_CondVal", "Comparison");
    Comp_Lab = Label(GB_CondVal, "Comp_Lab", "Device value");
    Comp_Box = MakeList(GB_CondVal, "Comp_Box", dlg::CmpOpTexts());
    Comp_Txt = ui::Named(new QLineEdit(GB_CondVal), "Comp_Txt", "TEdit");
    auto* cmp = new QHBoxLayout(GB_CondVal);
    cmp->addWidget(Comp_Lab);
    cmp->addWidget(Comp_Box);
    cmp->addWidget(Comp_Txt);

    GB_SetValue = Group(this, "GB_SetValue", "Value to write");
    Lab_SetValue = Label(GB_SetValue, "Lab_SetValue", "Value");
    EdtVal = ui::Named(new QLineEdit(GB_SetValue), "EdtVal", "TEdit");
    auto* set = new QHBoxLayout(GB_SetValue);
    set->addWidget(Lab_SetValue);
    set->addWidget(EdtVal);

    GB_ValueSet = Group(this, "GB_ValueSet", "Value");
    ValType_Lab = Label(GB_ValueSet, "ValType_Lab", "Value type");
    // The item index is the value type that the logic stores in the record, so the order of these
    // entries is part of the data.
    ValType_Box = MakeList(GB_ValueSet, "ValType_Box",
                           {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"),
                            QStringLiteral("Hexadecimal"), QStringLiteral("BCD")});
    ValLen_Lab = Label(GB_ValueSet, "ValLen_Lab", "Value length");
    ValLen_Box = MakeList(GB_ValueSet, "ValLen_Box", dlg::ValLenItems());
    auto* vs = new QGridLayout(GB_ValueSet);
    vs->addWidget(ValType_Lab, 0, 0);
    vs->addWidget(ValType_Box, 0, 1);
    vs->addWidget(ValLen_Lab, 1, 0);
    vs->addWidget(ValLen_Box, 1, 1);

    GB_TimeSet = Group(this, "GB_TimeSet", "Interval");
    // Here too the index is what gets stored: 2 stands for 1500ms.
    CB_TimeSet = MakeList(GB_TimeSet, "CB_TimeSet",
                          {QStringLiteral("500ms"), QStringLiteral("1000ms"), QStringLiteral("1500ms"),
                           QStringLiteral("2000ms")});
    (new QHBoxLayout(GB_TimeSet))->addWidget(CB_TimeSet);
    GB_TimeSet->setVisible(powerOnMode);

    OkBtn = Button(this, "OkBtn", "OK");
    CancelBtn = Button(this, "CancelBtn", "Clear setting");
    CloseBtn = Button(this, "CloseBtn", "Close");
    OkBtn->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addWidget(CloseBtn);

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addWidget(GB_Condition);
    top->addWidget(GB_CondVal);
    top->addWidget(GB_SetValue);
    top->addWidget(GB_ValueSet);
    top->addWidget(GB_TimeSet);
    top->addStretch();
    top->addLayout(buttons);

    // The clicked and activated signals follow user action, unlike toggled and
    // currentIndexChanged, so the changes ShowControls makes do not start another round.
    connect(Bit_Rdo, &QRadioButton::clicked, this, &TSysSet::Bit_RdoClick);
    connect(Val_Rdo, &QRadioButton::clicked, this, &TSysSet::Val_RdoClick);
    connect(Lsb_Rdo, &QRadioButton::clicked, this, &TSysSet::Lsb_RdoClick);
    connect(ValType_Box, &QComboBox::activated, this, &TSysSet::ValType_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TSysSet::ValLen_BoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TSysSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TSysSet::CancelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TSysSet::CloseBtnClick);

    // The level and the active page are taken once, here, so a later change of either does not
    // redirect an open dialog. The logic keeps the page pointer, so a page-level alarm needs its
    // page to outlive the dialog.
    logic_ = std::make_unique<dlg::TSysSetLogic>(powerOnMode, alarmIndex, Gorm().EditSysLevel,
                                                 dlg::DialogHost().ActivePage());
}

TSysSet::~TSysSet() = default;

std::unique_ptr<QDialog> TSysSet::Make(QWidget* owner, std::optional<bool> timeSetShown, std::optional<int> alarmIndex)
{
    const bool powerOn = timeSetShown.value_or(false);
    const int index = alarmIndex.value_or(0);
    // This has to precede construction, since FormShow would otherwise index the alarm records
    // with a bad number or go through a null page. Power-on mode passes whatever the alarm index
    // is.
    if (!dlg::TSysSetLogic::CanOpen(powerOn, index, Gorm().EditSysLevel, dlg::DialogHost().ActivePage()))
        return nullptr;
    return std::make_unique<TSysSet>(owner, powerOn, index);
}

void TSysSet::showEvent(QShowEvent* event)
{
    // Each show event loads the record afresh and replaces what the controls held.
    FormShow();
    QDialog::showEvent(event);
}

void TSysSet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    logic_->FormShow();
    ShowControls();
}

void TSysSet::ReadControls()
{
    dlg::TSysSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    // Bit is 0 and also the result when no button is checked. The enabled and shown flags are not
    // read back; they go from the logic to the widgets only.
    c.Kind = Val_Rdo->isChecked() ? 1 : Lsb_Rdo->isChecked() ? 2 : 0;
    c.On = On_Rdo->isChecked();
    c.Cmp = Comp_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.EdtVal = EdtVal->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.TimeSet = CB_TimeSet->currentIndex();
}

void TSysSet::ShowControls()
{
    const dlg::TSysSetControls& c = logic_->C;
    dlg::SetText(DevRefTxt, c.DevRefTxt);
    (c.Kind == 1 ? Val_Rdo : c.Kind == 2 ? Lsb_Rdo : Bit_Rdo)->setChecked(true);
    (c.On ? On_Rdo : Off_Rdo)->setChecked(true);
    SetIndex(Comp_Box, c.Cmp);
    dlg::SetText(Comp_Txt, c.CompTxt);
    dlg::SetText(EdtVal, c.EdtVal);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(CB_TimeSet, c.TimeSet);
    GB_ValueSet->setEnabled(c.ValueSetEnabled);
    GB_Condition->setEnabled(c.ConditionEnabled);
    for (QWidget* w : {static_cast<QWidget*>(ValType_Box), static_cast<QWidget*>(ValType_Lab),
                       static_cast<QWidget*>(ValLen_Box), static_cast<QWidget*>(ValLen_Lab)})
        w->setEnabled(c.TypeLenEnabled);
    for (QWidget* w : {static_cast<QWidget*>(Comp_Box), static_cast<QWidget*>(Comp_Lab),
                       static_cast<QWidget*>(Comp_Txt)})
        w->setEnabled(c.CompEnabled);
    // In Qt a child stays disabled while its parent is, so these buttons respond only when
    // ConditionEnabled is set as well.
    On_Rdo->setEnabled(c.OnOffEnabled);
    Off_Rdo->setEnabled(c.OnOffEnabled);
    GB_SetValue->setVisible(c.SetValueShown);
    GB_SetValue->setEnabled(c.SetValueEnabled);
    GB_CondVal->setVisible(c.CondValShown);
}

template <typename Step>
void TSysSet::Apply(Step step)
{
    // Reading first keeps what the user has typed; without it the step would work on old values
    // and ShowControls would write them over the edits.
    ReadControls();
    step(*logic_);
    ShowControls();
}

void TSysSet::RefBtnClick()
{
    ReadControls();
    QString text = DevRefTxt->text();
    const bool bit = logic_->C.Kind == 0;
    // LSB picks a word device, as a value does, and a length without a selection counts as class
    // 0. Only the edit receives the picked text; C.DevRefTxt follows at the next ReadControls.
    if (dlg::PickDevice(this, text, logic_->Ref, bit ? dlg::TRefKind::Bit : dlg::TRefKind::Word,
                        std::uint8_t(bit ? 0 : std::max(logic_->C.ValLen, 0))))
        dlg::SetText(DevRefTxt, text);
}

void TSysSet::Bit_RdoClick()
{
    Apply([](dlg::TSysSetLogic& l) { l.Bit_RdoClick(); });
}

void TSysSet::Val_RdoClick()
{
    Apply([](dlg::TSysSetLogic& l) { l.Val_RdoClick(); });
}

void TSysSet::Lsb_RdoClick()
{
    Apply([](dlg::TSysSetLogic& l) { l.Lsb_RdoClick(); });
}

void TSysSet::ValType_BoxChange()
{
    Apply([](dlg::TSysSetLogic& l) { l.ValType_BoxChange(); });
}

void TSysSet::ValLen_BoxChange()
{
    Apply([](dlg::TSysSetLogic& l) { l.ValLen_BoxChange(); });
}

void TSysSet::OkBtnClick()
{
    ReadControls();
    const int msg = logic_->OkBtnClick();
    // A refusal leaves the dialog open with its entries, so they can be corrected. The labels are
    // taken from the captions, so the message names the field as this mode shows it.
    if (msg != dlg::kPass) {
        dlg::TFieldLabels labels;
        labels.Write = GroupBox1->title();
        labels.Value = logic_->PowerOnMode ? GB_SetValue->title() : Comp_Lab->text();
        ui::ShowText(logic_->Fault(msg, labels), this);
        return;
    }
    done(ui::mrOk);
}

void TSysSet::CancelBtnClick()
{
    // The record is cleared at once, yet the dialog ends with mrCancel just as Close does, so the
    // result code alone does not tell a caller that the record changed.
    logic_->CancelBtnClick();
    done(ui::mrCancel);
}

// Nothing needs undoing, because edits stay in the widgets and the logic's working data until OK.
void TSysSet::CloseBtnClick() { done(ui::mrCancel); }
