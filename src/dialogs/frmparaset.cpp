/*
 * Edits the address of the project's parameter block through the shared address logic. FormShow
 * loads the stored record into the logic and shows it; OK asks first, then takes the typed text,
 * checks it, stores it and only after that strips the page jumps. Cancel is not neutral: it
 * changes the record as well and closes with mrOk.
 */
#include "frmparaset.h"

#include "dialoghost.h"
#include "formwidgets.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "objects/panelrecords.h"
#include "project/projectrecords.h"
#include "ui/uiprompt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int kBlockWords = 2;

} // namespace

TFrmParaSet::TFrmParaSet(QWidget* owner) : TWordAddrForm(owner, "FrmParaSet", "Parameter block")
{
    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("System parameters"), this), "GroupBox1", "TGroupBox");
    DevRef_Lab = dlg::MakeLabel(GroupBox1, "DevRef_Lab", "First word");
    DevRefTxt = dlg::MakeEdit(GroupBox1, "DevRefTxt");
    DevRefTxt->setMaxLength(10);
    RefBtn = dlg::MakeButton(GroupBox1, "RefBtn", "...");
    Label_Length = dlg::MakeLabel(GroupBox1, "Label_Length", "Length");
    EditStateRange = ui::Named(new QSpinBox(GroupBox1), "EditStateRange");
    EditStateRange->setRange(1, 16);
    EditStateRange->setValue(kBlockWords);
    // The length is fixed at two words, so the box is only a display; OK never reads it back.
    EditStateRange->setEnabled(false);
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addWidget(DevRefTxt, 0, 1);
    grid->addWidget(RefBtn, 0, 2);
    grid->addWidget(Label_Length, 1, 0);
    grid->addWidget(EditStateRange, 1, 1);

    GroupBox2 = ui::Named(new QGroupBox(QStringLiteral("Description"), this), "GroupBox2", "TGroupBox");
    auto* about = new QVBoxLayout(GroupBox2);
    about->addWidget(dlg::MakeLabel(GroupBox2, "Label_Example", "Example:"));
    about->addWidget(dlg::MakeLabel(GroupBox2, "Label_Dn", "Dn: automatic page change"));
    about->addWidget(dlg::MakeLabel(GroupBox2, "Label_Dn1", "Dn+1: backlight control"));

    QHBoxLayout* buttons = MakeButtonRow("OK");

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox2);
    top->addLayout(buttons);

    connect(RefBtn, &QPushButton::clicked, this, &TFrmParaSet::RefBtnClick);
}

TFrmParaSet::~TFrmParaSet() = default;

void TFrmParaSet::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    logic_.FormShow(dlg::WordAddrOf(Gorm().ParaRec));
    ShowDevRef();
}

void TFrmParaSet::BtnOKClick()
{
    const int answer = ui::ConfirmYesNoCancel(ui::MessageText(kMsgParameterBlockClearsJumps), this);
    if (answer == ui::mrNo) {
        done(ui::mrCancel);
        return;
    }
    // Three answers, three outcomes: No closes the dialog, Yes goes on, and anything else returns
    // here with the dialog still open and the typed text kept.
    if (answer != ui::mrYes)
        return;
    logic_.DevRefTxt = DevRefTxt->text().trimmed();
    // The block is two single words, but a 32-bit range is not refused.
    if (const int msg = logic_.Check(false); msg != dlg::kPass) {
        ui::ShowText(logic_.Fault(msg, DevRef_Lab->text()), this);
        return;
    }
    logic_.Store(dlg::WordAddrOf(Gorm().ParaRec));
    // Stripping comes after Check and Store, so a refused address leaves the page jumps alone. A
    // result above 0 is shown behind the warning text.
    if (const int damaged = prj::StripPgJumps(dlg::DialogHost().ActivePage()); damaged > 0)
        ui::ShowWarning(ui::MessageText(kMsgDamagedPagesKeepJumps) + u' ' + QString::number(damaged), this);
    done(ui::mrOk);
}

void TFrmParaSet::BtnCancelClick()
{
    // The record is written here too: CancelWordAddr handles its address and the next line sets
    // the length to two words.
    dlg::CancelWordAddr(dlg::WordAddrOf(Gorm().ParaRec));
    Gorm().ParaRec.Length = kBlockWords;
    done(ui::mrOk);
}
