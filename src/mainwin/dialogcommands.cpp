// The Settings menu's commands that open a setting dialog of another
// library through the dialog factory.
#include "editor/dialogfactory.h"
#include "mainwin/gorm.h"
#include "model/frmplcaddrmap.h"
#include "model/projectmodel.h"
#include "project/projectconversion.h"

namespace mw {

void TGorm::RegisterSettingDialogs()
{
    ed::RegisterDialog(ed::DialogKind::FrmPLCAddrMap, [](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        // The conversion keeps no state between runs.
        static prj::TProjectConversion conversion;
        auto dialog = std::make_unique<TFrmPLCAddrMap>(conversion, r.Owner);
        dialog->SourceMachineId = dialog->TargetMachineId = r.MachineId.value_or(Gorm().PlcType);
        return dialog;
    });
}

void TGorm::MmPLCSetClick()
{
    if (prj::RefuseControllerChange(this))
        return;
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::FrmPLCAddrMap;
    request.Owner = this;
    request.MachineId = Gorm().PlcType;
    ed::OpenDialog(request);
    // The status bar names the controller the project now has.
    ShowProjectModel();
}

} // namespace mw
