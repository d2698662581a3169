// The main window's side of the image pages: the boot-screen command, the
// user-menu screens the user-menu reader opens, and storing both back into
// their records.
#include "editor/imagepage.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "model/katypedata.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/pageload.h"
#include "ui/uiprompt.h"

#include <QBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace mw {

TImagePage* TGorm::CreateImagePageWindow(const QString& caption)
{
    auto* page = new TImagePage;
    PageArea->addSubWindow(new ed::TPageScroller(page), Qt::SubWindow | Qt::WindowTitleHint |
                                                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    page->SetCaption(caption);
    page->SetZoom(std::max(Gorm().PageZoom, 1));
    return page;
}

void TGorm::MmStartPgClick()
{
    TProjectModel& g = Gorm();
    g.ViewMode = 1;
    const QString caption = ui::MessageText(kMsgBootScreen);
    TImagePage* page = FirstPage();
    if (page) {
        page->SetCaption(caption);
        page->SetZoom(std::max(g.PageZoom, 1));
    } else {
        page = CreateImagePageWindow(caption);
        SetFirstPage(page);
        if (g.StartScreenRec && !g.StartScreenRec->Data.empty())
            prj::ReportPageLoad(page->LoadObjects(g.StartScreenRec->Data), caption);
    }
    SetImagePage(page);
    if (QMdiSubWindow* frame = ed::FrameOf(page)) {
        frame->showNormal();
        PageArea->setActiveSubWindow(frame);
    }
    // Offscreen or while the main window is hidden the area may not activate
    // it: the boot screen is the current image page either way.
    page->FormActivate();
}

void TGorm::StoreStartScreen()
{
    if (TImagePage* page = FirstPage())
        page->StoreObjects();
}

prj::TBootScreenPage TGorm::BootScreenPage() const
{
    const TImagePage* page = FirstPage();
    if (!page)
        return {};
    return {&page->Objects, page->Zoom};
}

void TGorm::OpenUserMenuScreen(int index, const QString& caption, std::span<const std::uint8_t> bytes)
{
    TImagePage* page = CreateImagePageWindow(caption);
    page->MenuIndex = index;
    ImagePageWins().push_back(page);
    SetImagePage(page);
    prj::ReportPageLoad(page->LoadObjects(bytes), caption);
    if (QMdiSubWindow* frame = ed::FrameOf(page)) {
        frame->show();
        ed::FitFrameToPage(page);
    }
}

void TGorm::StoreUserMenuScreens()
{
    for (const QPointer<TImagePage>& page : ImagePageWins())
        if (page)
            page->StoreObjects();
}

} // namespace mw
