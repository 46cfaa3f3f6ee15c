/*
 * Watches the window's swapped frames until one shows the item named "timeline" with a nonzero
 * count. It then prints the process's CPU time once and quits the event loop, and a 20 s timer
 * quits it regardless.
 */
#include "bench/app/firstframe.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

// CPU time of the whole process so far: on a busy machine the wall clock
// mostly measures the other programs.
long long cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // Two seconds and 345678901 ns give 2345 ms, and the sub-millisecond rest is dropped.
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QQuickItem *findTimeline(QQuickItem *item)
{
    if (item->objectName() == QLatin1String("timeline"))
        return item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findTimeline(child))
            return found;
    }
    return nullptr;
}

} // namespace

void reportFirstFrame(QQuickWindow *window)
{
    // Held in a shared pointer so the lambda's copy outlives this call, it stops frames swapped
    // before the queued quit runs from printing twice.
    auto reported = std::make_shared<bool>(false);
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [window, reported] {
        QQuickItem *timeline = findTimeline(window->contentItem());
        if (*reported || !timeline || timeline->property("count").toInt() == 0)
            return;
        *reported = true;
        std::printf("first-frame %lld\n", cpuMilliseconds());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }, Qt::QueuedConnection);
    QTimer::singleShot(20000, qApp, &QCoreApplication::quit);
}
