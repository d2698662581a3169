// The main window's side of the page windows: the page host, the page area's
// activation, the project layer's page windows and the Edit commands the
// active page takes.
#include "comm/comprogbar.h"
#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "model/projectmodel.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace mw {

namespace {

THmPage* PageOf(QMdiSubWindow* window) { return window ? qobject_cast<THmPage*>(window->widget()) : nullptr; }

} // namespace

void TGorm::ConnectPageWindows()
{
    ed::SetPageHost(this);
    // Activation by the window system; a null activation (the main window
    // lost the focus) changes nothing.
    connect(PageArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
        if (THmPage* page = PageOf(window))
            page->FormActivate(window);
    });
    const std::pair<const char*, void (TGorm::*)()> commands[] = {
        {"MmUndo", &TGorm::TbUndoClick}, {"TbUndo", &TGorm::TbUndoClick},
        {"MmRedo", &TGorm::TbRedoClick}, {"TbRedo", &TGorm::TbRedoClick},
        {"MmSelAll", &TGorm::MmSelAllClick},
    };
    for (const auto& [name, handler] : commands)
        if (QAction* action = Action(name))
            connect(action, &QAction::triggered, this, handler);
}

void TGorm::TbUndoClick()
{
    if (THmPage* page = HmPage(); page && Gorm().ViewMode == 3)
        page->PopUndoClick();
}

void TGorm::TbRedoClick()
{
    if (THmPage* page = HmPage(); page && Gorm().ViewMode == 3)
        page->PopRedoClick();
}

void TGorm::MmSelAllClick()
{
    if (THmPage* page = HmPage(); page && Gorm().ViewMode == 3)
        page->PopSelAllClick();
}

// --- page host ---

bool TGorm::TransferRunning() const { return ComProgBar && ComProgBar->isVisible(); }

void TGorm::SetStatusText(int panel, const QString& text)
{
    if (panel >= 0 && panel < StaBarPanels.size())
        StaBarPanels[panel]->setText(text);
}

bool TGorm::GeomToolBarVisible() const { return GeomToolBar->isVisible(); }

void TGorm::DisableTextToolBar()
{
    for (const char* name : {"TbText", "TbBmp"})
        if (QAction* button = Action(name))
            button->setChecked(false);
    PosTooBar->setEnabled(false);
}

bool TGorm::GridDotsShown() const
{
    const QAction* item = Action("MmPtEnable");
    return item && item->isChecked();
}

void TGorm::SetEnabled(std::initializer_list<const char*> names, bool on)
{
    std::vector<TControlChange> changes;
    for (const char* name : names)
        changes.push_back({name, on ? TChange::Enable : TChange::Disable});
    ApplyChanges(changes);
}

void TGorm::SetChecked(const char* name, bool on)
{
    if (QAction* item = Action(name))
        item->setChecked(on);
}

void TGorm::Hide(std::initializer_list<const char*> names)
{
    std::vector<TControlChange> changes;
    for (const char* name : names)
        changes.push_back({name, TChange::Hide});
    ApplyChanges(changes);
}

void TGorm::ShowPageControls(int zoom, int pageIndex, int pageCount)
{
    SetEnabled({"TbZoomIn"}, zoom != 4);
    SetEnabled({"TbZoomOut"}, zoom != 1);
    SetEnabled({"TbNextPg"}, pageIndex < pageCount - 1);
    SetEnabled({"TbPrePg"}, pageIndex > 0);
}

// --- the project layer's page windows ---

THmPageData* TGorm::ActivePage()
{
    THmPage* page = HmPage();
    return page && page->Loaded() ? &page->Page : nullptr;
}

THmPageData* TGorm::OpenPageWindow()
{
    auto* page = new THmPage;
    QMdiSubWindow* frame = PageArea->addSubWindow(page, Qt::SubWindow | Qt::WindowTitleHint |
                                                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    PageWins().push_back(page);
    frame->show();
    PageArea->setActiveSubWindow(frame);
    // Offscreen or while the main window is hidden the area may not activate
    // it: the new page is current either way.
    if (HmPage() != page)
        page->FormActivate(page);
    return &page->Page;
}

void TGorm::PageWindowLoaded(THmPageData& data)
{
    for (THmPage* page : PageWins())
        if (&page->Page == &data) {
            page->ReattachObjects();
            page->ShowCaption();
            page->update();
        }
}

} // namespace mw
