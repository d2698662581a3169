#include "gormlink.h"

#include "comm/comprogbar.h"
#include "editor/imagepage.h"
#include "mainwin/gorm.h"
#include "mainwin/lifecycle.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/compilecheck.h"
#include "project/panelimage.h"

#include <QMenuBar>
#include <algorithm>
#include <climits>
#include <QToolBar>

namespace mw {

TGormLink::TGormLink(TGorm& gorm) : gorm_(gorm) {}

TGormLink::~TGormLink() = default;

void TGormLink::ControlsBack()
{
    gorm_.FormActivate();
}

void TGormLink::LinkFinished()
{
    TWindowLinkHost::LinkFinished();
    ControlsBack();
}

void TGormLink::LinkFailed()
{
    TWindowLinkHost::LinkFailed();
    ControlsBack();
}

int TGormLink::PackUserScreens(bool bootScreen, std::span<std::uint8_t> screens)
{
    std::vector<std::uint8_t> packed;
    std::size_t used = 0;
    if (bootScreen) {
        if (TImagePage* page = FirstPage())
            used = page->BuildMonoImage(packed, 0);
    } else {
        for (const QPointer<TImagePage>& page : ImagePageWins())
            if (page)
                used = page->BuildMonoImage(packed, used);
    }
    // What does not fit is counted all the same: the link refuses it.
    std::copy_n(packed.begin(), std::min(used, screens.size()), screens.begin());
    return int(std::min<std::size_t>(used, INT_MAX));
}

void TGormLink::ShowUploadedProject()
{
    TProjectModel& g = Gorm();
    if (!g.PageRecs.empty()) {
        (void)prj::CreatePageFromRecord(0);
        // The tool bars and tool windows that went with the project the
        // upload replaced come back with the pages.
        gorm_.RestoreLayout();
    }
    (void)prj::CheckPanelImage();
    prj::AllocImageBuffer();
    (void)prj::BuildPanelImage();
    // A keypad-only panel has no pages: its key-string window stands in for them.
    if (mdl::IsKeyStringMachine(g.PlcType))
        gorm_.OpenKeySettingWindow();
    gorm_.ShowProjectModel();
    // The controls follow the project the upload brought, not the empty one
    // the transfer ended with.
    gorm_.FormActivate();
}

void TGormLink::ConnectPanel(std::function<void(bool)> done)
{
    Port.Configure(gorm_.LinkPort());
    Connection.ConnectPanel(std::move(done));
}

void TGormLink::StartTransfer(TLinkMode mode)
{
    TComProgBar::MenuItems items{};
    const QList<QAction*> menus = gorm_.menuBar()->actions();
    for (int i = 0; i < TComProgBar::kMenuItems && i < menus.size(); ++i)
        items[std::size_t(i)] = menus[i];
    const TComProgBar::ToolBars bars{gorm_.EditToolBar, gorm_.PosTooBar, gorm_.ObjToolBar, gorm_.GeomToolBar,
                                     gorm_.PostSetToolBar};
    TComProgBar::Open(&gorm_, items, bars);
    if (mode == lmUpload)
        Link.LinkOffset = 0;
    Link.StartLink(mode, gorm_.LinkPort().Baud);
}

void TGormLink::EnableMainControls() { gorm_.EnableMainControls(); }

bool TGormLink::StoreKeySettings() { return gorm_.StoreKeySettings(); }

void TGormLink::CommitInspectorEdit() { gorm_.CommitInspectorEdit(); }

bool TGormLink::CloseCurrentProject() { return lifecycle::CloseCurrentProject(); }

void TGormLink::CloseProjectAndSaveSettings() { lifecycle::CloseProjectAndSaveSettings(); }

void TGormLink::MakeDefaultDocName() { lifecycle::MakeDefaultDocName(); }

} // namespace mw
