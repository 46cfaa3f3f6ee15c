/*
 * Qt 6 builds a frame in the image's pixel format and copies the image into it; a frame that fails
 * to map yields an empty one.
 */
#include "videoframes.h"

#include <QVideoFrameFormat>

#include <cstring>

QVideoFrame videoFrameOf(const QImage &image)
{
    const QVideoFrameFormat::PixelFormat pixelFormat = QVideoFrameFormat::pixelFormatFromImageFormat(image.format());
    QVideoFrame frame(QVideoFrameFormat(image.size(), pixelFormat));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    // Copied row by row because the frame's line stride may differ from the image's.
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(frame.bits(0) + y * frame.bytesPerLine(0), image.constScanLine(y), size_t(image.bytesPerLine()));
    frame.unmap();
    return frame;
}
