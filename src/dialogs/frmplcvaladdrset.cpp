/*
 * Lets one address row edit either of two records, chosen by RecCode. Record resolves the choice
 * anew at each call, so RecCode has to be set before FormShow and stay the same until the form
 * closes; otherwise OK would store into another record than the one loaded. The address itself
 * passes through the shared logic, which loads, checks and stores it.
 */
#include "frmplcvaladdrset.h"

#include "dialoghost.h"
#include "formgroups.h"
#include "formparts.h"
#include "formwidgets.h"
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

TFrmPLCValAddrSet::TFrmPLCValAddrSet(QWidget* owner) : TWordAddrForm(owner, "FrmPLCValAddrSet", "Write-back address")
{
    GroupBox1 = ui::Named(new QGroupBox(QStringLiteral("Write to device"), this), "GroupBox1", "TGroupBox");
    DevRef_Lab = dlg::MakeLabel(GroupBox1, "DevRef_Lab", "Word device");
    const dlg::TDevRefRow devRef(GroupBox1, [this] { RefBtnClick(); });
    DevRefTxt = devRef.Edit;
    DevRefTxt->setMaxLength(10);
    RefBtn = devRef.Picker;
    auto* dev = new QHBoxLayout(GroupBox1);
    dev->addWidget(DevRef_Lab);
    dev->addWidget(DevRefTxt);
    dev->addWidget(RefBtn);

    QHBoxLayout* buttons = MakeButtonRow("Set");

    auto* top = new QVBoxLayout(this);
    top->addWidget(GroupBox1);
    top->addLayout(buttons);
}

TFrmPLCValAddrSet::~TFrmPLCValAddrSet() = default;

std::optional<dlg::TWordAddrRef> TFrmPLCValAddrSet::Record() const
{
    // Only 1006 is tested: every other RecCode ends at the clock record.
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
    // Without a record the logic is not loaded, and ShowDevRef shows what it already holds.
    if (const std::optional<dlg::TWordAddrRef> rec = Record())
        logic_.FormShow(*rec);
    ShowDevRef();
}

void TFrmPLCValAddrSet::BtnOKClick()
{
    logic_.DevRefTxt = DevRefTxt->text();
    // The check runs before the record is looked up, so a wrong address gets its message even when
    // no page is active.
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
    // With no record there is nothing to change, and the caller gets mrCancel instead of mrOk.
    if (!rec) {
        done(ui::mrCancel);
        return;
    }
    dlg::CancelWordAddr(*rec);
    done(ui::mrOk);
}
