#pragma once

#include <QImage>

/**
 * A camera's YUV frame turned into RGB on the CPU (BT.601, video range), as
 * Qt 6 delivers viewfinder frames: a few milliseconds a frame, with no GPU
 * converter set up on the thread that paints.
 */
namespace YuvConversion {

enum class Layout { I420, YV12, NV12, NV21, YUYV, UYVY };

// planes and strides as the frame holds them: the luma plane first (or the
// one packed plane), then the chroma planes.
QImage toImage(Layout layout, const uchar *const planes[3], const int strides[3], QSize size);

} // namespace YuvConversion
