/*
 * Gives QML the strip's thumbnails from ThumbnailStore by their URL id, rescaled to a requested
 * size while keeping aspect; an unknown id yields a null image.
 */
#include "filters/filterthumbnailprovider.h"

#include "filters/thumbnailstore.h"

FilterThumbnailProvider::FilterThumbnailProvider()
    : QQuickImageProvider(QQuickImageProvider::Image)
{
}

QImage FilterThumbnailProvider::requestImage(const QString &id, QSize *size, const QSize &requestedSize)
{
    QImage image = ThumbnailStore::get(id);
    if (!image.isNull() && requestedSize.isValid() && requestedSize != image.size())
        image = image.scaled(requestedSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (size)
        *size = image.size();
    return image;
}
