#include "filters/thumbnailrenderer.h"

#include "filters/filter.h"
#include "filters/filtercatalogue.h"
#include "filters/filtercommon.h"
#include "filters/filterslog.h"
#include "filters/thumbnailstore.h"

#include <QThread>

#include <condition_variable>
#include <mutex>

struct ThumbnailRenderer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    int previews = 0;
    // The run that is wanted; 0 stops every run.
    int wantedRun = 0;
};

ThumbnailRenderer::ThumbnailRenderer(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    connect(this, &ThumbnailRenderer::thumbnailStored, this, &ThumbnailRenderer::announceThumbnail,
            Qt::QueuedConnection);
    connect(this, &ThumbnailRenderer::runDone, this, &ThumbnailRenderer::announceRunDone, Qt::QueuedConnection);
}

ThumbnailRenderer::~ThumbnailRenderer()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->wantedRun = 0;
    }
    m_shared->wake.notify_all();
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
    ThumbnailStore::dropRun(m_run);
    ThumbnailStore::dropRun(m_shownRun);
}

QImage ThumbnailRenderer::smallSource(const QImage &source, int side)
{
    return source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

void ThumbnailRenderer::render(const QString &sourcePath, int side, bool withCleanAndClear, const QVariantMap &params)
{
    const int givenUp = m_run;
    m_run = ThumbnailStore::newRun();
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->wantedRun = m_run;
    }
    m_shared->wake.notify_all();
    if (givenUp != m_shownRun)
        ThumbnailStore::dropRun(givenUp);
    const Job job{sourcePath, side, withCleanAndClear, params, m_run};
    if (m_thread)
        m_pending = job;
    else
        start(job);
}

void ThumbnailRenderer::previewStarted()
{
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    ++m_shared->previews;
}

void ThumbnailRenderer::previewFinished()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        --m_shared->previews;
    }
    m_shared->wake.notify_all();
}

void ThumbnailRenderer::start(Job job)
{
    m_pending.reset();
    m_thread = QThread::create([this, job = std::move(job)] { work(job); });
    connect(m_thread, &QThread::finished, this, &ThumbnailRenderer::threadFinished);
    // Below the GUI thread and the previews' workers.
    m_thread->start(QThread::LowPriority);
}

void ThumbnailRenderer::threadFinished()
{
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    if (m_pending)
        start(*m_pending);
}

bool ThumbnailRenderer::waitForPreviews(int run)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->wake.wait(lock, [&] { return m_shared->previews == 0 || m_shared->wantedRun != run; });
    return m_shared->wantedRun == run;
}

void ThumbnailRenderer::work(const Job &job)
{
    const QImage source(job.sourcePath, "JPG");
    if (source.isNull() || job.side < 1) {
        qCWarning(lcFilters) << "No thumbnails: cannot read" << job.sourcePath;
        return;
    }
    const QImage small = smallSource(source, job.side);
    const int count = job.side * job.side;
    auto common = std::make_unique<FilterCommon>();
    const auto filters = makeFilterCatalogue(&common, job.withCleanAndClear);
    for (const auto &filter : filters) {
        if (!waitForPreviews(job.run))
            return;
        QImage input = small.copy();
        QImage output(small.size(), QImage::Format_RGB32);
        filter->applyToPixels(input.bits(), output.bits(), count, {}, {}, true, job.params.value(filter->name()));
        const int filterId = filter->filterId();
        {
            // A run given up is dropped from the store after wantedRun changes.
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (m_shared->wantedRun != job.run)
                return;
            ThumbnailStore::put(ThumbnailStore::idOf(job.run, filterId), output);
        }
        emit thumbnailStored(job.run, filterId);
    }
    emit runDone(job.run);
}

void ThumbnailRenderer::announceThumbnail(int run, int filterId)
{
    if (run == m_run)
        emit thumbnailReady(filterId, ThumbnailStore::idOf(run, filterId));
}

void ThumbnailRenderer::announceRunDone(int run)
{
    if (run != m_run)
        return;
    if (m_shownRun != m_run)
        ThumbnailStore::dropRun(m_shownRun);
    m_shownRun = m_run;
    emit finished();
}
