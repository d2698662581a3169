/*
 * Registers one maker per project-record dialog with the dialog factory; each maker builds its
 * dialog for the owner in the request and hands over ownership.
 */
#include "recorddialogs.h"

#include "editor/dialogfactory.h"
#include "frmparaset.h"
#include "frmplcvaladdrset.h"
#include "frmuserlevel.h"

#include <memory>

namespace dlg {

void RegisterRecordDialogs()
{
    ed::RegisterDialog(ed::DialogKind::FrmUserLevel, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFrmUserLevel>(r.Owner);
    });
    ed::RegisterDialog(ed::DialogKind::FrmPLCValAddrSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        auto dlg = std::make_unique<TFrmPLCValAddrSet>(r.Owner);
        // The record code is optional in the request; without one the dialog keeps the RecCode it
        // was built with.
        if (r.RecCode)
            dlg->RecCode = *r.RecCode;
        return dlg;
    });
    ed::RegisterDialog(ed::DialogKind::FrmParaSet, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        return std::make_unique<TFrmParaSet>(r.Owner);
    });
}

} // namespace dlg
