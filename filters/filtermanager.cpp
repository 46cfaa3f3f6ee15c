/*
 * Backs the editor's filter strip. It builds the catalogue on first use and applies a filter
 * chosen by name, either in place or on a new thread per run. It also rotates the working source
 * photos and passes thumbnail requests to a ThumbnailRenderer. Each worker shares a Running record
 * with the manager, raising its count before start and lowering it on finish; the destructor and
 * unregisterCleanAndClearFilter block until the count is zero, so no worker outlives the filters
 * it uses. The final width is process-wide and read by workers; strength is copied into each
 * applier at launch.
 */
#include "filters/filtermanager.h"

#include "filters/filter.h"
#include "filters/filterapplier.h"
#include "filters/filtercatalogue.h"
#include "filters/filtercommon.h"
#include "filters/filterslog.h"
#include "filters/filterthumbnailprovider.h"
#include "filters/thumbnailrenderer.h"

#include <QImage>
#include <QSaveFile>
#include <QThread>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

namespace {

// Written on the GUI thread, read by workers.
std::atomic<int> s_finalWidth{800};

// The id compared against filterId() to find the Clean&Clear entry when registering or
// unregistering it.
constexpr int cleanAndClearId = 55;

} // namespace

// Held by shared_ptr in every worker's finish handler, so the mutex a handler still holds while
// notifying stays alive even if the waiting manager is destroyed right after.
struct FilterManager::Running {
    std::mutex mutex;
    std::condition_variable idle;
    // Worker appliers started and not yet finished; changed only under mutex.
    int count = 0;
};

FilterManager::FilterManager(QObject *parent)
    : QObject(parent)
    , m_running(std::make_shared<Running>())
    , m_thumbnails(new ThumbnailRenderer(this))
{
    connect(m_thumbnails, &ThumbnailRenderer::thumbnailReady, this, [this](int filterId, const QString &id) {
        emit thumbnailReady(filterId, QStringLiteral("image://") + QLatin1String(FilterThumbnailProvider::providerId)
                                          + QLatin1Char('/') + id);
    });
    connect(m_thumbnails, &ThumbnailRenderer::finished, this, &FilterManager::thumbnailsFinished);
}

FilterManager::~FilterManager()
{
    // Blocks until every worker has finished, since workers use m_filters and m_common, which are
    // destroyed with this object.
    waitForWorkers();
}

void FilterManager::waitForWorkers()
{
    // Running workers use this manager's filters and tables.
    std::unique_lock<std::mutex> lock(m_running->mutex);
    // The predicate covers spurious wakeups and returns at once when nothing is running.
    m_running->idle.wait(lock, [this] { return m_running->count == 0; });
}

QString FilterManager::workFolder()
{
    return QStringLiteral(".TAVIRO/") + QStringLiteral("output/");
}

int FilterManager::finalWidth()
{
    return s_finalWidth.load();
}

int FilterManager::finalPixelCount()
{
    // Loaded once, so both factors come from the same width even if another thread stores a new
    // one in between.
    const int width = s_finalWidth.load();
    return width * width;
}

void FilterManager::applyFilterByName(QString name, QVariant darkAreas, bool preview, QVariant param)
{
    // Only the tables are created here; the list is not populated, so a name finds nothing until
    // getFilters or filterNamed has built it.
    createFilterCommon();
    Filter *candidate = lastNamed(name);
    if (!candidate) {
        emit filterApplyError(QStringLiteral("No filter named ") + name);
        return;
    }

    // Thumbnail work waits while a preview is rendered.
    if (preview)
        m_thumbnails->previewStarted();
    // Only cheap previews run synchronously on the caller's thread; expensive previews and every
    // final render get a fresh thread.
    if (candidate->expensiveFilter() || !preview) {
        auto *thread = new QThread;
        // Created without a parent so it can be moved to the thread; deleteLater removes it after
        // finished, and the thread deletes itself once it has quit.
        auto *applier = new FilterApplier(candidate, darkAreas, preview, param);
        applier->setStrength(m_strength);
        applier->moveToThread(thread);
        connect(thread, &QThread::started, applier, &FilterApplier::applyFilter);
        connect(applier, &FilterApplier::previewCompleted, this, &FilterManager::previewCompleted);
        connect(applier, &FilterApplier::applyCompleted, this, &FilterManager::applyCompleted);
        connect(applier, &FilterApplier::error, this, &FilterManager::filterApplyError);
        // Runs on the worker after its last use of the filter.
        connect(
            applier, &FilterApplier::finished, applier,
            [running = m_running, thumbnails = preview ? m_thumbnails : nullptr] {
                // thumbnails is non-null only for previews, matching the previewStarted call
                // above, so every paused preview resumes the renderer.
                if (thumbnails)
                    thumbnails->previewFinished();
                std::lock_guard<std::mutex> lock(running->mutex);
                --running->count;
                running->idle.notify_all();
            },
            Qt::DirectConnection);
        connect(applier, &FilterApplier::finished, applier, &QObject::deleteLater);
        // Direct, so the thread also stops while the GUI thread waits for it.
        connect(applier, &FilterApplier::finished, thread, &QThread::quit, Qt::DirectConnection);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        {
            // Counted before start, so a waiter cannot see zero while this worker is about to run.
            std::lock_guard<std::mutex> lock(m_running->mutex);
            ++m_running->count;
        }
        thread->start(QThread::InheritPriority);
        return;
    }

    // Always a preview, since final renders took the thread branch; errors reach filterApplyError
    // synchronously, and the applier is destroyed on return.
    FilterApplier applier(candidate, darkAreas, true, param);
    applier.setStrength(m_strength);
    connect(&applier, &FilterApplier::error, this, &FilterManager::filterApplyError);
    const QString path = applier.applyFilterSync();
    m_thumbnails->previewFinished();
    // An empty path means the failure was already reported through the forwarded error signal.
    if (!path.isEmpty())
        emit filterApplyPreviewCompleted(path);
}

void FilterManager::applyFilterByName(QString name, QVariant darkAreas, bool preview)
{
    applyFilterByName(name, darkAreas, preview, QVariant());
}

void FilterManager::applyFilterByName(QString name, QVariant darkAreas)
{
    applyFilterByName(name, darkAreas, false, QVariant());
}

// Angles that are not multiples of 90 make QImage::transformed enlarge the image to hold the
// turned corners; render later rescales the source to its expected square.
void FilterManager::rotateSourcePhoto(int angle)
{
    QTransform rotation;
    rotation.rotate(angle, Qt::ZAxis);
    for (const QString &name : {QStringLiteral("source_preview.jpg"), QStringLiteral("source.jpg")}) {
        const QString path = workFolder() + name;
        const QImage image(path, "JPG");
        // A missing or unreadable file is skipped with a warning, so the other file is still
        // rotated.
        if (image.isNull()) {
            qCWarning(lcFilters) << "Cannot rotate" << path;
            continue;
        }
        // Replaced whole: a worker or the thumbnails may be reading it.
        QSaveFile file(path);
        // Saved at quality 100 to limit loss over repeated rotations; on any failure commit is
        // skipped and the previous file stays.
        if (!file.open(QIODevice::WriteOnly)
            || !image.transformed(rotation, Qt::SmoothTransformation).save(&file, "jpg", 100) || !file.commit())
            qCWarning(lcFilters) << "Cannot write" << path;
    }
}

QString FilterManager::getSourcePreviewPath()
{
    return workFolder() + QStringLiteral("source_preview.jpg");
}

QString FilterManager::getSourceInitPath()
{
    return workFolder() + QStringLiteral("init.jpg");
}

int FilterManager::strength() const
{
    return m_strength;
}

void FilterManager::setStrength(int strength)
{
    // Clamped before the comparison, so setting 150 while at 100 emits nothing.
    strength = std::clamp(strength, 0, 100);
    if (strength == m_strength)
        return;
    m_strength = strength;
    emit strengthChanged();
}

// Unlike applyFilterByName, this builds the list on demand as well as the tables.
Filter *FilterManager::filterNamed(const QString &name)
{
    if (m_filters.empty())
        populate();
    createFilterCommon();
    return lastNamed(name);
}

// Scans the whole list and keeps the last match, so with duplicate names the later entry wins.
Filter *FilterManager::lastNamed(const QString &name) const
{
    Filter *found = nullptr;
    for (const auto &filter : m_filters) {
        if (filter->name() == name)
            found = filter.get();
    }
    return found;
}

QVariantList FilterManager::getFilters()
{
    if (m_filters.empty())
        populate();
    QVariantList list;
    for (const auto &filter : m_filters) {
        list.append(QVariantMap{
            {QStringLiteral("filterId"), filter->filterId()},
            {QStringLiteral("name"), filter->name()},
            {QStringLiteral("thumbPath"), filter->thumbPath()},
            {QStringLiteral("imagesToUnlock"), filter->imagesToUnlock()},
            {QStringLiteral("expensiveFilter"), filter->expensiveFilter()},
        });
    }
    return list;
}

void FilterManager::createFilterCommon()
{
    // Built once and kept for the manager's lifetime; later calls do nothing.
    if (!m_common)
        m_common = std::make_unique<FilterCommon>();
}

void FilterManager::setFinalImageResolution(int width)
{
    // Zero and negative widths are rejected with a warning, and the previous width stays.
    if (width < 1) {
        qCWarning(lcFilters) << "Ignoring final image width" << width;
        return;
    }
    // Affects only appliers constructed afterwards, since each captures the width in its
    // constructor.
    s_finalWidth.store(width);
}

void FilterManager::registerCleanAndClearFilter()
{
    // The flag is set even before the list exists, so a later populate includes the filter.
    m_cleanAndClearRegistered = true;
    if (m_filters.empty())
        return;
    const bool present = std::any_of(m_filters.begin(), m_filters.end(),
                                     [](const auto &filter) { return filter->filterId() == cleanAndClearId; });
    // Inserted at index 2, after Normal and AutoLevel, as makeFilterCatalogue places it; min keeps
    // the index valid for a shorter list, and an existing entry prevents a duplicate.
    if (!present)
        m_filters.emplace(m_filters.begin() + std::min<size_t>(2, m_filters.size()), makeCleanAndClearFilter(&m_common));
}

void FilterManager::unregisterCleanAndClearFilter()
{
    m_cleanAndClearRegistered = false;
    // Waits for running workers before erasing, since one may still be using the filter about to
    // be destroyed.
    waitForWorkers();
    m_filters.erase(std::remove_if(m_filters.begin(), m_filters.end(),
                                   [](const auto &filter) { return filter->filterId() == cleanAndClearId; }),
                    m_filters.end());
}

void FilterManager::previewCompleted(QString path)
{
    emit filterApplyPreviewCompleted(path);
}

void FilterManager::applyCompleted(QString path)
{
    emit filterApplyCompleted(path);
}

void FilterManager::renderThumbnails(int side, QVariant params)
{
    // params is flattened here, on the GUI thread, before it reaches the renderer, as the
    // appliers' values are.
    m_thumbnails->render(getSourcePreviewPath(), side, m_cleanAndClearRegistered, plainValue(params).toMap());
}

void FilterManager::populate()
{
    // Replaces the whole list; every caller invokes it only when the list is empty.
    m_filters = makeFilterCatalogue(&m_common, m_cleanAndClearRegistered);
}
