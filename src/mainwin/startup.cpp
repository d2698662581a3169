/*
 * Brings the program up in a fixed order: the main window is built, the splash shown if it has
 * time to stay, the project opened, the window shown and its state enabled. With or without a
 * splash, the same finishing step does the last part. While events run, each delivery passes
 * through a wrapper that turns an exception into an error message.
 */
#include "startup.h"

#include "mainwin/gorm.h"
#include "mainwin/logo.h"
#include "ui/uiprompt.h"

#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <exception>

namespace mw {

QString ProjectArgument(const QStringList& arguments)
{
    if (arguments.size() != 1)
        return {};
    const QString& path = arguments.front();
    return QFileInfo(path).isFile() ? path : QString();
}

namespace {
void FinishStartUp(TGorm& gorm, const QString& project)
{
    // Opened before the window is shown, so the window does not come up first and change
    // afterwards.
    gorm.OpenStartProject(project);
    gorm.show();
    // The enabling of the project's state, whether or not the window
    // system activates the window.
    gorm.FormActivate();
}
} // namespace

std::unique_ptr<TGorm> StartUp(const QStringList& arguments, int splashMs)
{
    auto gorm = std::make_unique<TGorm>();
    gorm->setWindowTitle(QStringLiteral("Quorrelix"));
    if (!gorm->windowIcon().isNull())
        QApplication::setWindowIcon(gorm->windowIcon());
    const QString project = ProjectArgument(arguments);
    if (splashMs <= 0) {
        FinishStartUp(*gorm, project);
        return gorm;
    }
    // The splash stays up by a timer, so the window system is served meanwhile.
    QPointer<TLogo> logo = new TLogo;
    logo->setAttribute(Qt::WA_DeleteOnClose);
    logo->show();
    TGorm* window = gorm.get();
    // The window is the timer's context object: if it is destroyed early, the call is dropped and
    // the raw pointer stays unused. The QPointer is null when the splash was closed, and so
    // deleted, before its time.
    QTimer::singleShot(splashMs, window, [logo, window, project] {
        if (logo)
            logo->close();
        FinishStartUp(*window, project);
    });
    return gorm;
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool DeliverShowingErrors(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (const std::exception& e) {
        ui::ShowError(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ui::ShowError(QStringLiteral("An unexpected error occurred."));
    }
    return false;
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    return DeliverShowingErrors([&] { return QApplication::notify(receiver, event); });
}

} // namespace mw
