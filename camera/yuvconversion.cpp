#include "camera/yuvconversion.h"

#include <algorithm>

namespace YuvConversion {

namespace {

// Where a layout keeps a sample: its plane, its first byte and the bytes
// from one sample to the next (chroma: from one pair of pixels to the next).
struct Place {
    int plane;
    int offset;
    int step;
};

struct LayoutSpec {
    Place y, u, v;
    int chromaRowShift; // 1: one chroma row for two pixel rows (4:2:0)
};

LayoutSpec specOf(Layout layout)
{
    switch (layout) {
    case Layout::I420:
        return {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, 1};
    case Layout::YV12:
        return {{0, 0, 1}, {2, 0, 1}, {1, 0, 1}, 1};
    case Layout::NV12:
        return {{0, 0, 1}, {1, 0, 2}, {1, 1, 2}, 1};
    case Layout::NV21:
        return {{0, 0, 1}, {1, 1, 2}, {1, 0, 2}, 1};
    case Layout::YUYV:
        return {{0, 0, 2}, {0, 1, 4}, {0, 3, 4}, 0};
    case Layout::UYVY:
        return {{0, 1, 2}, {0, 0, 4}, {0, 2, 4}, 0};
    }
    return {};
}

// Fixed-point BT.601 video-range terms, 8 fraction bits, rounding included
// in the luma term; results land in [-277, 534] before clamping.
struct Tables {
    int luma[256];
    int redV[256];
    int greenU[256];
    int greenV[256];
    int blueU[256];
    uchar clamp[1024];
    static constexpr int clampOffset = 384;

    Tables()
    {
        for (int i = 0; i < 256; ++i) {
            luma[i] = 298 * (i - 16) + 128;
            redV[i] = 409 * (i - 128);
            greenU[i] = -100 * (i - 128);
            greenV[i] = -208 * (i - 128);
            blueU[i] = 516 * (i - 128);
        }
        for (int i = 0; i < 1024; ++i)
            clamp[i] = uchar(std::clamp(i - clampOffset, 0, 255));
    }
};

const Tables &tables()
{
    static const Tables built;
    return built;
}

} // namespace

QImage toImage(Layout layout, const uchar *const planes[3], const int strides[3], QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    const LayoutSpec spec = specOf(layout);
    const Tables &t = tables();
    const uchar *clamp = t.clamp + Tables::clampOffset;
    for (int row = 0; row < size.height(); ++row) {
        const int chromaRow = row >> spec.chromaRowShift;
        const uchar *y = planes[spec.y.plane] + row * strides[spec.y.plane] + spec.y.offset;
        const uchar *u = planes[spec.u.plane] + chromaRow * strides[spec.u.plane] + spec.u.offset;
        const uchar *v = planes[spec.v.plane] + chromaRow * strides[spec.v.plane] + spec.v.offset;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(row));
        for (int x = 0; x < size.width(); ++x) {
            const int luma = t.luma[y[x * spec.y.step]];
            const int cb = u[(x >> 1) * spec.u.step];
            const int cr = v[(x >> 1) * spec.v.step];
            out[x] = qRgb(clamp[(luma + t.redV[cr]) >> 8], clamp[(luma + t.greenU[cb] + t.greenV[cr]) >> 8],
                          clamp[(luma + t.blueU[cb]) >> 8]);
        }
    }
    return image;
}

} // namespace YuvConversion
