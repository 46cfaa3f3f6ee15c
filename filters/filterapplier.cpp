/*
 * Runs one filter over the square working source and writes a JPEG. applyFilter picks the output
 * name, then render does the work: it reads and resizes the source and takes the two dark regions.
 * It calls the filter's preview or final entry, blends back toward the original by strength and
 * writes the file. On success the path is recorded and previewCompleted or applyCompleted is
 * emitted; on failure error carries render's message. finished follows in every case, and
 * setStrength only counts when called before applyFilter.
 */
#include "filters/filterapplier.h"

#include "app/writeaside.h"
#include "filters/filter.h"
#include "filters/filtermanager.h"
#include "filters/filterslog.h"
#include "filters/primitives.h"

#include <QImage>
#include <QJSValue>
#include <QSaveFile>
#include <QVariantMap>

#include <algorithm>

namespace {

// Reads entry index of the list as a map of x, y, width and height, with missing keys giving 0. An
// index past the end gives an empty QRect, so a list with a single region leaves regionB empty.
QRect regionAt(const QVariantList &list, int index)
{
    if (index >= list.size())
        return {};
    const QVariantMap area = list.at(index).toMap();
    return QRect(area.value(QStringLiteral("x")).toInt(), area.value(QStringLiteral("y")).toInt(),
                 area.value(QStringLiteral("width")).toInt(), area.value(QStringLiteral("height")).toInt());
}

} // namespace

// A QJSValue held in the variant is converted to a plain variant; any other value is returned
// unchanged.
QVariant plainValue(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

// darkAreas and param are flattened here, on the constructing thread, before the object can be
// moved to a worker. The final width is read once, so a later setFinalImageResolution does not
// change a run that is already set up.
FilterApplier::FilterApplier(Filter *filter, const QVariant &darkAreas, bool preview, const QVariant &param,
                             QObject *parent)
    : QObject(parent)
    , m_filter(filter)
    , m_darkAreas(plainValue(darkAreas))
    , m_preview(preview)
    , m_param(plainValue(param))
    , m_finalWidth(FilterManager::finalWidth())
{
}

void FilterApplier::applyFilter()
{
    // Cleared first so that applyFilterSync cannot return an earlier run's path after this run
    // fails.
    m_writtenPath.clear();
    if (!m_filter) {
        emit error(QStringLiteral("No filter"));
        emit finished();
        return;
    }
    const QString outputPath = FilterManager::workFolder()
        + (m_preview ? QStringLiteral("processed_preview_") + QStringLiteral(".jpg") : QStringLiteral("processed.jpg"));
    const QString failure = render(outputPath);
    if (!failure.isEmpty()) {
        qCWarning(lcFilters) << failure;
        emit error(failure);
    } else {
        m_writtenPath = outputPath;
        if (m_preview)
            emit previewCompleted(outputPath);
        else
            emit applyCompleted(outputPath);
    }
    emit finished();
}

void FilterApplier::setStrength(int strength)
{
    m_strength = std::clamp(strength, 0, 100);
}

QString FilterApplier::applyFilterSync()
{
    applyFilter();
    return m_writtenPath;
}

QString FilterApplier::render(const QString &outputPath)
{
    // Previews use the filter's fixed preview side; finals use the width captured at construction.
    // A source of another size is stretched without keeping its aspect, e.g. 1000 x 750 for an 800
    // final becomes 800 x 800.
    const int side = m_preview ? Filter::previewWidth : m_finalWidth;
    const QString sourcePath = FilterManager::workFolder()
        + (m_preview ? QStringLiteral("source_preview.jpg") : QStringLiteral("source.jpg"));
    QImage source(sourcePath, "JPG");
    if (source.isNull())
        return QStringLiteral("Cannot read ") + sourcePath;
    if (source.size() != QSize(side, side)) {
        qCDebug(lcFilters) << sourcePath << "is" << source.size() << "; scaled to" << side;
        source = source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // 32-bit pixels let the filter and blendByStrength step four bytes per pixel; a failed
    // allocation shows up as a null image just below.
    source = source.convertToFormat(QImage::Format_RGB32);
    QImage destination(side, side, QImage::Format_RGB32);
    if (source.isNull() || destination.isNull())
        return QStringLiteral("Not enough memory for a %1 x %1 image").arg(side);

    // Anything other than a map holding a "preview" or "large" list yields empty regions rather
    // than an error.
    const QVariantMap areas = m_darkAreas.toMap();
    const QVariantList list = areas.value(m_preview ? QStringLiteral("preview") : QStringLiteral("large")).toList();
    const QRect regionA = regionAt(list, 0);
    const QRect regionB = regionAt(list, 1);

    // Filters may change their source in place: the blend needs it as it was.
    const QImage original = m_strength < 100 ? source.copy() : QImage();
    const int result = m_preview
        ? m_filter->applyPreview(source.bits(), destination.bits(), regionA, regionB, m_param)
        : m_filter->applyFinal(source.bits(), destination.bits(), side * side, regionA, regionB, m_param);
    // Any non-zero result from the filter is reported as the filter being unavailable.
    if (result != 0)
        return QStringLiteral("Filter ") + m_filter->name() + QStringLiteral(" is not available");
    // At strength 60 each colour byte becomes (filtered * 60 + original * 40 + 50) / 100; the
    // alpha byte stays as the filter left it.
    if (m_strength < 100)
        blendByStrength(original.constBits(), destination.bits(), side * side, m_strength);
    if (!(m_preview ? writePreview(destination, outputPath) : writeFinal(destination, outputPath)))
        return QStringLiteral("Cannot write ") + outputPath;
    return {};
}

// Both are written aside and renamed into place: runs that finish together,
// and readers of the previous result, never meet a half-written file.

bool FilterApplier::writeFinal(const QImage &image, const QString &path)
{
    // The photo to be posted: on the disk before it is announced.
    QSaveFile file(path);
    // The steps short-circuit: if open or save fails, commit is never reached and the file already
    // at path stays untouched.
    return file.open(QIODevice::WriteOnly) && image.save(&file, "jpg", 90) && file.commit();
}

bool FilterApplier::writePreview(const QImage &image, const QString &path)
{
    // Only shown, and replaced at the next tap: not worth waiting for the
    // disk, which a busy one makes a tap's longest step.
    return WriteAside::replace(path, [&image](QIODevice &file) { return image.save(&file, "jpg", 90); });
}
