#include "frmplcvaladdrset.h"

#include "dialoghost.h"
#include "formgroups.h"
#include "formparts.h"
#include "model/projectmodel.h"
#include "project/pagedata.h"
#include "project/projecthost.h"
#include "ui/uiprompt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFrmPLCValAddrSet::TFrmPLCValAddrSet(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FrmPLCValAddrSet"));
    setWindowTitle(QStringLiteral("Write-back address"));

    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Write to device"), this), "GroupBox1", "TGroupBox");
    DevRef_Lab = ui::Named(new QLabel(QStringLiteral("Word device"), GroupBox1), "DevRef_Lab", "TLabel");
    const dlg::TDevRefRow devRef(GroupBox1, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    DevRefTxt->setMaxLength(10);
    RefBtn = devRef.Picker;
    auto* dev = new QHBoxLayout(GroupBox1);
    dev->addWidget(DevRef_Lab);
    dev->addWidget(DevRefTxt);
    dev->addWidget(RefBtn);

    BtnOK = ui::Named(new QPushButton(QStringLiteral("Set"), this), "BtnOK", "TButton");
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
    top->addLayout(buttons);

    connect(BtnOK, &QPushButton::clicked, this, &TFrmPLCValAddrSet::BtnOKClick);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmPLCValAddrSet::BtnCancelClick);
    connect(BtnClose, &QPushButton::clicked, this, &TFrmPLCValAddrSet::BtnCloseClick);
}

TFrmPLCValAddrSet::~TFrmPLCValAddrSet() = default;

void TFrmPLCValAddrSet::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

std::optional<dlg::TWordAddrRef> TFrmPLCValAddrSet::Record() const
{
    if (RecCode == kPageWriteRec) {
        THmPageData* page = dlg::DialogHost().ActivePage();
        if (!page)
            return std::nullopt;
        return dlg::WordAddrOf(page->PageWriteRec);
    }
    return dlg::WordAddrOf(Gorm().ClockRec);
}

void TFrmPLCValAddrSet::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    const bool page = RecCode == kPageWriteRec;
    setWindowTitle(
        prj::ProjectHost().MenuCaption(page ? QStringLiteral("MmPgPageWriteSet") : QStringLiteral("MmClock")));
    if (const std::optional<dlg::TWordAddrRef> rec = Record())
        logic_.FormShow(*rec);
    const QSignalBlocker block(DevRefTxt);
    DevRefTxt->setText(logic_.DevRefTxt);
}

void TFrmPLCValAddrSet::RefBtnClick()
{
    QString text = DevRefTxt->text();
    if (dlg::PickDevice(this, text, logic_.Ref, dlg::TRefKind::Word, 0)) {
        const QSignalBlocker block(DevRefTxt);
        DevRefTxt->setText(text);
    }
}

void TFrmPLCValAddrSet::BtnOKClick()
{
    logic_.DevRefTxt = DevRefTxt->text();
    if (const int msg = logic_.Check(true); msg != dlg::kPass) {
        ui::ShowText(logic_.Fault(msg, DevRef_Lab->text()), this);
        return;
    }
    const std::optional<dlg::TWordAddrRef> rec = Record();
    if (!rec) {
        done(ui::mrCancel);
        return;
    }
    logic_.Store(*rec);
    done(ui::mrOk);
}

void TFrmPLCValAddrSet::BtnCancelClick()
{
    const std::optional<dlg::TWordAddrRef> rec = Record();
    if (!rec) {
        done(ui::mrCancel);
        return;
    }
    dlg::CancelWordAddr(*rec);
    done(ui::mrOk);
}

void TFrmPLCValAddrSet::BtnCloseClick() { done(ui::mrCancel); }
