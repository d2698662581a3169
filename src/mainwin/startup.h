#pragma once
// The program's start: the main window, the splash for its time, then the
// project named on the command line, then the window shown.
#include <QApplication>
#include <QStringList>
#include <functional>
#include <memory>

namespace mw {

class TGorm;

inline constexpr int kSplashMs = 2000;

// The project file the command line names: its one argument when that is an
// existing file (taken as given; the system has split and unquoted it);
// empty for no argument, more than one, a folder or a missing file.
QString ProjectArgument(const QStringList& arguments);

// Creates the main window and, after the splash has been up for splashMs
// (at once for 0), opens the project of the arguments (those after the
// program's own name) and shows the window.
std::unique_ptr<TGorm> StartUp(const QStringList& arguments, int splashMs);

// Runs deliver (the delivery of one event); an exception it throws is shown
// to the user and gives false.
bool DeliverShowingErrors(const std::function<bool()>& deliver);

// The application: an exception that reaches the event loop is shown, and
// the run goes on.
class TApplication : public QApplication {
public:
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace mw
