#include "progbarset.h"

#include "dialoghost.h"
#include "formparts.h"
#include "formwidgets.h"
#include "model/msgno.h"
#include "objects/progbar.h"
#include "project/pagedata.h"
#include "ui/uiprompt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

using dlg::MakeList;
using dlg::SetIndex;

TProgBarSet::TProgBarSet(QWidget* owner, TKaObj* obj) : QDialog(owner), obj_(obj)
{
    setObjectName(QStringLiteral("ProgBarSet"));
    setWindowTitle(QStringLiteral("Bar graph"));

    DevRef_Lab = dlg::MakeLabel(this, "DevRef_Lab", "Read device");
    const dlg::TDevRefRow devRef(this, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    SetupValueFormat(this);
    Pos_Lab = dlg::MakeLabel(this, "Pos_Lab", "Direction");
    Pos_Box = MakeList(this, "Pos_Box",
                       {QStringLiteral("Bottom to top"), QStringLiteral("Top to bottom"),
                        QStringLiteral("Right to left"), QStringLiteral("Left to right")});
    Max_Lab = dlg::MakeLabel(this, "Max_Lab", "Full at");
    Max_Txt = dlg::MakeEdit(this, "Max_Txt");
    Min_Lab = dlg::MakeLabel(this, "Min_Lab", "Empty at");
    Min_Txt = dlg::MakeEdit(this, "Min_Txt");
    ValStOK = dlg::MakeButton(this, "ValStOK", "OK");
    ValStCancel = dlg::MakeButton(this, "ValStCancel", "Cancel");

    auto* grid = new QGridLayout;
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addLayout(devRef.Row(), 0, 1, 1, 3);
    PlaceValueFormat(grid, 1);
    grid->addWidget(Pos_Lab, 2, 0);
    grid->addWidget(Pos_Box, 2, 1);
    grid->addWidget(Max_Lab, 3, 0);
    grid->addWidget(Max_Txt, 3, 1);
    grid->addWidget(Min_Lab, 3, 2);
    grid->addWidget(Min_Txt, 3, 3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(dlg::ButtonRow(ValStOK, ValStCancel));

    connect(ValType_Box, &QComboBox::activated, this, &TProgBarSet::ValType_BoxChange);
    connect(ValStOK, &QPushButton::clicked, this, &TProgBarSet::ValStOKClick);
    connect(ValStCancel, &QPushButton::clicked, this, &TProgBarSet::ValStCancelClick);
}

TProgBarSet::~TProgBarSet() = default;

void TProgBarSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TProgBarSet::FormShow()
{
    dlg::LoadDialogTexts(*this);
    THmPageData* page = dlg::DialogHost().ActivePage();
    auto* bar = dynamic_cast<TProgBar*>(obj_ ? obj_ : page ? page->CurObj : nullptr);
    logic_.reset(bar ? new dlg::TProgBarSetLogic(*bar) : nullptr);
    if (!logic_)
        return;
    logic_->FormShow();
    ShowControls();
}

void TProgBarSet::ReadControls()
{
    dlg::TProgBarSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.ValType = ValType_Box->currentIndex();
    c.ValLen = ValLen_Box->currentIndex();
    c.Pos = Pos_Box->currentIndex();
    c.Max = Max_Txt->text();
    c.Min = Min_Txt->text();
}

void TProgBarSet::ShowControls()
{
    const dlg::TProgBarSetControls& c = logic_->C;
    {
        const QSignalBlocker block(DevRefTxt);
        DevRefTxt->setText(c.DevRefTxt);
    }
    SetIndex(ValType_Box, c.ValType);
    SetIndex(ValLen_Box, c.ValLen);
    SetIndex(Pos_Box, c.Pos);
    Max_Txt->setText(c.Max);
    Min_Txt->setText(c.Min);
}

void TProgBarSet::RefBtnClick()
{
    if (!logic_)
        return;
    ReadControls();
    dlg::TProgBarSetLogic& l = *logic_;
    QString text = l.C.DevRefTxt;
    if (dlg::PickDevice(this, text, l.Ref, dlg::TRefKind::Word, std::uint8_t(std::max(l.C.ValLen, 0)))) {
        l.C.DevRefTxt = text;
        ShowControls();
    }
}

void TProgBarSet::ValType_BoxChange()
{
    if (!logic_)
        return;
    ReadControls();
    logic_->ValTypeChange();
    ShowControls();
}

void TProgBarSet::ValStOKClick()
{
    if (!logic_) {
        done(ui::mrCancel);
        return;
    }
    ReadControls();
    const int msg = logic_->Check();
    ShowControls();
    if (msg != dlg::kPass) {
        // The limits are named as their fields name them, not "Max./Min.".
        const QString fail = u' ' + ui::MessageText(kMsgSettingError);
        if (msg == kMsgMaxValueError)
            ui::ShowText(Max_Lab->text() + fail, this);
        else if (msg == kMsgMinValueError)
            ui::ShowText(Min_Lab->text() + fail, this);
        else if (msg == kMsgMaxMinValueError)
            ui::ShowText(Max_Lab->text() + QStringLiteral(" / ") + Min_Lab->text() + fail, this);
        else
            ui::ShowText(logic_->Fault(msg, DevRef_Lab->text()), this);
        return;
    }
    logic_->Store();
    done(ui::mrOk);
}

void TProgBarSet::ValStCancelClick() { done(ui::mrCancel); }
