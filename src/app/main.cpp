#include "mainwin/formlan.h"
#include "model/apppath.h"
#include "model/language.h"
#include "model/projectmodel.h"
#include "model/textcodepage.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorrelix"));
    QApplication::setOrganizationName(QStringLiteral("Norvik"));

    // The editor always starts in English, with its messages read at once.
    TProjectModel& g = Gorm();
    g.AppPath = mdl::ComputeAppPath();
    g.UserPath = mdl::ComputeUserPath();
    g.LangIndex = mdl::kLangEng;
    mdl::LoadMessageList(mdl::kLangEng);
    mdl::ApplyTextCodePage();
    mw::InstallFormLanguageLoader();

    QMainWindow window;
    window.setObjectName(QStringLiteral("Gorm"));
    window.setWindowTitle(QStringLiteral("Quorrelix"));
    window.resize(1024, 720);
    mw::SetMainForm(&window);
    window.show();

    // Lets the start-up test see the program come up and go down cleanly.
    if (qEnvironmentVariableIsSet("QUORRELIX_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QApplication::quit);

    return app.exec();
}
