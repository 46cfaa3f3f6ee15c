/*
 * Tells a QML Image which path to show for a source URL: a file URL is passed on at once as a
 * local path, while any other URL is requested from the shared ImageCacheManager, and the
 * placeholder is shown until the manager's imageLoaded names the same key. Each request is paired
 * with exactly one releaseImage through m_registered, when the source changes or the item is
 * destroyed. Loading waits for componentComplete, so needOAuth, cacheMode and keepOffline are set
 * before the request goes out.
 */
#include "cache/cacheableimageloader.h"

#include "cache/imagecachemanager.h"

CacheableImageLoader::CacheableImageLoader(QQuickItem *parent)
    : QQuickItem(parent)
    , m_manager(ImageCacheManager::getInstance())
{
    if (m_manager)
        connect(m_manager, &ImageCacheManager::imageLoaded, this, &CacheableImageLoader::httpImageLoaded);
}

CacheableImageLoader::~CacheableImageLoader()
{
    // Stops the manager's signals reaching this item before its reference is given back.
    if (m_manager)
        m_manager->disconnect(this);
    release();
}

void CacheableImageLoader::release()
{
    // Only a registered request is released, and only once; a file URL or an empty source was
    // never registered.
    if (!m_registered)
        return;
    m_registered = false;
    if (m_manager)
        m_manager->releaseImage(m_key, m_needOAuth);
}

void CacheableImageLoader::setSourceImagePath(const QUrl &url)
{
    if (url == m_sourceImagePath)
        return;
    release();
    m_sourceImagePath = url;
    emit sourceImagePathChanged(url);
    // QML sets properties in no promised order: the request waits until
    // cacheMode and needOAuth have their values too.
    if (isComponentComplete())
        load();
}

void CacheableImageLoader::componentComplete()
{
    QQuickItem::componentComplete();
    if (!m_sourceImagePath.isEmpty())
        load();
}

void CacheableImageLoader::load()
{
    if (m_sourceImagePath.isLocalFile()) {
        m_loaded = true;
        m_key = m_sourceImagePath.toLocalFile();
        emit imageLoaded(m_key);
        return;
    }
    // The key is the full URL string, the same string the manager emits and httpImageLoaded
    // compares against.
    m_key = m_sourceImagePath.toString();
    if (m_manager && !m_sourceImagePath.isEmpty()) {
        m_registered = true;
        m_manager->requestImage(m_key, m_needOAuth, m_cacheMode, m_keepOffline);
    }
    // When the manager answers at once from memory or disk, httpImageLoaded has already set
    // m_loaded, so the placeholder does not replace the picture.
    if (!m_loaded)
        emit imageLoaded(m_loadingImagePath.toString());
}

void CacheableImageLoader::setLoadingImagePath(const QUrl &url)
{
    if (url == m_loadingImagePath)
        return;
    m_loadingImagePath = url;
    emit loadingImagePathChanged(url);
    // A changed placeholder is shown only while the picture has not arrived.
    if (!m_loaded)
        emit imageLoaded(url.toString());
}

void CacheableImageLoader::setNeedProgress(bool needProgress)
{
    if (needProgress == m_needProgress)
        return;
    m_needProgress = needProgress;
    emit needProgressChanged(needProgress);
}

void CacheableImageLoader::setNeedOAuth(bool needOAuth)
{
    if (needOAuth == m_needOAuth)
        return;
    m_needOAuth = needOAuth;
    emit needOAuthChanged(needOAuth);
}

void CacheableImageLoader::setCacheMode(int cacheMode)
{
    if (cacheMode == m_cacheMode)
        return;
    m_cacheMode = cacheMode;
    emit cacheModeChanged(cacheMode);
}

void CacheableImageLoader::setKeepOffline(bool keepOffline)
{
    if (keepOffline == m_keepOffline)
        return;
    m_keepOffline = keepOffline;
    emit keepOfflineChanged(keepOffline);
}

void CacheableImageLoader::httpImageLoaded(QString url)
{
    // Every loader receives the manager's signal; only the one whose key matches answers.
    if (url != m_key)
        return;
    m_loaded = true;
    emit imageLoaded(QStringLiteral("image://smartimageprovider/") + url);
}
