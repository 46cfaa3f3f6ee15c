// The frame and mask filters: levels, curves, the saturation pass and the
// installed frames and masks laid over the photo.
#include "filters/crossyfilter.h"
#include "filters/dreamyvintagefilter.h"
#include "filters/parlofilter.h"
#include "filters/pastelafilter.h"
#include "filters/pieholefilter.h"
#include "filters/primitives.h"
#include "filters/sunsetfilter.h"
#include "filters/vintagefilter.h"
#include "tests/support/filterfixtures.h"

#include <QTest>

#include <memory>

namespace {

// Side of the square test images. The vignette is checked to be this size, and every installed
// picture is read with pixel i at column i % side and row i / side.
constexpr int side = 480;
constexpr int count = side * side;

// Every grey level on at least 100 pixels, so levels stretch nothing.
Pixels greyRamp()
{
    // With 230400 pixels and level i * 256 / count, each level 0 to 255 covers exactly 900
    // consecutive pixels. All three colour bytes are equal, and alpha is opaque.
    Pixels pixels(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const quint32 v = quint32((i * 256LL) / count);
        pixels[size_t(i)] = 0xff000000u | (v << 16) | (v << 8) | v;
    }
    return pixels;
}

// The saturation pass written out: the image's mean saturation m, then every
// saturation v made v + (k * v) / 100 with k = strength - m.
Pixels refSaturationPass(const Pixels &pixels, int strength)
{
    // Red, green and blue are read as channels 2, 1 and 0. Each pixel is converted once, and its
    // HSL is kept for the second loop.
    std::vector<RefHsl> hsl;
    quint64 sum = 0;
    for (quint32 p : pixels) {
        hsl.push_back(refRgbToHsl(channel(p, 2), channel(p, 1), channel(p, 0)));
        sum += quint64(hsl.back().saturation);
    }
    // The mean is the truncated average saturation. Example: strength 40 with mean 25 gives k =
    // 15, so a saturation of 60 becomes 60 + 900 / 100 = 69. With strength 0, the same image gives
    // k = -25, and 60 becomes 45.
    const int k = strength - int(sum / pixels.size());
    Pixels out(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int v = hsl[i].saturation;
        // Greys have saturation 0 and stay at 0 whatever k is, so they stay grey. Other results
        // are clamped to 0..100, and the division truncates toward zero for negative k as well.
        const int scaled = v == 0 ? 0 : std::clamp(v + (k * v) / 100, 0, 100);
        quint8 r, g, b;
        hslToRgb(uint(hsl[i].hue), uint(scaled), uint(hsl[i].lightness), r, g, b);
        // Only the source alpha is kept. Hue and lightness go back unchanged through hslToRgb.
        out[i] = (pixels[i] & 0xff000000u) | quint32(r) << 16 | quint32(g) << 8 | b;
    }
    return out;
}

// Loads one resource table and returns its bytes by value, so callers can hold several tables as
// plain values.
ByteTable resourceTable(const QString &path)
{
    LookupTable t;
    loadLookupTable(path, t);
    return *t;
}

// Only the low 24 bits are compared, so alpha never fails a pixel and expected images may leave it
// at 0. The first mismatch stops the test and prints both values in hexadecimal.
void compareAll(const Pixels &out, const Pixels &expected)
{
    for (size_t i = 0; i < out.size(); ++i) {
        if ((out[i] & 0xffffffu) != (expected[i] & 0xffffffu))
            QFAIL(qPrintable(QStringLiteral("pixel %1: %2 instead of %3").arg(i).arg(out[i], 0, 16).arg(expected[i], 0, 16)));
    }
}

} // namespace

// Checks each filter's preview output against the steps written out here. Inputs are 480 by 480
// noise or the grey ramp, and the installed preview frames and masks are read pixel by pixel.
class TestFrameFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only levels and the vignette act on blue; red goes through a contrast curve.
    void vintageAndSunsetLeaveBlueAlone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Vintage") << "Vintage";
        QTest::newRow("Sunset") << "Sunset";
    }

    void vintageAndSunsetLeaveBlueAlone()
    {
        QFETCH(QString, name);
        std::unique_ptr<Filter> filter;
        if (name == QLatin1String("Vintage"))
            filter = std::make_unique<VintageFilter>(nullptr);
        else
            filter = std::make_unique<SunsetFilter>(nullptr);
        // The vignette is laid over the levelled image, so blue is predicted from the levelled
        // blue and the vignette pixel alone.
        const QImage vignette = installedPicture(QStringLiteral("vignette_preview.png"));
        QCOMPARE(vignette.size(), QSize(side, side));
        Pixels source = noise(count, 21);
        const Pixels levels = levelled(source, 1.0f, 2.0f);
        Pixels out(source.size());
        filter->applyPreview(bytes(source), bytes(out), {}, {}, {});
        int redChanged = 0;
        for (int i = 0; i < count; ++i) {
            const QRgb v = vignette.pixel(i % side, i / side);
            QCOMPARE(channel(out[size_t(i)], 0), refAlphaOver(channel(levels[size_t(i)], 0), qBlue(v), qAlpha(v)));
            // Red is predicted the same way only to count the pixels where it differs. More than a
            // quarter must differ, which shows the red curve does act.
            if (channel(out[size_t(i)], 2) != refAlphaOver(channel(levels[size_t(i)], 2), qRed(v), qAlpha(v)))
                ++redChanged;
        }
        QVERIFY(redChanged > count / 4);
    }

    // In the frame's clear middle the washed values show: from 180 on, white.
    void pastelaWashesTheHighlights()
    {
        // Only pixels where this frame is fully transparent are checked. There, the washed value
        // is compared through refAlphaOver with alpha 0.
        const QImage frame = installedPicture(QStringLiteral("Frame/pastela_preview.png"));
        Pixels source = greyRamp();
        const Pixels levels = levelled(source, 0.5f, 2.0f);
        Pixels out(source.size());
        PastelaFilter pastela(nullptr);
        pastela.applyPreview(bytes(source), bytes(out), {}, {}, {});
        int white = 0;
        int scaled = 0;
        for (int i = 0; i < count; ++i) {
            const QRgb f = frame.pixel(i % side, i / side);
            if (qAlpha(f) != 0)
                continue;
            // A grey keeps its lightness through the saturation pass.
            const int grey = int(int(channel(levels[size_t(i)], 0) * 0.392156862745098) * 2.55);
            const int washed = grey >= 180 ? 255 : (grey * 255) / 180;
            QCOMPARE(channel(out[size_t(i)], 1), refAlphaOver(washed, qGreen(f), 0));
            ++(grey >= 180 ? white : scaled);
        }
        // Both counts must pass 1000, so the ramp exercises both the white branch and the scaled
        // branch inside the clear middle.
        QVERIFY(white > 1000);
        QVERIFY(scaled > 1000);
    }

    // Crossy written out: levels, its three curves, the slide frame.
    void crossyFollowsItsArithmetic()
    {
        const double pi = 3.14159265359;
        int red[256], green[256], blue[256];
        red[0] = 0;
        // Between 1 and 89, red follows a cosine bend clamped to 0..255. For example, 10 gives (10
        // - 40) + 40 * cos(10 degrees), about 9.4, which truncates to 9.
        for (int i = 1; i < 90; ++i)
            red[i] = std::clamp(int((i - 40) + 40 * std::cos(i * pi / 180)), 0, 255);
        // From 90, red rises in a straight line: 90 gives 49 + 206 * 10 / 140 = 63, and 219 gives
        // 49 + 206 * 139 / 140 = 253. From 220 on, red is 255.
        for (int i = 90; i < 220; ++i)
            red[i] = 49 + ((255 - 49) * (i - 80)) / 140;
        for (int i = 220; i < 256; ++i)
            red[i] = 255;
        for (int i = 0; i < 256; ++i) {
            // Green is unchanged up to 64 and lifted by a sine above it, by the full 30 at 160, so
            // 160 becomes 190. Blue is squeezed into 28..227.
            green[i] = i <= 64 ? i : std::clamp(int(i + 30 * std::sin((i - 64) * pi / 192)), 0, 255);
            blue[i] = ((200 * i) >> 8) + 28;
        }
        const QImage slide = installedPicture(QStringLiteral("Frame/slide_preview.png"));
        Pixels source = noise(count, 22);
        const Pixels levels = levelled(source, 1.17f, 1.0f);
        Pixels out(source.size());
        CrossyFilter crossy(nullptr);
        crossy.applyPreview(bytes(source), bytes(out), {}, {}, {});
        for (int i = 0; i < count; ++i) {
            const QRgb f = slide.pixel(i % side, i / side);
            const quint32 l = levels[size_t(i)];
            // Here the whole pixel, alpha included, must equal an opaque result, unlike the checks
            // done with compareAll.
            const quint32 expected = 0xff000000u | quint32(refAlphaOver(red[channel(l, 2)], qRed(f), qAlpha(f))) << 16
                | quint32(refAlphaOver(green[channel(l, 1)], qGreen(f), qAlpha(f))) << 8
                | quint32(refAlphaOver(blue[channel(l, 0)], qBlue(f), qAlpha(f)));
            if (out[size_t(i)] != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1: %2 instead of %3").arg(i).arg(out[size_t(i)], 0, 16).arg(expected, 0, 16)));
        }
    }

    // Pie Hole written out: levels, curves, more saturation, the overlay
    // curves, then toward the black overlay where the mask is dark.
    void pieHoleFollowsItsArithmetic()
    {
        // Loads a table by file name from the Pie Hole resource folder.
        const auto table = [](const char *name) {
            LookupTable t;
            loadLookupTable(QStringLiteral(":/lut/piehole/") + QLatin1String(name), t);
            return *t;
        };
        const ByteTable curveB = table("piecurve_B.txt"), curveG = table("piecurve_G.txt"), curveR = table("piecurve_R.txt");
        const ByteTable overB = table("pieoverlay_B.txt"), overG = table("pieoverlay_G.txt"), overR = table("pieoverlay_R.txt");
        const ByteTable black = table("blackoverlay.txt");
        const QImage mask = installedPicture(QStringLiteral("PieHole/piehole_preview.png"));
        Pixels source = noise(count, 23);
        const Pixels levels = levelled(source, 1.5f, 2.0f);
        Pixels out(source.size());
        PieHoleFilter pieHole(nullptr);
        pieHole.applyPreview(bytes(source), bytes(out), {}, {}, {});
        // Only every fifth pixel is checked.
        for (int i = 0; i < count; i += 5) {
            const quint32 l = levels[size_t(i)];
            quint8 r = curveR[channel(l, 2)], g = curveG[channel(l, 1)], b = curveB[channel(l, 0)];
            const RefHsl hsl = refRgbToHsl(r, g, b);
            // Saturation is raised by a quarter, truncated and capped at 100.
            hslToRgb(uint(hsl.hue), uint(std::min(100, int(hsl.saturation * 1.25))), uint(hsl.lightness), r, g, b);
            // The overlay curve values are kept in blue, green, red order, so index ch matches
            // channel ch.
            const int c[3] = {overB[b], overG[g], overR[r]};
            // Only the mask's blue byte sets the weight. Blue 255 gives w = 0 and keeps the
            // overlay value. Blue 0 gives w = 1 and takes the black table's entry for that value.
            // Blue 51 gives w = 0.8.
            const double w = 1 - qBlue(mask.pixel(i % side, i / side)) / 255.0;
            for (int ch = 0; ch < 3; ++ch)
                QCOMPARE(channel(out[size_t(i)], ch), int((1 - w) * c[ch] + w * black[size_t(c[ch])]));
        }
    }

    // Parlo written out: levels, less saturation by the image's mean, the red
    // and green lifts, the parlo frame.
    void parloFollowsItsArithmetic()
    {
        const double pi = 3.14159265359;
        int red[256], green[256];
        // The red and green lifts are sine bumps that are 0 at both ends and largest mid-range:
        // 128 becomes 192 in red and 160 in green. Blue gets no curve.
        for (int i = 0; i < 256; ++i) {
            red[i] = std::clamp(int(i + 64 * std::sin(i * pi / 256)), 0, 255);
            green[i] = std::clamp(int(i + 32 * std::sin(i * pi / 256)), 0, 255);
        }
        const QImage frame = installedPicture(QStringLiteral("Frame/parlo_preview.png"));
        Pixels source = noise(count, 24);
        // Strength 0 makes k the negative of the mean saturation, so each saturation drops in
        // proportion to it. A mean of 30 turns 50 into 50 - 1500 / 100 = 35.
        const Pixels saturated = refSaturationPass(levelled(source, 1.17f, 1.0f), 0);
        Pixels out(source.size());
        ParloFilter parlo(nullptr);
        parlo.applyPreview(bytes(source), bytes(out), {}, {}, {});
        Pixels expected(source.size());
        for (int i = 0; i < count; ++i) {
            const QRgb f = frame.pixel(i % side, i / side);
            const quint32 p = saturated[size_t(i)];
            // Alpha stays 0 in the expected pixels, which compareAll ignores.
            expected[size_t(i)] = quint32(refAlphaOver(red[channel(p, 2)], qRed(f), qAlpha(f))) << 16
                | quint32(refAlphaOver(green[channel(p, 1)], qGreen(f), qAlpha(f))) << 8
                | quint32(refAlphaOver(channel(p, 0), qBlue(f), qAlpha(f)));
        }
        compareAll(out, expected);
    }

    // Pastela on colours: levels, more saturation where the image is dull,
    // the wash, the pastela frame.
    void pastelaFollowsItsArithmetic()
    {
        const QImage frame = installedPicture(QStringLiteral("Frame/pastela_preview.png"));
        Pixels source = noise(count, 25);
        // Strength 40 raises saturation when the image's mean is below 40 and lowers it when the
        // mean is above.
        const Pixels saturated = refSaturationPass(levelled(source, 0.5f, 2.0f), 40);
        Pixels out(source.size());
        PastelaFilter pastela(nullptr);
        pastela.applyPreview(bytes(source), bytes(out), {}, {}, {});
        Pixels expected(source.size());
        for (int i = 0; i < count; ++i) {
            const QRgb f = frame.pixel(i % side, i / side);
            // The frame colour is kept in blue, green, red order, so index c matches the byte
            // shifted by 8 * c.
            const int rgba[3] = {qBlue(f), qGreen(f), qRed(f)};
            quint32 e = 0;
            for (int c = 0; c < 3; ++c) {
                const int v = channel(saturated[size_t(i)], c);
                // The same wash as in pastelaWashesTheHighlights, applied per channel after the
                // saturation pass: 90 becomes 127, and 180 or more becomes 255.
                e |= quint32(refAlphaOver(v >= 180 ? 255 : (v * 255) / 180, rgba[c], qAlpha(f))) << (8 * c);
            }
            expected[size_t(i)] = e;
        }
        compareAll(out, expected);
    }

    // Dreamy Vintage written out: levels, contrast, the gradient map in soft
    // light, a third less saturation, the curves, then the glow where the
    // mask is dark.
    void dreamyVintageFollowsItsArithmetic()
    {
        // The map and curve arrays below are in blue, green, red order, so index ch matches
        // channel ch.
        const QString folder = QStringLiteral(":/lut/dreamyvintage/");
        const ByteTable contrast = resourceTable(folder + "BC.txt"), gamma = resourceTable(folder + "gamma.txt");
        const ByteTable map[3] = {resourceTable(folder + "gmap_B.txt"), resourceTable(folder + "gmap_G.txt"),
                                  resourceTable(folder + "gmap_R.txt")};
        const ByteTable curve[3] = {resourceTable(folder + "curve_B.txt"), resourceTable(folder + "curve_G.txt"),
                                    resourceTable(folder + "curve_R.txt")};
        // Indexed as soft[base][blend] in the steps below.
        const SoftLightTable &soft = softLightTable(false);
        const QImage mask = installedPicture(QStringLiteral("DreamyVintage/dreamy_preview.png"));
        Pixels source = noise(count, 26);
        const Pixels levels = levelled(source, 1.0f, 3.0f);
        Pixels out(source.size());
        DreamyVintageFilter dreamy(nullptr);
        dreamy.applyPreview(bytes(source), bytes(out), {}, {}, {});
        Pixels expected(source.size());
        for (int i = 0; i < count; ++i) {
            int c[3];
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = contrast[size_t(channel(levels[size_t(i)], ch))];
            // The truncated mean of the three contrast values picks each channel's gradient map
            // entry. That entry is soft-lit onto the channel's own contrast value.
            const int grey = (c[0] + c[1] + c[2]) / 3;
            for (int ch = 0; ch < 3; ++ch)
                c[ch] = soft[size_t(c[ch])][map[ch][size_t(grey)]];
            const RefHsl hsl = refRgbToHsl(c[2], c[1], c[0]);
            quint8 r, g, b;
            // Saturation is multiplied by 0.66 and truncated, so 50 becomes 33.
            hslToRgb(uint(hsl.hue), uint(int(hsl.saturation * 0.66)), uint(hsl.lightness), r, g, b);
            c[0] = curve[0][b];
            c[1] = curve[1][g];
            c[2] = curve[2][r];
            const int m = qBlue(mask.pixel(i % side, i / side));
            quint32 e = 0;
            for (int ch = 0; ch < 3; ++ch) {
                const int lifted = soft[size_t(c[ch])][gamma[size_t(c[ch])]];
                // Mask values up to 229 move a channel toward its gamma-lifted soft-light value by
                // m / 255 of the gap, truncated. m = 0 leaves the channel as it is, and m = 229
                // moves it about nine tenths of the way. Above 229, the channel is kept.
                const int v = m <= 229 ? int(c[ch] + (lifted - c[ch]) * m * 0.00392156862745098) : c[ch];
                e |= quint32(v) << (8 * ch);
            }
            expected[size_t(i)] = e;
        }
        compareAll(out, expected);
    }
};

// QTEST_MAIN supplies main and creates the application object that Qt Test chooses for the linked
// modules.
QTEST_MAIN(TestFrameFilters)
#include "tst_framefilters.moc"
