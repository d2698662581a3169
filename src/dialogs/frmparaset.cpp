#include "frmparaset.h"

#include "dialoghost.h"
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

QLabel* Label(QWidget* parent, const char* name, const char* text)
{
    return ui::Named(new QLabel(QLatin1String(text), parent), QLatin1String(name), "TLabel");
}

} // namespace

TFrmParaSet::TFrmParaSet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmParaSet"));
    setWindowTitle(QStringLiteral("Parameter block"));

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("System parameters"), this), "GroupBox1", "TGroupBox");
    DevRef_Lab = Label(GroupBox1, "DevRef_Lab", "First word");
    DevRefTxt = ui::Named(new QLineEdit(GroupBox1), "DevRefTxt", "TEdit");
    DevRefTxt->setMaxLength(10);
    RefBtn = ui::Named(new QPushButton(QStringLiteral("..."), GroupBox1), "RefBtn", "TButton");
    Label_Length = Label(GroupBox1, "Label_Length", "Length");
    EditStateRange = ui::Named(new QSpinBox(GroupBox1), "EditStateRange");
    EditStateRange->setRange(1, 16);
    EditStateRange->setValue(kBlockWords);
    EditStateRange->setEnabled(false);
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(DevRef_Lab, 0, 0);
    grid->addWidget(DevRefTxt, 0, 1);
    grid->addWidget(RefBtn, 0, 2);
    grid->addWidget(Label_Length, 1, 0);
    grid->addWidget(EditStateRange, 1, 1);

    GroupBox2 = ui::Named(new QGroupBox(QStringLiteral("Description"), this), "GroupBox2", "TGroupBox");
    auto* about = new QVBoxLayout(GroupBox2);
    about->addWidget(Label(GroupBox2, "Label_Example", "Example:"));
    about->addWidget(Label(GroupBox2, "Label_Dn", "Dn: automatic page change"));
    about->addWidget(Label(GroupBox2, "Label_Dn1", "Dn+1: backlight control"));

    BtnOK = ui::Named(new QPushButton(QStringLiteral("OK"), this), "BtnOK", "TButton");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("Cancel setting"), this), "BtnCancel", "TButton");
    BtnClose = ui::Named(new QPushButton(QStringLiteral("Close"), this), "BtnClose", "TButton");
    BtnOK->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOK);
    buttons->addWidget(BtnCancel);
    buttons->addWidget(BtnClose);

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addWidget(GroupBox2);
    top->addLayout(buttons);

    connect(RefBtn, &QPushButton::clicked, this, &TFrmParaSet::RefBtnClick);
    connect(BtnOK, &QPushButton::clicked, this, &TFrmParaSet::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmParaSet::BtnCancelClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFrmParaSet::BtnCloseClick);
}

TFrmParaSet::~TFrmParaSet() = default;

void TFrmParaSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TFrmParaSet::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    logic_.FormShow(dlg::WordAddrOf(Gorm().ParaRec));
    const QSignalBlocker block(DevRefTxt);
    DevRefTxt->setText(logic_.DevRefTxt);
}

void TFrmParaSet::RefBtnClick()
{
    QString text = DevRefTxt->text();
    if (dlg::PickDevice(this, text, logic_.Ref, dlg::TRefKind::Word, 0)) {
        const QSignalBlocker block(DevRefTxt);
        DevRefTxt->setText(text);
    }
}

void TFrmParaSet::BtnOKClick()
{
    const int answer = ui::ConfirmYesNoCancel(ui::MessageText(kMsgParameterBlockClearsJumps), this);
    if (answer == ui::mrNo) {
        done(ui::mrCancel);
        return;
    }
    if (answer != ui::mrYes)
        return;
    logic_.DevRefTxt = DevRefTxt->text().trimmed();
    // The block is two single words, but a 32-bit range is not refused.
    if (const int msg = logic_.Check(false); msg != dlg::kPass) {
        ui::ShowText(logic_.Fault(msg, DevRef_Lab->text()), this);
        return;
    }
    logic_.Store(dlg::WordAddrOf(Gorm().ParaRec));
    if (const int damaged = prj::StripPgJumps(dlg::DialogHost().ActivePage()); damaged > 0)
        ui::ShowWarning(ui::MessageText(kMsgDamagedPagesKeepJumps) + u' ' + QString::number(damaged), this);
    done(ui::mrOk);
}

void TFrmParaSet::BtnCancelClick()
{
    dlg::CancelWordAddr(dlg::WordAddrOf(Gorm().ParaRec));
    Gorm().ParaRec.Length = kBlockWords;
    done(ui::mrOk);
}

void TFrmParaSet::BtnCloseClick() { done(ui::mrCancel); }
