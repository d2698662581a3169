// The zoom of the page windows and the stepping through them.
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "mainwin/zoom.h"
#include "model/projectmodel.h"
#include "project/prntmp.h"

#include <QAction>
#include <QMdiSubWindow>

namespace mw {

// The menu checks and zoom buttons are set from zoom whichever page is passed, so they match the
// current page only if it gets that zoom too.
void TGorm::ZoomPage(THmPage* page, int zoom)
{
    if (!page)
        return;
    for (const char* item : kPageZoomItems)
        SetChecked(item, false);
    // An unloaded page skips the object resizing and is rendered from its record further down,
    // once its new zoom is stored.
    if (page->Loaded()) {
        for (const std::unique_ptr<TKaObj>& obj : page->Page.Objects) {
            obj->SetObjSize(zoom);
            obj->BmpRePaint();
            obj->Invalidate();
        }
    }
    SetChecked(PageZoomItem(zoom), true);
    const TZoomButtons buttons = ZoomButtons(zoom);
    SetEnabled({"TbZoomIn"}, buttons.In);
    SetEnabled({"TbZoomOut"}, buttons.Out);

    page->Page.Zoom = zoom;
    page->FormResize();
    if (!page->Loaded())
        page->RenderFromRecord();
    ed::FitFrameToPage(page);
    page->update();
    page->DrawGridDots();
}

int TGorm::IndexOfPageWin(const THmPage* win) const
{
    // The leading :: calls the free function; without it this method would call itself. A window
    // not found gives the window count: with 3 windows that is 3, so TbNextPgClick stops and
    // TbPrePgClick goes to the last window, index 2.
    const int i = ::IndexOfPageWin(win);
    return i < 0 ? int(PageWins().size()) : i;
}

int TGorm::IndexOfImagePageWin(const QWidget* win) const
{
    // The cast gives null for a widget that is not a TImagePage.
    return ::IndexOfImagePageWin(qobject_cast<const TImagePage*>(win));
}

void TGorm::MmPgSizeAllClick(int zoom)
{
    TProjectModel& g = Gorm();
    // Stored in every view mode, unlike MmPgSizeClick, which leaves PageZoom alone.
    g.PageZoom = zoom;
    // The user-menu screens keep their zoom; only new windows take it.
    if (g.ViewMode == 3 || g.ViewMode == 1) {
        for (THmPage* page : PageWins())
            ZoomPage(page, zoom);
        if (TImagePage* image = ImagePage())
            image->SetZoom(zoom);
    }
}

void TGorm::MmPgSizeClick(int zoom)
{
    if (Gorm().ViewMode == 3)
        ZoomPage(HmPage(), zoom);
    else if (TImagePage* image = ImagePage())
        image->SetZoom(zoom);
}

void TGorm::MmPageSizeClick()
{
    for (const char* item : kPageZoomItems)
        SetChecked(item, false);
    // A zoom off the steps leaves all items unchecked. The cases are needed because PageZoomItem
    // would name the largest item for it.
    if (const THmPage* page = HmPage())
        switch (page->Page.Zoom) {
        case 1: case 2: case 4: case 8: case 16:
            SetChecked(PageZoomItem(page->Page.Zoom), true);
            break;
        default:
            break;
        }
}

void TGorm::TbZoomInClick()
{
    if (Gorm().ViewMode != 3) {
        if (TImagePage* image = ImagePage(); image && ZoomIn(image->Zoom) != image->Zoom)
            image->SetZoom(ZoomIn(image->Zoom));
        return;
    }
    // At zoom 16 ZoomIn returns 16, so the page is not resized and repainted for nothing.
    if (THmPage* page = HmPage(); page && ZoomIn(page->Page.Zoom) != page->Page.Zoom)
        ZoomPage(page, ZoomIn(page->Page.Zoom));
}

void TGorm::TbZoomOutClick()
{
    if (Gorm().ViewMode != 3) {
        if (TImagePage* image = ImagePage(); image && ZoomOut(image->Zoom) != image->Zoom)
            image->SetZoom(ZoomOut(image->Zoom));
        return;
    }
    // At zoom 1 ZoomOut returns 1 and the page is left as it is.
    if (THmPage* page = HmPage(); page && ZoomOut(page->Page.Zoom) != page->Page.Zoom)
        ZoomPage(page, ZoomOut(page->Page.Zoom));
}

void TGorm::TbPrePgClick()
{
    if (Gorm().ViewMode != 3)
        return;
    const int i = IndexOfPageWin(HmPage());
    // Covers the first page and an empty window list, where the index is 0.
    if (i <= 0)
        return;
    if (THmPage* page = HmPage())
        page->FormDeactivate(nullptr);
    ShowPageWindow(PageWins()[i - 1]);
}

void TGorm::TbNextPgClick()
{
    if (Gorm().ViewMode != 3)
        return;
    const int i = IndexOfPageWin(HmPage());
    // Stops at the last page; there is no wrap to the first.
    if (i + 1 >= int(PageWins().size()))
        return;
    if (THmPage* page = HmPage())
        page->FormDeactivate(nullptr);
    ShowPageWindow(PageWins()[i + 1]);
}

} // namespace mw
