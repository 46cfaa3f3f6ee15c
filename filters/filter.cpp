/*
 * Shared machinery of the photo filters. applyPreview and applyFinal forward to applyToPixels.
 * levelsTable measures black and white points and caches them in one atomic word. Installed
 * pictures are loaded through a process-wide cache guarded by a mutex: sizedPicture picks a
 * per-size file or the nearest installed one, and loadPicture scales it or refuses it. applyRecipe
 * copies the source and runs picture steps over the destination in place.
 */
#include "filters/filter.h"

#include "app/applicationroot.h"
#include "filters/filtercommon.h"
#include "filters/filterslog.h"
#include "filters/picturesteps.h"
#include "filters/primitives.h"

#include <QCache>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// The address of the owning pointer is kept, not the object, so common() reads whatever that owner
// holds at the time of each call.
Filter::Filter(const std::unique_ptr<FilterCommon> *commonRef)
    : m_commonRef(commonRef)
{
}

int Filter::imagesToUnlock() const
{
    return 0;
}

bool Filter::expensiveFilter() const
{
    return false;
}

int Filter::applyPreview(uchar *source, uchar *destination, QRect regionA, QRect regionB, const QVariant &param)
{
    // The size is fixed at 480 x 480 = 230400 pixels, so both buffers must hold that many 4-byte
    // pixels.
    return applyToPixels(source, destination, previewPixelCount, regionA, regionB, true, param);
}

int Filter::applyFinal(uchar *source, uchar *destination, int pixelCount, QRect regionA, QRect regionB,
                       const QVariant &param)
{
    // The filters shown pass !preview as reuse, so a final render applies the points the last
    // preview measured.
    return applyToPixels(source, destination, pixelCount, regionA, regionB, false, param);
}

quint8 Filter::cachedBlackPoint() const
{
    return quint8(m_cachedPoints.load() & 0xff);
}

quint8 Filter::cachedWhitePoint() const
{
    return quint8(m_cachedPoints.load() >> 8);
}

const FilterCommon *Filter::common() const
{
    // Null when the filter was made without an owner.
    return m_commonRef ? m_commonRef->get() : nullptr;
}

void Filter::autoLevels(uchar *pixels, int count, bool reuse, float gamma, float shadowGamma)
{
    const ByteTable levels = levelsTable(pixels, count, reuse, gamma, shadowGamma);
    for (int i = 0; i < count; ++i) {
        uchar *p = pixels + size_t(i) * 4;
        p[0] = levels[p[0]];
        p[1] = levels[p[1]];
        p[2] = levels[p[2]];
    }
}

ByteTable Filter::levelsTable(const uchar *pixels, int count, bool reuse, float gamma, float shadowGamma)
{
    // A single load, so black and white come from the same measurement.
    const quint16 cached = m_cachedPoints.load();
    int black = cached & 0xff;
    int white = cached >> 8;
    // White <= black also covers the initial 0, 0, so a filter that never measured measures even
    // with reuse.
    if (!reuse || white <= black) {
        std::vector<quint32> histogram(256, 0);
        for (int i = 0; i < count; ++i) {
            const uchar *p = pixels + size_t(i) * 4;
            // Each pixel counts once, at the integer mean of its first three bytes.
            ++histogram[size_t((p[0] + p[1] + p[2]) / 3)];
        }
        int first = -1;
        int last = -1;
        for (int v = 0; v < 256; ++v) {
            // Levels with fewer than 100 pixels are ignored, so a few stray pixels do not set the
            // range.
            if (histogram[size_t(v)] < 100)
                continue;
            if (first < 0)
                first = v;
            last = v;
        }
        // The points sit one level outside the used range: a range of 20 to 230 gives black 19 and
        // white 231.
        black = first > 0 ? first - 1 : 0;
        white = last < 255 ? last + 1 : 255;
        // Nothing to measure, or a one-level image: the pixels stay.
        if (first < 0 || white <= black) {
            ByteTable identity;
            for (int i = 0; i < 256; ++i)
                identity[size_t(i)] = quint8(i);
            return identity;
        }
        // Points are stored only after a fresh, usable measurement; an identity result leaves the
        // cache untouched.
        m_cachedPoints.store(quint16(black | (white << 8)));
    }

    ByteTable stretch;
    for (int i = 0; i < 256; ++i)
        stretch[size_t(i)] = i < black ? 0 : (i >= white ? 255 : quint8(((i - black) * 255) / (white - black)));
    const ByteTable g = gammaTable(gamma);
    ByteTable levels;
    for (int i = 0; i < 256; ++i)
        levels[size_t(i)] = g[stretch[size_t(i)]];
    if (shadowGamma != 1.0f) {
        const ByteTable h = gammaTable(shadowGamma);
        ByteTable shadow;
        // Only the lower half is bent: i is read from the shadow gamma at 2i and halved, so 0 to
        // 127 stays in 0 to 127.
        for (int i = 0; i < 128; ++i)
            shadow[size_t(i)] = h[size_t(2 * i)] / 2;
        for (int i = 128; i < 256; ++i)
            shadow[size_t(i)] = quint8(i);
        for (int i = 0; i < 256; ++i)
            levels[size_t(i)] = shadow[levels[size_t(i)]];
    }
    return levels;
}

int Filter::sideOf(int pixelCount)
{
    // The root is truncated: 230400 gives 480, and 307200 gives 554.
    return pixelCount > 0 ? int(sqrtf(float(pixelCount))) : 0;
}

namespace {

// Decoded pictures are kept between runs: decoding a frame costs more than
// most filters. Shared read-only, so workers may hold copies.
std::mutex s_pictureMutex;
// Cost is in kilobytes, so the cache holds about 64 MiB; a 512 x 512 ARGB32 picture costs 1024.
QCache<QString, QImage> s_pictures(64 * 1024);

QString pictureKey(const QString &path, int side)
{
    // For example ".../mask480.png@480": one file may be cached at several sides.
    return path + QLatin1Char('@') + QString::number(side);
}

void keepPicture(const QString &key, const QImage &picture)
{
    std::lock_guard<std::mutex> lock(s_pictureMutex);
    // QCache owns the heap copy and may delete it at once when its cost exceeds the limit.
    s_pictures.insert(key, new QImage(picture), int(picture.sizeInBytes() / 1024));
}

// The picture at path as side x side 32-bit pixels; scaled to that size when
// scale is set, else refused when of another size.
QImage loadPicture(const QString &path, int side, bool scale)
{
    const QString key = pictureKey(path, side);
    {
        std::lock_guard<std::mutex> lock(s_pictureMutex);
        // The copy is taken under the lock, so a later eviction by another thread cannot free what
        // is returned.
        if (const QImage *picture = s_pictures.object(key))
            return *picture;
    }

    // Decoding runs without the lock: two threads may both decode a missing picture, and the later
    // insert replaces the earlier.
    QImageReader reader(path);
    const QImage decoded = reader.read();
    if (decoded.isNull()) {
        qCWarning(lcFilters) << "Picture not available, step skipped:" << path << reader.errorString();
        return {};
    }
    const QSize size = decoded.size();
    if (size != QSize(side, side) && !scale) {
        qCWarning(lcFilters) << "Picture" << path << "is" << size << "instead of" << side << "x" << side
                             << "; step skipped";
        return {};
    }
    // Scaled for a thumbnail, the same decode serves the previews at the
    // picture's own size: the strip's thumbnails load the previews' pictures.
    if (size != QSize(side, side) && size.width() == size.height()) {
        const QImage own = decoded.convertToFormat(QImage::Format_ARGB32);
        if (!own.isNull())
            keepPicture(pictureKey(path, size.width()), own);
    }
    // Only a picture of another size is scaled, and the aspect ratio is ignored; every result is
    // converted to non-premultiplied ARGB32.
    const QImage picture = (size == QSize(side, side)
                                ? decoded
                                : decoded.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                               .convertToFormat(QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    keepPicture(key, picture);
    return picture;
}

// The installed file among the preview file (480) and stem + size + extension
// whose size is nearest to side; empty when none is installed.
QString nearestInstalled(const QString &previewPath, const QString &stem, const QString &extension, int side)
{
    const QString root = applicationRootPath();
    const QFileInfo stemInfo(root + stem);
    QString best;
    int bestDistance = INT_MAX;
    const auto consider = [&](const QString &path, int size) {
        // A strict less-than keeps the earlier candidate on a tie, so the preview file beats a
        // numbered file of equal distance.
        const int distance = std::abs(size - side);
        if (distance < bestDistance) {
            best = path;
            bestDistance = distance;
        }
    };
    if (QFileInfo::exists(root + previewPath))
        consider(root + previewPath, Filter::previewWidth);
    const QString prefix = stemInfo.fileName();
    const QStringList names = stemInfo.dir().entryList({prefix + QLatin1Char('*') + extension}, QDir::Files);
    for (const QString &name : names) {
        bool ok = false;
        // The size sits between prefix and extension: "mask1024.png" with prefix "mask" gives
        // "1024", while "mask_preview.png" gives "_preview", which fails to parse and is skipped.
        const int size = name.mid(prefix.size(), name.size() - prefix.size() - extension.size()).toInt(&ok);
        if (ok && size > 0)
            consider(stemInfo.dir().filePath(name), size);
    }
    return best;
}

} // namespace

QImage Filter::fixedPicture(const QString &relativePath, int side)
{
    return loadPicture(applicationRootPath() + relativePath, side, false);
}

QImage Filter::sizedPicture(const QString &previewPath, const QString &stem, const QString &extension, bool preview,
                            int pixelCount)
{
    const int side = sideOf(pixelCount);
    // Only square images qualify: 640 x 480 = 307200 has side 554, and 554 squared is not 307200,
    // so null is returned.
    if (side <= 0 || side * side != pixelCount)
        return {};
    const QString root = applicationRootPath();
    // A preview always uses the preview file, whatever the side; a final render of side 1024 looks
    // for stem + "1024" + extension.
    QString path = root + (preview ? previewPath : stem + QString::number(side) + extension);
    if (!QFileInfo::exists(path)) {
        // The fallback already includes the root, and loadPicture then scales it to side.
        path = nearestInstalled(previewPath, stem, extension, side);
        if (path.isEmpty()) {
            qCWarning(lcFilters) << "No picture installed for" << stem << "; step skipped";
            return {};
        }
    }
    return loadPicture(path, side, true);
}

int Filter::applyRecipe(const uchar *source, uchar *destination, int pixelCount, bool preview,
                        std::initializer_list<PictureStep> recipe)
{
    // The destination starts as a copy, so each step works in place and an empty recipe yields the
    // source unchanged.
    std::memcpy(destination, source, size_t(pixelCount) * 4);
    const QString folder = QStringLiteral("qml/ui/filterRes/");
    for (const PictureStep &step : recipe) {
        const QString picture = folder + QLatin1String(step.picture);
        const QString extension = QLatin1String(step.extension);
        const auto sized = [&] {
            // The preview file is the stem followed by "preview", such as
            // "Butumo/butumo_burn_blend_preview.png".
            return sizedPicture(picture + QStringLiteral("preview") + extension, picture, extension, preview, pixelCount);
        };
        switch (step.kind) {
        case PictureStep::Cube:
        case PictureStep::CubeWholePixel:
            // Cubes are fixed at 512 x 512; a cube of another size loads as null.
            cubeStep(destination, pixelCount, fixedPicture(picture, 512), step.kind == PictureStep::CubeWholePixel);
            break;
        case PictureStep::Burn:
        case PictureStep::BurnWithAlpha:
            burnStep(destination, pixelCount, sized(), step.kind == PictureStep::BurnWithAlpha);
            break;
        case PictureStep::Multiply:
            multiplyStep(destination, pixelCount, sized());
            break;
        case PictureStep::Overlay:
            overlayStep(destination, pixelCount, sized());
            break;
        case PictureStep::SelfScreen:
            selfScreenStep(destination, pixelCount, sized());
            break;
        case PictureStep::Opaque:
            // The only step that needs no picture.
            setOpaque(destination, pixelCount);
            break;
        }
    }
    // The result is 0 even when a picture was missing and its step had nothing to use.
    return 0;
}
