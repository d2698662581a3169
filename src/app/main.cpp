#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorrelix"));
    QApplication::setOrganizationName(QStringLiteral("Norvik"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorrelix"));
    window.resize(1024, 720);
    window.show();

    // Lets the start-up test see the program come up and go down cleanly.
    if (qEnvironmentVariableIsSet("QUORRELIX_QUIT_AFTER_START"))
        QTimer::singleShot(0, &app, &QApplication::quit);

    return app.exec();
}
