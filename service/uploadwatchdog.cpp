/*
 * Aborts its reply once a single-shot timer runs out; upload, header and download progress restart
 * it and finishing stops it.
 */
#include "service/uploadwatchdog.h"

#include <QNetworkReply>

#include <limits>

UploadWatchdog::UploadWatchdog(QNetworkReply *reply, int stallMs)
    : QObject(reply)
    , m_stallMs(stallMs)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, reply, &QNetworkReply::abort);
    connect(reply, &QNetworkReply::uploadProgress, this, [this](qint64 sent, qint64 total) {
        // Once the whole body is handed over, adds its time at the floor rate: 160 KiB adds 163840
        // * 1000 / 16384 = 10000 ms.
        restart(total > 0 && sent == total ? total * 1000 / FloorBytesPerSecond : 0);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this] { restart(0); });
    connect(reply, &QNetworkReply::downloadProgress, this, [this] { restart(0); });
    connect(reply, &QNetworkReply::finished, &m_timer, &QTimer::stop);
    restart(0);
}

void UploadWatchdog::restart(qint64 extraMs)
{
    m_timer.start(int(qMin<qint64>(m_stallMs + extraMs, std::numeric_limits<int>::max())));
}
