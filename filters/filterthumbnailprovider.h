#pragma once

#include <QQuickImageProvider>

/**
 * QML's way to the filter strip's thumbnails of the photo being edited:
 * "image://filterthumbnail/<run>/<filterId>", as FilterManager announces them.
 */
class FilterThumbnailProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "filterthumbnail";

    FilterThumbnailProvider();
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};
