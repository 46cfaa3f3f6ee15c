#pragma once

#include <QObject>
#include <QTimer>

class QNetworkReply;

/**
 * Ends an upload that stopped moving. Qt's own transfer time-out cannot
 * serve uploads over TLS: the encrypting socket takes the whole body at
 * once, so Qt reports it sent long before it has crossed the network and
 * then cuts a slow upload that is still moving. Until the answer starts,
 * the body therefore also gets the time it needs at a floor rate.
 */
class UploadWatchdog : public QObject
{
    Q_OBJECT
public:
    // Slowest rate an upload is allowed without being taken for stalled.
    static constexpr qint64 FloorBytesPerSecond = 16 * 1024;

    // Watches `reply` (and is owned by it); aborts it after `stallMs` without
    // progress, the body's time at the floor rate added once it is handed over.
    UploadWatchdog(QNetworkReply *reply, int stallMs);

private:
    void restart(qint64 extraMs);

    QTimer m_timer;
    int m_stallMs;
};
