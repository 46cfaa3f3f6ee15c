#include "app/applicationroot.h"
#include "server/serviceoptions.h"
#include "server/taviroservice.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>
#include <malloc.h>
#include <pthread.h>

int main(int argc, char *argv[])
{
    // Picture buffers go straight back to the system when freed: otherwise
    // the C library raises its mmap threshold after the first one, serves
    // the next from the heap of whichever worker decodes it, and each of
    // those heaps keeps its high-water mark (the service grew by about 1 MB
    // per upload). Fewer heaps keep the rest small too.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_ARENA_MAX, 2);
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().contains(QStringLiteral("--help"))) {
        QTextStream(stdout) << ServiceOptions::usage();
        return 0;
    }
    QString error;
    const auto options = ServiceOptions::parse(app.arguments(), applicationRootPath(), &error);
    if (!options) {
        err << error << "\n" << ServiceOptions::usage();
        return 2;
    }

    // The servers' threads inherit the mask: only this thread takes the stopSignals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    TaviroService service(*options);
    if (!service.open(&error)) {
        err << error << "\n";
        return 1;
    }
    if (options->seedDemo)
        service.seedDemoIfEmpty();
    service.start();
    int received = 0;
    sigwait(&stopSignals, &received);
    service.stop();
    return 0;
}
