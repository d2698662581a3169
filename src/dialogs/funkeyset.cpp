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

TFunKeySet::TFunKeySet(QWidget* owner) : QDialog(owner)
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
    for (int r = 0; r < kFunKeyCount; ++r) {
        FunKey_Grid->setRowHeight(r, 22);
        for (int c = 0; c < 2; ++c)
            FunKey_Grid->setItem(r, c, new QTableWidgetItem);
    }

    BtnType_Lab = dlg::MakeLabel(this, "BtnType_Lab", "Kind");
    BtnType_Box = dlg::MakeList(this, "BtnType_Box", dlg::BtnKindItems());

    SetupButtonDevices(this);

    // The fifth item is the float entry of an input value.
    SetupValueFormat(this, dlg::IntegerTypeItems() << QStringLiteral("Float"));
    StaNum_Lab = dlg::MakeLabel(this, "StaNum_Lab", "States");
    StaNum_Txt = dlg::MakeEdit(this, "StaNum_Txt");
    StaNum_Txt->setReadOnly(true);
    StaNum_UD = ui::Named(new QSpinBox(this), "StaNum_UD");
    StaNum_UD->setRange(-1, 256);
    StaNum_UD->setFixedWidth(18);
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
    lists->addWidget(ValType_Lab, row, 0);
    lists->addWidget(ValType_Box, row++, 1, 1, 2);
    lists->addWidget(ValLen_Lab, row, 0);
    lists->addWidget(ValLen_Box, row++, 1, 1, 2);
    lists->addWidget(StaNum_Lab, row, 0);
    lists->addWidget(StaNum_Txt, row, 1);
    lists->addWidget(StaNum_UD, row++, 2);
    lists->addWidget(Label1, row, 0);
    lists->addWidget(ComboBox_UserLevel, row++, 1, 1, 2);

    auto* right = new QVBoxLayout;
    right->addLayout(lists);
    right->addWidget(DevWR_Gp);
    right->addWidget(CallGp);
    right->addWidget(ComplexGp);
    right->addWidget(ValInGp);
    right->addWidget(NormalGp);
    right->addWidget(AddGp);
    right->addWidget(PgChgGp);
    right->addStretch();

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

    connect(FunKey_Grid, &QTableWidget::currentCellChanged, this, &TFunKeySet::FunKey_GridClick);
    connect(BtnType_Box, &QComboBox::activated, this, &TFunKeySet::BtnType_BoxChange);
    connect(SetBtn, &QPushButton::clicked, this, &TFunKeySet::SetBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TFunKeySet::DelBtnClick);
    connect(DelAllBtn, &QPushButton::clicked, this, &TFunKeySet::DelAllBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &TFunKeySet::CloseBtnClick);
    connect(RefWBtn, &QPushButton::clicked, this, &TFunKeySet::RefWBtnClick);
    connect(RefRBtn, &QPushButton::clicked, this, &TFunKeySet::RefRBtnClick);
    connect(Call_Btn, &QPushButton::clicked, this, &TFunKeySet::Call_BtnClick);
    connect(DevRd_Chk, &QCheckBox::clicked, this, &TFunKeySet::DevRd_ChkClick);
    connect(Call_Chk, &QCheckBox::clicked, this, &TFunKeySet::Call_ChkClick);
    connect(Bit_Rdo, &QRadioButton::clicked, this, &TFunKeySet::Bit_RdoClick);
    connect(Val_Rdo, &QRadioButton::clicked, this, &TFunKeySet::Val_RdoClick);
    connect(Lsb_Rdo, &QRadioButton::clicked, this, &TFunKeySet::Lsb_RdoClick);
    connect(StaNum_UD, &QSpinBox::valueChanged, this, &TFunKeySet::StaNum_UDClick);
    connect(StaNum_Txt, &QLineEdit::textEdited, this, &TFunKeySet::StaNum_TxtKeyUp);
    connect(ValType_Box, &QComboBox::activated, this, &TFunKeySet::ValType_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TFunKeySet::ValType_BoxChange);
    connect(DevWritTxt, &QLineEdit::textEdited, this, &TFunKeySet::DevWritTxtChange);
}

TFunKeySet::~TFunKeySet() = default;

std::unique_ptr<QDialog> TFunKeySet::Make(QWidget* owner)
{
    if (!Gorm().EditSysLevel && !dlg::DialogHost().ActivePage())
        return nullptr;
    return std::make_unique<TFunKeySet>(owner);
}

void TFunKeySet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFunKeySet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    closed_ = false;
    logic_ = std::make_unique<dlg::TFunKeySetLogic>(Gorm().EditSysLevel, dlg::DialogHost().ActivePage(),
                                                    ValType_Box->count());
    for (int i = 0; i < BtnType_Box->count(); ++i)
        logic_->KindTexts << BtnType_Box->itemText(i);
    setWindowTitle(logic_->Caption());
    logic_->FormShow();
    FillKeyGrid();
    ShowControls();
}

void TFunKeySet::FillKeyGrid()
{
    const dlg::TFunKeyControls& c = logic_->C;
    for (int r = 0; r < kFunKeyCount; ++r) {
        FunKey_Grid->item(r, 0)->setText(c.Names.value(r));
        FunKey_Grid->item(r, 1)->setText(c.Grid.value(r));
    }
}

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

void TFunKeySet::ShowGroupsByKind()
{
    const dlg::TFunKeyControls& c = logic_->C;
    const dlg::TBtnGroups g = dlg::BtnGroupsByKind(c.Kind);
    ComplexGp->setVisible(g.Complex);
    ValInGp->setVisible(g.ValIn);
    NormalGp->setVisible(g.Normal);
    AddGp->setVisible(g.Add);
    PgChgGp->setVisible(g.PgChg);
    // A multi-state key keeps no value type or length.
    const bool typeLen = g.ValTypeLen && c.Kind != bkMultiState;
    ValType_Lab->setEnabled(typeLen);
    ValType_Box->setEnabled(typeLen);
    ValLen_Lab->setEnabled(typeLen && c.LenEnabled);
    ValLen_Box->setEnabled(typeLen && c.LenEnabled);
    const bool countOn = g.StateCount && c.Target != dlg::btBit;
    StaNum_Lab->setEnabled(countOn);
    StaNum_Txt->setEnabled(countOn);
    StaNum_UD->setEnabled(countOn);
    DevWR_Gp->setEnabled(g.References);
    CallGp->setEnabled(g.References);
    DevRd_Chk->setEnabled(dlg::BtnHasReadRef(c.Kind) || c.Kind < 0);
    DevReadTxt->setEnabled(c.ReadChk);
    RefRBtn->setEnabled(c.ReadChk);
    CallTxt->setEnabled(c.CallChk);
    Call_Btn->setEnabled(c.CallChk);
    CallOrderGp->setEnabled(c.CallChk);
    CallStateGp->setEnabled(c.CallChk);
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
    ComboBox_UserLevel->setEnabled(c.LevelEnabled);
    Label1->setEnabled(c.LevelEnabled);
}

void TFunKeySet::ReadControls()
{
    dlg::TFunKeyControls& c = logic_->C;
    c.Row = FunKey_Grid->currentRow();
    c.Kind = BtnType_Box->currentIndex();
    c.WriteTxt = DevWritTxt->text();
    c.ReadTxt = DevReadTxt->text();
    c.CallTxt = CallTxt->text();
    c.ReadChk = DevRd_Chk->isChecked();
    c.CallChk = Call_Chk->isChecked();
    c.CallOrder = CallOrderIds->checkedId();
    c.CallState = CallStateIds->checkedId();
    if (TargetIds->checkedId() >= 0)
        c.Target = std::uint8_t(TargetIds->checkedId());
    c.StateTo = StateToIds->checkedId();
    c.Int = Int_Box->currentIndex();
    c.Dec = Dec_Box->currentIndex();
    c.Max = Max_Txt->text();
    c.Min = Min_Txt->text();
    c.Normal = Normal_Txt->text();
    c.AddVal = AddVal_Txt->text();
    c.Bound = Bound_Txt->text();
    c.Page = PgChg_Box->currentIndex();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.StaNum = StaNum_Txt->text();
    c.Level = ComboBox_UserLevel->currentIndex();
    c.Pass = PassTxt->text();
}

void TFunKeySet::ShowControls()
{
    const dlg::TFunKeyControls& c = logic_->C;
    FillKeyGrid();
    {
        const QSignalBlocker block(FunKey_Grid);
        FunKey_Grid->setCurrentCell(c.Row, 0);
    }
    SetIndex(BtnType_Box, c.Kind);
    dlg::SetText(DevWritTxt, c.WriteTxt);
    dlg::SetText(DevReadTxt, c.ReadTxt);
    dlg::SetText(CallTxt, c.CallTxt);
    dlg::SetChecked(DevRd_Chk, c.ReadChk);
    dlg::SetChecked(Call_Chk, c.CallChk);
    dlg::SetRadioIndex(CallOrderIds, c.CallOrder);
    dlg::SetRadioIndex(CallStateIds, c.CallState);
    dlg::SetRadioIndex(TargetIds, c.Target);
    dlg::SetRadioIndex(StateToIds, c.StateTo);
    SetIndex(Int_Box, c.Int);
    SetIndex(Dec_Box, c.Dec);
    dlg::SetText(Max_Txt, c.Max);
    dlg::SetText(Min_Txt, c.Min);
    dlg::SetText(Normal_Txt, c.Normal);
    dlg::SetText(AddVal_Txt, c.AddVal);
    dlg::SetText(Bound_Txt, c.Bound);
    {
        const QSignalBlocker block(PgChg_Box);
        if (PgChg_Box->count() != c.PageCount) {
            PgChg_Box->clear();
            PgChg_Box->addItems(dlg::NumberItems(0, c.PageCount - 1));
        }
    }
    SetIndex(PgChg_Box, c.Page);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    dlg::SetText(StaNum_Txt, c.StaNum);
    FillStateBox();
    SetIndex(ComboBox_UserLevel, c.Level);
    dlg::SetText(PassTxt, c.Pass);
    ShowGroupsByKind();
}

template <typename Step>
void TFunKeySet::Apply(Step step)
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = step(*logic_);
    ShowControls();
    if (msg == kMsgKeyUsed)
        ui::ShowText(logic_->KeyRefusal, this);
    else if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TFunKeySet::FunKey_GridClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.FunKey_GridClick();
        return dlg::kPass;
    });
}

void TFunKeySet::BtnType_BoxChange()
{
    Apply([](dlg::TFunKeySetLogic& l) { return l.BtnType_BoxChange(); });
}

void TFunKeySet::SetBtnClick()
{
    Apply([](dlg::TFunKeySetLogic& l) { return l.SetBtnClick(); });
}

void TFunKeySet::DelBtnClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.DelBtnClick();
        return dlg::kPass;
    });
}

void TFunKeySet::DelAllBtnClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.DelAllBtnClick();
        return dlg::kPass;
    });
}

void TFunKeySet::CloseBtnClick()
{
    FormClose();
    accept();
}

// No cancel: however the dialog closes, the copy goes back.
void TFunKeySet::FormClose()
{
    if (closed_ || !logic_)
        return;
    closed_ = true;
    logic_->CloseBtnClick();
}

void TFunKeySet::reject()
{
    FormClose();
    QDialog::reject();
}

void TFunKeySet::Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TPickerPreset preset)
{
    QString text = edit->text();
    if (dlg::PickDevice(this, text, copy, preset.DevKind, std::uint8_t(preset.ValueLen)))
        dlg::SetText(edit, text);
}

void TFunKeySet::RefWBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    Pick(DevWritTxt, logic_->Write, logic_->WritePreset());
}

void TFunKeySet::RefRBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    Pick(DevReadTxt, logic_->Read, logic_->WritePreset());
}

void TFunKeySet::Call_BtnClick()
{
    if (!logic_)
        return;
    Pick(CallTxt, logic_->Call, dlg::kCallPickerPreset);
}

void TFunKeySet::DevRd_ChkClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.DevRd_ChkClick();
        return dlg::kPass;
    });
}

void TFunKeySet::Call_ChkClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.Call_ChkClick();
        return dlg::kPass;
    });
}

void TFunKeySet::Bit_RdoClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.Bit_RdoClick();
        return dlg::kPass;
    });
}

void TFunKeySet::Val_RdoClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.Val_RdoClick();
        return dlg::kPass;
    });
}

void TFunKeySet::Lsb_RdoClick()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.Lsb_RdoClick();
        return dlg::kPass;
    });
}

void TFunKeySet::StaNum_UDClick()
{
    const int position = StaNum_UD->value();
    Apply([position](dlg::TFunKeySetLogic& l) {
        l.StaNum_UDClick(position);
        return dlg::kPass;
    });
}

void TFunKeySet::StaNum_TxtKeyUp()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.StaNum_TxtKeyUp();
        return dlg::kPass;
    });
}

void TFunKeySet::ValType_BoxChange()
{
    Apply([](dlg::TFunKeySetLogic& l) {
        l.ValType_BoxChange();
        return dlg::kPass;
    });
}

void TFunKeySet::DevWritTxtChange() { dlg::SetText(DevWritTxt, dlg::LimitDevText(DevWritTxt->text())); }
