/*
 * Makes the controls for a button's kind, devices, notify bit and kind values, and copies values
 * between them and a TBtnKindControls. The Setup methods must run before the Place, Show, Read and
 * FieldLabels methods, which use pointers that are null until then. ReadButtonKinds takes over
 * what the user entered, and ShowButtonKinds writes the state back and works out from it which
 * groups and fields can be used. No value is checked here: numbers travel as text and choices as
 * list indexes or radio ids.
 */
#include "buttonkinds.h"

#include "formwidgets.h"
#include "objects/panelrecords.h"
#include "refworkingcopy.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <initializer_list>

namespace dlg {

namespace {

// A grid in box with a row of widgets, from the first column, for each row.
QGridLayout* GridOf(QWidget* box, std::initializer_list<std::initializer_list<QWidget*>> rows)
{
    // Giving box as the parent installs the grid as its layout, so a box can pass through here
    // once and must not have a layout already.
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const auto& row : rows) {
        // The column restarts with the row, so {DevWt_Lab, DevWritTxt, RefWBtn} lands in columns
        // 0, 1 and 2 of row 0.
        int column = 0;
        for (QWidget* w : row)
            grid->addWidget(w, r, column++);
        ++r;
    }
    // Callers use the returned grid to add parts that span several columns below these rows.
    return grid;
}

} // namespace

// Qt's default tab order follows creation, so reordering these lines also changes how the keyboard
// moves through the form.
void TButtonKindGroups::SetupButtonDevices(QWidget* form)
{
    BtnType_Lab = MakeLabel(form, "BtnType_Lab", "Kind");
    BtnType_Box = MakeList(form, "BtnType_Box", BtnKindItems());

    DevWR_Gp = ui::Named(new QGroupBox(QStringLiteral("Devices"), form), "DevWR_Gp", "TGroupBox");
    DevWt_Lab = MakeLabel(DevWR_Gp, "DevWt_Lab", "Write to");
    DevWritTxt = MakeEdit(DevWR_Gp, "DevWritTxt");
    RefWBtn = MakeButton(DevWR_Gp, "RefWBtn", "...");
    DevRd_Chk = ui::Named(new QCheckBox(QStringLiteral("Read"), DevWR_Gp), "DevRd_Chk", "TCheckBox");
    DevReadTxt = MakeEdit(DevWR_Gp, "DevReadTxt");
    RefRBtn = MakeButton(DevWR_Gp, "RefRBtn", "...");
    GridOf(DevWR_Gp, {{DevWt_Lab, DevWritTxt, RefWBtn}, {DevRd_Chk, DevReadTxt, RefRBtn}});

    CallGp = ui::Named(new QGroupBox(QStringLiteral("Notify"), form), "CallGp", "TGroupBox");
    Call_Chk = ui::Named(new QCheckBox(QStringLiteral("Notify"), CallGp), "Call_Chk", "TCheckBox");
    CallTxt = MakeEdit(CallGp, "CallTxt");
    Call_Btn = MakeButton(CallGp, "Call_Btn", "...");
    // CallOrderIds is filled by this call. ShowButtonKinds and ReadButtonKinds later use that
    // group, not the box around the radios.
    CallOrderGp = MakeRadioGroup(CallGp, "CallOrderGp", "When",
                                 {QStringLiteral("Before write"), QStringLiteral("After write")}, CallOrderIds);
    CallStateGp = MakeRadioGroup(CallGp, "CallStateGp", "Notify with", {QStringLiteral("Reset"), QStringLiteral("Set")},
                                 CallStateIds);
    QGridLayout* call = GridOf(CallGp, {{Call_Chk, CallTxt, Call_Btn}});
    // The two radio groups span all three columns used by the check box, edit and picker above
    // them.
    call->addWidget(CallOrderGp, 1, 0, 1, 3);
    call->addWidget(CallStateGp, 2, 0, 1, 3);
}

void TButtonKindGroups::SetupButtonKinds(QWidget* form)
{
    ComplexGp = ui::Named(new QGroupBox(QStringLiteral("Multi-state"), form), "ComplexGp", "TGroupBox");
    Bit_Rdo = MakeRadio(ComplexGp, "Bit_Rdo", "Bit");
    Val_Rdo = MakeRadio(ComplexGp, "Val_Rdo", "Value");
    Lsb_Rdo = MakeRadio(ComplexGp, "Lsb_Rdo", "LSB");
    // The ids are the target codes themselves, so checkedId() can be stored as Target without a
    // table, and the order of the radios on the form does not matter.
    TargetIds = new QButtonGroup(ComplexGp);
    TargetIds->addButton(Bit_Rdo, btBit);
    TargetIds->addButton(Val_Rdo, btValue);
    TargetIds->addButton(Lsb_Rdo, btLsb);
    StateToGp = MakeRadioGroup(ComplexGp, "StateToGp", "Step to",
                               {QStringLiteral("Next state"), QStringLiteral("Previous state")}, StateToIds);
    GridOf(ComplexGp, {{Bit_Rdo, Val_Rdo, Lsb_Rdo}})->addWidget(StateToGp, 1, 0, 1, 3);

    ValInGp = ui::Named(new QGroupBox(QStringLiteral("Input value"), form), "ValInGp", "TGroupBox");
    Int_Lab = MakeLabel(ValInGp, "Int_Lab", "Integer digits");
    // The controls keep the list index, not the digit count: index 0 here is 1 digit and index 3
    // is 4 digits. Dec_Box starts at 0, so there index and digits agree.
    Int_Box = MakeList(ValInGp, "Int_Box", NumberItems(1, 10));
    Dec_Lab = MakeLabel(ValInGp, "Dec_Lab", "Decimal digits");
    Dec_Box = MakeList(ValInGp, "Dec_Box", NumberItems(0, 5));
    Max_Lab = MakeLabel(ValInGp, "Max_Lab", "Maximum");
    Max_Txt = MakeEdit(ValInGp, "Max_Txt");
    Min_Lab = MakeLabel(ValInGp, "Min_Lab", "Minimum");
    Min_Txt = MakeEdit(ValInGp, "Min_Txt");
    GridOf(ValInGp, {{Int_Lab, Int_Box, Dec_Lab, Dec_Box}, {Max_Lab, Max_Txt, Min_Lab, Min_Txt}});

    NormalGp = ui::Named(new QGroupBox(QStringLiteral("Constant"), form), "NormalGp", "TGroupBox");
    Normal_Txt = MakeEdit(NormalGp, "Normal_Txt");
    (new QVBoxLayout(NormalGp))->addWidget(Normal_Txt);
    AddGp = ui::Named(new QGroupBox(QStringLiteral("Step"), form), "AddGp", "TGroupBox");
    AddVal_Lab = MakeLabel(AddGp, "AddVal_Lab", "Step");
    AddVal_Txt = MakeEdit(AddGp, "AddVal_Txt");
    Bound_Lab = MakeLabel(AddGp, "Bound_Lab", "Bound");
    Bound_Txt = MakeEdit(AddGp, "Bound_Txt");
    GridOf(AddGp, {{AddVal_Lab, AddVal_Txt}, {Bound_Lab, Bound_Txt}});
    PgChgGp = ui::Named(new QGroupBox(QStringLiteral("Target page"), form), "PgChgGp", "TGroupBox");
    PgChg_Box = ui::Named(new QComboBox(PgChgGp), "PgChg_Box");
    (new QVBoxLayout(PgChgGp))->addWidget(PgChg_Box);
}

// The base's SetupValueFormat makes the type and length lists, with types as the entries to offer.
void TButtonKindGroups::SetupTypeAndCount(QWidget* form, const QStringList& types)
{
    SetupValueFormat(form, types);
    StaNum_Lab = MakeLabel(form, "StaNum_Lab", "States");
    StaNum_Txt = MakeEdit(form, "StaNum_Txt");
    StaNum_UD = ui::Named(new QSpinBox(form), "StaNum_UD");
    // Qt's default range of 0 to 99 would clamp a larger count.
    StaNum_UD->setRange(-1, 256);
    // The count is shown in StaNum_Txt and read back from there, so the spin box needs little room
    // beyond its arrows.
    StaNum_UD->setFixedWidth(18);
}

// From row 2, the type goes on row 2, the length on 3 and the count on 4, and 5 is returned. The
// grid needs three columns, as the up-down sits beside its edit.
int TButtonKindGroups::PlaceTypeAndCount(QGridLayout* grid, int row) const
{
    grid->addWidget(ValType_Lab, row, 0);
    grid->addWidget(ValType_Box, row++, 1, 1, 2);
    grid->addWidget(ValLen_Lab, row, 0);
    grid->addWidget(ValLen_Box, row++, 1, 1, 2);
    grid->addWidget(StaNum_Lab, row, 0);
    grid->addWidget(StaNum_Txt, row, 1);
    grid->addWidget(StaNum_UD, row++, 2);
    return row;
}

void TButtonKindGroups::PlaceButtonKinds(QVBoxLayout* column) const
{
    for (QWidget* group : {DevWR_Gp, CallGp, ComplexGp, ValInGp, NormalGp, AddGp, PgChgGp})
        column->addWidget(group);
    // The stretch takes the spare height, so the visible groups stay together at the top when
    // others are hidden. Widgets added to column afterwards end up below it.
    column->addStretch();
}

// Writes the values first and then sets what is visible and enabled. Both come from c alone, so a
// call repairs whatever an earlier kind or check box left behind.
void TButtonKindGroups::ShowButtonKinds(const TBtnKindControls& c) const
{
    SetIndex(BtnType_Box, c.Kind);
    SetText(DevWritTxt, c.WriteTxt);
    SetText(DevReadTxt, c.ReadTxt);
    SetText(CallTxt, c.CallTxt);
    SetChecked(DevRd_Chk, c.ReadChk);
    SetChecked(Call_Chk, c.CallChk);
    SetRadioIndex(CallOrderIds, c.CallOrder);
    SetRadioIndex(CallStateIds, c.CallState);
    SetRadioIndex(TargetIds, c.Target);
    SetRadioIndex(StateToIds, c.StateTo);
    SetIndex(Int_Box, c.Int);
    SetIndex(Dec_Box, c.Dec);
    SetText(Min_Txt, c.Min);
    SetText(Max_Txt, c.Max);
    SetText(Normal_Txt, c.Normal);
    SetText(AddVal_Txt, c.AddVal);
    SetText(Bound_Txt, c.Bound);
    {
        // Clearing and filling a combo box changes its current index and would signal that. The
        // list is rebuilt when the page count differs; a count of 3 gives the entries 0, 1 and 2.
        const QSignalBlocker block(PgChg_Box);
        if (PgChg_Box->count() != c.PageCount) {
            PgChg_Box->clear();
            PgChg_Box->addItems(NumberItems(0, c.PageCount - 1));
        }
    }
    // The page is selected after the refill, because clear() drops the selection and the old list
    // may lack this index.
    SetIndex(PgChg_Box, c.Page);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetText(StaNum_Txt, c.StaNum);

    const TBtnGroups g = BtnGroupsByKind(c.Kind);
    // A multi-state button keeps no value type or length.
    const bool typeLen = g.ValTypeLen && c.Kind != bkMultiState;
    ValType_Lab->setEnabled(typeLen);
    ValType_Box->setEnabled(typeLen);
    // The length needs both conditions: with LenEnabled false the type can still be chosen while
    // the length is greyed.
    ValLen_Lab->setEnabled(typeLen && c.LenEnabled);
    ValLen_Box->setEnabled(typeLen && c.LenEnabled);
    // With a bit target the state count cannot be edited, either by typing or with the up-down.
    StaNum_Txt->setEnabled(g.StateCount && c.Target != btBit);
    StaNum_UD->setEnabled(g.StateCount && c.Target != btBit);
    // Groups that belong to particular kinds disappear, while the device and notify groups below
    // keep their place and are greyed.
    ComplexGp->setVisible(g.Complex);
    ValInGp->setVisible(g.ValIn);
    NormalGp->setVisible(g.Normal);
    AddGp->setVisible(g.Add);
    PgChgGp->setVisible(g.PgChg);
    // A disabled group box disables its children whatever their own flags say, so the settings of
    // single controls below show once their group is enabled.
    DevWR_Gp->setEnabled(g.References);
    CallGp->setEnabled(g.References);
    // A negative kind, as currentIndex() gives when nothing is selected, does not block the read
    // box.
    DevRd_Chk->setEnabled(BtnHasReadRef(c.Kind) || c.Kind < 0);
    // Unticking the box greys the edit but keeps its text, and ReadButtonKinds still returns that
    // text.
    DevReadTxt->setEnabled(c.ReadChk);
    RefRBtn->setEnabled(c.ReadChk);
    CallTxt->setEnabled(c.CallChk);
    Call_Btn->setEnabled(c.CallChk);
    CallOrderGp->setEnabled(c.CallChk);
    CallStateGp->setEnabled(c.CallChk);
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
}

// Updates c in place. PageCount, LenEnabled and DecEnabled are not read from the form and keep the
// values the logic gave them.
void TButtonKindGroups::ReadButtonKinds(TBtnKindControls& c) const
{
    c.Kind = BtnType_Box->currentIndex();
    c.WriteTxt = DevWritTxt->text();
    c.ReadTxt = DevReadTxt->text();
    c.CallTxt = CallTxt->text();
    c.ReadChk = DevRd_Chk->isChecked();
    c.CallChk = Call_Chk->isChecked();
    c.CallOrder = CallOrderIds->checkedId();
    c.CallState = CallStateIds->checkedId();
    // checkedId() is -1 when no radio is chosen, which would become 255 in the unsigned byte, so
    // the previous target is kept instead. The other radio groups do pass on -1.
    if (TargetIds->checkedId() >= 0)
        c.Target = std::uint8_t(TargetIds->checkedId());
    c.StateTo = StateToIds->checkedId();
    c.Int = Int_Box->currentIndex();
    c.Dec = Dec_Box->currentIndex();
    c.Min = Min_Txt->text();
    c.Max = Max_Txt->text();
    c.Normal = Normal_Txt->text();
    c.AddVal = AddVal_Txt->text();
    c.Bound = Bound_Txt->text();
    c.Page = PgChg_Box->currentIndex();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.StaNum = StaNum_Txt->text();
}

// The picker gets a copy of the edit's text, so when it returns false the edit stays as it was.
void TButtonKindGroups::Pick(QWidget* form, QLineEdit* edit, TRefWorkingCopy& copy, TPickerPreset preset)
{
    QString text = edit->text();
    if (PickDevice(form, text, copy, preset.DevKind, std::uint8_t(preset.ValueLen)))
        SetText(edit, text);
}

// Takes the captions from the widgets, so messages use the words on the form. The read and notify
// devices are captioned by their check boxes and the constant by its group's title, as these have
// no label of their own.
TFieldLabels TButtonKindGroups::FieldLabels() const
{
    TFieldLabels l;
    l.Write = DevWt_Lab->text();
    l.Read = DevRd_Chk->text();
    l.Notify = Call_Chk->text();
    l.Max = Max_Lab->text();
    l.Min = Min_Lab->text();
    l.Constant = NormalGp->title();
    l.Step = AddVal_Lab->text();
    l.Bound = Bound_Lab->text();
    return l;
}

} // namespace dlg
