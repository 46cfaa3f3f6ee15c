#pragma once

#include <QImage>
#include <QVideoFrame>

// A video frame holding a copy of an RGB32 or ARGB32 image, as a camera
// would deliver it; the toolkit's part is videoframes_qt5.cpp or _qt6.cpp.
QVideoFrame videoFrameOf(const QImage &image);
