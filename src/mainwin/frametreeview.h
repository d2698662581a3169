#pragma once
// The page tree: the project's pages as "n:title" nodes under a pages root,
// and a boot-screen root; choosing a node opens that page. It docks in the
// main window's left site beside the inspector, or floats. It follows the
// project's notifier: rebuilt when pages change or a project opens or
// closes, its selection on the page being edited.
#include "mainwin/tooldock.h"

#include <QPointer>

class QAction;

class QTreeWidget;
class QTreeWidgetItem;

namespace mw {

class TGorm;

class TFrameTreeView : public TToolDock {
    Q_OBJECT
public:
    explicit TFrameTreeView(TGorm& gorm);
    ~TFrameTreeView() override;

    QTreeWidget* TreeViewPage;
    int RememberedPage = 0; // the page the tree last noted as current

    // Rebuilds the nodes and selects the current page's (by view mode);
    // nothing unless View > Page tree is checked. The rebuild's selection
    // opens nothing.
    void RefreshTree();
    // The node of the page being edited is selected (by view mode), opening
    // nothing.
    void SelectCurrentNode();
    void ClearNodes();
    // The language texts, and the roots' texts again.
    void FormShow();
    void TreeViewPageChange(QTreeWidgetItem* node);
    void TreeViewPageClick();
    // The tree takes the focus: the pointer tool is chosen.
    void FormActivate();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TGorm& gorm_;
    QPointer<QAction> item_; // View > Page tree
    bool opening_ = false; // a chosen node's page is opening: the tree stands as chosen
};

} // namespace mw
