// The spatial and selective filters: colour splash, bar-keeping toning, the
// blur-based looks and the tilt-shift miniature.
#include "filters/cartoonfilter.h"
#include "filters/cleanandclearfilter.h"
#include "filters/colorpickerfilter.h"
#include "filters/filtercommon.h"
#include "filters/primitives.h"
#include "filters/tiltshiftfilter.h"
#include "filters/viridescentfilter.h"
#include "tests/support/filterfixtures.h"

#include <QTest>

#include <memory>

namespace {

// Full-size tests use a side x side frame of count = 230400 pixels, with buffer index i at column
// i % side and row i / side.
constexpr int side = 480;
constexpr int count = side * side;

} // namespace

class TestSpatialFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // 64 pixels: too few for levels to stretch anything.
    void colorPicker_data()
    {
        QTest::addColumn<QVariant>("param");
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<QRgb>("expected");
        const QRgb red = qRgb(201, 40, 40);
        const QRgb redGrey = qRgb(88, 88, 88);
        const QRgb blue = qRgb(40, 60, 200);
        const QRgb dark = qRgb(20, 10, 40);
        // offs(n) builds n false entries, and appending true gives a list whose single true sits
        // at index n. The rows tie that index to what is kept: 6 keeps red, 2 blue, 4 yellow and 7
        // the dark pixel.
        const auto offs = [](int n) { return QVariantList(QVector<QVariant>(n, false).toList()); };
        const QVariantList reds = offs(6) << true;
        // An empty list, eight falses and a non-list value all turn the same red into the same
        // grey, so none of them keeps any hue.
        QTest::newRow("no elements: grey") << QVariant(QVariantList()) << red << redGrey;
        QTest::newRow("all false: grey") << QVariant(offs(8)) << red << redGrey;
        QTest::newRow("not a list: grey") << QVariant(QStringLiteral("red")) << red << redGrey;
        QTest::newRow("reds kept") << QVariant(reds) << red << red;
        QTest::newRow("reds chosen, blue greyed") << QVariant(reds) << blue << qRgb(69, 69, 69);
        QTest::newRow("blues kept") << QVariant(QVariantList{false, false, true}) << blue << blue;
        QTest::newRow("only 7: dark kept") << QVariant(offs(7) << true) << dark << dark;
        QTest::newRow("only 7: red greyed") << QVariant(offs(7) << true) << red << redGrey;
        // Hues whose sum truncates across a range's edge: -240 x 60/241 + 120
        // = 60.25 is yellow's 60; -98 x 60/200 + 240 = 210.6 is cyan's 210.
        QTest::newRow("yellows chosen, hue 60.25 kept") << QVariant(offs(4) << true) << qRgb(240, 241, 0)
                                                        << qRgb(240, 241, 0);
        QTest::newRow("blues chosen, hue 210.6 greyed") << QVariant(QVariantList{false, false, true})
                                                        << qRgb(0, 98, 200) << qRgb(79, 79, 79);
        // Ten entries with only indices 8 and 9 true grey the dark pixel that index 7 alone keeps,
        // so positions past 7 select nothing.
        QTest::newRow("8 and above keep nothing") << QVariant(offs(8) << true << true) << dark
                                                  << qRgb(16, 16, 16);
    }

    void colorPicker()
    {
        QFETCH(QVariant, param);
        QFETCH(QRgb, pixel);
        QFETCH(QRgb, expected);
        // Every source pixel holds the same colour, so the first and last output pixels must both
        // equal the one expected value.
        Pixels source(64, pixel);
        Pixels out(64);
        ColorPickerFilter picker(nullptr);
        picker.applyToPixels(bytes(source), bytes(out), 64, {}, {}, true, param);
        QCOMPARE(out[0], quint32(expected));
        QCOMPARE(out[63], quint32(expected));
    }

    // Blue is squeezed into 64..128; the bars of a zoomed-out crop (x, y,
    // width, height as the crop reports them) stay exactly black.
    void viridescent_data()
    {
        QTest::addColumn<QRect>("regionA");
        QTest::addColumn<QRect>("regionB");
        QTest::addColumn<QRect>("barA");
        QTest::addColumn<QRect>("barB");
        // Empty rectangles contain no point, so no pixel counts as a bar and every one is checked
        // against the blue remap.
        QTest::newRow("no bars") << QRect() << QRect() << QRect() << QRect();
        // The first two rows pass the same pair of bars in both orders and expect the same result,
        // so the output must not depend on which region comes first.
        QTest::newRow("side bars of a portrait") << QRect(0, 0, 60, 480) << QRect(420, 0, 60, 480)
                                                 << QRect(0, 0, 60, 480) << QRect(420, 0, 60, 480);
        QTest::newRow("side bars, right one first") << QRect(420, 0, 60, 480) << QRect(0, 0, 60, 480)
                                                    << QRect(0, 0, 60, 480) << QRect(420, 0, 60, 480);
        QTest::newRow("bars above and below") << QRect(0, 0, 480, 60) << QRect(0, 420, 480, 60)
                                              << QRect(0, 0, 480, 60) << QRect(0, 420, 480, 60);
    }

    void viridescent()
    {
        QFETCH(QRect, regionA);
        QFETCH(QRect, regionB);
        QFETCH(QRect, barA);
        QFETCH(QRect, barB);
        Pixels source = noise(count, 31);
        // The expected image is the same noise passed through levelled; only its channel 0 is then
        // remapped.
        const Pixels levels = levelled(source, 1.17f, 2.0f);
        Pixels out(source.size());
        ViridescentFilter viridescent(nullptr);
        viridescent.applyPreview(bytes(source), bytes(out), regionA, regionB, {});
        for (int i = 0; i < count; ++i) {
            const QPoint at(i % side, i / side);
            const quint32 l = levels[size_t(i)];
            // A bar pixel must be 0 in all four bytes, alpha included.
            if (barA.contains(at) || barB.contains(at)) {
                QCOMPARE(out[size_t(i)], 0u);
                continue;
            }
            const int b = channel(l, 0);
            // Integer remap of channel 0: below 80 gives 64, and 170 and above gives 128. For
            // example, b = 125 gives 45 x 64 / 90 + 64 = 32 + 64 = 96.
            const int blue = b < 80 ? 64 : (b < 170 ? (b - 80) * 64 / 90 + 64 : 128);
            QCOMPARE(out[size_t(i)], withChannel(l, 0, blue));
        }
    }

    void cartoonNeverBrightens()
    {
        Pixels source = noise(count, 32);
        // The reference is levelled with both arguments 1, and no output channel may exceed it.
        const Pixels levels = levelled(source, 1.0f, 1.0f);
        Pixels out(source.size());
        CartoonFilter cartoon(nullptr);
        cartoon.applyPreview(bytes(source), bytes(out), {}, {}, {});
        int darker = 0;
        for (int i = 0; i < count; ++i) {
            for (int c = 0; c < 3; ++c) {
                QVERIFY(channel(out[size_t(i)], c) <= channel(levels[size_t(i)], c));
                darker += channel(out[size_t(i)], c) < channel(levels[size_t(i)], c);
            }
        }
        // There are 3 x count channel comparisons. Requiring more than count strict decreases
        // means that, on average, more than one channel per pixel darkens, so an output equal to
        // the reference fails.
        QVERIFY(darker > count);
    }

    // Three flat bands, black, a grey that levels make 128, and white: in
    // their middles the screen step shows alone.
    void cleanAndClear_data()
    {
        QTest::addColumn<int>("band");
        QTest::addColumn<int>("expected");
        QTest::newRow("0 stays 0") << 0 << 0;
        QTest::newRow("128 becomes 160") << 1 << 160;
        QTest::newRow("255 stays 255") << 2 << 255;
    }

    void cleanAndClear()
    {
        QFETCH(int, band);
        QFETCH(int, expected);
        const ByteTable gamma = gammaTable(1.2f);
        // This is the first input whose gamma entry is exactly 128. If none exists, find returns
        // end and grey is 256, which the next check rejects.
        const int grey = int(std::find(gamma.begin(), gamma.end(), 128) - gamma.begin());
        QVERIFY(grey < 256);
        const int levels[3] = {0, grey, 255};
        Pixels source(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            // (i % side) / 160 gives 0, 1 or 2 for columns 0..159, 160..319 and 320..479; min
            // keeps the index inside the three levels.
            const quint32 v = quint32(levels[std::min(2, (i % side) / 160)]);
            source[size_t(i)] = 0xff000000u | (v << 16) | (v << 8) | v;
        }
        Pixels out(source.size());
        CleanAndClearFilter clean(nullptr);
        clean.applyPreview(bytes(source), bytes(out), {}, {}, {});
        // This reads row 240 at column band x 160 + 80, the centre of the band. For example, band
        // 1 reads column 240, 80 pixels from either band edge.
        const quint32 middle = out[size_t(240 * side + band * 160 + 80)];
        // Channels 0 and 2 are both checked; the source is grey, so they start equal.
        QCOMPARE(channel(middle, 0), expected);
        QCOMPARE(channel(middle, 2), expected);
    }

    void tiltShiftFollowsItsArithmetic_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("bottomRadius");
        QTest::addColumn<int>("topRadius");
        // Focus row 32; the radius grows every 3 rows: 32..39 and then 31..0.
        QTest::newRow("40: every 3 rows") << 40 << 3 << 12;
        // Focus row 20; the radius grows every row, to sums past 16 bits.
        QTest::newRow("26: every row") << 26 << 6 << 20;
    }

    // Tilt shift written out on small images (too small for levels to act):
    // the Vivid colours, then each row blurred by its radius, the weights
    // beyond the border left out.
    void tiltShiftFollowsItsArithmetic()
    {
        QFETCH(int, w);
        // common is created here, and TiltShiftFilter is given the address of this unique_ptr
        // below.
        auto common = std::make_unique<FilterCommon>();
        Pixels source = noise(w * w, 33);
        LookupTable a, b;
        // This applies the Vivid look on its own. Each pixel goes to Lab with channel 2 as red and
        // channel 0 as blue, keeps L, has a and b mapped through the two tables, and returns to
        // RGB. The blur reads this sharp image.
        loadLookupTable(QStringLiteral(":/lut/vivid/a.txt"), a);
        loadLookupTable(QStringLiteral(":/lut/vivid/b.txt"), b);
        Pixels sharp(source.size());
        for (size_t i = 0; i < source.size(); ++i) {
            quint8 l, la, lb;
            common->rgbToLab(quint8(channel(source[i], 2)), quint8(channel(source[i], 1)), quint8(channel(source[i], 0)),
                             l, la, lb);
            sharp[i] = common->labToRgb(l, (*a)[la], (*b)[lb]);
        }
        // Separable triangular blur of radius r: tap k in -(r-1)..r-1 weighs r - |k|. So r = 1
        // copies the pixel, and r = 3 weighs 1,2,3,2,1 over a total of 9. Taps outside the image
        // drop out of both sum and total, so at row 0 r = 3 uses 3,2,1 over 6.
        const auto blurred = [&](int x, int y, int r) {
            quint32 pixel = 0xff000000u;
            for (int c = 0; c < 3; ++c) {
                // Down the column into a row, then along it.
                std::vector<int> row(static_cast<size_t>(w));
                for (int xx = 0; xx < w; ++xx) {
                    int sum = 0, total = 0;
                    for (int k = -(r - 1); k <= r - 1; ++k) {
                        if (y + k >= 0 && y + k < w) {
                            sum += (r - std::abs(k)) * channel(sharp[size_t((y + k) * w + xx)], c);
                            total += r - std::abs(k);
                        }
                    }
                    // Each pass divides with truncation, so the expected value is rounded down
                    // twice, once per direction.
                    row[size_t(xx)] = sum / total;
                }
                int sum = 0, total = 0;
                // With every tap inside, total is r x r, e.g. 400 for r = 20, so sum can reach 400
                // x 255 = 102000.
                for (int k = -(r - 1); k <= r - 1; ++k) {
                    if (x + k >= 0 && x + k < w) {
                        sum += (r - std::abs(k)) * row[size_t(x + k)];
                        total += r - std::abs(k);
                    }
                }
                pixel |= quint32(sum / total) << (8 * c);
            }
            return pixel;
        };
        // For w = 40, focus is 32 and step is (32 - 15) / 5 = 3; for w = 26, focus is 20 and step
        // is 1.
        const int focus = (4 * w) / 5;
        const int step = (focus - 15) / 5;
        std::vector<int> radius(static_cast<size_t>(w));
        int done = 0, r = 1;
        for (int y = focus; y < w; ++y) {
            radius[size_t(y)] = r;
            if (++done == step) { ++r; done = 0; }
        }
        // done is not reset here. With w = 40 the bottom loop leaves it at 2, so row 31 alone gets
        // radius 1 before rows 30..28 get 2, ending at 12 on row 0. With step 1 it is 0, and row 0
        // gets 20.
        r = 1;
        for (int y = focus - 1; y >= 0; --y) {
            radius[size_t(y)] = r;
            if (++done == step) { ++r; done = 0; }
        }
        QTEST(radius[size_t(w - 1)], "bottomRadius");
        QTEST(radius[0], "topRadius");

        TiltShiftFilter tiltShift(&common);
        Pixels out(source.size());
        // The filter runs on the original source, not on sharp, and every pixel must match the
        // reference built above exactly.
        tiltShift.applyToPixels(bytes(source), bytes(out), w * w, {}, {}, true, {});
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < w; ++x)
                QCOMPARE(out[size_t(y * w + x)], blurred(x, y, radius[size_t(y)]));
    }
};

QTEST_MAIN(TestSpatialFilters)
#include "tst_spatialfilters.moc"
