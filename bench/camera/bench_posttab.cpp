// The Post tab, tapped once the home timeline shows: time from the tap to
// the camera page on screen and answering input, time until the camera has
// started, and the longest the GUI thread was busy (a stall) in between;
// beside it, as its floor, the longest stall of the idle app just before.
// Each run is a fresh process of the real app, signed in; the cold runs
// start with an empty GStreamer registry, the warm ones with a filled one.
//
// For a camera to start, run it as root with the stand-in device:
//   tests/camera/privatedevice.sh env QT_GSTREAMER_CAMERABIN_VIDEOSRC=videotestsrc
//       LD_PRELOAD=build/tests/plugins/libtaviro_camerashim.so build/bench/bench_posttab
// (one line).
// Without one it times the page saying that there is no camera.
#include "app/appshell.h"
#include "app/startup.h"
#include "bench/app/benchhome.h"
#include "camera/tavirocamera.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int coldRuns = 3;
constexpr int warmRuns = 7;

QQuickItem *findNamed(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

// Taps the Post tab through the event queue, as a finger would, so that the
// stall watch sees the tap's own work too. The events carry times as a
// windowing system's do: Qt 6 does not take a press and release at time 0
// for a click.
void tap(QQuickWindow *window, QQuickItem *tab, qint64 nowMs)
{
    const QPointF centre = tab->mapToScene(QPointF(tab->width() / 2, tab->height() / 2));
    auto *press = new QMouseEvent(QEvent::MouseButtonPress, centre, centre, Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
    press->setTimestamp(ulong(nowMs));
    auto *release = new QMouseEvent(QEvent::MouseButtonRelease, centre, centre, Qt::LeftButton, Qt::NoButton,
                                    Qt::NoModifier);
    release->setTimestamp(ulong(nowMs + 1));
    QCoreApplication::postEvent(window, press);
    QCoreApplication::postEvent(window, release);
}

// One run in this process: prints
// "posttab <page ms> <camera ms> <stall ms> <camera found> <idle stall ms>".
int runOnce(int argc, char *argv[])
{
    setApplicationAttributes();
    QApplication app(argc, argv);
    AppShell shell;
    shell.start();
    QQuickWindow *window = &shell.view();

    QElapsedTimer sinceStart;
    sinceStart.start();
    QElapsedTimer sinceTap;
    qint64 pageMs = -1;
    qint64 cameraMs = -1;
    qint64 stallMs = 0;
    qint64 idleStallMs = -1;
    TAVIROCamera *camera = nullptr;

    // The longest gap between ticks of a 2 ms timer, from the tap on.
    QElapsedTimer sinceTick;
    QTimer watch;
    watch.setTimerType(Qt::PreciseTimer);
    watch.setInterval(2);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        stallMs = std::max(stallMs, sinceTick.restart());
    });

    bool finished = false;
    auto finish = [&] {
        if (finished)
            return;
        finished = true;
        watch.stop();
        std::printf("posttab %lld %lld %lld %d %lld\n", static_cast<long long>(pageMs),
                    static_cast<long long>(cameraMs), static_cast<long long>(stallMs),
                    camera && camera->isAvailable() ? 1 : 0, static_cast<long long>(idleStallMs));
        std::fflush(stdout);
        QCoreApplication::quit();
    };
    auto checkCamera = [&] {
        if (cameraMs < 0 && camera && !camera->isStarting()) {
            cameraMs = sinceTap.elapsed();
            // A little longer: the first viewfinder frames come in now.
            QTimer::singleShot(300, &app, finish);
        }
    };

    bool tapped = false;
    QObject::connect(window, &QQuickWindow::frameSwapped, &app, [&] {
        QQuickItem *content = window->contentItem();
        if (!tapped) {
            QQuickItem *timeline = findNamed(content, QStringLiteral("timeline"));
            if (!timeline || timeline->property("count").toInt() == 0)
                return;
            tapped = true;
            // Let the start-up's own work settle, watch the idle app for
            // half a second, then tap.
            QTimer::singleShot(500, &app, [&] {
                sinceTick.start();
                watch.start();
                QTimer::singleShot(500, &app, [&] {
                    idleStallMs = stallMs;
                    stallMs = 0;
                    sinceTap.start();
                    tap(window, findNamed(window->contentItem(), QStringLiteral("tab2")), sinceStart.elapsed());
                });
            });
            return;
        }
        QQuickItem *page = findNamed(content, QStringLiteral("cameraPage"));
        if (pageMs >= 0 || !page || !page->isVisible())
            return;
        // The frame with the page is out; the next queued event is answered now.
        QTimer::singleShot(0, &app, [&] {
            pageMs = sinceTap.elapsed();
            camera = qobject_cast<TAVIROCamera *>(findNamed(window->contentItem(), QStringLiteral("camera")));
            if (camera)
                QObject::connect(camera, &TAVIROCamera::startingChanged, &app, checkCamera);
            checkCamera();
        });
    }, Qt::QueuedConnection);
    QTimer::singleShot(60000, &app, finish);
    return app.exec();
}

struct Run {
    qint64 page = -1;
    qint64 camera = -1;
    qint64 stall = -1;
    bool found = false;
    qint64 idleStall = -1;
};

Run runChild(const QString &registry)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("GST_REGISTRY"), registry);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
    child.waitForFinished(90000);
    Run run;
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> figures = line.trimmed().split(' ');
        if (figures.size() == 6 && figures.at(0) == "posttab") {
            run.page = figures.at(1).toLongLong();
            run.camera = figures.at(2).toLongLong();
            run.stall = figures.at(3).toLongLong();
            run.found = figures.at(4) == "1";
            run.idleStall = figures.at(5).toLongLong();
        }
    }
    return run;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? -1 : values.at(values.size() / 2);
}

void report(const char *kind, const QList<Run> &runs)
{
    QList<qint64> page, camera, stall, idle;
    for (const Run &run : runs) {
        page.append(run.page);
        camera.append(run.camera);
        stall.append(run.stall);
        idle.append(run.idleStall);
    }
    std::printf("%s, median of %d: page %lld ms, camera started %lld ms, longest stall %lld ms (worst run %lld ms);"
                " idle app's longest stall %lld ms\n",
                kind, int(runs.size()), static_cast<long long>(median(page)), static_cast<long long>(median(camera)),
                static_cast<long long>(median(stall)), static_cast<long long>(*std::max_element(stall.begin(), stall.end())),
                static_cast<long long>(median(idle)));
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return runOnce(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QDir::setCurrent(home.path());
    prepareSignedInHome();
    QList<Run> cold, warm;
    const QString warmRegistry = home.filePath(QStringLiteral("registry-warm.bin"));
    for (int run = 0; run < coldRuns + 1 + warmRuns; ++run) {
        const bool isCold = run < coldRuns;
        // The first warm run fills the registry the others find.
        const QString registry = isCold ? home.filePath(QStringLiteral("registry-cold-%1.bin").arg(run)) : warmRegistry;
        const Run result = runChild(registry);
        std::printf("%s run %d: page %lld ms, camera started %lld ms, longest stall %lld ms (idle %lld ms), camera %s\n",
                    isCold ? "cold" : "warm", run, static_cast<long long>(result.page),
                    static_cast<long long>(result.camera), static_cast<long long>(result.stall),
                    static_cast<long long>(result.idleStall), result.found ? "found" : "not found");
        if (result.page < 0) {
            std::printf("the camera page did not show\n");
            return 1;
        }
        if (isCold)
            cold.append(result);
        else if (run > coldRuns)
            warm.append(result);
    }
    report("cold", cold);
    report("warm", warm);
    return 0;
}
