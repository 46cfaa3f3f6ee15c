// YUV frames to RGB: known answers worked from the BT.601 video-range
// formulas (R = (298 C + 409 E + 128) >> 8, G = (298 C - 100 D - 208 E + 128)
// >> 8, B = (298 C + 516 D + 128) >> 8, with C = Y - 16, D = U - 128,
// E = V - 128, clamped), and every layout's plane order and strides.
#include "camera/yuvconversion.h"

#include <QtTest>

#include <array>
#include <vector>

namespace {

using YuvConversion::Layout;

struct Yuv {
    uchar y, u, v;
};

// Red: C 65, D -38, E 112 gives (65306, 2, -110) >> 8 = (255, 0, 0).
constexpr Yuv red{81, 90, 240};
// Blue: C 25, D 112, E -18 gives (216, 122, 65370) >> 8 = (0, 0, 255).
constexpr Yuv blue{41, 240, 110};

// A 4x2 frame, the left 2x2 block in one colour and the right one in
// another, laid out as the layout has it; every row padded by 3 bytes so a
// stride taken for the width shows.
struct Frame {
    std::array<std::vector<uchar>, 3> planes;
    std::array<int, 3> strides{};

    void plane(int index, int stride, int rows)
    {
        strides[size_t(index)] = stride;
        planes[size_t(index)].assign(size_t(stride * rows), 0xEE);
    }
    uchar &at(int index, int row, int column)
    {
        return planes[size_t(index)][size_t(row * strides[size_t(index)] + column)];
    }
};

Frame twoBlocks(Layout layout, Yuv left, Yuv right)
{
    constexpr int pad = 3;
    const Yuv blocks[2] = {left, right};
    Frame frame;
    if (layout == Layout::YUYV || layout == Layout::UYVY) {
        frame.plane(0, 8 + pad, 2);
        for (int row = 0; row < 2; ++row) {
            for (int block = 0; block < 2; ++block) {
                const Yuv c = blocks[block];
                const uchar packed[4] = {c.y, c.u, c.y, c.v};
                const uchar swapped[4] = {c.u, c.y, c.v, c.y};
                for (int i = 0; i < 4; ++i)
                    frame.at(0, row, block * 4 + i) = layout == Layout::YUYV ? packed[i] : swapped[i];
            }
        }
        return frame;
    }
    frame.plane(0, 4 + pad, 2);
    for (int row = 0; row < 2; ++row) {
        for (int x = 0; x < 4; ++x)
            frame.at(0, row, x) = blocks[x / 2].y;
    }
    if (layout == Layout::NV12 || layout == Layout::NV21) {
        frame.plane(1, 4 + pad, 1);
        for (int block = 0; block < 2; ++block) {
            const bool uFirst = layout == Layout::NV12;
            frame.at(1, 0, block * 2) = uFirst ? blocks[block].u : blocks[block].v;
            frame.at(1, 0, block * 2 + 1) = uFirst ? blocks[block].v : blocks[block].u;
        }
        return frame;
    }
    const int uPlane = layout == Layout::I420 ? 1 : 2;
    frame.plane(1, 2 + pad, 1);
    frame.plane(2, 2 + pad, 1);
    for (int block = 0; block < 2; ++block) {
        frame.at(uPlane, 0, block) = blocks[block].u;
        frame.at(3 - uPlane, 0, block) = blocks[block].v;
    }
    return frame;
}

QImage convert(Layout layout, Frame &frame, QSize size)
{
    const uchar *planes[3] = {frame.planes[0].data(), frame.planes[1].data(), frame.planes[2].data()};
    return YuvConversion::toImage(layout, planes, frame.strides.data(), size);
}

} // namespace

class TstYuvConversion : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<Layout>("layout");
        QTest::newRow("I420") << Layout::I420;
        QTest::newRow("YV12") << Layout::YV12;
        QTest::newRow("NV12") << Layout::NV12;
        QTest::newRow("NV21") << Layout::NV21;
        QTest::newRow("YUYV") << Layout::YUYV;
        QTest::newRow("UYVY") << Layout::UYVY;
    }

    // Each pixel takes its own block's luma and chroma from where the
    // layout keeps them.
    void layouts()
    {
        QFETCH(Layout, layout);
        Frame frame = twoBlocks(layout, red, blue);
        const QImage image = convert(layout, frame, QSize(4, 2));
        QCOMPARE(image.size(), QSize(4, 2));
        for (int row = 0; row < 2; ++row) {
            for (int x = 0; x < 4; ++x)
                QCOMPARE(image.pixel(x, row), x < 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        }
    }

    void levels_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("u");
        QTest::addColumn<int>("v");
        QTest::addColumn<QRgb>("rgb");
        QTest::newRow("video black") << 16 << 128 << 128 << qRgb(0, 0, 0);
        QTest::newRow("below black clamps") << 0 << 128 << 128 << qRgb(0, 0, 0);
        // C 219: 65262 + 128 = 65390 >> 8 = 255.
        QTest::newRow("video white") << 235 << 128 << 128 << qRgb(255, 255, 255);
        QTest::newRow("above white clamps") << 255 << 128 << 128 << qRgb(255, 255, 255);
        // C 110: 32780 + 128 = 32908 >> 8 = 128.
        QTest::newRow("mid grey") << 126 << 128 << 128 << qRgb(128, 128, 128);
        // C 65, D -38, E 112: (65306, 2, -110) >> 8.
        QTest::newRow("red") << 81 << 90 << 240 << qRgb(255, 0, 0);
        // C 128, D 50, E -40: R (38144 - 16360 + 128) >> 8 = 85,
        // G (38144 - 5000 + 8320 + 128) >> 8 = 162, B (38144 + 25800 + 128) >> 8 = 250.
        QTest::newRow("sky") << 144 << 178 << 88 << qRgb(85, 162, 250);
    }

    void levels()
    {
        QFETCH(int, y);
        QFETCH(int, u);
        QFETCH(int, v);
        QFETCH(QRgb, rgb);
        const Yuv colour{uchar(y), uchar(u), uchar(v)};
        Frame frame = twoBlocks(Layout::I420, colour, colour);
        QCOMPARE(convert(Layout::I420, frame, QSize(4, 2)).pixel(1, 1), rgb);
    }
};

QTEST_MAIN(TstYuvConversion)
#include "tst_yuvconversion.moc"
