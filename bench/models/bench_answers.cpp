// A timeline answer from its arrival (the gzip body the engine hands on) to
// the model's rows, the way a page takes it: gzip decoding, the handler's
// native check, the model's parse. Reports wall time, the peak memory it
// added and the longest stall of the GUI thread's event loop, for a 1 MB, a
// 60 MB and the largest answer still read. Floor: decoding the gzip body
// alone, in the same run.
#include "models/timelinemodel.h"
#include "service/gzinflater.h"
#include "service/serviceanswer.h"
#include "tests/service/deflated.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kInflateCapacity = 100000;

// A photo record as the service sends it; the id makes every one distinct.
QByteArray record(int id)
{
    return QByteArrayLiteral("{\"picture_id\":") + QByteArray::number(id)
        + QByteArrayLiteral(",\"picture_code\":\"p") + QByteArray::number(id)
        + QByteArrayLiteral("x\",\"name\":\"Morning light over the river, number ") + QByteArray::number(id)
        + QByteArrayLiteral("\",\"username\":\"mira\",\"user_id\":1201,\"profile_picture_code\":\"u9f3a1201\","
                            "\"love_count\":15,\"done_love\":false,\"comment_count\":0,\"done_comment\":false,"
                            "\"create_time\":\"2012-03-06 14:00:09\",\"access_level\":\"0\",\"salt\":\"s09aab\","
                            "\"filter_id\":5,\"location\":\"Bangkok\",\"latitude\":13.7563,\"longitude\":100.5018,"
                            "\"width\":800,\"height\":800,\"image_url_large\":\"http://127.0.0.1:8480/photos/p")
        + QByteArray::number(id) + QByteArrayLiteral("x/large\"}");
}

QByteArray timelineAnswer(qint64 bytes)
{
    QByteArray answer = QByteArrayLiteral("{\"success\":true,\"data\":[");
    answer.reserve(int(bytes + 1024));
    for (int id = 1000000; answer.size() < bytes; --id) {
        if (id != 1000000)
            answer += ',';
        answer += record(id);
    }
    return answer + "]}";
}

qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Resets the peak resident size to the current one (Linux 4.0 and later).
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

struct Result
{
    qint64 ms = 0;
    qint64 peakAddedMb = 0;
    qint64 longestStallMs = 0;
    int rows = 0;
    bool refused = false;
};

// Runs work from the event loop while a 1 ms timer measures the longest gap
// between its ticks: how long the GUI thread stood still.
template<typename Work>
Result measure(Work work)
{
    Result result;
    resetPeak();
    const qint64 baseKb = statusKb("VmRSS:");
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        result.longestStallMs = qMax(result.longestStallMs, sinceTick.restart());
    });
    QTimer::singleShot(10, [&] {
        clock.start();
        work(&result);
        result.ms = clock.elapsed();
        QTimer::singleShot(20, [] { QCoreApplication::quit(); });
    });
    sinceTick.start();
    tick.start();
    QCoreApplication::exec();
    result.peakAddedMb = (statusKb("VmHWM:") - baseKb) / 1024;
    return result;
}

void runCase(const char *name, qint64 bytes)
{
    const QByteArray body = deflated(timelineAnswer(bytes), 15 + 16);

    const Result floor = measure([&](Result *) { GZInflater::inflate(body, kInflateCapacity); });

    const Result whole = measure([&](Result *result) {
        const QByteArray data = GZInflater::inflate(body, kInflateCapacity);
        const QVariantMap check = ServiceAnswer::read(data, false);
        if (!check.value(QStringLiteral("ok")).toBool()) {
            result->refused = true;
            return;
        }
        TimelineModel model;
        model.parseJSON(data, false);
        result->rows = model.rowCount();
    });
    std::printf("%s answer (%lld bytes, %d gzip): %lld ms, +%lld MB peak, longest GUI stall %lld ms, %s; "
                "floor (gzip decoding alone) %lld ms, ratio %.1f\n",
                name, static_cast<long long>(bytes), int(body.size()), static_cast<long long>(whole.ms),
                static_cast<long long>(whole.peakAddedMb), static_cast<long long>(whole.longestStallMs),
                whole.refused ? "refused unread, in words" : qPrintable(QStringLiteral("%1 rows").arg(whole.rows)),
                static_cast<long long>(floor.ms), floor.ms > 0 ? double(whole.ms) / double(floor.ms) : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    QDir::setCurrent(home.path());
    runCase("1 MB", 1024 * 1024);
    runCase("60 MB", 60 * 1024 * 1024);
    // The largest answer that is still read.
    runCase("4 MB", ServiceAnswer::MaxAnswerBytes - 4096);
    std::printf("goals: no GUI stall of 2 s, no 600 MB; answers above %d bytes are refused\n",
                ServiceAnswer::MaxAnswerBytes);
    return 0;
}
