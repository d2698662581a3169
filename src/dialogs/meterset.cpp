/*
 * Builds the meter window and passes values between its widgets and C, the state held by the
 * logic, where the rules for the values live. FormShow opens the logic on the meter; ReadControls
 * then copies the widgets into C and ShowControls copies C back, around the steps the logic takes.
 * The two must cover the same fields, or a refresh would undo what the user typed. OK goes on to
 * storing when Check has nothing to refuse, and Cancel ends the dialog without it.
 */
#include "meterset.h"

#include "formgroups.h"
#include "formparts.h"
#include "formwidgets.h"
#include "objects/cirmeter.h"
#include "objects/rectmeter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TMeterSet::TMeterSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "MeterSet", "Meter")
{
    DevRef_Lab = dlg::MakeLabel(this, "DevRef_Lab", "Read device");
    // The helper is gone after the constructor, so its edit and picker are kept in members here,
    // and its layout joins the grid below.
    const dlg::TDevRefRow devRef(this, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    ValType_Lab = dlg::MakeLabel(this, "ValType_Lab", "Value type");
    ValType_Box = MakeList(this, "ValType_Box",
                           {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"),
                            QStringLiteral("Hexadecimal"), QStringLiteral("BCD")});
    Int_Lab = dlg::MakeLabel(this, "Int_Lab", "Integer digits");
    // This list starts at 1, so entry 0 means one digit and the logic adds 1 to the index. The
    // decimals list starts at 0 and needs no shift.
    Int_Box = MakeList(this, "Int_Box", dlg::NumberItems(1, 5));
    Dec_Lab = dlg::MakeLabel(this, "Dec_Lab", "Decimal digits");
    Dec_Box = MakeList(this, "Dec_Box", dlg::NumberItems(0, 5));
    Max_Lab = dlg::MakeLabel(this, "Max_Lab", "Maximum");
    Max_Txt = dlg::MakeEdit(this, "Max_Txt");
    Min_Lab = dlg::MakeLabel(this, "Min_Lab", "Minimum");
    Min_Txt = dlg::MakeEdit(this, "Min_Txt");
    MainS_Lab = dlg::MakeLabel(this, "MainS_Lab", "Main divisions");
    MainS_Txt = dlg::MakeEdit(this, "MainS_Txt");
    SubS_Lab = dlg::MakeLabel(this, "SubS_Lab", "Sub divisions");
    SubS_Txt = dlg::MakeEdit(this, "SubS_Txt");
    StyleGp = dlg::MakeRadioGroup(this, "StyleGp", "Dial", {QStringLiteral("300 degrees"), QStringLiteral("360 degrees")},
                                  StyleIds);
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = MakeList(this, "Font_Box", dlg::FontItems());
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addLayout(devRef.Row(), 0, 1, 1, 3);
    grid->addWidget(ValType_Lab, 1, 0);
    grid->addWidget(ValType_Box, 1, 1);
    grid->addWidget(Font_Lab, 1, 2);
    grid->addWidget(Font_Box, 1, 3);
    grid->addWidget(Int_Lab, 2, 0);
    grid->addWidget(Int_Box, 2, 1);
    grid->addWidget(Dec_Lab, 2, 2);
    grid->addWidget(Dec_Box, 2, 3);
    grid->addWidget(Max_Lab, 3, 0);
    grid->addWidget(Max_Txt, 3, 1);
    grid->addWidget(Min_Lab, 3, 2);
    grid->addWidget(Min_Txt, 3, 3);
    grid->addWidget(MainS_Lab, 4, 0);
    grid->addWidget(MainS_Txt, 4, 1);
    grid->addWidget(SubS_Lab, 4, 2);
    grid->addWidget(SubS_Txt, 4, 3);
    grid->addWidget(StyleGp, 5, 0, 1, 4);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    // Qt sends activated for a choice by the user and not for an index set in code, so
    // ShowControls cannot set off ValTypeChange. Picking the same type again does send it, and
    // replaces both limits.
    connect(ValType_Box, &QComboBox::activated, this, &TMeterSet::ValType_BoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TMeterSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMeterSet::CancelBtnClick);
}

TMeterSet::~TMeterSet() = default;

void TMeterSet::FormShow() { Open<TCirMeter, TRectMeter>(); }

void TMeterSet::ReadControls()
{
    dlg::TMeterSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.Int = Int_Box->currentIndex();
    c.Dec = Dec_Box->currentIndex();
    c.Max = Max_Txt->text();
    c.Min = Min_Txt->text();
    c.MainS = MainS_Txt->text();
    c.SubS = SubS_Txt->text();
    c.Style = StyleIds->checkedId();
    c.Font = Font_Box->currentIndex();
}

void TMeterSet::ShowControls()
{
    const dlg::TMeterSetControls& c = logic_->C;
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    SetIndex(ValType_Box, c.ValType);
    ValType_Box->setEnabled(c.ValTypeEnabled);
    ValType_Lab->setEnabled(c.ValTypeEnabled);
    SetIndex(Int_Box, c.Int);
    SetIndex(Dec_Box, c.Dec);
    // For hexadecimal and BCD, ValTypeChange sets C.Dec to 0 and clears DecEnabled, so the box
    // shows 0 and greys together with its label.
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
    Max_Txt->setText(c.Max);
    Min_Txt->setText(c.Min);
    MainS_Txt->setText(c.MainS);
    SubS_Txt->setText(c.SubS);
    dlg::SetRadioIndex(StyleIds, c.Style);
    StyleGp->setEnabled(c.StyleEnabled);
    SetIndex(Font_Box, c.Font);
}

void TMeterSet::RefBtnClick() { PickDevRef(dlg::TRefKind::Word); }

void TMeterSet::ValType_BoxChange()
{
    RunStep([](dlg::TMeterSetLogic& l) { l.ValTypeChange(); });
}

void TMeterSet::OkBtnClick()
{
    Accept([this](dlg::TMeterSetLogic& l) {
        const int msg = l.Check();
        // Check rewrites the texts in C, so they are shown before the result is judged. After a
        // refusal the user sees the text that was tested: " d100 " has become "D100".
        ShowControls();
        return Refused(msg, DevRef_Lab);
    });
}

void TMeterSet::CancelBtnClick() { done(ui::mrCancel); }
