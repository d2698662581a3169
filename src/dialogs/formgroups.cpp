#include "formgroups.h"

#include "btnkind.h"
#include "formwidgets.h"
#include "refworkingcopy.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dlg {

TDevRefRow::TDevRefRow(QWidget* parent, const std::function<void()>& pick, const char* editName, const char* pickerName)
    : Edit(MakeEdit(parent, editName)), Picker(MakeButton(parent, pickerName, "..."))
{
    QObject::connect(Picker, &QPushButton::clicked, Picker, pick);
    QLineEdit* edit = Edit;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { LimitDevEdit(edit); });
}

QHBoxLayout* TDevRefRow::Row(int editStretch) const { return SideBySide(Edit, Picker, editStretch); }

void TButtonKindGroups::SetupButtonDevices(QWidget* form)
{
    DevWR_Gp = ui::Named(new QGroupBox(QStringLiteral("Devices"), form), "DevWR_Gp", "TGroupBox");
    DevWt_Lab = MakeLabel(DevWR_Gp, "DevWt_Lab", "Write to");
    DevWritTxt = MakeEdit(DevWR_Gp, "DevWritTxt");
    RefWBtn = MakeButton(DevWR_Gp, "RefWBtn", "...");
    DevRd_Chk = ui::Named(new QCheckBox(QStringLiteral("Read"), DevWR_Gp), "DevRd_Chk", "TCheckBox");
    DevReadTxt = MakeEdit(DevWR_Gp, "DevReadTxt");
    RefRBtn = MakeButton(DevWR_Gp, "RefRBtn", "...");
    auto* dev = new QGridLayout(DevWR_Gp);
    dev->addWidget(DevWt_Lab, 0, 0);
    dev->addWidget(DevWritTxt, 0, 1);
    dev->addWidget(RefWBtn, 0, 2);
    dev->addWidget(DevRd_Chk, 1, 0);
    dev->addWidget(DevReadTxt, 1, 1);
    dev->addWidget(RefRBtn, 1, 2);

    CallGp = ui::Named(new QGroupBox(QStringLiteral("Notify"), form), "CallGp", "TGroupBox");
    Call_Chk = ui::Named(new QCheckBox(QStringLiteral("Notify"), CallGp), "Call_Chk", "TCheckBox");
    CallTxt = MakeEdit(CallGp, "CallTxt");
    Call_Btn = MakeButton(CallGp, "Call_Btn", "...");
    CallOrderGp = MakeRadioGroup(CallGp, "CallOrderGp", "When",
                                 {QStringLiteral("Before write"), QStringLiteral("After write")}, CallOrderIds);
    CallStateGp = MakeRadioGroup(CallGp, "CallStateGp", "Notify with", {QStringLiteral("Reset"), QStringLiteral("Set")},
                                 CallStateIds);
    auto* call = new QGridLayout(CallGp);
    call->addWidget(Call_Chk, 0, 0);
    call->addWidget(CallTxt, 0, 1);
    call->addWidget(Call_Btn, 0, 2);
    call->addWidget(CallOrderGp, 1, 0, 1, 3);
    call->addWidget(CallStateGp, 2, 0, 1, 3);
}

void TButtonKindGroups::SetupButtonKinds(QWidget* form)
{
    ComplexGp = ui::Named(new QGroupBox(QStringLiteral("Multi-state"), form), "ComplexGp", "TGroupBox");
    Bit_Rdo = MakeRadio(ComplexGp, "Bit_Rdo", "Bit");
    Val_Rdo = MakeRadio(ComplexGp, "Val_Rdo", "Value");
    Lsb_Rdo = MakeRadio(ComplexGp, "Lsb_Rdo", "LSB");
    TargetIds = new QButtonGroup(ComplexGp);
    TargetIds->addButton(Bit_Rdo, btBit);
    TargetIds->addButton(Val_Rdo, btValue);
    TargetIds->addButton(Lsb_Rdo, btLsb);
    StateToGp = MakeRadioGroup(ComplexGp, "StateToGp", "Step to",
                               {QStringLiteral("Next state"), QStringLiteral("Previous state")}, StateToIds);
    auto* complex = new QGridLayout(ComplexGp);
    complex->addWidget(Bit_Rdo, 0, 0);
    complex->addWidget(Val_Rdo, 0, 1);
    complex->addWidget(Lsb_Rdo, 0, 2);
    complex->addWidget(StateToGp, 1, 0, 1, 3);

    ValInGp = ui::Named(new QGroupBox(QStringLiteral("Input value"), form), "ValInGp", "TGroupBox");
    Int_Lab = MakeLabel(ValInGp, "Int_Lab", "Integer digits");
    Int_Box = MakeList(ValInGp, "Int_Box", NumberItems(1, 10));
    Dec_Lab = MakeLabel(ValInGp, "Dec_Lab", "Decimal digits");
    Dec_Box = MakeList(ValInGp, "Dec_Box", NumberItems(0, 5));
    Max_Lab = MakeLabel(ValInGp, "Max_Lab", "Maximum");
    Max_Txt = MakeEdit(ValInGp, "Max_Txt");
    Min_Lab = MakeLabel(ValInGp, "Min_Lab", "Minimum");
    Min_Txt = MakeEdit(ValInGp, "Min_Txt");
    auto* valIn = new QGridLayout(ValInGp);
    valIn->addWidget(Int_Lab, 0, 0);
    valIn->addWidget(Int_Box, 0, 1);
    valIn->addWidget(Dec_Lab, 0, 2);
    valIn->addWidget(Dec_Box, 0, 3);
    valIn->addWidget(Max_Lab, 1, 0);
    valIn->addWidget(Max_Txt, 1, 1);
    valIn->addWidget(Min_Lab, 1, 2);
    valIn->addWidget(Min_Txt, 1, 3);

    NormalGp = ui::Named(new QGroupBox(QStringLiteral("Constant"), form), "NormalGp", "TGroupBox");
    Normal_Txt = MakeEdit(NormalGp, "Normal_Txt");
    (new QVBoxLayout(NormalGp))->addWidget(Normal_Txt);
    AddGp = ui::Named(new QGroupBox(QStringLiteral("Step"), form), "AddGp", "TGroupBox");
    AddVal_Lab = MakeLabel(AddGp, "AddVal_Lab", "Step");
    AddVal_Txt = MakeEdit(AddGp, "AddVal_Txt");
    Bound_Lab = MakeLabel(AddGp, "Bound_Lab", "Bound");
    Bound_Txt = MakeEdit(AddGp, "Bound_Txt");
    auto* add = new QGridLayout(AddGp);
    add->addWidget(AddVal_Lab, 0, 0);
    add->addWidget(AddVal_Txt, 0, 1);
    add->addWidget(Bound_Lab, 1, 0);
    add->addWidget(Bound_Txt, 1, 1);
    PgChgGp = ui::Named(new QGroupBox(QStringLiteral("Target page"), form), "PgChgGp", "TGroupBox");
    PgChg_Box = ui::Named(new QComboBox(PgChgGp), "PgChg_Box");
    (new QVBoxLayout(PgChgGp))->addWidget(PgChg_Box);
}

QStringList IntegerTypeItems()
{
    return {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"), QStringLiteral("Hexadecimal"),
            QStringLiteral("BCD")};
}

QStringList AllTypeItems()
{
    return IntegerTypeItems() << QStringLiteral("ASCII") << QStringLiteral("Binary") << QStringLiteral("32-bit float");
}

void TValueFormat::SetupValueFormat(QWidget* parent, const QStringList& types)
{
    ValType_Lab = MakeLabel(parent, "ValType_Lab", "Value type");
    ValType_Box = MakeList(parent, "ValType_Box", types);
    ValLen_Lab = MakeLabel(parent, "ValLen_Lab", "Value length");
    ValLen_Box = MakeList(parent, "ValLen_Box", ValLenItems());
}

void TValueFormat::PlaceValueFormat(QGridLayout* grid, int row, int column) const
{
    grid->addWidget(ValType_Lab, row, column);
    grid->addWidget(ValType_Box, row, column + 1);
    grid->addWidget(ValLen_Lab, row, column + 2);
    grid->addWidget(ValLen_Box, row, column + 3);
}

void TStateSourceGroup::MakeStateSource(QWidget* parent, const std::function<void()>& pick)
{
    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Device "), parent), "GroupBox1", "TGroupBox");
    const TDevRefRow dev(GroupBox1, pick);
    DevRefTxt = dev.Edit;
    RefBtn = dev.Picker;
    Bit_Rdo = MakeRadio(GroupBox1, "Bit_Rdo", "Bit");
    Val_Rdo = MakeRadio(GroupBox1, "Val_Rdo", "Value");
    Lsb_Rdo = MakeRadio(GroupBox1, "Lsb_Rdo", "LSB");
    Lsb_Rdo->hide();
    auto* modes = new QButtonGroup(GroupBox1);
    modes->addButton(Bit_Rdo);
    modes->addButton(Val_Rdo);
    modes->addButton(Lsb_Rdo);
    SetupValueFormat(GroupBox1);
    RgNum_Lab = MakeLabel(GroupBox1, "RgNum_Lab", "States");
    RgNum_Txt = MakeEdit(GroupBox1, "RgNum_Txt");
    RgNum_Txt->setText(QStringLiteral("1"));
    RgNum_Txt->setMaxLength(3);
    RgNum_UD = ui::Named(new QWidget(GroupBox1), "RgNum_UD");
    RgNum_Up = ui::Named(new QToolButton(RgNum_UD), "RgNum_Up");
    RgNum_Down = ui::Named(new QToolButton(RgNum_UD), "RgNum_Down");
    RgNum_Up->setArrowType(Qt::UpArrow);
    RgNum_Down->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {RgNum_Up, RgNum_Down})
        b->setFixedSize(16, 11);
    auto* ud = new QVBoxLayout(RgNum_UD);
    ud->setContentsMargins(0, 0, 0, 0);
    ud->setSpacing(0);
    ud->addWidget(RgNum_Up);
    ud->addWidget(RgNum_Down);
    State_Lab = MakeLabel(GroupBox1, "State_Lab", "State");
    State_Box = ui::Named(new QComboBox(GroupBox1), "State_Box", "TComboBox");
    Comp_Lab = MakeLabel(GroupBox1, "Comp_Lab", "Device value >= range value:");
    Comp_Txt = MakeEdit(GroupBox1, "Comp_Txt");
    Rg_ValSetWay = ui::Named(new QGroupBox(QStringLiteral("Order of the range values"), GroupBox1), "Rg_ValSetWay",
                             "TRadioGroup");
    Rg_ValSetWayFalling = new QRadioButton(QStringLiteral("Large to small"), Rg_ValSetWay);
    Rg_ValSetWayRising = new QRadioButton(QStringLiteral("Small to large"), Rg_ValSetWay);
    auto* order = new QHBoxLayout(Rg_ValSetWay);
    order->addWidget(Rg_ValSetWayFalling);
    order->addWidget(Rg_ValSetWayRising);

    auto* grid = new QGridLayout(GroupBox1);
    grid->addLayout(SideBySide(DevRefTxt, RefBtn), 0, 0, 1, 4);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Bit_Rdo);
    modeRow->addWidget(Val_Rdo);
    modeRow->addWidget(Lsb_Rdo);
    modeRow->addStretch();
    grid->addLayout(modeRow, 1, 0, 1, 4);
    PlaceValueFormat(grid, 2);
    grid->addWidget(RgNum_Lab, 3, 0);
    auto* count = new QHBoxLayout;
    count->setSpacing(0);
    count->addWidget(RgNum_Txt);
    count->addWidget(RgNum_UD);
    grid->addLayout(count, 3, 1);
    grid->addWidget(State_Lab, 3, 2);
    grid->addWidget(State_Box, 3, 3);
    grid->addWidget(Comp_Lab, 4, 0, 1, 2);
    grid->addWidget(Comp_Txt, 4, 2, 1, 2);
    grid->addWidget(Rg_ValSetWay, 5, 0, 1, 4);
}

void TStateSourceGroup::ShowSourceValues(const QString& devRef, TStateSource mode, int valType, bool valTypeEnabled,
                                         int valLen, bool valLenEnabled, const QString& count, bool countEnabled,
                                         int state, int states, const QString& comp, bool compEnabled, int order,
                                         bool orderVisible) const
{
    SetText(DevRefTxt, devRef);
    {
        const QSignalBlocker b1(Bit_Rdo), b2(Val_Rdo), b3(Lsb_Rdo);
        Bit_Rdo->setChecked(mode == TStateSource::Bit);
        Val_Rdo->setChecked(mode == TStateSource::Value);
        Lsb_Rdo->setChecked(mode == TStateSource::Lsb);
    }
    SetIndex(ValType_Box, valType);
    ValType_Box->setEnabled(valTypeEnabled);
    ValType_Lab->setEnabled(valTypeEnabled);
    SetIndex(ValLen_Box, valLen);
    ValLen_Box->setEnabled(valLenEnabled);
    ValLen_Lab->setEnabled(valLenEnabled);
    SetText(RgNum_Txt, count);
    RgNum_Txt->setEnabled(countEnabled);
    RgNum_UD->setEnabled(countEnabled);
    {
        const QSignalBlocker block(State_Box);
        if (State_Box->count() != states) {
            State_Box->clear();
            State_Box->addItems(NumberItems(0, states - 1));
        }
        State_Box->setCurrentIndex(state < states ? state : -1);
    }
    SetText(Comp_Txt, comp);
    Comp_Txt->setEnabled(compEnabled);
    Comp_Lab->setEnabled(compEnabled);
    {
        const QSignalBlocker b1(Rg_ValSetWayFalling), b2(Rg_ValSetWayRising);
        (order == 1 ? Rg_ValSetWayRising : Rg_ValSetWayFalling)->setChecked(true);
    }
    Rg_ValSetWay->setVisible(orderVisible);
}

} // namespace dlg
