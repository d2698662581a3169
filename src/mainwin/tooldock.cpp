/*
 * Runs OnClose last, after the base class has handled and accepted the close.
 */
#include "mainwin/tooldock.h"

#include <QCloseEvent>

namespace mw {

void TToolDock::closeEvent(QCloseEvent* event)
{
    QDockWidget::closeEvent(event);
    if (event->isAccepted() && OnClose)
        OnClose();
}

} // namespace mw
