// The main window's Communication commands and its port settings command.
#include "gorm.h"

#include "comm/comprogbar.h"
#include "comm/dlgmondisp.h"
#include "comm/frmhmiproto.h"
#include "comm/modem.h"
#include "editor/dialogfactory.h"
#include "mainwin/comset.h"
#include "mainwin/gormlink.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "model/settingskeys.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QPointer>

namespace mw {

void TGorm::MmComClick()
{
    const TProjectModel& g = Gorm();
    if (mdl::IsKeyStringMachine(g.PlcType)) {
        EnableMainControls();
        return;
    }
    if (ComProgBar)
        return; // the transfer window holds the controls
    const TComMenuEnabling on = ComMenuEnabling(g.ViewMode, g.PageRecs.size());
    Action("MmComWrt")->setEnabled(on.Write);
    Action("TbComWrt")->setEnabled(on.Write);
    Action("MmComRead")->setEnabled(on.Read);
    Action("TbComRead")->setEnabled(on.Read);
    Action("MmUserStart")->setEnabled(on.UserStart);
    Action("MmUserMenu")->setEnabled(on.UserMenu);
}

void TGorm::MmComReadClick() { link_->Commands.Upload(); }

void TGorm::MmComWrtClick() { link_->Commands.Download(); }

void TGorm::MmUserStartClick() { link_->Commands.UserStart(); }

void TGorm::MmUserMenuClick() { link_->Commands.UserMenu(); }

void TGorm::MmPLCMoniClick()
{
    link_->ConnectPanel([](bool) {});
}

void TGorm::MmTimeOutClick()
{
    QAction* item = Action("MmTimeOut");
    link_->Link.ReplyTimeoutOn = item->isChecked();
}

// Checkable items toggle their own mark; nothing reads these two.
void TGorm::MmUserStartSetClick() {}

void TGorm::MmUserMenuSetClick() {}

void TGorm::MmComNumClick()
{
    link_->Port.Close();
    TComSet dialog(this, linkPort_);
    ui::ExecModal(dialog);
}

void TGorm::RegisterCommDialogs()
{
    const QPointer<TGorm> self(this);
    ed::RegisterDialog(ed::DialogKind::FrmHMIProto, [self](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        if (!self)
            return nullptr;
        return std::make_unique<TFrmHMIProto>(r.Owner, self->ActivePage());
    });
    ed::RegisterDialog(ed::DialogKind::Modem, [self](const ed::DialogRequest& r) -> std::unique_ptr<QDialog> {
        if (!self)
            return nullptr;
        TGormLink& link = *self->link_;
        // A call that is up keeps its port as it is.
        if (!link.Port.IsOpen())
            link.Port.Configure(self->linkPort_);
        return std::make_unique<TModem>(r.Owner, link.Port, link.Connection, link.Link);
    });
    SetMonDispRunner([self](QWidget* owner, const TMonDispOpener& opener) -> int {
        if (!self)
            return ui::mrNone;
        TDlgMonDisp dialog(owner, self->link_->Port, self->linkPort_, opener);
        return ui::ExecModal(dialog);
    });
}

void TGorm::MmHMIProtocalClick()
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::FrmHMIProto;
    request.Owner = this;
    ed::OpenDialog(request);
    // The dialog may have given the current object another port and station.
    RefreshInspector();
}

void TGorm::MmModemSetClick()
{
    ed::DialogRequest request;
    request.Kind = ed::DialogKind::Modem;
    request.Owner = this;
    ed::OpenDialog(request);
}

void TGorm::SelectSerialPort(int port)
{
    // A path the user typed stands for port 0 from one run to the next.
    if (port == 0 && linkPort_.Path.isEmpty())
        linkPort_.Path = settings::Read(settings::kLinkPortPath);
    comm::SelectPort(linkPort_, startPorts_ ? *startPorts_ : comm::AvailablePorts(), port);
}

} // namespace mw
