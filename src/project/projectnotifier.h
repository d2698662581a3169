#pragma once
// The project's change notifier. A change to what the views show (the list
// of pages, the page being edited, the objects of a page, the selection, the
// modified state, a project opened or closed) is announced here, once, by
// whoever made it; the page tree, the page manager, the status bar, the tool
// bars, the inspector and the page windows follow these signals instead of
// being refreshed by hand. The project itself stays Gorm(): the signals say
// what changed, the views read the model again.
#include <QObject>

namespace prj {

// The page of ObjectsChanged for a change that reaches every screen page (a
// controller change rewrites them all).
inline constexpr int kEveryPage = -1;
// The page of ObjectsChanged for the boot screen or a user-menu screen.
inline constexpr int kImagePage = -2;

class TProjectNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Pages were added, removed, moved or renamed (Gorm().PageRecs).
    void PagesChanged();
    // Another page, or another view, is being edited.
    void CurrentPageChanged();
    // Objects of screen page pageNo (or kEveryPage, kImagePage) were added,
    // removed, moved, resized or edited.
    void ObjectsChanged(int pageNo);
    // The selection or the current object of the page being edited changed.
    void SelectionChanged();
    // Gorm().Modified flipped.
    void ModifiedChanged(bool modified);
    // A project was read, created or uploaded and is shown.
    void ProjectOpened();
    // The project's pages and windows are gone.
    void ProjectClosed();
};

// The notifier of the run.
TProjectNotifier& Notifier();

// The one way Gorm().Modified is set: ModifiedChanged follows a flip.
void SetModified(bool modified);
// The project changed: it is modified and its panel image is out of date.
void MarkChanged();
// Objects of page pageNo changed: the project changed and ObjectsChanged is
// announced.
void MarkObjectsChanged(int pageNo);

} // namespace prj
