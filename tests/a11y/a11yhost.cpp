// The real app against a fresh seeded stand-in service on free ports, for a
// test that drives it from outside, through the accessibility bus only.
// Prints "ready" once the window is on screen and runs until it is closed
// or terminated.
#include "app/startup.h"
#include "tests/ui/uiharness.h"

#include <QApplication>
#include <QQuickWindow>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

int quitPipe[2];

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(quitPipe[1], &byte, 1);
}

} // namespace

int main(int argc, char *argv[])
{
    setApplicationAttributes();
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("taviro"));
    // SIGTERM ends the event loop, so the service and the home folder are
    // cleaned up on the way out.
    if (::pipe(quitPipe) != 0)
        return 1;
    QSocketNotifier quit(quitPipe[0], QSocketNotifier::Read);
    QObject::connect(&quit, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, onTerminate);

    UiHarness ui;
    QString error;
    if (!ui.startService(&error)) {
        std::fprintf(stderr, "service: %s\n", qPrintable(error));
        return 1;
    }
    ui.startApp();
    if (!ui.waitFor([&ui] { return ui.window()->isExposed(); })) {
        std::fprintf(stderr, "the window did not show\n");
        return 1;
    }
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
