/*
 * Wraps a Qt progress dialog whose Step both moves the bar and reports whether the command may go
 * on; one replaceable handler serves every instance.
 */
#include "uiprogress.h"

#include "model/msgno.h"
#include "ui/uiprompt.h"

#include <QApplication>
#include <QProgressDialog>
#include <algorithm>
#include <utility>

namespace ui {

namespace {

ProgressHandler& Handler()
{
    static ProgressHandler handler;
    return handler;
}

} // namespace

// At least one step, because a range of 0 to 0 would show a busy indicator.
TProgress::TProgress(const QString& label, int steps, QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(label, MessageText(kMsgCancel), 0, std::max(steps, 1), parent))
{
    dialog_->setObjectName(QStringLiteral("ProgressDlg"));
    dialog_->setWindowTitle(QApplication::applicationDisplayName());
    // The whole program waits for the command: nothing else may be clicked.
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setMinimumDuration(kProgressDelayMs);
    // Otherwise reaching the maximum would reset and hide the dialog.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setValue(0);
}

// Defined here, where QProgressDialog is a complete type.
TProgress::~TProgress() = default;

bool TProgress::Step(int done)
{
    dialog_->setValue(std::clamp(done, 0, dialog_->maximum()));
    // The handler runs before the cancel check, so its Cancel counts for this step.
    if (Handler())
        Handler()(*dialog_, done);
    return !dialog_->wasCanceled();
}

bool TProgress::Cancelled() const { return dialog_->wasCanceled(); }

ProgressHandler SetProgressHandler(ProgressHandler handler) { return std::exchange(Handler(), std::move(handler)); }

} // namespace ui
