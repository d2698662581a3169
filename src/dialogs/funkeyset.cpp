/*
 * Lays out the key table beside the button settings and connects them to the logic object, which
 * holds the working keys and the control values. ReadControls copies the widgets into the logic's
 * control record, and ShowControls copies that record back to the widgets. User actions are passed
 * as steps to RunStep. FormShow makes a new logic object each time, so there is none before the
 * first showing, and PutBack hands the edited keys over at the end.
 */
#include "funkeyset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "ui/uiprompt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using dlg::SetIndex;

TFunKeySet::TFunKeySet(QWidget* owner) : TLevelCopyDialog(owner)
{
    setObjectName(QStringLiteral("FunKeySet"));
    setWindowTitle(QStringLiteral("Function keys"));

    FunKey_Grid = ui::Named(new QTableWidget(kFunKeyCount, 2, this), "FunKey_Grid", "TStringGrid");
    FunKey_Grid->setHorizontalHeaderLabels({QStringLiteral("Key"), QStringLiteral("Kind")});
    FunKey_Grid->verticalHeader()->hide();
    FunKey_Grid->horizontalHeader()->setStretchLastSection(true);
    FunKey_Grid->setColumnWidth(0, 48);
    FunKey_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FunKey_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    FunKey_Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FunKey_Grid->setMinimumWidth(240);
    // Every cell gets its item here, because FillKeyGrid writes into the items without testing for
    // null.
    for (int r = 0; r < kFunKeyCount; ++r) {
        FunKey_Grid->setRowHeight(r, 22);
        for (int c = 0; c < 2; ++c)
            FunKey_Grid->setItem(r, c, new QTableWidgetItem);
    }

    SetupButtonDevices(this);

    // The fifth item is the float entry of an input value.
    SetupTypeAndCount(this, dlg::IntegerTypeItems() << QStringLiteral("Float"));
    StaNum_Txt->setReadOnly(true);
    // Stays hidden, but FillStateBox still fills it to match the state count.
    State_Box = ui::Named(new QComboBox(this), "State_Box");
    State_Box->hide();

    SetupButtonKinds(this);
    Max_Txt->setMinimumWidth(90);
    Min_Txt->setMinimumWidth(90);

    Label1 = dlg::MakeLabel(this, "Label1", "Operator level");
    ComboBox_UserLevel = dlg::MakeList(this, "ComboBox_UserLevel", dlg::NumberItems(0, 4));
    PassTxt = dlg::MakeEdit(this, "PassTxt");
    PassTxt->setEchoMode(QLineEdit::Password);
    PassTxt->hide();
    SetBtn = dlg::MakeButton(this, "SetBtn", "Set");
    DelBtn = dlg::MakeButton(this, "DelBtn", "Delete");
    DelAllBtn = dlg::MakeButton(this, "DelAllBtn", "Delete all");
    CloseBtn = dlg::MakeButton(this, "CloseBtn", "Close");


    auto* lists = new QGridLayout;
    int row = 0;
    lists->addWidget(BtnType_Lab, row, 0);
    lists->addWidget(BtnType_Box, row++, 1, 1, 2);
    row = PlaceTypeAndCount(lists, row);
    lists->addWidget(Label1, row, 0);
    lists->addWidget(ComboBox_UserLevel, row++, 1, 1, 2);

    auto* right = new QVBoxLayout;
    right->addLayout(lists);
    PlaceButtonKinds(right);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {SetBtn, DelBtn, DelAllBtn, CloseBtn})
        buttons->addWidget(b);
    auto* body = new QHBoxLayout;
    body->addWidget(FunKey_Grid);
    body->addLayout(right, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(buttons);

    ConnectButtonKinds(this);
    // Wraps a step so that it can serve as a slot. The steps take the logic as auto and may return
    // nothing or, like SetBtnClick, a message number.
    const auto on = [this](auto step) { return [this, step] { dlg::TStateSourceGroup::RunStep(this, step); }; };
    // This signal also comes when the program moves the current cell, which is why ShowControls
    // blocks it.
    connect(FunKey_Grid, &QTableWidget::currentCellChanged, this, on([](auto& l) { l.FunKey_GridClick(); }));
    connect(SetBtn, &QPushButton::clicked, this, on([](auto& l) { return l.SetBtnClick(); }));
    connect(DelBtn, &QPushButton::clicked, this, on([](auto& l) { l.DelBtnClick(); }));
    connect(DelAllBtn, &QPushButton::clicked, this, on([](auto& l) { l.DelAllBtnClick(); }));
    connect(CloseBtn, &QPushButton::clicked, this, &TFunKeySet::CloseBtnClick);
    connect(StaNum_UD, &QSpinBox::valueChanged, this, on([this](auto& l) { l.StaNum_UDClick(StaNum_UD->value()); }));
    connect(StaNum_Txt, &QLineEdit::textEdited, this, on([](auto& l) { l.StaNum_TxtKeyUp(); }));
    // The limits depend on both type and length, so both lists run the same step. The activated
    // signal comes only from a choice by the user, so setting an index in code does not reset the
    // limits.
    const auto typeChange = on([](auto& l) { l.ValType_BoxChange(); });
    connect(ValType_Box, &QComboBox::activated, this, typeChange);
    connect(ValLen_Box, &QComboBox::activated, this, typeChange);
}

TFunKeySet::~TFunKeySet() = default;

void TFunKeySet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFunKeySet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    RearmClose();
    // The previous working copy is dropped here. The length of the type list tells the logic
    // whether there is a float entry.
    logic_ = std::make_unique<dlg::TFunKeySetLogic>(Gorm().EditSysLevel, dlg::DialogHost().ActivePage(),
                                                    ValType_Box->count());
    // The kind names must be in place before the logic's FormShow, which builds the table texts
    // from them.
    for (int i = 0; i < BtnType_Box->count(); ++i)
        logic_->KindTexts << BtnType_Box->itemText(i);
    setWindowTitle(logic_->Caption());
    logic_->FormShow();
    FillKeyGrid();
    ShowControls();
}

// A list with fewer entries than keys gives empty cells, since value returns an empty text past
// the end.
void TFunKeySet::FillKeyGrid()
{
    const dlg::TFunKeyControls& c = logic_->C;
    for (int r = 0; r < kFunKeyCount; ++r) {
        FunKey_Grid->item(r, 0)->setText(c.Names.value(r));
        FunKey_Grid->item(r, 1)->setText(c.Grid.value(r));
    }
}

// States are numbered from 0, so a count of 4 lists 0 to 3. The spin box is blocked because
// setValue would otherwise run StaNum_UDClick from within the display.
void TFunKeySet::FillStateBox()
{
    const int n = logic_->StateCount();
    const QSignalBlocker block(State_Box);
    State_Box->clear();
    State_Box->addItems(dlg::NumberItems(0, n - 1));
    State_Box->setCurrentIndex(0);
    const QSignalBlocker blockUD(StaNum_UD);
    StaNum_UD->setValue(n);
}

void TFunKeySet::ReadControls()
{
    dlg::TFunKeyControls& c = logic_->C;
    ReadButtonKinds(c);
    // The row is -1 when no cell is current; the logic's steps test for that before they use it.
    c.Row = FunKey_Grid->currentRow();
    c.Level = ComboBox_UserLevel->currentIndex();
    c.Pass = PassTxt->text();
}

void TFunKeySet::ShowControls()
{
    const dlg::TFunKeyControls& c = logic_->C;
    FillKeyGrid();
    {
        // Unblocked, moving the cell would run FunKey_GridClick, which loads the key from its
        // record again and drops settings not yet stored with Set.
        const QSignalBlocker block(FunKey_Grid);
        FunKey_Grid->setCurrentCell(c.Row, 0);
    }
    ShowButtonKinds(c);
    FillStateBox();
    // isEnabledTo leaves the state of the dialog itself out, so the label follows the field even
    // while the whole dialog is disabled.
    StaNum_Lab->setEnabled(StaNum_Txt->isEnabledTo(this));
    SetIndex(ComboBox_UserLevel, c.Level);
    ComboBox_UserLevel->setEnabled(c.LevelEnabled);
    Label1->setEnabled(c.LevelEnabled);
    dlg::SetText(PassTxt, c.Pass);
}

void TFunKeySet::ShowMessageOf(int msg)
{
    if (msg != dlg::kPass)
        ui::ShowText(logic_->Fault(msg, FieldLabels()), this);
}

void TFunKeySet::PutBack()
{
    // Null when the dialog was never shown; then there are no keys to put back.
    if (logic_)
        logic_->CloseBtnClick();
}
