/*
 * Lays out the bar graph dialog and moves values between its widgets and the state in logic_->C.
 * ReadControls copies the widgets into that state and ShowControls copies it back, so the checks
 * and conversions work on the state and not on the widgets. The click handlers hand a step on the
 * logic to RunStep or Accept. For OK that step checks the state, shows it again and puts up a
 * message when a check fails.
 */
#include "progbarset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "model/msgno.h"
#include "objects/progbar.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TProgBarSet::TProgBarSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "ProgBarSet", "Bar graph")
{
    DevRef_Lab = dlg::MakeLabel(this, "DevRef_Lab", "Read device");
    const dlg::TDevRefRow devRef(this, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    SetupValueFormat(this);
    Pos_Lab = dlg::MakeLabel(this, "Pos_Lab", "Direction");
    Pos_Box = MakeList(this, "Pos_Box",
                       {QStringLiteral("Bottom to top"), QStringLiteral("Top to bottom"),
                        QStringLiteral("Right to left"), QStringLiteral("Left to right")});
    Max_Lab = dlg::MakeLabel(this, "Max_Lab", "Full at");
    Max_Txt = dlg::MakeEdit(this, "Max_Txt");
    Min_Lab = dlg::MakeLabel(this, "Min_Lab", "Empty at");
    Min_Txt = dlg::MakeEdit(this, "Min_Txt");
    ValStOK = dlg::MakeButton(this, "ValStOK", "OK");
    ValStCancel = dlg::MakeButton(this, "ValStCancel", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addLayout(devRef.Row(), 0, 1, 1, 3);
    PlaceValueFormat(grid, 1);
    grid->addWidget(Pos_Lab, 2, 0);
    grid->addWidget(Pos_Box, 2, 1);
    grid->addWidget(Max_Lab, 3, 0);
    grid->addWidget(Max_Txt, 3, 1);
    grid->addWidget(Min_Lab, 3, 2);
    grid->addWidget(Min_Txt, 3, 3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(dlg::ButtonRow(ValStOK, ValStCancel));

    // The activated signal comes only from a choice by the user, not from setCurrentIndex.
    // ShowControls can therefore set the type without starting ValTypeChange, which would
    // overwrite the limits just shown with the full range of the type.
    connect(ValType_Box, &QComboBox::activated, this, &TProgBarSet::ValType_BoxChange);
    connect(ValStOK, &QPushButton::clicked, this, &TProgBarSet::ValStOKClick);
    connect(ValStCancel, &QPushButton::clicked, this, &TProgBarSet::ValStCancelClick);
}

TProgBarSet::~TProgBarSet() = default;

void TProgBarSet::FormShow() { Open<TProgBar>(); }

void TProgBarSet::ReadControls()
{
    dlg::TProgBarSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.Pos = Pos_Box->currentIndex();
    c.Max = Max_Txt->text();
    c.Min = Min_Txt->text();
}

void TProgBarSet::ShowControls()
{
    const dlg::TProgBarSetControls& c = logic_->C;
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(Pos_Box, c.Pos);
    Max_Txt->setText(c.Max);
    Min_Txt->setText(c.Min);
}

// The bar reads a word device, and the member pointer names the control field that holds the value
// length going with it.
void TProgBarSet::RefBtnClick() { PickDevRef(dlg::TRefKind::Word, &dlg::TProgBarSetControls::ValLen); }

void TProgBarSet::ValType_BoxChange()
{
    RunStep([](dlg::TProgBarSetLogic& l) { l.ValTypeChange(); });
}

void TProgBarSet::ValStOKClick()
{
    Accept([this](dlg::TProgBarSetLogic& l) {
        const int msg = l.Check();
        // Check upper-cases the device and trims both limits in the state, so the fields are
        // refreshed before the result is looked at. The user then sees the text that was checked,
        // after a refusal too.
        ShowControls();
        if (msg == dlg::kPass)
            return false;
        // The limits are named as their fields name them, not "Max./Min.".
        const QString fail = u' ' + ui::MessageText(kMsgSettingError);
        // Each limit error is told with the label of its own field, and a wrong order of the two
        // names both. Other messages, such as a refused device or length, go through Refused with
        // the device label.
        if (msg == kMsgMaxValueError)
            ui::ShowText(Max_Lab->text() + fail, this);
        else if (msg == kMsgMinValueError)
            ui::ShowText(Min_Lab->text() + fail, this);
        else if (msg == kMsgMaxMinValueError)
            ui::ShowText(Max_Lab->text() + QStringLiteral(" / ") + Min_Lab->text() + fail, this);
        else
            Refused(msg, DevRef_Lab);
        // True reports a refusal whose message has been shown; the false above reports that the
        // checks passed.
        return true;
    });
}

void TProgBarSet::ValStCancelClick() { done(ui::mrCancel); }
