#include "filters/thumbnailrenderer.h"

#include "filters/filter.h"
#include "filters/filtercatalogue.h"
#include "filters/filtercommon.h"
#include "filters/filterslog.h"
#include "filters/thumbnailstore.h"

#include <QThread>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

struct ThumbnailRenderer::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    int previews = 0;
    // The run that is wanted; 0 stops every run.
    int wantedRun = 0;
};

// One run, shared by its worker threads: the first to start prepares the
// small source and the catalogue, the last to leave lets the catalogue go.
struct ThumbnailRenderer::Work {
    Job job;
    std::once_flag prepared;
    QImage small;
    std::unique_ptr<FilterCommon> common;
    std::vector<std::unique_ptr<Filter>> filters;
    // The strip index of the next filter to render.
    std::atomic<int> next{0};
    std::atomic<int> active{0};
};

namespace {

// Decoding the filters' pictures is most of a first run, and each thread
// decodes those of the filters it takes. Two at most: the GUI thread and
// the previews need the rest of a phone.
int workerCount()
{
    return std::clamp(QThread::idealThreadCount(), 1, 2);
}

} // namespace

ThumbnailRenderer::ThumbnailRenderer(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    connect(this, &ThumbnailRenderer::thumbnailStored, this, &ThumbnailRenderer::announce, Qt::QueuedConnection);
}

ThumbnailRenderer::~ThumbnailRenderer()
{
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->wantedRun = 0;
    }
    m_shared->wake.notify_all();
    for (QThread *thread : m_threads) {
        thread->wait();
        delete thread;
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
    m_stored.clear();
    m_announced = 0;
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->wantedRun = m_run;
    }
    m_shared->wake.notify_all();
    if (givenUp != m_shownRun)
        ThumbnailStore::dropRun(givenUp);
    const Job job{sourcePath, side, withCleanAndClear, params, m_run};
    if (m_threads.empty())
        start(job);
    else
        m_pending = job;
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
    auto shared = std::make_shared<Work>();
    shared->job = std::move(job);
    const int workers = workerCount();
    shared->active = workers;
    for (int i = 0; i < workers; ++i) {
        QThread *thread = QThread::create([this, shared] { work(*shared); });
        connect(thread, &QThread::finished, this, &ThumbnailRenderer::threadFinished);
        m_threads.push_back(thread);
        // Below the GUI thread and the previews' workers where the system
        // has such priorities.
        thread->start(QThread::LowPriority);
    }
}

void ThumbnailRenderer::threadFinished()
{
    auto *thread = qobject_cast<QThread *>(sender());
    const auto found = std::find(m_threads.begin(), m_threads.end(), thread);
    if (found == m_threads.end())
        return;
    m_threads.erase(found);
    thread->wait();
    delete thread;
    if (m_threads.empty() && m_pending)
        start(*m_pending);
}

bool ThumbnailRenderer::waitForPreviews(int run)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    m_shared->wake.wait(lock, [&] { return m_shared->previews == 0 || m_shared->wantedRun != run; });
    return m_shared->wantedRun == run;
}

void ThumbnailRenderer::work(Work &work)
{
    const Job &job = work.job;
    std::call_once(work.prepared, [&work, &job] {
        const QImage source(job.sourcePath, "JPG");
        if (source.isNull() || job.side < 1) {
            qCWarning(lcFilters) << "No thumbnails: cannot read" << job.sourcePath;
            return;
        }
        work.small = smallSource(source, job.side);
        work.common = std::make_unique<FilterCommon>();
        work.filters = makeFilterCatalogue(&work.common, job.withCleanAndClear);
    });
    const int count = int(work.filters.size());
    const int pixels = job.side * job.side;
    for (int index = work.next++; index < count; index = work.next++) {
        if (!waitForPreviews(job.run))
            break;
        Filter *filter = work.filters[size_t(index)].get();
        QImage input = work.small.copy();
        QImage output(work.small.size(), QImage::Format_RGB32);
        filter->applyToPixels(input.bits(), output.bits(), pixels, {}, {}, true, job.params.value(filter->name()));
        const int filterId = filter->filterId();
        {
            // A run given up is dropped from the store after wantedRun changes.
            std::lock_guard<std::mutex> lock(m_shared->mutex);
            if (m_shared->wantedRun != job.run)
                break;
            ThumbnailStore::put(ThumbnailStore::idOf(job.run, filterId), output);
        }
        emit thumbnailStored(job.run, index, filterId, count);
    }
    if (--work.active == 0) {
        work.filters.clear();
        work.common.reset();
    }
}

void ThumbnailRenderer::announce(int run, int index, int filterId, int count)
{
    if (run != m_run || index < 0 || index >= count)
        return;
    if (m_stored.isEmpty())
        m_stored.fill(-1, count);
    m_stored[index] = filterId;
    // In strip order: the strip fills from its start whichever thread is ahead.
    while (m_announced < m_stored.size() && m_stored.at(m_announced) >= 0) {
        const int id = m_stored.at(m_announced++);
        emit thumbnailReady(id, ThumbnailStore::idOf(run, id));
        // A slot may have started another run.
        if (run != m_run)
            return;
    }
    if (m_announced < m_stored.size())
        return;
    if (m_shownRun != m_run)
        ThumbnailStore::dropRun(m_shownRun);
    m_shownRun = m_run;
    emit finished();
}
