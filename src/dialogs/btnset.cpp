#include "btnset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "model/msgno.h"
#include "objects/kabtn.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using dlg::SetIndex;

namespace {

QStringList KeyItems()
{
    QStringList keys;
    for (int i = 0; i < 10; ++i)
        keys << QStringLiteral("F%1").arg(i);
    keys << QStringLiteral("Up") << QStringLiteral("Down") << QStringLiteral("Left") << QStringLiteral("Right");
    return keys;
}

} // namespace

TBtnSet::TBtnSet(QWidget* owner, TKaObj* obj) : QDialog(owner), obj_(obj)
{
    setObjectName(QStringLiteral("BtnSet"));
    setWindowTitle(QStringLiteral("Button"));

    BtnType_Lab = dlg::MakeLabel(this, "BtnType_Lab", "Kind");
    BtnType_Box = dlg::MakeList(this, "BtnType_Box", dlg::BtnKindItems());

    SetupButtonDevices(this);

    SetupButtonKinds(this);

    RefKey_Chk = ui::Named(new QCheckBox(QStringLiteral("Function key"), this), "RefKey_Chk", "TCheckBox");
    RefKey_Box = dlg::MakeList(this, "RefKey_Box", KeyItems());
    SetupValueFormat(this);
    StaNum_Lab = dlg::MakeLabel(this, "StaNum_Lab", "States");
    StaNum_Txt = dlg::MakeEdit(this, "StaNum_Txt");
    StaNum_UD = ui::Named(new QSpinBox(this), "StaNum_UD");
    StaNum_UD->setRange(-1, 256);
    StaNum_UD->setFixedWidth(18);
    State_Lab = dlg::MakeLabel(this, "State_Lab", "State");
    State_Box = ui::Named(new QComboBox(this), "State_Box");
    BtnTxt_Lab = dlg::MakeLabel(this, "BtnTxt_Lab", "Text");
    Btn_Txt = dlg::MakeEdit(this, "Btn_Txt");
    Btn_Txt->installEventFilter(this);
    PanelPic = dlg::MakeLabel(this, "PanelPic", "[None]");
    PanelPic->setMinimumSize(64, 48);
    PanelPic->setAlignment(Qt::AlignCenter);
    PanelPic->setFrameShape(QFrame::Panel);
    LabPic = dlg::MakeLabel(this, "LabPic", "");
    BmpRdBtn = dlg::MakeButton(this, "BmpRdBtn", "Load picture");
    BtnBmpClear = dlg::MakeButton(this, "BtnBmpClear", "Clear picture");
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = dlg::MakeList(this, "Font_Box", dlg::FontItems());
    Surface_Lab = dlg::MakeLabel(this, "Surface_Lab", "Frame");
    BtnSurFace_Box = dlg::MakeList(this, "BtnSurFace_Box",
                                   {QStringLiteral("No frame"), QStringLiteral("Single"), QStringLiteral("Double"),
                                    QStringLiteral("Round"), QStringLiteral("Hidden")});
    Label1 = dlg::MakeLabel(this, "Label1", "Operator level");
    ComboBox_UserLevel = dlg::MakeList(this, "ComboBox_UserLevel", dlg::NumberItems(0, 4));
    PassSet_Lab = dlg::MakeLabel(this, "PassSet_Lab", "Password");
    PassTxt = dlg::MakeEdit(this, "PassTxt");
    PassTxt->setEchoMode(QLineEdit::Password);
    PassTxt->setVisible(false);
    PassSet_Lab->setVisible(false);
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");


    auto* left = new QVBoxLayout;
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(BtnType_Lab);
    kindRow->addWidget(BtnType_Box, 1);
    left->addLayout(kindRow);
    left->addWidget(DevWR_Gp);
    left->addWidget(CallGp);
    left->addWidget(ComplexGp);
    left->addWidget(ValInGp);
    left->addWidget(NormalGp);
    left->addWidget(AddGp);
    left->addWidget(PgChgGp);
    left->addStretch();

    auto* right = new QGridLayout;
    int row = 0;
    right->addWidget(RefKey_Chk, row, 0);
    right->addWidget(RefKey_Box, row++, 1, 1, 2);
    right->addWidget(ValType_Lab, row, 0);
    right->addWidget(ValType_Box, row++, 1, 1, 2);
    right->addWidget(ValLen_Lab, row, 0);
    right->addWidget(ValLen_Box, row++, 1, 1, 2);
    right->addWidget(StaNum_Lab, row, 0);
    right->addWidget(StaNum_Txt, row, 1);
    right->addWidget(StaNum_UD, row++, 2);
    right->addWidget(State_Lab, row, 0);
    right->addWidget(State_Box, row++, 1, 1, 2);
    right->addWidget(BtnTxt_Lab, row, 0);
    right->addWidget(Btn_Txt, row++, 1, 1, 2);
    right->addWidget(PanelPic, row, 0, 2, 1);
    right->addWidget(BmpRdBtn, row++, 1, 1, 2);
    right->addWidget(BtnBmpClear, row++, 1, 1, 2);
    right->addWidget(LabPic, row++, 0);
    right->addWidget(Font_Lab, row, 0);
    right->addWidget(Font_Box, row++, 1, 1, 2);
    right->addWidget(Surface_Lab, row, 0);
    right->addWidget(BtnSurFace_Box, row++, 1, 1, 2);
    right->addWidget(Label1, row, 0);
    right->addWidget(ComboBox_UserLevel, row++, 1, 1, 2);
    right->addWidget(PassSet_Lab, row, 0);
    right->addWidget(PassTxt, row++, 1, 1, 2);
    right->setRowStretch(row, 1);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    connect(BtnType_Box, &QComboBox::activated, this, &TBtnSet::BtnType_BoxChange);
    connect(DevRd_Chk, &QCheckBox::clicked, this, &TBtnSet::DevRd_ChkClick);
    connect(Call_Chk, &QCheckBox::clicked, this, &TBtnSet::Call_ChkClick);
    connect(RefWBtn, &QPushButton::clicked, this, &TBtnSet::RefWBtnClick);
    connect(RefRBtn, &QPushButton::clicked, this, &TBtnSet::RefRBtnClick);
    connect(Call_Btn, &QPushButton::clicked, this, &TBtnSet::Call_BtnClick);
    connect(DevWritTxt, &QLineEdit::textEdited, this, &TBtnSet::DevWritTxtChange);
    connect(DevReadTxt, &QLineEdit::textEdited, this, &TBtnSet::DevReadTxtChange);
    connect(CallTxt, &QLineEdit::textEdited, this, &TBtnSet::CallTxtChange);
    connect(Bit_Rdo, &QRadioButton::clicked, this, &TBtnSet::Bit_RdoClick);
    connect(Val_Rdo, &QRadioButton::clicked, this, &TBtnSet::Val_RdoClick);
    connect(Lsb_Rdo, &QRadioButton::clicked, this, &TBtnSet::Lsb_RdoClick);
    connect(StaNum_Txt, &QLineEdit::textEdited, this, &TBtnSet::StaNum_TxtKeyUp);
    connect(StaNum_UD, &QSpinBox::valueChanged, this, &TBtnSet::StaNum_UDClick);
    connect(State_Box, &QComboBox::activated, this, &TBtnSet::State_BoxChange);
    connect(BtnSurFace_Box, &QComboBox::activated, this, &TBtnSet::State_BoxChange);
    connect(BmpRdBtn, &QPushButton::clicked, this, &TBtnSet::BmpRdBtnClick);
    connect(BtnBmpClear, &QPushButton::clicked, this, &TBtnSet::BtnBmpClearClick);
    connect(RefKey_Chk, &QCheckBox::clicked, this, &TBtnSet::RefKey_ChkClick);
    connect(RefKey_Box, &QComboBox::activated, this, &TBtnSet::RefKey_BoxChange);
    connect(ValType_Box, &QComboBox::activated, this, &TBtnSet::ValType_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TBtnSet::ValLen_BoxChange);
    connect(OkBtn, &QPushButton::clicked, this, &TBtnSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TBtnSet::CancelBtnClick);
}

TBtnSet::~TBtnSet() = default;

void TBtnSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool TBtnSet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Btn_Txt && logic_) {
        if (event->type() == QEvent::KeyRelease)
            Btn_TxtKeyUp(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::MouseButtonRelease)
            Btn_TxtMouseUp();
        else if (event->type() == QEvent::MouseButtonDblClick) {
            Btn_TxtClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBtnSet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    THmPageData* page = dlg::DialogHost().ActivePage();
    auto* btn = dynamic_cast<TKaBtn*>(obj_ ? obj_ : page ? page->CurObj : nullptr);
    logic_.reset(btn ? new dlg::TBtnSetLogic(*btn, page) : nullptr);
    if (!logic_)
        return;
    logic_->FormShow();
    ShowControls();
}

void TBtnSet::ReadControls()
{
    dlg::TBtnSetControls& c = logic_->C;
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
    c.Min = Min_Txt->text();
    c.Max = Max_Txt->text();
    c.Normal = Normal_Txt->text();
    c.AddVal = AddVal_Txt->text();
    c.Bound = Bound_Txt->text();
    c.Page = PgChg_Box->currentIndex();
    c.KeyChk = RefKey_Chk->isChecked();
    c.Key = RefKey_Box->currentIndex();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.StaNum = StaNum_Txt->text();
    c.State = State_Box->currentIndex();
    c.BtnTxt = Btn_Txt->text();
    c.Font = Font_Box->currentIndex();
    c.Surface = BtnSurFace_Box->currentIndex();
    c.Level = ComboBox_UserLevel->currentIndex();
    c.Pass = PassTxt->text();
}

void TBtnSet::ShowGroupsByKind()
{
    const dlg::TBtnSetControls& c = logic_->C;
    const dlg::TBtnGroups g = dlg::BtnGroupsByKind(c.Kind);
    ComplexGp->setVisible(g.Complex);
    ValInGp->setVisible(g.ValIn);
    NormalGp->setVisible(g.Normal);
    AddGp->setVisible(g.Add);
    PgChgGp->setVisible(g.PgChg);
    for (QWidget* w : {static_cast<QWidget*>(ValType_Lab), static_cast<QWidget*>(ValType_Box),
                       static_cast<QWidget*>(ValLen_Lab), static_cast<QWidget*>(ValLen_Box)})
        w->setEnabled(g.ValTypeLen && !(c.Kind == bkMultiState));
    const bool countOn = g.StateCount && c.Target != dlg::btBit;
    StaNum_Lab->setEnabled(g.StateCount);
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
    for (QWidget* w : {static_cast<QWidget*>(BtnTxt_Lab), static_cast<QWidget*>(Btn_Txt),
                       static_cast<QWidget*>(BmpRdBtn), static_cast<QWidget*>(BtnBmpClear)})
        w->setEnabled(c.TextPicEnabled);
    Dec_Box->setEnabled(c.DecEnabled);
    Dec_Lab->setEnabled(c.DecEnabled);
    ComboBox_UserLevel->setEnabled(c.LevelEnabled);
    Label1->setEnabled(c.LevelEnabled);
    RefKey_Box->setEnabled(c.KeyChk);
}

void TBtnSet::ShowControls()
{
    const dlg::TBtnSetLogic& l = *logic_;
    const dlg::TBtnSetControls& c = l.C;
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
    dlg::SetText(Min_Txt, c.Min);
    dlg::SetText(Max_Txt, c.Max);
    dlg::SetText(Normal_Txt, c.Normal);
    dlg::SetText(AddVal_Txt, c.AddVal);
    dlg::SetText(Bound_Txt, c.Bound);
    {
        const QSignalBlocker block(PgChg_Box);
        if (PgChg_Box->count() != c.PageCount) {
            PgChg_Box->clear();
            for (int i = 0; i < c.PageCount; ++i)
                PgChg_Box->addItem(QString::number(i));
        }
    }
    SetIndex(PgChg_Box, c.Page);
    dlg::SetChecked(RefKey_Chk, c.KeyChk);
    SetIndex(RefKey_Box, c.Key);
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    dlg::SetText(StaNum_Txt, c.StaNum);
    {
        const QSignalBlocker block(StaNum_UD);
        StaNum_UD->setValue(l.StateCount);
    }
    {
        const QSignalBlocker block(State_Box);
        if (State_Box->count() != l.StateCount) {
            State_Box->clear();
            for (int i = 0; i < l.StateCount; ++i)
                State_Box->addItem(QString::number(i));
        }
    }
    SetIndex(State_Box, c.State);
    dlg::SetText(Btn_Txt, c.BtnTxt);
    SetIndex(Font_Box, c.Font);
    SetIndex(BtnSurFace_Box, c.Surface);
    SetIndex(ComboBox_UserLevel, c.Level);
    dlg::SetText(PassTxt, c.Pass);
    ShowGroupsByKind();
    ShowStatePic();
}

void TBtnSet::ShowStatePic()
{
    const gfx::Bitmap p = logic_->ShownPicture();
    if (p.Empty()) {
        PanelPic->setPixmap(QPixmap());
        PanelPic->setText(QStringLiteral("[None]"));
        LabPic->clear();
        return;
    }
    PanelPic->setText(QString());
    PanelPic->setPixmap(QPixmap::fromImage(p.Image()));
    LabPic->setText(QStringLiteral("[ %1 x %2 ]").arg(p.Width()).arg(p.Height()));
}

void TBtnSet::BtnType_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->BtnType_BoxChange();
    ShowControls();
}

void TBtnSet::DevRd_ChkClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->DevRd_ChkClick();
    ShowControls();
}

void TBtnSet::Call_ChkClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->Call_ChkClick();
    ShowControls();
}

void TBtnSet::Pick(QLineEdit* edit, dlg::TRefWorkingCopy& copy, dlg::TPickerPreset preset)
{
    QString text = edit->text();
    if (dlg::PickDevice(this, text, copy, preset.DevKind, std::uint8_t(preset.ValueLen)))
        dlg::SetText(edit, text);
}

void TBtnSet::RefWBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    Pick(DevWritTxt, logic_->Write, logic_->WritePreset());
}

void TBtnSet::RefRBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    Pick(DevReadTxt, logic_->Read, logic_->WritePreset());
}

void TBtnSet::Call_BtnClick()
{
    if (!logic_)
        return;
    Pick(CallTxt, logic_->Call, dlg::kCallPickerPreset);
}

void TBtnSet::DevWritTxtChange() { dlg::SetText(DevWritTxt, dlg::LimitDevText(DevWritTxt->text())); }
void TBtnSet::DevReadTxtChange() { dlg::SetText(DevReadTxt, dlg::LimitDevText(DevReadTxt->text())); }
void TBtnSet::CallTxtChange() { dlg::SetText(CallTxt, dlg::LimitDevText(CallTxt->text())); }

void TBtnSet::Bit_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->Bit_RdoClick();
    ShowControls();
}

void TBtnSet::Val_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->Val_RdoClick();
    ShowControls();
}

void TBtnSet::Lsb_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->Lsb_RdoClick();
    ShowControls();
}

void TBtnSet::StaNum_TxtKeyUp()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ApplyStateCountText();
    ShowControls();
}

void TBtnSet::StaNum_UDClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->StaNum_UDClick(StaNum_UD->value());
    ShowControls();
}

void TBtnSet::State_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->State_BoxChange();
    ShowControls();
    if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBtnSet::BmpRdBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    ui::FileRequest req;
    req.Mode = ui::FileMode::Open;
    req.Dir = dlg::DialogHost().BmpDlgFolder();
    req.Filter = QStringLiteral("Bitmaps (*.bmp)");
    req.Parent = this;
    const QString file = ui::OpenFileName(req);
    if (file.isEmpty())
        return;
    dlg::DialogHost().SetBmpDlgFolder(QFileInfo(file).absolutePath());
    if (const ka::Result r = logic_->LoadPicture(file); !r) {
        ui::ShowError(r.Error, this);
        return;
    }
    ShowStatePic();
}

void TBtnSet::BtnBmpClearClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ClearPicture();
    ShowStatePic();
}

void TBtnSet::Btn_TxtKeyUp(int key)
{
    ReadControls();
    dlg::TBtnSetLogic& l = *logic_;
    if (l.StateCount > 1 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        l.MoveState(key == Qt::Key_Up);
        ShowControls();
        return;
    }
    if (const int msg = l.StoreStateText(); msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBtnSet::Btn_TxtMouseUp()
{
    ReadControls();
    if (const int msg = logic_->StoreStateText(); msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TBtnSet::Btn_TxtClick()
{
    if (logic_->StateCount <= 1)
        return;
    ReadControls();
    const int n = logic_->StateCount;
    TFrmGridTable table(this);
    dlg::TGridTableSetup setup;
    setup.ToolHint = windowTitle();
    setup.ObjType = otButton;
    setup.StateCount = n;
    setup.Header1 = BtnTxt_Lab->text();
    setup.Width1 = Btn_Txt->width();
    setup.ValueColumn = false;
    dlg::SetupGridTable(table, setup);
    table.StateCount = n;
    table.StateTextList = &logic_->StateTexts;
    ui::ExecModal(table);
    if (!table.Accepted)
        return;
    QStringList texts;
    for (int k = 0; k < n; ++k)
        texts << table.Cell(1, k + 1);
    logic_->TakeStateTexts(texts);
    ShowControls();
}

void TBtnSet::RefKey_ChkClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->RefKey_ChkClick();
    ShowControls();
}

void TBtnSet::RefKey_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->RefKey_BoxChange();
    ShowControls();
    if (msg != dlg::kPass)
        ui::ShowText(logic_->KeyRefusal, this);
}

void TBtnSet::ValType_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValType_BoxChange();
    ShowControls();
}

void TBtnSet::ValLen_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValLen_BoxChange();
    ShowControls();
}

void TBtnSet::OkBtnClick()
{
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    const int msg = logic_->Check();
    if (msg != dlg::kPass) {
        // The check may have upper-cased or emptied the password and set
        // the length of a bit kind.
        dlg::SetText(PassTxt, logic_->C.Pass);
        SetIndex(ValLen_Box, logic_->C.ValLen);
        ui::ShowMessage(msg, this);
        return;
    }
    QString error;
    if (!logic_->Store(BtnType_Box->currentText(), &error)) {
        ui::ShowError(error, this);
        return;
    }
    done(ui::mrOk);
}

void TBtnSet::CancelBtnClick() { done(ui::mrCancel); }
