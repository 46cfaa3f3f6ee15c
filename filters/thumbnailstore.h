#pragma once

#include <QImage>
#include <QString>

/**
 * The filter strip's rendered thumbnails, shared between the renderers that
 * write them on their threads and the image provider QML reads them through.
 * A thumbnail's id is its run and its filter id, "<run>/<filterId>".
 */
class ThumbnailStore
{
public:
    static QString idOf(int run, int filterId);
    // A run number no one has used yet.
    static int newRun();
    static void put(const QString &id, const QImage &image);
    // A null image for an id that is not (or no longer) stored.
    static QImage get(const QString &id);
    // Forgets every thumbnail of the run.
    static void dropRun(int run);
};
