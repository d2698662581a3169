/*
 * Keeps a tree of pages in step with the project in both directions: notifier signals rebuild or
 * reselect the nodes, and a node that becomes current opens its page or triggers the boot-screen
 * command. Signal blockers keep selections made by code from acting as a user's choice, and
 * opening_ holds back rebuilds and reselection while a chosen page opens. A node's position under
 * the pages root is its page index, so the nodes must follow the order of Gorm().PageRecs.
 * RememberedPage lets a later click tell whether the noted page still has a window.
 */
#include "mainwin/frametreeview.h"

#include "editor/hmpage.h"
#include "mainwin/gorm.h"
#include "mainwin/pagenumbering.h"
#include "mainwin/pglistfrm.h"
#include "model/msgno.h"
#include "model/projectmodel.h"
#include "project/projectnotifier.h"
#include "ui/uiprompt.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <exception>

namespace mw {

TFrameTreeView::TFrameTreeView(TGorm& gorm) : TToolDock(&gorm), gorm_(gorm), item_(gorm.Action("MmTreeView"))
{
    ui::Named(this, "FrameTreeView", "TFrameTreeView");
    setWindowTitle(QStringLiteral("Page tree"));
    setAllowedAreas(Qt::LeftDockWidgetArea);
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    TreeViewPage = ui::Named(new QTreeWidget(this), "TreeViewPage", "TTreeView");
    TreeViewPage->setHeaderHidden(true);
    TreeViewPage->setIndentation(19);
    TreeViewPage->setEditTriggers(QAbstractItemView::NoEditTriggers); // node texts are not edited
    TreeViewPage->setMouseTracking(true);
    TreeViewPage->setExpandsOnDoubleClick(true);
    setWidget(TreeViewPage);
    // The focus goes to the tree widget and not to the dock around it, so FormActivate has to be
    // reached through a filter.
    TreeViewPage->installEventFilter(this);
    // As built: two roots, the second with one child; the first rebuild
    // replaces them.
    auto* pages = new QTreeWidgetItem(TreeViewPage, {ui::MessageText(kMsgPagesRoot)});
    auto* boot = new QTreeWidgetItem(TreeViewPage, {ui::MessageText(kMsgBootScreen)});
    new QTreeWidgetItem(boot, {QStringLiteral("0:")});
    Q_UNUSED(pages);

    // Connected after the first nodes are built, so adding them runs no handler. Clicking the node
    // that is already current raises no change, which is why itemClicked has a handler of its own.
    connect(TreeViewPage, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeViewPageChange(node); });
    connect(TreeViewPage, &QTreeWidget::itemClicked, this, [this] { TreeViewPageClick(); });
    connect(TreeViewPage, &QTreeWidget::itemSelectionChanged, this, [this] {
        // A selected node expands.
        for (QTreeWidgetItem* node : TreeViewPage->selectedItems())
            node->setExpanded(true);
    });
    const prj::TProjectNotifier& notifier = prj::Notifier();
    for (auto changed : {&prj::TProjectNotifier::PagesChanged, &prj::TProjectNotifier::ProjectOpened,
                         &prj::TProjectNotifier::ProjectClosed})
        connect(&notifier, changed, this, &TFrameTreeView::RefreshTree);
    // A page change raised by the opening itself must not move the selection away from the node
    // being handled.
    connect(&notifier, &prj::TProjectNotifier::CurrentPageChanged, this, [this] {
        if (!opening_)
            SelectCurrentNode();
    });
}

TFrameTreeView::~TFrameTreeView()
{
    // The tree goes with its window: no change handler runs on the way.
    QSignalBlocker block(TreeViewPage);
    ClearNodes();
    // The action may be destroyed before this dock when the main window closes; the guarded
    // pointer is null then.
    if (item_)
        item_->setChecked(false);
}

bool TFrameTreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeViewPage && event->type() == QEvent::FocusIn)
        FormActivate();
    return TToolDock::eventFilter(watched, event);
}

void TFrameTreeView::FormActivate() { gorm_.tbPointToClick(); }

void TFrameTreeView::ClearNodes() { TreeViewPage->clear(); }

void TFrameTreeView::FormShow()
{
    ui::LoadFormLan(*this, Gorm().LangIndex);
    // The pages root is the first top-level node and the boot root the last. Page nodes are left
    // alone, since their texts come from the project and not from the language.
    const int roots = TreeViewPage->topLevelItemCount();
    if (roots == 0)
        return;
    TreeViewPage->topLevelItem(0)->setText(0, ui::MessageText(kMsgPagesRoot));
    TreeViewPage->topLevelItem(roots - 1)->setText(0, ui::MessageText(kMsgBootScreen));
}

void TFrameTreeView::RefreshTree()
{
    if (!item_ || !item_->isChecked())
        return;
    // The queued call runs from the event loop, normally after TreeViewPageChange has returned and
    // reset opening_. If it arrives earlier, it queues itself again.
    if (opening_) {
        // The chosen node is still in use: the tree is rebuilt once its page
        // has opened.
        QMetaObject::invokeMethod(this, &TFrameTreeView::RefreshTree, Qt::QueuedConnection);
        return;
    }
    const TProjectModel& g = Gorm();
    QSignalBlocker block(TreeViewPage);
    ClearNodes();
    auto* pages = new QTreeWidgetItem(TreeViewPage, {ui::MessageText(kMsgPagesRoot)});
    new QTreeWidgetItem(TreeViewPage, {ui::MessageText(kMsgBootScreen)});
    // A null record still gets a node, with an empty title; skipping it would shift the later
    // nodes off their page indexes.
    for (std::size_t i = 0; i < g.PageRecs.size(); ++i)
        new QTreeWidgetItem(pages, {PageEntryText(int(i), g.PageRecs[i] ? g.PageRecs[i]->Title : QString())});
    SelectCurrentNode();
}

void TFrameTreeView::SelectCurrentNode()
{
    if (!item_ || !item_->isChecked() || TreeViewPage->topLevelItemCount() < 2)
        return;
    const TProjectModel& g = Gorm();
    // Selecting a node here only marks where the editor stands: it must not
    // open pages, so the change handler stays out.
    QSignalBlocker block(TreeViewPage);
    QTreeWidgetItem* pages = TreeViewPage->topLevelItem(0);
    // The note and the selection are cleared first, so a view mode other than 3 or 1, or a page
    // number outside the tree, leaves no node selected.
    RememberedPage = 0;
    TreeViewPage->setCurrentItem(nullptr);
    TreeViewPage->clearSelection();
    if (g.ViewMode == 3) {
        // The blocker also silences the selection signal that expands chosen nodes, so the root is
        // expanded here by hand.
        pages->setExpanded(true);
        THmPage* current = HmPage();
        if (PageWins().isEmpty()) {
            TreeViewPage->setCurrentItem(pages);
        } else if (current && current->Page.PageNo >= 0 && current->Page.PageNo < pages->childCount()) {
            TreeViewPage->setCurrentItem(pages->child(current->Page.PageNo));
            RememberedPage = current->Page.PageNo;
        }
    } else if (g.ViewMode == 1) {
        // The second node in tree order: the first page, or the boot root.
        TreeViewPage->setCurrentItem(pages->childCount() > 0 ? pages->child(0) : TreeViewPage->topLevelItem(1));
    }
}

void TFrameTreeView::TreeViewPageChange(QTreeWidgetItem* node)
{
    if (!node || !gorm_.PanelTreeViewVisible())
        return;
    TProjectModel& g = Gorm();
    // Restores the earlier value on every way out, exceptions included.
    const QScopedValueRollback opening(opening_, true);
    if (gorm_.DlgProp && g.ViewMode == 3)
        gorm_.CommitInspectorEdit();
    QTreeWidgetItem* parent = node->parent();
    // 0 is the pages root, 1 the boot root and -1 a child node. A child of the boot root matches
    // none of the branches below, so choosing it opens nothing.
    const int root = parent ? -1 : TreeViewPage->indexOfTopLevelItem(node);
    if (parent && TreeViewPage->indexOfTopLevelItem(parent) == 0) {
        const int index = parent->indexOfChild(node);
        THmPage* opened = nullptr;
        try {
            if (PageWins().isEmpty())
                gorm_.RestoreLayout();
            // HmPage() is read after RestoreLayout, and once more after the opening, because the
            // current page may differ after each step.
            THmPage* current = HmPage();
            if (!g.PageRecs.empty() && (!current || index != current->Page.PageNo))
                PgListFrm()->OpenPage(current, index);
            else if (current && g.ViewMode != 3)
                gorm_.ShowPageWindow(current); // open behind the boot screen or a user-menu screen
            opened = HmPage();
        } catch (const std::exception&) {
            opened = nullptr;
        }
        // Success is judged by the page that is now current, so an opening that fails without an
        // exception is reported too.
        if (!opened || opened->Page.PageNo != index) {
            ui::ShowMessage(kMsgPageOpenFailed, &gorm_);
            QSignalBlocker block(TreeViewPage);
            TreeViewPage->setCurrentItem(nullptr);
            TreeViewPage->clearSelection();
            return;
        }
        // The node is still valid because RefreshTree does not clear the tree while opening_ is
        // set. The title is written again from the page as opened.
        node->setText(0, PageEntryText(index, opened->Page.PageTitle));
        RememberedPage = index;
        return;
    }
    if (root == 1) {
        // The boot screen opens through its own command.
        if (QAction* bootScreen = gorm_.Action("MmStartPg"); bootScreen && bootScreen->isEnabled())
            bootScreen->trigger();
        return;
    }
    if (root == 0 && node->childCount() > 0) {
        THmPage* current = HmPage();
        if (!current)
            return;
        {
            QSignalBlocker block(TreeViewPage);
            // NoUpdate moves the current item and leaves the selection as it is. The blocker keeps
            // this move from entering the handler again, which would open the page of the first
            // child.
            TreeViewPage->setCurrentItem(node->child(0), 0, QItemSelectionModel::NoUpdate);
        }
        RememberedPage = current->Page.PageNo;
        current->Page.CurObj = nullptr;
        PgListFrm()->OpenPage(current, current->Page.PageNo);
    }
}

void TFrameTreeView::TreeViewPageClick()
{
    // By now the change handler has dealt with a newly chosen node, so nothing is left to do when
    // the remembered page has a window.
    for (THmPage* page : PageWins())
        if (page && page->Page.PageNo == RememberedPage)
            return;
    if (THmPage* current = HmPage()) {
        PgListFrm()->OpenPage(current, current->Page.PageNo);
    } else if (QTreeWidgetItem* node = TreeViewPage->currentItem();
               node && node->parent() && node->parent() == TreeViewPage->topLevelItem(0)) {
        // No page window is open (the boot screen kept the page node current):
        // the clicked page opens.
        TreeViewPageChange(node);
    }
}

} // namespace mw
