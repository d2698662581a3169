// The main window's side of the page windows: the page host, the page area's
// activation, the project layer's page windows and the Edit commands the
// active page takes.
#include "comm/comprogbar.h"
#include "editor/hmpage.h"
#include "editor/imagepage.h"
#include "editor/pagearrange.h"
#include "editor/pageframe.h"
#include "mainwin/gorm.h"
#include "mainwin/pglistfrm.h"
#include "mainwin/zoom.h"
#include "model/projectmodel.h"
#include "project/projectnotifier.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QBoxLayout>
#include <QComboBox>
#include <QSignalBlocker>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

namespace mw {

namespace {

// Null when the window holds something other than a screen page, such as an image page; the
// activation handler then tries that kind.
THmPage* PageOf(QMdiSubWindow* window) { return qobject_cast<THmPage*>(ed::PageIn(window)); }

// The Edit commands screen pages and image pages both take.
template <class Page>
void ForwardToPage(Page& page, TEditCommand command)
{
    // Both page classes must have each method named here, as the template is built for each.
    // Commands outside the list, such as CopyAll and PasteAll, end in the default and do nothing;
    // for screen pages ForwardEditCommand handles those two before it comes here.
    switch (command) {
    case TEditCommand::Undo: page.PopUndoClick(); break;
    case TEditCommand::Redo: page.PopRedoClick(); break;
    case TEditCommand::SelectAll: page.PopSelAllClick(); break;
    case TEditCommand::Delete: page.PopDelClick(); break;
    case TEditCommand::Cut: page.PopCutClick(); break;
    case TEditCommand::Copy: page.PopCopyClick(); break;
    case TEditCommand::Paste: page.PopPasteClick(); break;
    case TEditCommand::MultiCopy: page.MmMultiCopyClick(); break;
    case TEditCommand::LayerUp: page.MmMoveUpClick(); break;
    case TEditCommand::LayerDown: page.MmMoveDnClick(); break;
    case TEditCommand::ToTop: page.MmMovTopClick(); break;
    case TEditCommand::ToBottom: page.MmMovbuttonClick(); break;
    case TEditCommand::StepUp: page.StepSelection(ed::sdUp); break;
    case TEditCommand::StepDown: page.StepSelection(ed::sdDown); break;
    case TEditCommand::StepLeft: page.StepSelection(ed::sdLeft); break;
    case TEditCommand::StepRight: page.StepSelection(ed::sdRight); break;
    case TEditCommand::SideUp: page.AlignSelection(ed::amTop); break;
    case TEditCommand::SideDown: page.AlignSelection(ed::amBottom); break;
    case TEditCommand::SideLeft: page.AlignSelection(ed::amLeft); break;
    case TEditCommand::SideRight: page.AlignSelection(ed::amRight); break;
    default: break;
    }
}

} // namespace

// Meant to run once, with the page area already made: a second call would connect the area and the
// notifier again, and their handlers would run twice for one signal.
void TGorm::ConnectPageWindows()
{
    ed::SetPageHost(this);
    // Activation by the window system; a null activation (the main window
    // lost the focus) changes nothing.
    connect(PageArea, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* window) {
        if (THmPage* page = PageOf(window))
            page->FormActivate(window);
        else if (auto* image = qobject_cast<TImagePage*>(ed::PageIn(window)))
            image->FormActivate();
    });
    // The menu item and the tool button of a rule share one command, and either name may be null.
    // The command is copied into the lambda, so the handler doesn't depend on the loop variable.
    for (const TForwardRule& rule : ForwardTable())
        for (const char* name : {rule.MenuItem, rule.ToolButton})
            if (name)
                OnCommand(Action(name), [this, command = rule.Command] { ForwardEditCommand(command); });
    const prj::TProjectNotifier& notifier = prj::Notifier();
    // Menus and tools follow the view being edited: its own activation
    // refines them afterwards.
    connect(&notifier, &prj::TProjectNotifier::CurrentPageChanged, this, [this] {
        FormActivate();
        FollowEditedObjects();
    });
    for (auto changed : {&prj::TProjectNotifier::PagesChanged, &prj::TProjectNotifier::ProjectOpened,
                         &prj::TProjectNotifier::ProjectClosed})
        connect(&notifier, changed, this, [this] { FormActivate(); });
    connect(&notifier, &prj::TProjectNotifier::SelectionChanged, this, &TGorm::FollowEditedObjects);
    connect(&notifier, &prj::TProjectNotifier::ObjectsChanged, this, &TGorm::FollowEditedObjects);
}

void TGorm::FollowEditedObjects()
{
    const TProjectModel& g = Gorm();
    // The object text names the last selected object of the page being
    // edited, and nothing when none is selected there.
    QString objectText;
    // Mode 3 edits a screen page, mode 1 takes the first page, and every other mode takes the
    // image page. The font box is touched in mode 3 alone.
    if (g.ViewMode == 3) {
        if (const THmPage* page = HmPage(); page && page->Loaded()) {
            const std::vector<TKaObj*>& selection = page->Page.Selection;
            if (!selection.empty())
                objectText = page->ObjectStatusText(*selection.back());
            // The font box describes one object. With none or several selected it gets a default
            // TFontBox instead of the font of an arbitrary one.
            ShowFontBox(selection.size() == 1 ? ed::ObjFontBox(*selection.front()) : ed::TFontBox{});
        }
    } else if (const TImagePage* page = g.ViewMode == 1 ? FirstPage() : ImagePage()) {
        if (!page->Selection.empty())
            objectText = page->ObjectStatusText(*page->Selection.back());
    }
    // Reached without a page too, so the text of an object selected earlier doesn't stay in the
    // panel.
    SetStatusText(kObjectPanel, objectText);
    RefreshInspector();
}

// Sends one Edit command to the page that takes it in the current view mode. If that page isn't
// open, the method returns and leaves the tools as they are; if the target is none of the three
// pages, the tool changes of the rule still apply.
void TGorm::ForwardEditCommand(TEditCommand command)
{
    const TEditTarget target = ForwardTarget(command, Gorm().ViewMode);
    // The image pages take their commands with their own windows.
    if (target == TEditTarget::HmPage) {
        THmPage* page = HmPage();
        if (!page)
            return;
        switch (command) {
        case TEditCommand::CopyAll: page->MmCopyAllClick(); break;
        case TEditCommand::PasteAll: page->MmPasteAllClick(); break;
        default: ForwardToPage(*page, command); break; // the page window's own commands come with it
        }
    }
    if (target == TEditTarget::FirstPage || target == TEditTarget::ImagePage) {
        TImagePage* page = target == TEditTarget::FirstPage ? FirstPage() : ImagePage();
        if (!page)
            return;
        ForwardToPage(*page, command);
    }
    // Applied after the page has run the command, so that disabling comes after whatever the page
    // did to these tools meanwhile.
    const TForwardRule& rule = ForwardRule(command);
    if (rule.DisablesTextToolBar)
        DisableTextToolBar();
    if (rule.DisablesStateAndFont)
        SetEnabled({"TbState_Lab", "TbState_UD", "TbState_Box", "TbFont_Lab", "TbFont_Box"}, false);
}

// Passes a key on only while the view mode makes the screen page the target for keys; in other
// modes the key is dropped here.
void TGorm::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (ForwardTarget(TEditCommand::Key, Gorm().ViewMode) == TEditTarget::HmPage)
        if (THmPage* page = HmPage())
            page->FormKeyDown(key, shift);
}

void TGorm::keyPressEvent(QKeyEvent* event)
{
    // The page sees the key first. It reports nothing back, so the base class gets the event
    // whether or not the page used it.
    FormKeyDown(event->key(), event->modifiers());
    QMainWindow::keyPressEvent(event);
}

// --- page host ---

bool TGorm::TransferRunning() const { return ComProgBar && ComProgBar->isVisible(); }

void TGorm::SetStatusText(int panel, const QString& text)
{
    // An index without a panel is ignored, which also covers a list that is still empty.
    if (panel >= 0 && panel < StaBarPanels.size())
        StaBarPanels[panel]->setText(text);
}

bool TGorm::GeomToolBarVisible() const { return GeomToolBar->isVisible(); }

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
    // An unknown name is passed over. A change of state emits toggled but not triggered, so a
    // command connected to triggered doesn't run.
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

bool TGorm::Checked(const char* name) const
{
    const QAction* item = Action(name);
    return item && item->isChecked();
}

QString TGorm::ToolHint(const char* name) const
{
    const QAction* button = Action(name);
    return button ? button->toolTip() : QString();
}

void TGorm::ShowStateBox(const ed::TStateBox& box)
{
    // Refilling the box would otherwise emit index changes that look like a choice made by the
    // user.
    const QSignalBlocker blocker(TbState_Box);
    TbState_Box->clear();
    TbState_Box->addItems(box.Items);
    // Set after the items, because adding to an empty box makes Qt choose the first one by itself.
    TbState_Box->setCurrentIndex(box.Chosen);
    SetEnabled({"TbState_Box", "TbState_Lab", "TbState_UD"}, box.Enabled);
}

void TGorm::ShowFontBox(const ed::TFontBox& box)
{
    const QSignalBlocker blocker(TbFont_Box);
    // An index past the last entry shows no choice: with 4 fonts, 3 stays 3 and 4 becomes -1.
    TbFont_Box->setCurrentIndex(box.Chosen < TbFont_Box->count() ? box.Chosen : -1);
    SetEnabled({"TbFont_Box", "TbFont_Lab"}, box.Enabled);
}

void TGorm::ShowPageControls(int zoom, int pageIndex, int pageCount)
{
    const TZoomButtons buttons = ZoomButtons(zoom);
    SetEnabled({"TbZoomIn"}, buttons.In);
    SetEnabled({"TbZoomOut"}, buttons.Out);
    // The index counts from 0: of 3 pages, index 2 turns off the next button and index 0 the
    // previous one. A single page turns off both.
    SetEnabled({"TbNextPg"}, pageIndex < pageCount - 1);
    SetEnabled({"TbPrePg"}, pageIndex > 0);
}

// --- the project layer's page windows ---

THmPageData* TGorm::ActivePage()
{
    // A page that isn't loaded counts as no active page, so callers must expect null.
    THmPage* page = HmPage();
    return page && page->Loaded() ? &page->Page : nullptr;
}

// The data is a member of the page window, so the pointer is good only as long as that window
// lives.
THmPageData* TGorm::OpenPageWindow() { return &CreatePageWindow()->Page; }

void TGorm::RenumberPageWindows(const std::function<int(int)>& newNumber) { RenumberPageWins(newNumber); }

THmPage* TGorm::CreatePageWindow(int pageNo)
{
    auto* page = new THmPage;
    // Numbered before it becomes current: the views that follow read it.
    page->Page.PageNo = pageNo;
    QMdiSubWindow* frame = PageArea->addSubWindow(new ed::TPageScroller(page), Qt::SubWindow | Qt::WindowTitleHint |
                                                                             Qt::WindowSystemMenuHint |
                                                                             Qt::WindowMinimizeButtonHint);
    // Listed before the frame is shown and activated, so that handlers of the activation already
    // find the page. It is appended without sorting; PageWindowLoaded puts the list in page order.
    PageWins().push_back(page);
    frame->show();
    ed::FitFrameToPage(page);
    PageArea->setActiveSubWindow(frame);
    // Offscreen or while the main window is hidden the area may not activate
    // it: the new page is current either way.
    if (HmPage() != page)
        page->FormActivate(page);
    return page;
}

void TGorm::ShowOpenedPage(THmPageData& data)
{
    // Matched by address, not by page number: the data is part of its window, so only the window
    // holding this very object fits.
    for (THmPage* page : PageWins())
        if (&page->Page == &data)
            ShowPageWindow(page);
}

void TGorm::PageWindowLoaded(THmPageData& data)
{
    for (THmPage* page : PageWins())
        if (&page->Page == &data) {
            page->ReattachObjects();
            page->ShowCaption();
            page->update();
        }
    // Restores the page order that appending in CreatePageWindow may have broken.
    SortPageWins();
}

} // namespace mw
