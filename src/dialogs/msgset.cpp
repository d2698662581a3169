/*
 * Builds the message text window and connects its edits, radio buttons and state table to the
 * logic. Handlers bring the widgets' contents into C, let the logic act on the selected row, and
 * show the outcome or its message. The rows themselves live in the logic, and the two row edits
 * are only a view of the selected one, so typing is passed on at each key release. Nothing reaches
 * the object until CheckAndStore, and the effect and font are held in the logic until then as
 * well.
 */
#include "msgset.h"

#include "formparts.h"
#include "formwidgets.h"
#include "frmgridtable.h"
#include "objects/kaobjtype.h"
#include "objects/msgtxt.h"
#include "ui/uiprompt.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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

TMsgSet::TMsgSet(QWidget* owner, TKaObj* obj) : TStateForm(owner, obj, "MsgSet", "Message text")
{
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);

    // This must come first: the layout and the edit watching below use GroupBox1 and Comp_Txt,
    // which nothing else in this constructor creates.
    SetupStateSource(this);
    GroupBox3 = ui::Named(new QGroupBox(QStringLiteral("Display"), this), "GroupBox3", "TGroupBox");
    Static_Rdo = dlg::MakeRadio(GroupBox3, "Static_Rdo", "Static");
    Shine_Rdo = dlg::MakeRadio(GroupBox3, "Shine_Rdo", "Flashing");
    RunLight_Rdo = dlg::MakeRadio(GroupBox3, "RunLight_Rdo", "Running text");
    // The group makes the three buttons exclusive and also gives ShowControls a handle to suspend
    // that.
    auto* effects = new QButtonGroup(GroupBox3);
    effects->addButton(Static_Rdo);
    effects->addButton(Shine_Rdo);
    effects->addButton(RunLight_Rdo);
    // The order of the entries matters, since the index is stored as the direction in the low four
    // bits of the object's effect.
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

    // Before FormShow there is no logic to receive a key or a click, so the watchers are given
    // this test.
    const auto active = [this] { return logic_ != nullptr; };
    const auto table = [this] { Comp_TxtClick(); };
    dlg::WatchEdit(Comp_Txt, active,
                   {.KeyUp = [this](int key) { Comp_TxtKeyUp(key); },
                    .MouseUp = [this] { Comp_TxtMouseUp(); },
                    .DblClick = table});
    // Both edits open the same table on a double click, as it edits the values and messages of the
    // rows together.
    dlg::WatchEdit(
        Msg_Txt, active,
        {.KeyUp = [this](int key) { Msg_TxtKeyUp(key); }, .MouseUp = [this] { Msg_TxtMouseUp(); }, .DblClick = table});

    connect(Static_Rdo, &QRadioButton::clicked, this, &TMsgSet::Static_RdoClick);
    connect(Shine_Rdo, &QRadioButton::clicked, this, &TMsgSet::Shine_RdoClick);
    connect(RunLight_Rdo, &QRadioButton::clicked, this, &TMsgSet::RunLight_RdoClick);
    connect(FontTypeBtn, &QPushButton::clicked, this, &TMsgSet::FontTypeBtnClick);
    connect(OkBtn, &QPushButton::clicked, this, &TMsgSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TMsgSet::CancelBtnClick);
}

TMsgSet::~TMsgSet() = default;

void TMsgSet::FormShow() { OpenSetting<TMsgTxt>(); }

// The effect is not read here: a click on a radio button sends it straight to the logic, and
// C.Effect keeps it.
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
        // The marks are set from C, so the buttons must not signal these changes as if they were
        // new input.
        const QSignalBlocker b1(Static_Rdo), b2(Shine_Rdo), b3(RunLight_Rdo);
        // An object with an unknown effect shows none of the three marked.
        QButtonGroup* effects = Static_Rdo->group();
        // An exclusive group does not let its checked button be unchecked, so without this step
        // the old mark would stay when C.Effect is None.
        effects->setExclusive(false);
        Static_Rdo->setChecked(c.Effect == TMsgEffect::Static);
        Shine_Rdo->setChecked(c.Effect == TMsgEffect::Flashing);
        RunLight_Rdo->setChecked(c.Effect == TMsgEffect::Running);
        effects->setExclusive(true);
    }
    SetIndex(Dir_Box, c.Dir);
    SetIndex(Int_Box, c.Interval);
    // Direction and interval belong to running text, so all three controls follow the one flag.
    Dir_Box->setEnabled(c.DirEnabled);
    Int_Box->setEnabled(c.DirEnabled);
    Int_Lab->setEnabled(c.DirEnabled);
}

void TMsgSet::Comp_TxtKeyUp(int key)
{
    // The key release comes after the edit has taken the character, so the text read here already
    // includes it.
    RunStep(this, [key](auto& l) { return l.CompKey(dlg::EditKeyOf(key)); });
}

void TMsgSet::Comp_TxtMouseUp()
{
    // CompClick only puts the text into the row and leaves C as it is, so a message is all there
    // is to show. MsgClick can clear the message text and therefore goes through RunStep.
    if (dlg::TMsgSetLogic* l = ReadLogic())
        ShowMessageOf(l->CompClick());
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
    // Reading the logic through ReadLogic also covers a form that is not open yet, when it yields
    // null.
    dlg::TMsgSetLogic* logic = ReadLogic();
    if (!logic || !logic->TableAllowed())
        return;
    dlg::TMsgSetLogic& l = *logic;
    const bool values = l.TableHasValues();
    dlg::TGridTableSetup setup;
    setup.ObjType = otMessageText;
    setup.Margin = values ? 30 : 0;
    // Without values the first column is left out, and the messages then come back as column one,
    // which TakeTable expects.
    dlg::SetTableColumns(setup, values ? Comp_Lab : nullptr, Msg_Lab, Msg_Txt);
    // The table is given the address of the logic's own list, so the logic must stay alive while
    // the table runs.
    setup.StateTextList = &l.Rows.TextItems;
    RunStateTable(setup, values);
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
    // The choice changes the logic's copy of the font; the object takes it in Store, so Cancel
    // leaves the old one.
    if (logic_)
        dlg::ChoosePanelFont(this, logic_->MsgFont);
}

void TMsgSet::RefBtnClick() { PickSourceRef(); }

void TMsgSet::OkBtnClick() { CheckAndStore(); }

void TMsgSet::CancelBtnClick()
{
    // The dialog is ended first and the object repainted afterwards. The logic is still needed for
    // that, hence the test for a form that never opened.
    done(ui::mrCancel);
    if (logic_)
        logic_->Obj().BmpRePaint();
}
