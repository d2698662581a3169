#include "msgset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "frmgridtable.h"
#include "model/msgno.h"
#include "model/uiprompt.h"
#include "objects/kaobjtype.h"
#include "objects/msgtxt.h"
#include "project/pagedata.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using dlg::MakeList;
using dlg::SetIndex;
using dlg::TMsgEffect;
using dlg::TStateSource;

namespace {

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QLabel(QLatin1String(text), parent), QLatin1String(name), "TLabel");
}

QPushButton* Button(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QPushButton(QLatin1String(text), parent), QLatin1String(name), "TButton");
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QRadioButton(QLatin1String(text), parent), QLatin1String(name), "TRadioButton");
}

} // namespace

TMsgSet::TMsgSet(QWidget* owner, TKaObj* obj) : QDialog(owner), obj_(obj)
{
    setObjectName(QStringLiteral("MsgSet"));
    setWindowTitle(QStringLiteral("Message text"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Device "), this), "GroupBox1", "TGroupBox");
    DevRefTxt = ui::Named(new QLineEdit(GroupBox1), "DevRefTxt", "TEdit");
    RefBtn = Button(GroupBox1, "RefBtn", "...");
    Bit_Rdo = Radio(GroupBox1, "Bit_Rdo", "Bit");
    Val_Rdo = Radio(GroupBox1, "Val_Rdo", "Value");
    Lsb_Rdo = Radio(GroupBox1, "Lsb_Rdo", "LSB");
    Lsb_Rdo->hide();
    auto* modes = new QButtonGroup(GroupBox1);
    modes->addButton(Bit_Rdo);
    modes->addButton(Val_Rdo);
    modes->addButton(Lsb_Rdo);
    RgNum_Lab = Label(GroupBox1, "RgNum_Lab", "States");
    RgNum_Txt = ui::Named(new QLineEdit(QStringLiteral("1"), GroupBox1), "RgNum_Txt", "TEdit");
    RgNum_Txt->setMaxLength(3);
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
    ValType_Lab = Label(GroupBox1, "ValType_Lab", "Value type");
    ValType_Box = MakeList(GroupBox1, "ValType_Box",
                           {QStringLiteral("Unsigned decimal"), QStringLiteral("Signed decimal"),
                            QStringLiteral("Hexadecimal"), QStringLiteral("BCD")});
    ValLen_Lab = Label(GroupBox1, "ValLen_Lab", "Value length");
    ValLen_Box = MakeList(GroupBox1, "ValLen_Box", dlg::ValLenItems());
    State_Lab = Label(GroupBox1, "State_Lab", "State");
    State_Box = ui::Named(new QComboBox(GroupBox1), "State_Box", "TComboBox");
    Comp_Lab = Label(GroupBox1, "Comp_Lab", "Device value >= range value:");
    Comp_Txt = ui::Named(new QLineEdit(GroupBox1), "Comp_Txt", "TEdit");
    Rg_ValSetWay = ui::Named(new QGroupBox(QStringLiteral("Order of the range values"), GroupBox1), "Rg_ValSetWay",
                             "TRadioGroup");
    Rg_ValSetWayFalling = new QRadioButton(QStringLiteral("Large to small"), Rg_ValSetWay);
    Rg_ValSetWayRising = new QRadioButton(QStringLiteral("Small to large"), Rg_ValSetWay);
    auto* order = new QHBoxLayout(Rg_ValSetWay);
    order->addWidget(Rg_ValSetWayFalling);
    order->addWidget(Rg_ValSetWayRising);

    auto* grid = new QGridLayout(GroupBox1);
    auto* dev = new QHBoxLayout;
    dev->addWidget(DevRefTxt);
    dev->addWidget(RefBtn);
    grid->addLayout(dev, 0, 0, 1, 4);
    auto* modeRow = new QHBoxLayout;
    modeRow->addWidget(Bit_Rdo);
    modeRow->addWidget(Val_Rdo);
    modeRow->addWidget(Lsb_Rdo);
    modeRow->addStretch();
    grid->addLayout(modeRow, 1, 0, 1, 4);
    grid->addWidget(ValType_Lab, 2, 0);
    grid->addWidget(ValType_Box, 2, 1);
    grid->addWidget(ValLen_Lab, 2, 2);
    grid->addWidget(ValLen_Box, 2, 3);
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

    GroupBox3 = ui::Named(new QGroupBox(QStringLiteral("Display"), this), "GroupBox3", "TGroupBox");
    Static_Rdo = Radio(GroupBox3, "Static_Rdo", "Static");
    Shine_Rdo = Radio(GroupBox3, "Shine_Rdo", "Flashing");
    RunLight_Rdo = Radio(GroupBox3, "RunLight_Rdo", "Running text");
    auto* effects = new QButtonGroup(GroupBox3);
    effects->addButton(Static_Rdo);
    effects->addButton(Shine_Rdo);
    effects->addButton(RunLight_Rdo);
    Dir_Box = MakeList(GroupBox3, "Dir_Box",
                       {QStringLiteral("Bottom to top"), QStringLiteral("Top to bottom"), QStringLiteral("Right to left"),
                        QStringLiteral("Left to right")});
    Int_Lab = Label(GroupBox3, "Int_Lab", "Interval");
    Int_Box = MakeList(GroupBox3, "Int_Box",
                       {QStringLiteral("500  ms."), QStringLiteral("1000 ms."), QStringLiteral("1500 ms."),
                        QStringLiteral("2000 ms."), QStringLiteral("2500 ms.")});
    auto* effect = new QVBoxLayout(GroupBox3);
    effect->addWidget(Static_Rdo);
    effect->addWidget(Shine_Rdo);
    effect->addWidget(RunLight_Rdo);
    effect->addWidget(Dir_Box);
    effect->addWidget(Int_Lab);
    effect->addWidget(Int_Box);
    effect->addStretch();

    GroupBox2 = ui::Named(new QGroupBox(QStringLiteral("Message"), this), "GroupBox2", "TGroupBox");
    Msg_Lab = Label(GroupBox2, "Msg_Lab", "Message");
    Msg_Txt = ui::Named(new QLineEdit(GroupBox2), "Msg_Txt", "TEdit");
    FontTypeBtn = Button(GroupBox2, "FontTypeBtn", "Font");
    auto* msg = new QHBoxLayout(GroupBox2);
    msg->addWidget(Msg_Lab);
    msg->addWidget(Msg_Txt, 1);
    msg->addWidget(FontTypeBtn);

    OkBtn = Button(this, "OkBtn", "OK");
    CancelBtn = Button(this, "CancelBtn", "Cancel");
    OkBtn->setDefault(true);
    auto* upper = new QHBoxLayout;
    upper->addWidget(GroupBox1, 1);
    upper->addWidget(GroupBox3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addWidget(GroupBox2);
    top->addLayout(buttons);
    resize(520, 330);

    Comp_Txt->installEventFilter(this);
    Msg_Txt->installEventFilter(this);

    connect(RefBtn, &QPushButton::clicked, this, &TMsgSet::RefBtnClick);
    connect(DevRefTxt, &QLineEdit::textEdited, this, &TMsgSet::DevRefTxtChange);
    connect(Bit_Rdo, &QRadioButton::clicked, this, &TMsgSet::Bit_RdoClick);
    connect(Val_Rdo, &QRadioButton::clicked, this, &TMsgSet::Val_RdoClick);
    connect(Lsb_Rdo, &QRadioButton::clicked, this, &TMsgSet::Lsb_RdoClick);
    connect(ValType_Box, &QComboBox::activated, this, &TMsgSet::State_BoxChange);
    connect(ValLen_Box, &QComboBox::activated, this, &TMsgSet::ValLen_BoxChange);
    connect(RgNum_Txt, &QLineEdit::textEdited, this, &TMsgSet::RgNum_TxtKeyUp);
    connect(RgNum_Up, &QToolButton::clicked, this, [this] { RgNum_UDClick(true); });
    connect(RgNum_Down, &QToolButton::clicked, this, [this] { RgNum_UDClick(false); });
    connect(State_Box, &QComboBox::activated, this, &TMsgSet::State_BoxChange);
    connect(Rg_ValSetWayFalling, &QRadioButton::clicked, this, &TMsgSet::Rg_ValSetWayClick);
    connect(Rg_ValSetWayRising, &QRadioButton::clicked, this, &TMsgSet::Rg_ValSetWayClick);
    connect(Static_Rdo, &QRadioButton::clicked, this, &TMsgSet::Static_RdoClick);
    connect(Shine_Rdo, &QRadioButton::clicked, this, &TMsgSet::Shine_RdoClick);
    connect(RunLight_Rdo, &QRadioButton::clicked, this, &TMsgSet::RunLight_RdoClick);
    connect(FontTypeBtn, &QPushButton::clicked, this, &TMsgSet::FontTypeBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TMsgSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMsgSet::CancelBtnClick);
}

TMsgSet::~TMsgSet() = default;

void TMsgSet::showEvent(QShowEvent* event)
{
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

bool TMsgSet::eventFilter(QObject* watched, QEvent* event)
{
    if (logic_ && (watched == Comp_Txt || watched == Msg_Txt)) {
        switch (event->type()) {
        case QEvent::KeyRelease: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (watched == Comp_Txt)
                Comp_TxtKeyUp(key);
            else
                Msg_TxtKeyUp(key);
            break;
        }
        case QEvent::MouseButtonRelease:
            if (watched == Comp_Txt)
                Comp_TxtMouseUp();
            else
                Msg_TxtMouseUp();
            break;
        case QEvent::MouseButtonDblClick:
            Comp_TxtClick();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TMsgSet::FormShow()
{
    if (toolHint_.isNull())
        toolHint_ = windowTitle();
    dlg::LoadDialogTexts(*this);
    THmPageData* page = dlg::DialogHost().ActivePage();
    TKaObj* obj = obj_ ? obj_ : page ? page->CurObj : nullptr;
    logic_.reset();
    if (obj && obj->ObjType == otMessageText)
        if (auto* msg = dynamic_cast<TMsgTxt*>(obj))
            logic_ = std::make_unique<dlg::TMsgSetLogic>(*msg);
    if (!logic_)
        return;
    setWindowTitle(toolHint_ + u' ' + ui::MessageText(kMsgSettingCaption));
    logic_->FormShow();
    ShowControls();
}

void TMsgSet::ReadControls()
{
    dlg::TMsgSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.RgNumTxt = RgNum_Txt->text();
    c.State = State_Box->currentIndex();
    c.CompTxt = Comp_Txt->text();
    c.Order = Rg_ValSetWayRising->isChecked() ? 1 : 0;
    c.MsgTxt = Msg_Txt->text();
    c.Dir = Dir_Box->currentIndex();
    c.Interval = Int_Box->currentIndex();
}

void TMsgSet::ShowControls()
{
    const dlg::TMsgSetControls& c = logic_->C;
    dlg::SetText(DevRefTxt, c.DevRefTxt);
    {
        const QSignalBlocker b1(Bit_Rdo), b2(Val_Rdo), b3(Lsb_Rdo);
        Bit_Rdo->setChecked(c.Mode == TStateSource::Bit);
        Val_Rdo->setChecked(c.Mode == TStateSource::Value);
        Lsb_Rdo->setChecked(c.Mode == TStateSource::Lsb);
    }
    SetIndex(ValType_Box, c.ValType);
    ValType_Box->setEnabled(c.ValTypeEnabled);
    ValType_Lab->setEnabled(c.ValTypeEnabled);
    SetIndex(ValLen_Box, c.ValLen);
    ValLen_Box->setEnabled(c.ValLenEnabled);
    ValLen_Lab->setEnabled(c.ValLenEnabled);
    dlg::SetText(RgNum_Txt, c.RgNumTxt);
    RgNum_Txt->setEnabled(c.RgNumEnabled);
    RgNum_Lab->setEnabled(c.RgNumEnabled);
    RgNum_UD->setEnabled(c.RgNumEnabled);
    {
        const QSignalBlocker block(State_Box);
        const int n = logic_->Rows.Count();
        if (State_Box->count() != n) {
            State_Box->clear();
            State_Box->addItems(dlg::NumberItems(0, n - 1));
        }
        State_Box->setCurrentIndex(c.State < n ? c.State : -1);
    }
    dlg::SetText(Comp_Txt, c.CompTxt);
    Comp_Txt->setEnabled(c.CompEnabled);
    Comp_Lab->setEnabled(c.CompEnabled);
    {
        const QSignalBlocker b1(Rg_ValSetWayFalling), b2(Rg_ValSetWayRising);
        (c.Order == 1 ? Rg_ValSetWayRising : Rg_ValSetWayFalling)->setChecked(true);
    }
    Rg_ValSetWay->setVisible(c.OrderVisible);
    dlg::SetText(Msg_Txt, c.MsgTxt);
    {
        const QSignalBlocker b1(Static_Rdo), b2(Shine_Rdo), b3(RunLight_Rdo);
        // An object with an unknown effect shows none of the three marked.
        QButtonGroup* effects = Static_Rdo->group();
        effects->setExclusive(false);
        Static_Rdo->setChecked(c.Effect == TMsgEffect::Static);
        Shine_Rdo->setChecked(c.Effect == TMsgEffect::Flashing);
        RunLight_Rdo->setChecked(c.Effect == TMsgEffect::Running);
        effects->setExclusive(true);
    }
    SetIndex(Dir_Box, c.Dir);
    SetIndex(Int_Box, c.Interval);
    Dir_Box->setEnabled(c.DirEnabled);
    Int_Box->setEnabled(c.DirEnabled);
    Int_Lab->setEnabled(c.DirEnabled);
}

void TMsgSet::ShowMessageOf(int msg)
{
    if (msg != dlg::kPass)
        ui::ShowMessage(msg, this);
}

void TMsgSet::Bit_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->BitClick();
    ShowControls();
}

void TMsgSet::Val_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValClick();
    ShowControls();
}

void TMsgSet::Lsb_RdoClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->LsbClick();
    ShowControls();
}

void TMsgSet::RgNum_TxtKeyUp()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->RgNumTyped();
    ShowControls();
}

void TMsgSet::RgNum_UDClick(bool up)
{
    if (!logic_ || !RgNum_UD->isEnabled())
        return;
    ReadControls();
    logic_->RgNumStep(up);
    ShowControls();
}

void TMsgSet::State_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->StateChange();
    ShowControls();
    ShowMessageOf(msg);
}

void TMsgSet::Comp_TxtKeyUp(int key)
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->CompKey(dlg::EditKeyOf(key));
    ShowControls();
    ShowMessageOf(msg);
}

void TMsgSet::Comp_TxtMouseUp()
{
    if (!logic_)
        return;
    ReadControls();
    ShowMessageOf(logic_->CompClick());
}

void TMsgSet::Msg_TxtKeyUp(int key)
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->MsgKey(dlg::EditKeyOf(key));
    ShowControls();
    ShowMessageOf(msg);
}

void TMsgSet::Msg_TxtMouseUp()
{
    if (!logic_)
        return;
    ReadControls();
    const int msg = logic_->MsgClick();
    ShowControls();
    ShowMessageOf(msg);
}

void TMsgSet::Comp_TxtClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TMsgSetLogic& l = *logic_;
    if (!l.TableAllowed())
        return;
    const bool values = l.TableHasValues();
    const int n = l.Rows.Count();
    TFrmGridTable table(this);
    dlg::TGridTableSetup setup;
    setup.ToolHint = toolHint_;
    setup.ObjType = otMessageText;
    setup.StateCount = n;
    if (values) {
        setup.ThreeColumns = true;
        setup.Header1 = Comp_Lab->text();
        setup.Width1 = Comp_Lab->width();
        setup.Header2 = Msg_Lab->text();
        setup.Width2 = Msg_Txt->width();
        setup.Margin = 30;
    } else {
        setup.Header1 = Msg_Lab->text();
        setup.Width1 = Msg_Txt->width();
        setup.ValueColumn = false;
    }
    dlg::SetupGridTable(table, setup);
    table.StateCount = n;
    table.StateTextList = &l.Rows.TextItems;
    if (values) {
        table.RangeList = &l.Rows.RangeTexts;
        table.RangeOrder = std::uint8_t(l.C.Mode == TStateSource::Value && l.C.Order == 1 ? 1 : 0);
        table.ValLen = std::max(l.C.ValLen, 0);
        table.ValType = std::max(l.C.ValType, 0);
    }
    ui::ExecModal(table);
    if (!table.Accepted)
        return;
    QStringList col1, col2;
    for (int r = 0; r < n; ++r) {
        col1 << table.Cell(1, r + 1);
        col2 << table.Cell(2, r + 1);
    }
    l.TakeTable(col1, col2);
    ShowControls();
}

void TMsgSet::Rg_ValSetWayClick()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->OrderClick();
    ShowControls();
}

void TMsgSet::ValLen_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValLenChange();
    ShowControls();
}

void TMsgSet::EffectClick(TMsgEffect effect)
{
    if (!logic_)
        return;
    ReadControls();
    logic_->EffectClick(effect);
    ShowControls();
}

void TMsgSet::Static_RdoClick() { EffectClick(TMsgEffect::Static); }
void TMsgSet::Shine_RdoClick() { EffectClick(TMsgEffect::Flashing); }
void TMsgSet::RunLight_RdoClick() { EffectClick(TMsgEffect::Running); }

void TMsgSet::FontTypeBtnClick()
{
    if (!logic_)
        return;
    QFontDialog dialog(gfx::ToQFont(logic_->MsgFont), this);
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    if (ui::ExecModal(dialog) == ui::mrOk)
        logic_->MsgFont = gfx::ChosenFont(dialog.currentFont(), logic_->MsgFont);
}

void TMsgSet::RefBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TMsgSetLogic& l = *logic_;
    // The picker asks for a bit, a word, or either for LSB.
    const int kind = l.C.Mode == TStateSource::Bit ? 1 : l.C.Mode == TStateSource::Value ? 2 : 0;
    const std::uint8_t len = l.C.Mode == TStateSource::Value ? std::uint8_t(std::max(l.C.ValLen, 0)) : 0;
    QString text = l.C.DevRefTxt;
    if (dlg::PickDevice(this, text, l.Ref, kind, len)) {
        l.C.DevRefTxt = text;
        ShowControls();
    }
}

void TMsgSet::DevRefTxtChange()
{
    dlg::LimitDevEdit(DevRefTxt);
}

void TMsgSet::OkBtnClick()
{
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    if (const QString refusal = logic_->Check(); !refusal.isEmpty()) {
        ui::ShowText(refusal, this);
        return;
    }
    logic_->Store();
    done(ui::mrOk);
}

void TMsgSet::CancelBtnClick()
{
    done(ui::mrCancel);
    if (logic_)
        logic_->Obj().BmpRePaint();
}
