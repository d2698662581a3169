#pragma once
// A tool window of the main window: a dock window whose close box runs its
// owner's close step (write its place, free it) instead of only hiding it.
#include <QDockWidget>
#include <functional>

namespace mw {

class TToolDock : public QDockWidget {
    Q_OBJECT
public:
    using QDockWidget::QDockWidget;
    std::function<void()> OnClose; // none: the window only hides

protected:
    void closeEvent(QCloseEvent* event) override;
};

} // namespace mw
