/*
 * Routes both ways of closing through FormClose, which sets its flag before calling PutBack, so a
 * nested or second close writes nothing back.
 */
#include "levelcopydialog.h"

#include "dialoghost.h"
#include "model/projectmodel.h"

namespace dlg {

bool TLevelCopyDialog::LevelAvailable() { return Gorm().EditSysLevel || DialogHost().ActivePage(); }

void TLevelCopyDialog::CloseBtnClick()
{
    FormClose();
    accept();
}

void TLevelCopyDialog::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    PutBack();
}

void TLevelCopyDialog::reject()
{
    FormClose();
    QDialog::reject();
}

} // namespace dlg
