#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QVector>

#include <memory>
#include <optional>
#include <vector>

class QThread;

/**
 * Renders the filter strip's thumbnails of the photo being edited: the
 * preview source made small, through every filter of a catalogue of its own
 * (the strip's filters keep their levels measurements). Two low-priority
 * threads take the filters one by one in strip order, and the thumbnails are
 * announced in that order as they are stored. Between two thumbnails the
 * work waits while a preview is being rendered.
 */
class ThumbnailRenderer : public QObject
{
    Q_OBJECT
public:
    explicit ThumbnailRenderer(QObject *parent = nullptr);
    ~ThumbnailRenderer() override;

    // Starts over on the photo at sourcePath, side x side pixels; a run in
    // progress stops at its next thumbnail. params maps a filter's name to
    // the parameter it is rendered with.
    void render(const QString &sourcePath, int side, bool withCleanAndClear, const QVariantMap &params);

    // A preview is being rendered, and is done.
    void previewStarted();
    void previewFinished();

    // The source at thumbnail size, as thumbnails are rendered from it.
    static QImage smallSource(const QImage &source, int side);

Q_SIGNALS:
    // The thumbnail's id in ThumbnailStore.
    void thumbnailReady(int filterId, const QString &id);
    // Every thumbnail of the latest run is ready.
    void finished();
    // Internal: sent by a worker thread, received queued on this object's.
    void thumbnailStored(int run, int index, int filterId, int count);

private:
    struct Job {
        QString sourcePath;
        int side;
        bool withCleanAndClear;
        QVariantMap params;
        int run;
    };
    struct Shared;
    struct Work;

    void start(Job job);
    void threadFinished();
    void announce(int run, int index, int filterId, int count);
    // On the worker threads.
    void work(Work &work);
    // False once the run is no longer wanted.
    bool waitForPreviews(int run);

    std::shared_ptr<Shared> m_shared;
    std::vector<QThread *> m_threads;
    std::optional<Job> m_pending;
    int m_run = 0;
    int m_shownRun = 0;
    // Filter ids of the latest run's stored thumbnails by strip index (-1
    // while missing), and how many of them are announced.
    QVector<int> m_stored;
    int m_announced = 0;
};
