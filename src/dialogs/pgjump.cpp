/*
 * Builds the widgets of the page-change condition dialog and moves values between them and
 * TPgJumpLogic. The constructor wires each button and radio to a logic step and creates the logic
 * last; FormShow then loads the logic and shows its state. ReadControls copies the widgets into
 * logic_->C and ShowControls copies C back, so the logic never touches a widget. Edits stay in the
 * logic's own list of conditions until PutBack hands that list to the project or the page.
 */
#include "pgjump.h"

#include "dialoghost.h"
#include "formgroups.h"
#include "formparts.h"
#include "model/projectmodel.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

using dlg::MakeList;
using dlg::SetIndex;

namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QPushButton(QLatin1String(text), parent), QLatin1String(name), "TButton");
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QRadioButton(QLatin1String(text), parent), QLatin1String(name), "TRadioButton");
}

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QLabel(QLatin1String(text), parent), QLatin1String(name), "TLabel");
}

} // namespace

TPgJump::TPgJump(QWidget* owner) : TLevelCopyDialog(owner)
{
    setObjectName(QStringLiteral("PgJump"));
    // The same flag is passed to the logic below, so the caption and the edited list agree.
    setWindowTitle(Gorm().EditSysLevel ? QStringLiteral("Project page change") : QStringLiteral("Page change"));

    RefGp = ui::Named(new QGroupBox(QStringLiteral("Device"), this), "RefGp", "TGroupBox");
    const dlg::TDevRefRow devRef(RefGp, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    Bit_Rdo = Radio(RefGp, "Bit_Rdo", "Bit");
    Val_Rdo = Radio(RefGp, "Val_Rdo", "Value");
    Lsb_Rdo = Radio(RefGp, "Lsb_Rdo", "LSB");
    Lsb_Rdo->hide();
    // The ids are the values of C.Kind: 0 bit, 1 value, 2 LSB. ReadControls and ShowControls use
    // them without a mapping, so a new order here would change the meaning of the conditions.
    kind_ = new QButtonGroup(this);
    kind_->addButton(Bit_Rdo, 0);
    kind_->addButton(Val_Rdo, 1);
    // Though hidden, the LSB radio belongs to the group, so a loaded LSB condition can check it
    // and ReadControls gets kind 2 back rather than turning the condition into another kind.
    kind_->addButton(Lsb_Rdo, 2);
    auto* ref = new QGridLayout(RefGp);
    ref->addWidget(DevRefTxt, 0, 0, 1, 3);
    ref->addWidget(RefBtn, 0, 3);
    ref->addWidget(Bit_Rdo, 1, 0);
    ref->addWidget(Val_Rdo, 1, 1);
    ref->addWidget(Lsb_Rdo, 1, 2);

    auto* pgLab = Label(this, "PgChg_Lab", "Change to page");
    // Left empty here; FormShow fills it from the logic's page count.
    PgChg_Box = MakeList(this, "PgChg_Box", {});
    PgRef_Chk = ui::Named(new QCheckBox(QStringLiteral("Reference page"), this), "PgRef_Chk", "TCheckBox");
    PgRef_Box = MakeList(this, "PgRef_Box", {});
    PgRef_Chk->hide();
    PgRef_Box->hide();

    DevCondGp = ui::Named(new QGroupBox(QStringLiteral("Condition"), this), "DevCondGp", "TRadioGroup");
    DevOff_Rdo = new QRadioButton(QStringLiteral("Device OFF"), DevCondGp);
    DevOn_Rdo = new QRadioButton(QStringLiteral("Device ON"), DevCondGp);
    // The ids are the values of C.DevCond; the logic stores 1 as the ON state.
    devCond_ = new QButtonGroup(DevCondGp);
    devCond_->addButton(DevOff_Rdo, 0);
    devCond_->addButton(DevOn_Rdo, 1);
    auto* cond = new QVBoxLayout(DevCondGp);
    cond->addWidget(DevOff_Rdo);
    cond->addWidget(DevOn_Rdo);

    ValCondGp = ui::Named(new QGroupBox(QStringLiteral("Value condition"), this), "ValCondGp", "TGroupBox");
    auto* lenLab = Label(ValCondGp, "ValLen_Lab", "Value length");
    ValLen_Box = MakeList(ValCondGp, "ValLen_Box", dlg::ValLenItems());
    auto* typeLab = Label(ValCondGp, "ValType_Lab", "Value type");
    // The item index is stored as the condition's ValType, and PgJumpLine picks its prefix by the
    // same number, so the order is fixed: index 2 is hexadecimal in both places.
    ValType_Box = MakeList(ValCondGp, "ValType_Box",
                           {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"),
                            QStringLiteral("Hexadecimal"), QStringLiteral("BCD")});
    Cmp_Lab = Label(ValCondGp, "Cmp_Lab", "Device value");
    Cmp_Box = MakeList(ValCondGp, "Cmp_Box", dlg::CmpOpTexts());
    Comp_Txt = ui::Named(new QLineEdit(QStringLiteral("0"), ValCondGp), "Comp_Txt", "TEdit");
    auto* val = new QGridLayout(ValCondGp);
    val->addWidget(lenLab, 0, 0);
    val->addWidget(ValLen_Box, 0, 1);
    val->addWidget(typeLab, 1, 0);
    val->addWidget(ValType_Box, 1, 1);
    val->addWidget(Cmp_Lab, 2, 0);
    val->addWidget(Cmp_Box, 2, 1);
    val->addWidget(Comp_Txt, 3, 1);

    auto* left = new QGridLayout;
    left->addWidget(RefGp, 0, 0, 1, 2);
    left->addWidget(pgLab, 1, 0);
    left->addWidget(PgChg_Box, 1, 1);
    left->addWidget(PgRef_Chk, 2, 0);
    left->addWidget(PgRef_Box, 2, 1);
    left->addWidget(DevCondGp, 3, 0, 1, 2);
    left->addWidget(ValCondGp, 4, 0, 1, 2);
    // The two condition groups take turns being visible, so an empty stretching row below them
    // takes up the spare height.
    left->setRowStretch(5, 1);

    PgChgList = ui::Named(new QListWidget(this), "PgChgList");
    PgChgList->setMinimumWidth(260);
    AddInBtn = Button(this, "AddInBtn", "Add");
    UpdateBtn = Button(this, "UpdateBtn", "Update");
    DelBtn = Button(this, "DelBtn", "Delete");
    DelAllBtn = Button(this, "DelAllBtn", "Delete all");
    CloseBtn = Button(this, "CloseBtn", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {AddInBtn, UpdateBtn, DelBtn, DelAllBtn, CloseBtn})
        buttons->addWidget(b);
    auto* right = new QVBoxLayout;
    right->addWidget(PgChgList);
    right->addLayout(buttons);

    auto* top = new QHBoxLayout(this);
    top->addLayout(left);
    top->addLayout(right, 1);

    // Wraps a logic step as a slot without parameters, so the arguments of the signals are
    // dropped. The steps of Add and Update return a message number; the others return nothing.
    const auto on = [this](auto step) { return [this, step] { dlg::TStateSourceGroup::RunStep(this, step); }; };
    connect(PgChgList, &QListWidget::itemClicked, this, on([](auto& l) { l.PgChgListClick(); }));
    connect(AddInBtn, &QPushButton::clicked, this, on([](auto& l) { return l.AddInBtnClick(); }));
    connect(UpdateBtn, &QPushButton::clicked, this, on([](auto& l) { return l.UpdateBtnClick(); }));
    connect(DelBtn, &QPushButton::clicked, this, on([](auto& l) { l.DelBtnClick(); }));
    connect(DelAllBtn, &QPushButton::clicked, this, on([](auto& l) { l.DelAllBtnClick(); }));
    connect(CloseBtn, &QPushButton::clicked, this, &TPgJump::CloseBtnClick);
    // Connected to clicked, not toggled: checking a radio from ShowControls does not emit clicked,
    // so showing a condition cannot run the step that resets its fields.
    connect(Bit_Rdo, &QRadioButton::clicked, this, on([](auto& l) { l.Bit_RdoClick(); }));
    connect(Val_Rdo, &QRadioButton::clicked, this, on([](auto& l) { l.Val_RdoClick(); }));
    connect(Lsb_Rdo, &QRadioButton::clicked, this, on([](auto& l) { l.Lsb_RdoClick(); }));
    // For the same reason activated is used, which is emitted for the user's choice and not when
    // the index is set by code.
    connect(ValLen_Box, &QComboBox::activated, this, on([](auto& l) { l.ValLen_BoxChange(); }));

    THmPageData* page = dlg::DialogHost().ActivePage();
    logic_ = std::make_unique<dlg::TPgJumpLogic>(Gorm().EditSysLevel, page, int(Gorm().PageRecs.size()));
}

TPgJump::~TPgJump() = default;

void TPgJump::showEvent(QShowEvent* event)
{
    // The controls are filled before the base class handles the event. Each show event loads the
    // conditions again.
    FormShow();
    QDialog::showEvent(event);
}

void TPgJump::FormShow()
{
    dlg::LoadDialogTexts(*this);
    RearmClose();
    {
        // The box is refilled with its signals blocked. It starts at page 0, because the logic
        // stores the chosen index directly as the target page.
        const QSignalBlocker block(PgChg_Box);
        PgChg_Box->clear();
        PgChg_Box->addItems(dlg::NumberItems(0, logic_->PageCount - 1));
    }
    PgRef_Chk->setChecked(false);
    PgRef_Box->setEnabled(false);
    // Comes after the page box is filled, since ShowControls selects an index that must exist by
    // then.
    logic_->FormShow();
    ShowControls();
}

void TPgJump::ReadControls()
{
    dlg::TPgJumpControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    // checkedId is -1 when no radio is checked; this is then read as kind 0, a bit.
    c.Kind = std::max(kind_->checkedId(), 0);
    c.PgChg = PgChg_Box->currentIndex();
    c.DevCond = std::max(devCond_->checkedId(), 0);
    c.ValLen = ValLen_Box->currentIndex();
    c.ValType = ValType_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.Cmp = Cmp_Box->currentIndex();
    // This is the highlighted row, -1 without one. The condition that Update writes is the logic's
    // CurCond, which changes only when a step selects another.
    c.Sel = PgChgList->currentRow();
}

void TPgJump::ShowControls()
{
    const dlg::TPgJumpControls& c = logic_->C;
    dlg::SetText(DevRefTxt, c.DevRefTxt);
    // button returns null for an id outside the group, in which case the checked radio stays as it
    // is.
    if (QAbstractButton* b = kind_->button(c.Kind))
        b->setChecked(true);
    SetIndex(PgChg_Box, c.PgChg);
    if (QAbstractButton* b = devCond_->button(c.DevCond))
        b->setChecked(true);
    // Exactly one of the two groups is shown: the ON/OFF choice for a bit, the comparison for a
    // value or LSB condition.
    DevCondGp->setVisible(c.DevCondShown);
    ValCondGp->setVisible(!c.DevCondShown);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(ValType_Box, c.ValType);
    ValLen_Box->setEnabled(c.LenTypeEnabled);
    ValType_Box->setEnabled(c.LenTypeEnabled);
    dlg::SetText(Comp_Txt, c.CompTxt);
    SetIndex(Cmp_Box, c.Cmp);
    // Signals stay blocked to the end of the method, so neither the new texts nor the new current
    // row are reported as a change of selection.
    const QSignalBlocker block(PgChgList);
    // The list is rebuilt only when the number of lines changed, as after Add or Delete. After
    // Update the count is equal and the items are kept and given their new texts.
    if (PgChgList->count() != c.Lines.size()) {
        PgChgList->clear();
        PgChgList->addItems(c.Lines);
    } else {
        for (int i = 0; i < c.Lines.size(); ++i)
            PgChgList->item(i)->setText(c.Lines[i]);
    }
    PgChgList->setCurrentRow(c.Sel);
}

void TPgJump::ShowMessageOf(int msg)
{
    if (msg == dlg::kPass)
        return;
    // The labels are taken from the widgets at this moment, so the message names the fields by the
    // texts on screen.
    dlg::TFieldLabels labels;
    labels.Write = RefGp->title();
    labels.Value = Cmp_Lab->text();
    ui::ShowText(logic_->Fault(msg, labels), this);
}

// Writes back the list only, without ReadControls: values typed into the fields but not entered
// with Add or Update are left out.
void TPgJump::PutBack() { logic_->CloseBtnClick(); }

void TPgJump::RefBtnClick()
{
    ReadControls();
    // Read into the logic first, so the picker is opened for the radio and value length now on
    // screen.
    const int kind = logic_->C.Kind;
    QString text = DevRefTxt->text();
    // The picker's device kinds: 1 bit, 2 word, 0 a bit of a word.
    bool picked = false;
    // An LSB condition picks a word device, as a value does. Its value length is -1 and is passed
    // as 0, while a value condition with the second length passes 1.
    if (kind == 0)
        picked = dlg::PickDevice(this, text, logic_->Ref, dlg::TRefKind::Bit, 0);
    else
        picked = dlg::PickDevice(this, text, logic_->Ref, dlg::TRefKind::Word,
                                 std::uint8_t(std::max(logic_->C.ValLen, 0)));
    if (picked)
        dlg::SetText(DevRefTxt, text);
}
