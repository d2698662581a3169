/*
 * Edits a scale through plain fields that do not influence one another, so the logic is needed
 * only on opening and on OK. ShowControls fills the widgets from its state, and ReadControls takes
 * them back as typed, without judging them. OK then runs the logic's Check, and only a pass leads
 * to the write-back; a refusal shows its message and leaves the entries for correction.
 */
#include "scaleset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "objects/scale.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TScaleSet::TScaleSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "ScaleSet", "Scale")
{
    Dir_Lab = dlg::MakeLabel(this, "Dir_Lab", "Marks");
    // The item order is the stored code, 0 to 3 in the low half of ScaleDir, so items must not be
    // rearranged or inserted between. Side_Box follows the same rule with 0 and 1 for the high
    // half.
    Dir_Box = MakeList(this, "Dir_Box",
                       {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")});
    Side_Lab = dlg::MakeLabel(this, "Side_Lab", "Counting");
    Side_Box = MakeList(this, "Side_Box", {QStringLiteral("Forward"), QStringLiteral("Reverse")});
    Main_Lab = dlg::MakeLabel(this, "Main_Lab", "Main divisions");
    Main_Txt = dlg::MakeEdit(this, "Main_Txt");
    Sub_Lab = dlg::MakeLabel(this, "Sub_Lab", "Sub divisions");
    Sub_Txt = dlg::MakeEdit(this, "Sub_Txt");
    Max_Lab = dlg::MakeLabel(this, "Max_Lab", "Maximum");
    Max_Txt = dlg::MakeEdit(this, "Max_Txt");
    Min_Lab = dlg::MakeLabel(this, "Min_Lab", "Minimum");
    Min_Txt = dlg::MakeEdit(this, "Min_Txt");
    ValLen_Lab = dlg::MakeLabel(this, "ValLen_Lab", "Value length");
    // Index 1 must stay the 32-bit length: Check tests the limits by it and Store puts the index
    // into Is32Bit.
    ValLen_Box = MakeList(this, "ValLen_Box", dlg::ValLenItems());
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = MakeList(this, "Font_Box", dlg::FontItems());
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* grid = new QGridLayout;
    const std::pair<QWidget*, QWidget*> rows[] = {{Dir_Lab, Dir_Box},       {Side_Lab, Side_Box},
                                                  {Main_Lab, Main_Txt},     {Sub_Lab, Sub_Txt},
                                                  {Max_Lab, Max_Txt},       {Min_Lab, Min_Txt},
                                                  {ValLen_Lab, ValLen_Box}, {Font_Lab, Font_Box}};
    int i = 0;
    for (const auto& [label, field] : rows) {
        // Two label and field pairs share a grid row, filled in the order of rows. Min_Lab, at i =
        // 5, goes to row 2, column 2 and its edit to column 3, beside the maximum; moving an entry
        // shifts all that follow.
        grid->addWidget(label, i / 2, (i % 2) * 2);
        grid->addWidget(field, i / 2, (i % 2) * 2 + 1);
        ++i;
    }
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    connect(OkBtn, &QPushButton::clicked, this, &TScaleSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TScaleSet::CancelBtnClick);
}

TScaleSet::~TScaleSet() = default;

void TScaleSet::FormShow() { Open<TScale>(); }

// Texts are copied untrimmed, as Check and its helpers deal with blanks. A list without a
// selection gives -1, and Store then keeps the old setting.
void TScaleSet::ReadControls()
{
    dlg::TScaleSetControls& c = logic_->C;
    c.Dir = Dir_Box->currentIndex();
    c.Side = Side_Box->currentIndex();
    c.Main = Main_Txt->text();
    c.Sub = Sub_Txt->text();
    c.Max = Max_Txt->text();
    c.Min = Min_Txt->text();
    c.ValLen = ValLen_Box->currentIndex();
    c.Font = Font_Box->currentIndex();
}

void TScaleSet::ShowControls()
{
    const dlg::TScaleSetControls& c = logic_->C;
    SetIndex(Dir_Box, c.Dir);
    SetIndex(Side_Box, c.Side);
    Main_Txt->setText(c.Main);
    Sub_Txt->setText(c.Sub);
    Max_Txt->setText(c.Max);
    Min_Txt->setText(c.Min);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(Font_Box, c.Font);
}

void TScaleSet::OkBtnClick()
{
    // True stands for a refusal. The number alone is enough for the message here, whereas the
    // clock dialog builds a text around its device field.
    Accept([this](dlg::TScaleSetLogic& l) {
        const int msg = l.Check();
        if (msg != dlg::kPass)
            ui::ShowMessage(msg, this);
        return msg != dlg::kPass;
    });
}

void TScaleSet::CancelBtnClick() { done(ui::mrCancel); }
