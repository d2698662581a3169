// Serves the link tests' fake panel on a pseudo-terminal, to try the
// editor's Communication commands by hand: type the path it prints into
// Tools > Communication settings, then download and upload. The panel keeps
// its memory while the tool runs, and keeps to the line's timing. Its log
// (standard error) gives each frame it took with the line's speed, and its
// own speed afterwards.
//
//   norvik_ptypanel [--modem | --dial | --silent]
//     --modem   a modem answers in place of the panel (echo and "OK")
//     --dial    a modem that answers a dial command with "CONNECT" and then
//               carries the line to the panel (Tools > Modem)
//     --silent  nothing answers
#include "ptypanel.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int quitPipe[2] = {-1, -1};

void OnSignal(int)
{
    const char byte = 1;
    (void)!::write(quitPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("The fake panel on a pseudo-terminal."));
    options.addHelpOption();
    const QCommandLineOption modem(QStringLiteral("modem"), QStringLiteral("A modem answers (echo and OK)."));
    const QCommandLineOption dial(QStringLiteral("dial"),
                                  QStringLiteral("A modem answers and connects a call to the panel."));
    const QCommandLineOption silent(QStringLiteral("silent"), QStringLiteral("Nothing answers."));
    options.addOptions({modem, dial, silent});
    options.process(app);

    TPtyPanel pty;
    if (!pty.Ok()) {
        std::fprintf(stderr, "no pseudo-terminal could be opened\n");
        return 1;
    }
    pty.ModemConnects = options.isSet(dial);
    pty.Role = options.isSet(modem) || options.isSet(dial) ? TPtyPanel::TRole::Modem
               : options.isSet(silent) ? TPtyPanel::TRole::Silent
                                       : TPtyPanel::TRole::Panel;

    // Ctrl+C ends the event loop, so the pty closes cleanly.
    if (::pipe(quitPipe) != 0)
        return 1;
    QSocketNotifier quit(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::printf("%s\n", qPrintable(pty.SlavePath()));
    std::fflush(stdout);
    std::size_t reported = 0;
    int garbled = 0;
    QTimer report;
    QObject::connect(&report, &QTimer::timeout, [&] {
        for (; reported < pty.panel.Log.size() && reported < pty.FrameBauds.size(); ++reported) {
            const TFakeRequest& r = pty.panel.Log[reported];
            std::fprintf(stderr, "%6d baud  %-24.*s  panel at %d\n", pty.FrameBauds[reported],
                         int(r.Text.trimmed().size()), r.Text.constData(), pty.PanelBauds[reported]);
        }
        if (pty.GarbledChars != garbled) {
            std::fprintf(stderr, "%d characters came garbled (the panel at %d)\n", pty.GarbledChars - garbled,
                         pty.PanelBaud);
            garbled = pty.GarbledChars;
        }
    });
    report.start(200);
    return app.exec();
}
