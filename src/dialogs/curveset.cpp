/*
 * Shows the settings of one curve and hands the edited texts to TCurveSetLogic, which checks and
 * stores them. The constructor builds the widgets; FormShow then opens the object, and
 * ShowControls and ReadControls copy between the widgets and the logic's C. Both dereference
 * logic_, so they need a logic to exist. Nothing here writes to the curve directly.
 */
#include "curveset.h"

#include "formgroups.h"
#include "formparts.h"
#include "formwidgets.h"
#include "objects/kacurve.h"

#include <QComboBox>
#include <QGridLayout>
#include <QVBoxLayout>

using dlg::MakeList;
using dlg::SetIndex;

TCurveSet::TCurveSet(QWidget* owner, TKaObj* obj) : TObjectForm(owner, obj, "CurveSet", "Curve")
{
    DevRef_Lab = dlg::MakeLabel(this, "DevRef_Lab", "Sample device");
    // devRef lives until the constructor ends. Its edit and picker are kept in members for later
    // use, and its row is placed in the grid below.
    const dlg::TDevRefRow devRef(this, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    RefBtn = devRef.Picker;
    VMax_Lab = dlg::MakeLabel(this, "VMax_Lab", "Vertical maximum");
    VMax_Txt = dlg::MakeEdit(this, "VMax_Txt");
    VMin_Lab = dlg::MakeLabel(this, "VMin_Lab", "Vertical minimum");
    VMin_Txt = dlg::MakeEdit(this, "VMin_Txt");
    HMax_Lab = dlg::MakeLabel(this, "HMax_Lab", "Horizontal maximum");
    HMax_Txt = dlg::MakeEdit(this, "HMax_Txt");
    HMin_Lab = dlg::MakeLabel(this, "HMin_Lab", "Horizontal minimum");
    HMin_Txt = dlg::MakeEdit(this, "HMin_Txt");
    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Sampling"), this), "GroupBox1", "TGroupBox");
    Trig_Lab = dlg::MakeLabel(GroupBox1, "Trig_Lab", "Trigger flag");
    // The entries 1 to 4 stand for the stored indexes 0 to 3.
    Trig_Box = MakeList(GroupBox1, "Trig_Box", dlg::NumberItems(1, 4));
    Reset_Lab = dlg::MakeLabel(GroupBox1, "Reset_Lab", "Reset flag");
    Reset_Box = MakeList(GroupBox1, "Reset_Box", dlg::NumberItems(1, 4));
    MaxPt_Lab = dlg::MakeLabel(GroupBox1, "MaxPt_Lab", "Samples");
    MaxPt_Txt = dlg::MakeEdit(GroupBox1, "MaxPt_Txt");
    // Hidden, but still in use: ShowControls fills these controls and ReadControls reads them
    // back, which is how the flags and the sample count survive an edit.
    GroupBox1->hide();
    OkBtn = dlg::MakeButton(this, "OkBtn", "OK");
    CancelBtn = dlg::MakeButton(this, "CancelBtn", "Cancel");

    auto* hidden = new QGridLayout(GroupBox1);
    hidden->addWidget(Trig_Lab, 0, 0);
    hidden->addWidget(Trig_Box, 0, 1);
    hidden->addWidget(Reset_Lab, 1, 0);
    hidden->addWidget(Reset_Box, 1, 1);
    hidden->addWidget(MaxPt_Lab, 2, 0);
    hidden->addWidget(MaxPt_Txt, 2, 1);

    auto* grid = new QGridLayout;
    grid->addWidget(DevRef_Lab, 0, 0);
    // The row spans columns 1 to 3, in line with the two pairs of label and edit on the rows
    // below.
    grid->addLayout(devRef.Row(), 0, 1, 1, 3);
    grid->addWidget(VMax_Lab, 1, 0);
    grid->addWidget(VMax_Txt, 1, 1);
    grid->addWidget(VMin_Lab, 1, 2);
    grid->addWidget(VMin_Txt, 1, 3);
    grid->addWidget(HMax_Lab, 2, 0);
    grid->addWidget(HMax_Txt, 2, 1);
    grid->addWidget(HMin_Lab, 2, 2);
    grid->addWidget(HMin_Txt, 2, 3);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addWidget(GroupBox1);
    top->addLayout(dlg::ButtonRow(OkBtn, CancelBtn));

    connect(OkBtn, &QPushButton::clicked, this, &TCurveSet::OkBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TCurveSet::CancelBtnClick);
}

TCurveSet::~TCurveSet() = default;

// An XY curve is opened as a TKaCurve too; the logic finds out by a cast which of the two it has.
void TCurveSet::FormShow() { Open<TKaCurve>(); }

void TCurveSet::ReadControls()
{
    dlg::TCurveSetControls& c = logic_->C;
    c.DevRefTxt = DevRefTxt->text();
    c.VMax = VMax_Txt->text();
    c.VMin = VMin_Txt->text();
    c.HMax = HMax_Txt->text();
    c.HMin = HMin_Txt->text();
    c.Trig = Trig_Box->currentIndex();
    c.Reset = Reset_Box->currentIndex();
    c.MaxPt = MaxPt_Txt->text();
    // The captions go along because Check builds its messages from them. Without them a refusal
    // would not say which field is wrong.
    c.VMaxLab = VMax_Lab->text();
    c.DevRefLab = DevRef_Lab->text();
    c.VMinLab = VMin_Lab->text();
    c.HMaxLab = HMax_Lab->text();
    c.HMinLab = HMin_Lab->text();
}

// Caption and HEnabled go one way, from the logic to the form; ReadControls does not return them.
void TCurveSet::ShowControls()
{
    const dlg::TCurveSetControls& c = logic_->C;
    setWindowTitle(c.Caption);
    dlg::ShowDevRef(DevRefTxt, c.DevRefTxt);
    VMax_Txt->setText(c.VMax);
    VMin_Txt->setText(c.VMin);
    HMax_Txt->setText(c.HMax);
    HMin_Txt->setText(c.HMin);
    // The casts give the braced list a single element type, which labels and edits mixed would not
    // have. A curve without a horizontal range has these four greyed.
    for (QWidget* w : {static_cast<QWidget*>(HMax_Lab), static_cast<QWidget*>(HMax_Txt),
                       static_cast<QWidget*>(HMin_Lab), static_cast<QWidget*>(HMin_Txt)})
        w->setEnabled(c.HEnabled);
    SetIndex(Trig_Box, c.Trig);
    SetIndex(Reset_Box, c.Reset);
    MaxPt_Txt->setText(c.MaxPt);
}

// Asks for a word device, the same kind that the logic's Check and Store use.
void TCurveSet::RefBtnClick() { PickDevRef(dlg::TRefKind::Word); }

void TCurveSet::OkBtnClick()
{
    // The step returns true when Check gave a message, which has then already been shown, and
    // false when the settings passed.
    Accept([this](dlg::TCurveSetLogic& l) {
        const QString msg = l.Check();
        if (!msg.isEmpty())
            ui::ShowText(msg, this);
        return !msg.isEmpty();
    });
}

// Closes without reading the controls or calling Store, so the edits are dropped.
void TCurveSet::CancelBtnClick() { done(ui::mrCancel); }
