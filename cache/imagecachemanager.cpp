#include "cache/imagecachemanager.h"

#include "cache/cachelog.h"
#include "cache/imagecacheengine.h"
#include "cache/imagecachemode.h"
#include "service/httpimageloadermanager.h"

#include <QFile>
#include <QTimer>
#include <QUrl>

#include <mutex>

namespace {

// Guards the current manager pointer and every manager's item table against
// the image reader thread. A standard mutex, so ThreadSanitizer sees it.
std::mutex s_tableLock;
using Lock = std::lock_guard<std::mutex>;
ImageCacheManager *s_instance = nullptr;

struct ModeConfig
{
    int mode;
    const char *folder;
    int maxFiles;
    // Entries an offline start needs, kept besides maxFiles: the saved
    // timeline's 30 photos and their owners' pictures, the last profile
    // grid and notification thumbnails.
    int maxKept;
};

constexpr ModeConfig kModes[] = {
    {ImageCacheMode::CacheThumbnail, "cache/thumb", 30, 90},
    {ImageCacheMode::CacheProfileImage, "cache/profile", 30, 60},
    {ImageCacheMode::CacheBadge, "cache/badge", 12, 0},
    {ImageCacheMode::CacheLargeImage, "cache/large", 5, 40},
    {ImageCacheMode::CacheNotImportant, "cache/notimp", 20, 0},
};

constexpr int kFirstRetryMs = 1000;
constexpr int kLastRetryMs = 60000;

} // namespace

ImageCacheManager::ImageCacheManager(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
    , m_downloader(new HTTPImageLoaderManager(this))
    , m_retryTimer(new QTimer(this))
{
    m_clock.start();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &ImageCacheManager::timerQueueTrigged);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &ImageCacheManager::retryFailedImages);
    connect(m_downloader, &HTTPImageLoaderManager::imageLoaded, this, &ImageCacheManager::httpImageLoaded);
    connect(m_downloader, &HTTPImageLoaderManager::imageFailed, this, &ImageCacheManager::imageFailed);
    for (const ModeConfig &config : kModes) {
        auto *engine = new ImageCacheEngine(this);
        engine->setPath(QStringLiteral(".TAVIRO/") + QLatin1String(config.folder));
        engine->setMaxFiles(config.maxFiles);
        engine->setMaxKept(config.maxKept);
        engine->loadIndex();
        m_engines.insert(config.mode, engine);
    }
}

ImageCacheManager::~ImageCacheManager()
{
    {
        const Lock lock(s_tableLock);
        if (s_instance == this)
            s_instance = nullptr;
        m_items.clear();
    }
    // Engines save their indexes as they go; then the downloader, the timer.
    qDeleteAll(m_engines);
    m_engines.clear();
    m_downloader->disconnect(this);
    delete m_downloader;
    m_timer->stop();
    delete m_timer;
    m_retryTimer->stop();
}

ImageCacheManager *ImageCacheManager::getInstance()
{
    return s_instance;
}

void ImageCacheManager::setInstance(ImageCacheManager *instance)
{
    const Lock lock(s_tableLock);
    s_instance = instance;
}

QImage ImageCacheManager::findImage(const QString &url)
{
    const Lock lock(s_tableLock);
    if (!s_instance)
        return QImage();
    // A copy shares the pixels; the GUI thread never changes a loaded image.
    return s_instance->m_items.value(url).image;
}

QImage ImageCacheManager::getImage(QString url) const
{
    const Lock lock(s_tableLock);
    return m_items.value(url).image;
}

void ImageCacheManager::setLargePictureService(QObject *service)
{
    m_downloader->setLargePictureService(service);
    if (service && service->metaObject()->indexOfSignal("serviceAnswered()") >= 0)
        connect(service, SIGNAL(serviceAnswered()), this, SLOT(retryFailedImages()), Qt::UniqueConnection);
}

int ImageCacheManager::retryDelayMs(int failures)
{
    qint64 delay = kFirstRetryMs;
    for (int i = 1; i < failures && delay < kLastRetryMs; ++i)
        delay *= 2;
    return int(qMin<qint64>(delay, kLastRetryMs));
}

void ImageCacheManager::requestImage(QString url, bool needOAuth, int cacheMode, bool keep)
{
    if (QUrl(url).scheme().isEmpty())
        return;
    bool known = false;
    bool loaded = false;
    bool retry = false;
    int knownMode = 0;
    {
        const Lock lock(s_tableLock);
        const auto found = m_items.find(url);
        if (found != m_items.end()) {
            known = true;
            ++found->references;
            loaded = found->loaded;
            knownMode = found->cacheMode;
            found->keep = found->keep || keep;
            // Shown again: a failed picture is tried again once its backoff passed.
            retry = !loaded && !found->loading && m_clock.elapsed() >= found->retryAtMs;
            if (retry)
                found->loading = true;
        }
    }
    if (known) {
        ImageCacheEngine *engine = m_engines.value(knownMode);
        if (keep && engine)
            engine->keep(url);
        if (loaded)
            emit imageLoaded(url);
        else if (retry)
            m_downloader->loadImage(url, needOAuth);
        return;
    }

    Item item;
    item.needOAuth = needOAuth;
    item.cacheMode = cacheMode;
    item.keep = keep;
    ImageCacheEngine *engine = cacheMode != ImageCacheMode::NoCache ? m_engines.value(cacheMode) : nullptr;
    if (engine && keep)
        engine->keep(url);
    const bool onDisk = engine && engine->contains(url);
    item.loading = !onDisk;
    if (onDisk) {
        item.loaded = true;
        engine->touch(url);
        QFile file(engine->filePath(url));
        if (file.open(QIODevice::ReadOnly))
            item.image = QImage::fromData(file.readAll());
    }
    {
        const Lock lock(s_tableLock);
        m_items.insert(url, item);
    }
    if (onDisk) {
        emit imageLoaded(url);
        return;
    }
    m_downloader->loadImage(url, needOAuth);
}

void ImageCacheManager::releaseImage(QString url, bool needOAuth)
{
    Q_UNUSED(needOAuth)
    bool startedThroughService = false;
    bool pending = false;
    {
        const Lock lock(s_tableLock);
        const auto found = m_items.find(url);
        if (found == m_items.end())
            return;
        if (--found->references > 0)
            return;
        // Cancelled the way it was started: the first request chose the path.
        startedThroughService = found->needOAuth;
        pending = !found->loaded;
        m_items.erase(found);
    }
    if (pending)
        m_downloader->cancelImage(url, startedThroughService);
}

void ImageCacheManager::httpImageLoaded(QString url, QByteArray data)
{
    int cacheMode = -1;
    {
        const Lock lock(s_tableLock);
        const auto found = m_items.constFind(url);
        if (found != m_items.cend())
            cacheMode = found->cacheMode;
    }
    if (cacheMode >= 0) {
        if (ImageCacheEngine *engine = m_engines.value(cacheMode))
            engine->store(url, data);
        // Decoded before the lock: the reader thread never waits on a decode.
        const QImage image = QImage::fromData(data);
        if (image.isNull())
            qCDebug(lcCache) << "picture not decodable:" << url;
        const Lock lock(s_tableLock);
        const auto found = m_items.find(url);
        if (found != m_items.end()) {
            found->image = image;
            found->loaded = true;
            found->loading = false;
        }
    }
    emit imageLoaded(url);
    // The network works again: pictures that failed may load now.
    retryFailedImages();
}

void ImageCacheManager::imageFailed(const QString &url)
{
    {
        const Lock lock(s_tableLock);
        const auto found = m_items.find(url);
        if (found == m_items.end() || found->loaded)
            return;
        found->loading = false;
        ++found->failures;
        // elapsed() drops the part of a millisecond already gone: one more
        // keeps the wait at least the whole backoff.
        found->retryAtMs = m_clock.elapsed() + retryDelayMs(found->failures) + 1;
    }
    qCDebug(lcCache) << "picture failed, tried again later:" << url;
}

void ImageCacheManager::retryFailedImages()
{
    const qint64 now = m_clock.elapsed();
    qint64 nextRetryMs = -1;
    QList<QPair<QString, bool>> due;
    {
        const Lock lock(s_tableLock);
        for (auto it = m_items.begin(); it != m_items.end(); ++it) {
            if (it->loaded || it->loading || it->failures == 0)
                continue;
            if (it->retryAtMs <= now) {
                it->loading = true;
                due.append({it.key(), it->needOAuth});
            } else if (nextRetryMs < 0 || it->retryAtMs < nextRetryMs) {
                nextRetryMs = it->retryAtMs;
            }
        }
    }
    for (const auto &load : qAsConst(due))
        m_downloader->loadImage(load.first, load.second);
    // One more round when the next backoff ends, not a loop: the round is
    // armed only by an answer or a picture that arrived.
    if (nextRetryMs >= 0 && !m_retryTimer->isActive())
        m_retryTimer->start(int(nextRetryMs - now));
}

void ImageCacheManager::timerQueueTrigged()
{
}
