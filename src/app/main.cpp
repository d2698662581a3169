#include "mainwin/formlan.h"
#include "mainwin/gorm.h"
#include "mainwin/startup.h"

#include <QTimer>

int main(int argc, char* argv[])
{
    // Whole scale factors keep panel pixels sharp.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    mw::TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorrelix"));
    QApplication::setOrganizationName(QStringLiteral("Norvik"));
    mw::InstallFormLanguageLoader();

    // Lets the start-up test see the program come up and go down cleanly.
    const bool quitAfterStart = qEnvironmentVariableIsSet("QUORRELIX_QUIT_AFTER_START");
    const std::unique_ptr<mw::TGorm> gorm = mw::StartUp(app.arguments().mid(1), quitAfterStart ? 0 : mw::kSplashMs);
    if (quitAfterStart)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
