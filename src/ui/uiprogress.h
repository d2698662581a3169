#pragma once
// The progress of a long command (opening every page, printing every
// sheet): a modal dialog with a bar and Cancel that shows itself only once
// the command looks to take more than a second, so a quick one shows
// nothing. The command asks after each step whether to go on.
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;

namespace ui {

inline constexpr int kProgressDelayMs = 1000;

class TProgress {
public:
    // steps: how many steps the command has; label: what it does.
    TProgress(const QString& label, int steps, QWidget* parent = nullptr);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // done steps of all are finished; false once the user has cancelled.
    // While the dialog shows, the events waiting are handled here: the
    // Cancel button is pressed between two steps.
    bool Step(int done);
    bool Cancelled() const;

    QProgressDialog& Dialog() { return *dialog_; }

private:
    std::unique_ptr<QProgressDialog> dialog_;
};

// Tests: called with the dialog after each step has been shown on it, to
// look at it or press its Cancel. Returns the handler it replaces; an empty
// one restores the standard behaviour.
using ProgressHandler = std::function<void(QProgressDialog&, int done)>;
ProgressHandler SetProgressHandler(ProgressHandler handler);

} // namespace ui
