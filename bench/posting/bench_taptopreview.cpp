// Tap to preview in the running app: from a tap on a filter of the strip to
// the first frame that shows its preview, for every filter, as the filter
// page measures it (its lastPreviewMs). The first tap comes as the page
// opens, while the strip's thumbnails render and no picture is decoded yet.
// Beside them, the floor: decoding the photo and encoding it again, as every
// preview does. Goals: a cheap filter within 50 ms, an expensive one within
// 200 ms. Run under Xvfb for the phone's OpenGL drawing:
// xvfb-run -a build/bench/bench_taptopreview [taps per filter, 3]
#include "app/startup.h"
#include "tests/ui/postingflow.h"
#include "tests/ui/uiharness.h"

#include "filters/filtermanager.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    setApplicationAttributes();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3;
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UiHarness ui;
    PostingFlow flow(ui);
    if (!flow.start(480, 854) || !flow.openPostTab() || !flow.openGallery() || !flow.pickPhoto(0) || !flow.cropDone()) {
        std::fprintf(stderr, "%s\n", qPrintable(flow.error()));
        return 1;
    }
    QQuickItem *page = flow.page(QStringLiteral("filterPage"));
    const auto previewShown = [&] {
        ui.waitFor([page] {
            return page->property("lastPreviewMs").toInt() >= 0 || !page->property("error").toString().isEmpty();
        });
        return page->property("lastPreviewMs").toInt();
    };
    const QString firstFilter = QStringLiteral("Vintage");
    if (!flow.chooseFilter(firstFilter)) {
        std::fprintf(stderr, "%s\n", qPrintable(flow.error()));
        return 1;
    }
    const int firstTap = previewShown();
    const QString photo = FilterManager::workFolder() + QStringLiteral("source_preview.jpg");
    QVector<qint64> codec;
    QElapsedTimer clock;
    for (int run = 0; run < 15; ++run) {
        clock.start();
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QImage(photo, "JPG").save(&out, "jpg", 90);
        codec.append(clock.nsecsElapsed());
    }
    std::sort(codec.begin(), codec.end());
    const double floorMs = double(codec.at(codec.size() / 2)) / 1e6;
    std::printf("first tap (%s, as the page opens): %d ms\n", qPrintable(firstFilter), firstTap);
    std::printf("floor, JPEG decode + encode of the photo: %.1f ms\n", floorMs);
    const QVariantList filters = page->property("filters").toList();
    int worstCheap = 0;
    int worstExpensive = 0;
    std::printf("%-16s %-9s %8s %8s  (ms, %d taps each)\n", "filter", "kind", "median", "worst", rounds);
    for (const QVariant &entry : filters) {
        const QVariantMap filter = entry.toMap();
        const QString name = filter.value(QStringLiteral("name")).toString();
        const bool expensive = filter.value(QStringLiteral("expensiveFilter")).toBool();
        QVector<int> times;
        QString failure;
        for (int round = 0; round < rounds && failure.isEmpty(); ++round) {
            // Away and back, so every tap changes the picture.
            if (!flow.chooseFilter(name == QLatin1String("Original") ? QStringLiteral("Vivid") : QStringLiteral("Original"))
                || !flow.chooseFilter(name)) {
                std::fprintf(stderr, "%s\n", qPrintable(flow.error()));
                return 1;
            }
            const int shown = previewShown();
            failure = page->property("error").toString();
            times.append(shown);
        }
        if (!failure.isEmpty()) {
            std::printf("%-16s %-9s %s\n", qPrintable(name), expensive ? "expensive" : "cheap", qPrintable(failure));
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-16s %-9s %8d %8d\n", qPrintable(name), expensive ? "expensive" : "cheap", times.at(times.size() / 2),
                    times.last());
        int &worst = expensive ? worstExpensive : worstCheap;
        worst = std::max(worst, times.last());
    }
    std::printf("worst cheap %d ms (goal 50, %.1fx the floor), worst expensive %d ms (goal 200, %.1fx the floor)\n",
                worstCheap, worstCheap / floorMs, worstExpensive, worstExpensive / floorMs);
    return 0;
}
