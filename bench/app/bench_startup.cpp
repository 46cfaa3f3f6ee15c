// Start-up to the first frame that shows the saved home timeline, for a
// signed-in person, against a floor: a bare Qt Quick Controls page of the
// same shape (bench_startup_floor). Both start as fresh processes, taking
// turns, and are timed from starting the process to their first frame.
// Prints each run, both medians and their ratio.
#include "app/appshell.h"
#include "app/startup.h"
#include "bench/app/benchhome.h"
#include "bench/app/firstframe.h"

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Counted rounds. Round 0 runs in addition, so each program starts ten times, and the median of
// nine is the fifth value after sorting.
constexpr int runs = 9;

// The floor's local pictures: five avatars and ten photos.
void prepareFloorPictures()
{
    // Relative to the working directory, which main has already moved into its temporary home.
    QDir().mkdir(QStringLiteral("floor"));
    for (int i = 0; i < 5; ++i) {
        QImage avatar(96, 96, QImage::Format_RGB32);
        // Hue steps of 70 give five distinct colours, from 0 to 280.
        avatar.fill(QColor::fromHsv(i * 70, 160, 220));
        avatar.save(QStringLiteral("floor/avatar%1.png").arg(i));
    }
    for (int i = 0; i < 10; ++i) {
        QImage photo(640, 640, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb((x + i * 25) & 255, (y * 2) & 255, ((x + y) / 3 + i * 40) & 255));
        }
        // Saved as JPEG at quality 85.
        photo.save(QStringLiteral("floor/photo%1.jpg").arg(i), nullptr, 85);
    }
}

struct Run {
    // -1 marks a run whose first-frame line never arrived.
    qint64 wall = -1;
    qint64 cpu = -1;
};

Run runChild(const QString &program, const QStringList &arguments)
{
    QProcess child;
    // Only standard error goes to the terminal; standard output is read here for the first-frame
    // line.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    child.start(program, arguments);
    Run run;
    // Ends with the fields left at -1 once a read times out after 30 s or the child exits without
    // the line.
    while (child.waitForReadyRead(30000)) {
        const QByteArray line = child.readLine().trimmed();
        if (line.startsWith("first-frame ")) {
            run.wall = clock.elapsed();
            // Skips the 12 characters of "first-frame ", so the line "first-frame 143" gives 143
            // ms of CPU.
            run.cpu = line.mid(12).toLongLong();
            break;
        }
    }
    child.waitForFinished(30000);
    return run;
}

qint64 median(QList<qint64> values)
{
    std::sort(values.begin(), values.end());
    // Copied by value so sorting leaves the caller's list alone; of nine sorted values, index 4 is
    // the middle.
    return values.at(values.size() / 2);
}

int runApp(int argc, char *argv[])
{
    setApplicationAttributes();
    QApplication app(argc, argv);
    AppShell shell;
    shell.start();
    // This is the measured child: runChild in the parent stops its clock at the first output line
    // starting "first-frame ".
    reportFirstFrame(&shell.view());
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--once")
        return runApp(argc, argv);

    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Children started by QProcess inherit this working directory, so both programs find the
    // prepared files.
    QDir::setCurrent(home.path());
    prepareSignedInHome();
    prepareFloorPictures();
    const QString floor = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_startup_floor");
    QList<qint64> appWall, appCpu, floorWall, floorCpu;
    // The first round fills the QML disk caches and is not counted.
    for (int round = 0; round <= runs; ++round) {
        // The floor runs first and the app second in every round, so the two take turns
        // throughout.
        const Run floorRun = runChild(floor, {});
        const Run appRun = runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--once")});
        std::printf("round %d: app %lld ms (%lld ms CPU), floor %lld ms (%lld ms CPU)%s\n", round,
                    static_cast<long long>(appRun.wall), static_cast<long long>(appRun.cpu),
                    static_cast<long long>(floorRun.wall), static_cast<long long>(floorRun.cpu),
                    round == 0 ? " (warming the caches, not counted)" : "");
        if (round == 0)
            continue;
        // Any run without a first frame stops the whole bench with exit status 1 before any median
        // is taken.
        if (appRun.wall < 0 || floorRun.wall < 0) {
            std::printf("a run showed no timeline\n");
            return 1;
        }
        appWall.append(appRun.wall);
        appCpu.append(appRun.cpu);
        floorWall.append(floorRun.wall);
        floorCpu.append(floorRun.cpu);
    }
    const qint64 app50 = median(appWall), floor50 = median(floorWall);
    const qint64 appCpu50 = median(appCpu), floorCpu50 = median(floorCpu);
    std::printf("start-up to the first timeline frame, median of %d:\n", runs);
    std::printf("  app   %lld ms (%lld ms CPU)\n", static_cast<long long>(app50), static_cast<long long>(appCpu50));
    std::printf("  floor %lld ms (%lld ms CPU)\n", static_cast<long long>(floor50), static_cast<long long>(floorCpu50));
    // Medians of 600 ms and 400 ms print a ratio of 1.50.
    std::printf("  ratio %.2f (CPU %.2f)\n", double(app50) / double(floor50), double(appCpu50) / double(floorCpu50));
    return 0;
}
