/*
 * Makes and lays out the parts shared by the object forms: a device edit with its picker button,
 * the value type and length lists, and the group that chooses a multi-state object's state, which
 * is built from the other two. ShowSource and ReadSource move the values between the group and a
 * TStateSourceControls record. The widget pointers are null until the setup has run, so placing,
 * showing and reading come after it.
 */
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
    // The handler captures the edit's pointer and not this, because a row is often a local that is
    // gone by the time the user types. textEdited fires only for the user's typing, so text set by
    // code does not run LimitDevEdit.
    QLineEdit* edit = Edit;
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit] { LimitDevEdit(edit); });
}

QHBoxLayout* TDevRefRow::Row(int editStretch) const { return SideBySide(Edit, Picker, editStretch); }

QStringList IntegerTypeItems()
{
    return {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"), QStringLiteral("Hexadecimal"),
            QStringLiteral("BCD")};
}

// The three further types are appended, so indexes 0 to 3 mean the same type in both lists.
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

// Takes four neighbouring columns; with column 0 the length list lands in column 3.
void TValueFormat::PlaceValueFormat(QGridLayout* grid, int row, int column) const
{
    grid->addWidget(ValType_Lab, row, column);
    grid->addWidget(ValType_Box, row, column + 1);
    grid->addWidget(ValLen_Lab, row, column + 2);
    grid->addWidget(ValLen_Box, row, column + 3);
}

void TValueFormat::ShowValueFormat(int type, bool typeEnabled, int length, bool lengthEnabled) const
{
    SetIndex(ValType_Box, type);
    ValType_Box->setEnabled(typeEnabled);
    ValType_Lab->setEnabled(typeEnabled);
    SetIndex(ValLen_Box, length);
    ValLen_Box->setEnabled(lengthEnabled);
    ValLen_Lab->setEnabled(lengthEnabled);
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
    // Makes the three modes exclusive among themselves. The two order buttons have another parent,
    // Rg_ValSetWay, and so form an exclusive pair of their own.
    auto* modes = new QButtonGroup(GroupBox1);
    modes->addButton(Bit_Rdo);
    modes->addButton(Val_Rdo);
    modes->addButton(Lsb_Rdo);
    SetupValueFormat(GroupBox1);
    RgNum_Lab = MakeLabel(GroupBox1, "RgNum_Lab", "States");
    RgNum_Txt = MakeEdit(GroupBox1, "RgNum_Txt");
    RgNum_Txt->setText(QStringLiteral("1"));
    RgNum_Txt->setMaxLength(3);
    // Both arrows sit in one plain widget, so enabling or disabling that widget switches them
    // together.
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

void TStateSourceGroup::ShowSource(const TStateSourceControls& c, int states) const
{
    SetText(DevRefTxt, c.DevRefTxt);
    {
        // Qt does not let the checked button of an exclusive group be unchecked directly. Going
        // from Bit to Value, the setChecked(false) on Bit_Rdo does nothing and checking Val_Rdo is
        // what clears it.
        const QSignalBlocker b1(Bit_Rdo), b2(Val_Rdo), b3(Lsb_Rdo);
        Bit_Rdo->setChecked(c.Mode == TStateSource::Bit);
        Val_Rdo->setChecked(c.Mode == TStateSource::Value);
        Lsb_Rdo->setChecked(c.Mode == TStateSource::Lsb);
    }
    ShowValueFormat(c.ValType, c.ValTypeEnabled, c.ValLen, c.ValLenEnabled);
    SetText(RgNum_Txt, c.RgNumTxt);
    RgNum_Txt->setEnabled(c.RgNumEnabled);
    RgNum_UD->setEnabled(c.RgNumEnabled);
    {
        const QSignalBlocker block(State_Box);
        // The list is refilled only when the number of states changed. With 3 states it holds 0, 1
        // and 2, and a State of 3 is shown as no choice.
        if (State_Box->count() != states) {
            State_Box->clear();
            State_Box->addItems(NumberItems(0, states - 1));
        }
        State_Box->setCurrentIndex(c.State < states ? c.State : -1);
    }
    SetText(Comp_Txt, c.CompTxt);
    Comp_Txt->setEnabled(c.CompEnabled);
    Comp_Lab->setEnabled(c.CompEnabled);
    {
        // Order 1 is small to large and any other value is large to small; checking one button
        // clears the other.
        const QSignalBlocker b1(Rg_ValSetWayFalling), b2(Rg_ValSetWayRising);
        (c.Order == 1 ? Rg_ValSetWayRising : Rg_ValSetWayFalling)->setChecked(true);
    }
    Rg_ValSetWay->setVisible(c.OrderVisible);
}

// Mode is not read here, so the record keeps the one it has; the clicks on the mode buttons run
// logic steps of their own. The enabled and visible flags are left alone too, since they only go
// from the record to the widgets.
void TStateSourceGroup::ReadSource(TStateSourceControls& c) const
{
    c.DevRefTxt = DevRefTxt->text();
    c.DevRefLab = GroupBox1->title();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.RgNumTxt = RgNum_Txt->text();
    c.State = State_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.Order = Rg_ValSetWayRising->isChecked() ? 1 : 0;
}

} // namespace dlg
