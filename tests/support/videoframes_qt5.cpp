/*
 * Qt 5 can wrap the image in a frame directly.
 */
#include "videoframes.h"

QVideoFrame videoFrameOf(const QImage &image)
{
    return QVideoFrame(image);
}
