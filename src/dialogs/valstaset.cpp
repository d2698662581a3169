/*
 * Builds the numeric display form and carries its values between the widgets and logic_->C. The
 * rules for types, lengths and digits are in TValStaSetLogic; the handlers here pass it a step to
 * run, and ShowControls then applies the resulting indexes and the visible and enabled flags.
 * Those flags go one way, from the logic to the widgets. Position, frame, font and the check boxes
 * go through the shared ReadLook and ShowLook.
 */
#include "valstaset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "model/projectmodel.h"
#include "objects/kaval.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TValStaSet::TValStaSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "ValStaSet", "Numeric display")
{
    DevRefGp = ui::Named(new QGroupBox(QStringLiteral("Device and value"), this), "DevRefGp", "TGroupBox");
    DevRef_Lab = dlg::MakeLabel(DevRefGp, "DevRef_Lab", "Read device");
    // The row makes the edit and its picker button together, and the callback routes the picker to
    // RefBtnClick. The two pointers are taken over below so that the rest of the form can use
    // them.
    const dlg::TDevRefRow devRef(DevRefGp, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    DevRefTxt->setMaxLength(10);
    RefBtn = devRef.Picker;
    // Must come before PlaceValueFormat and the first use of ValType_Box and ValLen_Box, which
    // this constructor does not create itself.
    SetupValueFormat(DevRefGp, dlg::AllTypeItems());
    Int_Lab = dlg::MakeLabel(DevRefGp, "Int_Lab", "Integer digits");
    // This list starts at 1, so its index is the digit count less one: five digits are index 4.
    // The decimals list starts at 0, so there the index is the count itself.
    Int_Box = MakeList(DevRefGp, "Int_Box", dlg::NumberItems(1, 10));
    Dec_Lab = dlg::MakeLabel(DevRefGp, "Dec_Lab", "Decimal digits");
    Dec_Box = MakeList(DevRefGp, "Dec_Box", dlg::NumberItems(0, 9));
    HZeroBtn = dlg::MakeCheck(DevRefGp, "HZeroBtn", "Leading zeros");
    ShineBtn = dlg::MakeCheck(DevRefGp, "ShineBtn", "Flashing");
    // A hidden widget takes no room in a Qt layout, so it can keep its grid cell below without
    // leaving a gap.
    ShineBtn->hide();

    auto* grid = new QGridLayout(DevRefGp);
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addLayout(devRef.Row(), 0, 1, 1, 3);
    // Row 1 is left to the shared type and length controls; the digit lists follow in row 2.
    PlaceValueFormat(grid, 1);
    grid->addWidget(Int_Lab, 2, 0);
    grid->addWidget(Int_Box, 2, 1);
    grid->addWidget(Dec_Lab, 2, 2);
    grid->addWidget(Dec_Box, 2, 3);
    grid->addWidget(HZeroBtn, 3, 0, 1, 2);
    grid->addWidget(ShineBtn, 3, 2, 1, 2);

    auto* look = new QGridLayout;
    HPos_Lab = dlg::MakeLabel(this, "HPos_Lab", "Position");
    HPos_Box = MakeList(this, "HPos_Box", dlg::HPosItems());
    VPos_Lab = dlg::MakeLabel(this, "VPos_Lab", "Vertical position");
    VPos_Box = MakeList(this, "VPos_Box", dlg::VPosItems());
    VPos_Lab->hide();
    VPos_Box->hide();
    Frame_Lab = dlg::MakeLabel(this, "Frame_Lab", "Frame");
    Frame_Box = MakeList(this, "Frame_Box", dlg::FrameItems());
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = MakeList(this, "Font_Box", dlg::FontItems());
    look->addWidget(HPos_Lab, 0, 0);
    look->addWidget(HPos_Box, 0, 1);
    look->addWidget(VPos_Lab, 0, 2);
    look->addWidget(VPos_Box, 0, 3);
    look->addWidget(Frame_Lab, 1, 0);
    look->addWidget(Frame_Box, 1, 1);
    look->addWidget(Font_Lab, 1, 2);
    look->addWidget(Font_Box, 1, 3);

    ValStOK = dlg::MakeButton(this, "ValStOK", "OK");
    ValStCancel = dlg::MakeButton(this, "ValStCancel", "Cancel");

    auto* top = new QVBoxLayout(this);
    top->addWidget(DevRefGp);
    top->addLayout(look);
    top->addLayout(dlg::ButtonRow(ValStOK, ValStCancel));

    // The lists start at their first item.
    ValType_Box->setCurrentIndex(0);
    ValLen_Box->setCurrentIndex(0);

    // activated is emitted for a choice by the user, not for setCurrentIndex, so filling the lists
    // from ShowControls does not start these handlers again.
    connect(ValType_Box, &QComboBox::activated, this, &TValStaSet::ValType_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TValStaSet::ValLen_BoxChange);
    connect(ValStOK, &QPushButton::clicked, this, &TValStaSet::ValStOKClick);
    connect(ValStCancel, &QPushButton::clicked, this, &TValStaSet::ValStCancelClick);
}

TValStaSet::~TValStaSet() = default;

int TValStaSet::Run(QWidget* owner, const QString& caption) { return dlg::RunForm<TValStaSet>(owner, caption); }

void TValStaSet::FormShow() { Open<TKaVal>(); }

// Needs logic_ to be set. The lists give -1 when nothing is selected, and the logic's Store relies
// on that to leave a stored value alone.
void TValStaSet::ReadControls()
{
    dlg::TValStaSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.Int = Int_Box->currentIndex();
    c.Dec = Dec_Box->currentIndex();
    ReadLook(c);
}

void TValStaSet::ShowControls()
{
    const dlg::TValStaSetControls& c = logic_->C;
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(Int_Box, c.Int);
    SetIndex(Dec_Box, c.Dec);
    ShowLook(c);
    // Hiding and disabling are separate states: the float type hides the length, while binary
    // leaves it in view but disabled.
    ValLen_Box->setVisible(c.ValLenVisible);
    ValLen_Lab->setVisible(c.ValLenVisible);
    ValLen_Box->setEnabled(c.ValLenEnabled);
    ValLen_Lab->setEnabled(c.ValLenEnabled);
    // The casts give the list one element type; a braced mix of QComboBox and QLabel pointers
    // would not compile in this loop.
    for (QWidget* w : {static_cast<QWidget*>(Int_Box), static_cast<QWidget*>(Int_Lab),
                       static_cast<QWidget*>(Dec_Box), static_cast<QWidget*>(Dec_Lab)})
        w->setVisible(c.DigitsVisible);
    Int_Box->setEnabled(c.IntEnabled);
    Int_Lab->setEnabled(c.IntEnabled);
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
    HZeroBtn->setVisible(true);
}

// The member pointer tells the picker which control field holds the value length, since the word
// device is picked for a given length.
void TValStaSet::RefBtnClick() { PickDevRef(dlg::TRefKind::Word, &dlg::TValStaSetControls::ValLen); }

void TValStaSet::ValType_BoxChange()
{
    // A new type can also change the length and digit choices, not just which controls are
    // enabled.
    RunStep([](dlg::TValStaSetLogic& l) { l.ValTypeChange(); });
}

void TValStaSet::ValLen_BoxChange()
{
    RunStep([](dlg::TValStaSetLogic& l) { l.ValLenChange(); });
}

void TValStaSet::ValStOKClick()
{
    // Check returns a message number or kPass, and Refused turns it into the yes or no that Accept
    // expects. DevRef_Lab is passed so that a refused device can be reported under its field's
    // name.
    Accept([this](dlg::TValStaSetLogic& l) { return Refused(l.Check(), DevRef_Lab); });
}

void TValStaSet::ValStCancelClick() { done(ui::mrCancel); }
