#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>

class HTTPImageLoaderManager;
class ImageCacheEngine;
class QTimer;

/**
 * Network pictures shared by every item that shows them: one download and
 * one decode per URL, the decoded image kept while any item holds a
 * reference, and one disk cache per cache mode. Everything runs on the GUI
 * thread except the image reader's lookups (findImage), which is why the
 * table of items is changed and read under a lock. A picture that failed
 * to load is tried again, once its backoff has passed, when the service
 * answers a call, when another picture arrives, or when it is asked for
 * again.
 */
class ImageCacheManager : public QObject
{
    Q_OBJECT
public:
    explicit ImageCacheManager(QObject *parent = nullptr);
    ~ImageCacheManager() override;

    static ImageCacheManager *getInstance();
    static void setInstance(ImageCacheManager *instance);
    // The decoded image of url held by the current manager; safe from any
    // thread, also while the manager goes away.
    static QImage findImage(const QString &url);

    // keep: an offline start needs the picture (its disk entry is not evicted).
    void requestImage(QString url, bool needOAuth, int cacheMode, bool keep = false);
    void releaseImage(QString url, bool needOAuth);
    QImage getImage(QString url) const;

    // The object that fetches pictures through the service (the controller);
    // its signal serviceAnswered() starts the retries of failed pictures.
    void setLargePictureService(QObject *service);

    // Backoff after the nth failure of a picture: 1 s, doubled each time, at most a minute.
    static int retryDelayMs(int failures);
    HTTPImageLoaderManager *downloader() const { return m_downloader; }
    ImageCacheEngine *engine(int cacheMode) const { return m_engines.value(cacheMode); }

signals:
    void imageLoaded(QString url);

public slots:
    void httpImageLoaded(QString url, QByteArray data);
    void timerQueueTrigged();
    // Loads again every failed picture whose backoff has passed.
    void retryFailedImages();

private:
    struct Item
    {
        QImage image;
        int references = 1;
        bool loaded = false;
        bool needOAuth = false;
        int cacheMode = 0;
        bool keep = false;
        bool loading = false;
        int failures = 0;
        qint64 retryAtMs = 0;
    };

    void imageFailed(const QString &url);

    QTimer *m_timer = nullptr;
    HTTPImageLoaderManager *m_downloader = nullptr;
    QTimer *m_retryTimer = nullptr;
    QElapsedTimer m_clock;
    QMap<int, ImageCacheEngine *> m_engines;
    // Changed on the GUI thread, read by the image reader: always under the
    // table lock.
    QHash<QString, Item> m_items;
};
