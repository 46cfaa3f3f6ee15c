/*
 * Keeps the thumbnails in one process-wide hash guarded by a mutex, so worker threads can put
 * while readers get. Run numbers come from an atomic counter.
 */
#include "filters/thumbnailstore.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace {

std::mutex s_mutex;
QHash<QString, QImage> s_thumbnails;
std::atomic<int> s_lastRun{0};

} // namespace

QString ThumbnailStore::idOf(int run, int filterId)
{
    return QString::number(run) + QLatin1Char('/') + QString::number(filterId);
}

int ThumbnailStore::newRun()
{
    // Pre-increment from 0, so the first run is 1 and 0 is never handed out.
    return ++s_lastRun;
}

void ThumbnailStore::put(const QString &id, const QImage &image)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    s_thumbnails.insert(id, image);
}

QImage ThumbnailStore::get(const QString &id)
{
    std::lock_guard<std::mutex> lock(s_mutex);
    // A missing id yields a default-constructed QImage, which is null.
    return s_thumbnails.value(id);
}

void ThumbnailStore::dropRun(int run)
{
    // The slash is part of the prefix, so dropping run 1 keeps "12/61".
    const QString prefix = QString::number(run) + QLatin1Char('/');
    std::lock_guard<std::mutex> lock(s_mutex);
    for (auto it = s_thumbnails.begin(); it != s_thumbnails.end();) {
        if (it.key().startsWith(prefix))
            it = s_thumbnails.erase(it);
        else
            ++it;
    }
}
