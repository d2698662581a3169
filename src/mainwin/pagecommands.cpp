// The main window's page commands: adding a page, the page manager, the
// switch to the screen pages, the layout a first page brings, and the page
// windows of the page area as the page list opens, shows and removes them.
#include "editor/hmpage.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "mainwin/zoom.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/pagelist.h"
#include "project/pageload.h"
#include "project/panelimage.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QFontDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>
#include <algorithm>
#include <exception>
#include <stdexcept>

namespace mw {

namespace {

using ed::FrameOf;

} // namespace

void TGorm::ConnectPageCommands()
{
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"MmAddPg", &TGorm::MmAddPgClick},   {"TbAddPg", &TGorm::MmAddPgClick}, {"MmViewPg", &TGorm::MmViewPgClick},
        {"TbViewPg", &TGorm::MmViewPgClick}, {"MmNvk", &TGorm::MmNvkClick},     {"TbZoomIn", &TGorm::TbZoomInClick},
        {"TbZoomOut", &TGorm::TbZoomOutClick}, {"TbPrePg", &TGorm::TbPrePgClick}, {"TbNextPg", &TGorm::TbNextPgClick},
        {"MmWinFont", &TGorm::MmWinFontClick},
    };
    for (const auto& [name, handler] : commands)
        OnCommand(name, handler);
    // The zoom items carry their zoom as their tag.
    for (const char* name : kAllPagesZoomItems)
        if (QAction* item = Action(name))
            OnCommand(item, [this, item] { MmPgSizeAllClick(item->data().toInt()); });
    for (const char* name : kPageZoomItems)
        if (QAction* item = Action(name))
            OnCommand(item, [this, item] { MmPgSizeClick(item->data().toInt()); });

    const std::pair<const char*, void (TGorm::*)()> menus[] = {
        {"Mmfile", &TGorm::MmfileClick},         {"MmEdit", &TGorm::MmEditClick},
        {"MmView", &TGorm::MmViewClick},         {"MmPageSet", &TGorm::MmPageSetClick},
        {"MmGlobalSet", &TGorm::MmGlobalSetClick}, {"MmSetting", &TGorm::MmSettingClick},
        {"MmTool", &TGorm::MmToolClick},         {"MmPageSize", &TGorm::MmPageSizeClick},
    };
    for (const auto& [name, handler] : menus)
        if (auto* menu = qobject_cast<QMenu*>(Control(name)))
            connect(menu, &QMenu::aboutToShow, this, handler);

    new TPgListFrm(*this);
}

// ---------------------------------------------------------------- adding

void TGorm::MmAddPgClick()
{
    if (prj::ImageWouldOverflow(0))
        return;
    if (!AddPageWindow())
        ui::ShowMessage(kMsgPageAddFailed, this);
}

void TGorm::AddPage() { MmAddPgClick(); }

bool TGorm::AddPageWindow()
{
    TProjectModel& g = Gorm();
    THmPage* left = HmPage();
    if (left) {
        THmPageData& data = left->Page;
        if (TKaObj* obj = data.CurObj; obj && data.IsSelected(*obj)) {
            // A shape has no rows in the inspector to commit.
            const QAction* inspector = Action("MmObjInspector");
            if (inspector && inspector->isChecked() && obj->ObjType != otShape)
                CommitInspectorEdit();
            data.Selection.erase(obj);
            data.CurObj = nullptr;
            obj->Invalidate();
        }
        left->FormDeactivate(left);
    }
    if (PageWins().isEmpty())
        RestoreLayout();

    // The record comes first: the views that follow the new window read it.
    const bool wasModified = g.Modified, wasCompiled = g.Compiled;
    const int pageNo = prj::AddPage();
    THmPage* page = nullptr;
    try {
        page = CreatePageWindow(pageNo);
        page->Page.PageTitle.clear();
        page->ShowCaption();
        page->Page.ResetSysRecs();
        DisableTextToolBar();
        if (!prj::StoreObjects(page->Page).Outcome)
            throw std::runtime_error("the new page cannot be compiled");
    } catch (const std::exception&) {
        // Nothing of the new page stays; the page left is shown again.
        if (page)
            DeletePageWindow(page);
        prj::DeletePage(pageNo);
        g.Compiled = wasCompiled;
        prj::SetModified(wasModified);
        if (left && PageWins().contains(left))
            ShowPageWindow(left);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- views

void TGorm::MmViewPgClick()
{
    if (THmPage* page = HmPage(); page && page->Loaded() && Gorm().Modified)
        page->StoreObjects();
    TPgListFrm* list = PgListFrm();
    list->LayOutSmallPreview();
    ui::ExecModal(*list);
    FormActivate();
}

void TGorm::MmNvkClick()
{
    TProjectModel& g = Gorm();
    if (!PageWins().isEmpty()) {
        ShowPageWindow(HmPage() ? HmPage() : PageWins().last().data());
        g.ViewMode = 3;
    } else if (!g.PageRecs.empty()) {
        g.ViewMode = 3;
        PgListFrm()->OpenPage(HmPage(), 0);
    } else {
        TPgListFrm* list = PgListFrm();
        list->LayOutSmallPreview();
        ui::ExecModal(*list);
    }
    FormActivate();
}

// ---------------------------------------------------------------- page windows

void TGorm::ShowPageWindow(THmPage* page)
{
    if (!page)
        return;
    if (QMdiSubWindow* frame = FrameOf(page)) {
        frame->show();
        PageArea->setActiveSubWindow(frame);
    }
    page->show();
    // The area may not activate it offscreen or while the main window is
    // hidden: it is the current page either way.
    if (HmPage() != page || !page->Loaded())
        page->FormActivate(page);
}

void TGorm::DeletePageWindow(THmPage* page)
{
    if (!page)
        return;
    PageWins().removeAll(page);
    if (HmPage() == page)
        SetHmPage(nullptr);
    if (QMdiSubWindow* frame = FrameOf(page))
        delete frame;
    else
        delete page;
}

void TGorm::TileWindows(Qt::Orientation along)
{
    // The pages in page order, then any other window as the area has it.
    QList<QMdiSubWindow*> frames;
    for (THmPage* page : PageWins())
        if (QMdiSubWindow* frame = FrameOf(page))
            frames << frame;
    for (QMdiSubWindow* frame : PageArea->subWindowList())
        if (!frames.contains(frame))
            frames << frame;
    if (frames.isEmpty())
        return;
    const QSize area = PageArea->viewport()->size();
    const int count = int(frames.size());
    const int step = along == Qt::Vertical ? area.height() / count : area.width() / count;
    for (int i = 0; i < count; ++i) {
        frames[i]->showNormal();
        if (along == Qt::Vertical)
            frames[i]->setGeometry(0, i * step, area.width(), step);
        else
            frames[i]->setGeometry(i * step, 0, step, area.height());
    }
}

void TGorm::MmWinFontClick()
{
    QFontDialog dialog(font(), this);
    ui::Named(&dialog, "FontDlg");
    if (ui::ExecModal(dialog) != QDialog::Accepted)
        return;
    const QFont chosen = dialog.currentFont();
    setFont(chosen);
    // New objects take the main window's font: its family, not the name the
    // dialog shows.
    Gorm().Font = gfx::ChosenFont(chosen, Gorm().Font);
    update();
}

} // namespace mw
