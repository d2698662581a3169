/*
 * Maps the clock's settings onto widgets and moves them to and from a logic object that knows no
 * window. In the clock's edit mode FormShow opens that logic; ShowControls paints its state and
 * ReadControls copies the user's choices back. Clicks that affect other controls run as steps on
 * the logic, so visibility, captions and enabling are decided there and only displayed here. OK
 * checks that state before it is stored, while Cancel just closes.
 */
#include "rtcset.h"

#include "formgroups.h"
#include "formparts.h"
#include "formwidgets.h"
#include "model/projectmodel.h"
#include "objects/rtc.h"
#include "project/projectnotifier.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TRtcSet::TRtcSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "RtcSet", "Clock")
{
    // Button order carries meaning: a button's place in the group is its TimeRef. The captions are
    // provisional, since ShowControls replaces them from TimeRefItems.
    TimeRefGp = dlg::MakeRadioGroup(this, "TimeRefGp", "Time source",
                                    {QStringLiteral("Panel time"), QStringLiteral("Controller time")}, TimeRefIds,
                                    true);
    TimeTypeGp = dlg::MakeRadioGroup(this, "TimeTypeGp", "Shows",
                                     {QStringLiteral("Time"), QStringLiteral("Weekday"), QStringLiteral("Date")},
                                     TimeTypeIds, true);
    ChkBox_Writ = ui::Named(new QCheckBox(QStringLiteral("Write to"), this), "ChkBox_Writ", "TCheckBox");
    ChkBox_Writ->setToolTip(QStringLiteral("surpport above version 1.08"));
    Dev_Lab = dlg::MakeLabel(this, "Dev_Lab", "Read");
    const dlg::TDevRefRow devRef(this, [this] { BtnRefClick(); }, "DevRefTxt", "BtnRef");
    DevRefTxt = devRef.Edit;
    BtnRef = devRef.Picker;
    HPos_Lab = dlg::MakeLabel(this, "HPos_Lab", "Position");
    HPos_Box = MakeList(this, "HPos_Box", dlg::HPosItems());
    VPos_Box = MakeList(this, "VPos_Box", dlg::VPosItems());
    // Kept out of the layouts below and out of ReadControls and ShowControls, so its value never
    // reaches the object.
    VPos_Box->hide();
    Frame_Lab = dlg::MakeLabel(this, "Frame_Lab", "Frame");
    Frame_Box = MakeList(this, "Frame_Box", dlg::FrameItems());
    Font_Lab = dlg::MakeLabel(this, "Font_Lab", "Font");
    Font_Box = MakeList(this, "Font_Box", dlg::FontItems());
    CancelSet = dlg::MakeButton(this, "CancelSet", "Clear setting");
    CancelSet->hide();
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* groups = new QHBoxLayout;
    groups->addWidget(TimeRefGp);
    groups->addWidget(TimeTypeGp);
    auto* dev = new QHBoxLayout;
    dev->addWidget(ChkBox_Writ);
    dev->addWidget(Dev_Lab);
    dev->addWidget(DevRefTxt);
    dev->addWidget(BtnRef);
    auto* look = new QGridLayout;
    look->addWidget(HPos_Lab, 0, 0);
    look->addWidget(HPos_Box, 0, 1);
    look->addWidget(Frame_Lab, 1, 0);
    look->addWidget(Frame_Box, 1, 1);
    look->addWidget(Font_Lab, 2, 0);
    look->addWidget(Font_Box, 2, 1);
    auto* buttons = dlg::ButtonRow(OkBtn, CancelBtn);
    buttons->insertWidget(0, CancelSet);
    auto* top = new QVBoxLayout(this);
    top->addLayout(groups);
    top->addLayout(dev);
    top->addLayout(look);
    top->addLayout(buttons);

    // Qt emits idClicked and clicked for user clicks, not for a state set by code, so repainting
    // does not start these steps again. TimeTypeGp has no connection because no other control
    // depends on it.
    connect(TimeRefIds, &QButtonGroup::idClicked, this, &TRtcSet::TimeRefGpClick);
    connect(ChkBox_Writ, &QCheckBox::clicked, this, &TRtcSet::ChkBox_WritClick);
    connect(CancelSet, &QPushButton::clicked, this, &TRtcSet::CancelSetClick);
    connect(OkBtn, &QPushButton::clicked, this, &TRtcSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TRtcSet::CancelBtnClick);
}

TRtcSet::~TRtcSet() = default;

// Any other mode drops a logic left from an earlier showing, so the form does not keep hold of
// that clock.
void TRtcSet::FormShow()
{
    if (EditMode == dlg::TRtcSetLogic::kEditClock)
        Open<TRtc>();
    else
        logic_.reset();
}

// An empty selection arrives as -1, which for position, shown item, frame and font makes Store
// keep the object's value.
void TRtcSet::ReadControls()
{
    dlg::TRtcSetControls& c = logic_->C;
    c.TimeRef = TimeRefIds->checkedId();
    c.TimeType = TimeTypeIds->checkedId();
    c.Writ = ChkBox_Writ->isChecked();
    c.DevRefTxt = DevRefTxt->text();
    c.HPos = HPos_Box->currentIndex();
    c.Frame = Frame_Box->currentIndex();
    c.Font = Font_Box->currentIndex();
}

void TRtcSet::ShowControls()
{
    const dlg::TRtcSetControls& c = logic_->C;
    const QList<QAbstractButton*> sources = TimeRefIds->buttons();
    // Without a panel clock TimeRefItems has one entry: button 0 then reads as controller time and
    // button 1 is hidden. So TimeRef 0 means a different source there, which TRtcSetLogic::Source
    // allows for.
    for (int i = 0; i < sources.size(); ++i) {
        sources[i]->setVisible(i < c.TimeRefItems.size());
        if (i < c.TimeRefItems.size())
            sources[i]->setText(c.TimeRefItems[i]);
    }
    dlg::SetRadioIndex(TimeRefIds, c.TimeRef);
    TimeRefGp->setEnabled(c.TimeRefEnabled);
    dlg::SetRadioIndex(TimeTypeIds, c.TimeType);
    {
        const QSignalBlocker block(ChkBox_Writ);
        ChkBox_Writ->setChecked(c.Writ);
    }
    ChkBox_Writ->setVisible(c.WritVisible);
    ChkBox_Writ->setText(c.WritCaption);
    Dev_Lab->setVisible(c.DevLabVisible);
    Dev_Lab->setText(c.DevLabCaption);
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    DevRefTxt->setEnabled(c.DevEnabled);
    BtnRef->setEnabled(c.DevEnabled);
    SetIndex(HPos_Box, c.HPos);
    SetIndex(Frame_Box, c.Frame);
    SetIndex(Font_Box, c.Font);
}

void TRtcSet::TimeRefGpClick()
{
    RunStep([](dlg::TRtcSetLogic& l) { l.TimeRefGpClick(); });
}

void TRtcSet::ChkBox_WritClick()
{
    RunStep([](dlg::TRtcSetLogic& l) { l.ChkBox_WritClick(); });
}

void TRtcSet::BtnRefClick() { PickDevRef(dlg::TRefKind::Word); }

// Acts on the project's clock record directly, so neither Check nor Store runs, and closes with
// the OK result although the controls were not read.
void TRtcSet::CancelSetClick()
{
    Gorm().ClockRec.Addr = -1;
    prj::MarkChanged();
    done(ui::mrOk);
}

void TRtcSet::OkBtnClick()
{
    // Returning true means refused and keeps the form open. The text comes from Fault, not from
    // the bare number, so that a refused device can name its field.
    Accept([this](dlg::TRtcSetLogic& l) {
        const int msg = l.Check();
        if (msg != dlg::kPass)
            ui::ShowText(l.Fault(msg), this);
        return msg != dlg::kPass;
    });
}

void TRtcSet::CancelBtnClick() { done(ui::mrCancel); }
