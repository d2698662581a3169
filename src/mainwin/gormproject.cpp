// The main window's side of the project's life cycle: the windows a project
// closes, the first page of a new project and the steps of the new-project
// dialog above the model.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "editor/pageframe.h"
#include "mainwin/frametreeview.h"
#include "mainwin/frmmsgshow.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "model/katypedata.h"
#include "model/projectmodel.h"
#include "project/projectrecords.h"
#include "project/projectsave.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <utility>

namespace mw {

namespace {

class TGormNewProject : public TNewProjectHost {
public:
    explicit TGormNewProject(TGorm& gorm) : gorm_(gorm) {}

    void ResetSysPgSysRecs() override { prj::ResetSysPgSysRecs(); }
    void AddFirstPage() override { gorm_.AddPage(); }
    void ShowProjectFileName() override
    {
        TProjectModel& g = Gorm();
        g.OpenDlgFileName = prj::PathInFolder(g.OpenDlgInitialDir, g.ProjFileName + QStringLiteral(".qvf"));
        gorm_.SetCaption(g.CaptionPrefix + g.OpenDlgFileName);
    }
    void SizeActivePage(int clientWidth, int clientHeight) override
    {
        THmPage* page = HmPage();
        if (!page)
            return;
        page->resize(clientWidth, clientHeight);
        ed::FitFrameToPage(page);
    }

private:
    TGorm& gorm_;
};

} // namespace

TNewProjectHost* TGorm::NewProjectHost()
{
    if (!newProject_)
        newProject_ = std::make_unique<TGormNewProject>(*this);
    return newProject_.get();
}

void TGorm::CloseProjectWindows()
{
    // Deleted, not closed: a closing page would store itself into a record
    // that is going.
    QList<QPointer<TImagePage>> imagePages = std::exchange(ImagePageWins(), {});
    if (TImagePage* boot = FirstPage())
        imagePages.push_back(boot);
    SetFirstPage(nullptr);
    SetImagePage(nullptr);
    for (QMdiSubWindow* frame : PageArea->subWindowList())
        delete frame;
    for (const QPointer<TImagePage>& window : imagePages)
        delete window.data();
    if (TPgListFrm* list = PgListFrm())
        list->PgListBx->clear();
    if (FrmMsgShow && !FrmMsgShow->isHidden())
        delete FrmMsgShow.data();
    delete FrameTreeView.data();
    DisableTextToolBar();
}

void TGorm::ApplyPageZoom() { ZoomPage(HmPage(), Gorm().PageZoom); }

} // namespace mw
