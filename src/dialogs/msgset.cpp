#include "msgset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "model/msgno.h"
#include "objects/kaobjtype.h"
#include "objects/msgtxt.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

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

TMsgSet::TMsgSet(QWidget* owner, TKaObj* obj) : QDialog(owner), obj_(obj)
{
    setObjectName(QStringLiteral("MsgSet"));
    setWindowTitle(QStringLiteral("Message text"));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    SetupStateSource(this);
    GroupBox3 = ui::Named(new QGroupBox(QStringLiteral("Display"), this), "GroupBox3", "TGroupBox");
    Static_Rdo = dlg::MakeRadio(GroupBox3, "Static_Rdo", "Static");
    Shine_Rdo = dlg::MakeRadio(GroupBox3, "Shine_Rdo", "Flashing");
    RunLight_Rdo = dlg::MakeRadio(GroupBox3, "RunLight_Rdo", "Running text");
    auto* effects = new QButtonGroup(GroupBox3);
    effects->addButton(Static_Rdo);
    effects->addButton(Shine_Rdo);
    effects->addButton(RunLight_Rdo);
    Dir_Box = MakeList(GroupBox3, "Dir_Box",
                       {QStringLiteral("Bottom to top"), QStringLiteral("Top to bottom"), QStringLiteral("Right to left"),
                        QStringLiteral("Left to right")});
    Int_Lab = dlg::MakeLabel(GroupBox3, "Int_Lab", "Interval");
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
    Msg_Lab = dlg::MakeLabel(GroupBox2, "Msg_Lab", "Message");
    Msg_Txt = dlg::MakeEdit(GroupBox2, "Msg_Txt");
    FontTypeBtn = dlg::MakeButton(GroupBox2, "FontTypeBtn", "Font");
    auto* msg = new QHBoxLayout(GroupBox2);
    msg->addWidget(Msg_Lab);
    msg->addWidget(Msg_Txt, 1);
    msg->addWidget(FontTypeBtn);

    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");
    auto* upper = new QHBoxLayout;
    upper->addWidget(GroupBox1, 1);
    upper->addWidget(GroupBox3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addWidget(GroupBox2);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));
    resize(520, 330);

    Comp_Txt->installEventFilter(this);
    Msg_Txt->installEventFilter(this);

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
    ReadSource(c);
    c.MsgTxt = Msg_Txt->text();
    c.Dir = Dir_Box->currentIndex();
    c.Interval = Int_Box->currentIndex();
}

void TMsgSet::ShowControls()
{
    const dlg::TMsgSetControls& c = logic_->C;
    ShowSource(c, logic_->Rows.Count());
    // A message text also greys the label of a count that is fixed.
    RgNum_Lab->setEnabled(c.RgNumEnabled);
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

void TMsgSet::Comp_TxtKeyUp(int key)
{
    RunStep(this, [key](auto& l) { return l.CompKey(dlg::EditKeyOf(key)); });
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
    RunStep(this, [key](auto& l) { return l.MsgKey(dlg::EditKeyOf(key)); });
}

void TMsgSet::Msg_TxtMouseUp()
{
    RunStep(this, [](auto& l) { return l.MsgClick(); });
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

void TMsgSet::EffectClick(TMsgEffect effect)
{
    RunStep(this, [effect](auto& l) { l.EffectClick(effect); });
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
    if (ui::ExecModal(dialog) != ui::mrOk)
        return;
    const gfx::Font chosen = gfx::ChosenFont(dialog.currentFont(), logic_->MsgFont);
    if (ui::AcceptCodePageText(chosen.Name, this))
        logic_->MsgFont = chosen;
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
