/*
 * Checks FilterManager: the filter catalogue and its Clean&Clear entry, lookup by name, cheap
 * previews that signal at once against final renders that signal later, strength blending, turning
 * the source photos, and thumbnails served by FilterThumbnailProvider. Each test starts from fresh
 * 480 and 800 source JPEGs in .TAVIRO/output/ under a temporary current directory. Asynchronous
 * work is awaited through signal spies with long timeouts. A message handler collects lines of the
 * taviro.filters category, so one test can show that rendering logs nothing.
 */
#include "filters/filter.h"
#include "filters/filtermanager.h"
#include "filters/filterthumbnailprovider.h"

#include <QDir>
#include <QImage>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <mutex>

namespace {

const QString workFolder = QStringLiteral(".TAVIRO/output/");

// getFilters must return these 32 names in this order. Position 18 is Cartoon and position 30 is
// B&W Hi, which catalogue checks directly.
const QStringList strip{"Original", "Auto Level", "Town", "Surubu", "Butumo", "Zada", "Theel", "Chacha",
                        "Kabi", "Autumn", "Dacho", "Jiya", "Biki", "Wales", "Parlo", "Vivid",
                        "Rosy", "Crossy", "Cartoon", "Vintage", "Sunset", "Pastela", "Ale Sea", "Viridescent",
                        "Pie Hole", "Dreamy Vintage", "Rus", "Rusticana", "Charcoal", "Tilt Shift", "B&W Hi",
                        "Color Picker"};

// Takes the "name" value of each entry; an entry that is not a map gives an empty string.
QStringList names(const QVariantList &filters)
{
    QStringList list;
    for (const QVariant &f : filters)
        list << f.toMap().value("name").toString();
    return list;
}

// With split set, the right half turns blue (30, 60, 220) over the red fill (220, 60, 40), which
// gives the turn and strength checks two distinct colours.
void writeSource(const QString &name, int side, bool split)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(QColor(220, 60, 40));
    if (split) {
        for (int y = 0; y < side; ++y)
            for (int x = side / 2; x < side; ++x)
                image.setPixel(x, y, qRgb(30, 60, 220));
    }
    QVERIFY(image.save(workFolder + name, "jpg", 100));
}

// The filters' log lines, from any thread, while a test listens.
std::mutex s_linesMutex;
QStringList s_filterLines;
QtMessageHandler s_previousHandler = nullptr;

// Lines are kept under the mutex because filters may log from worker threads. Every message is
// also passed to the handler that was installed before, so normal output goes on.
void keepFilterLines(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("taviro.filters")) {
        std::lock_guard<std::mutex> lock(s_linesMutex);
        s_filterLines << message;
    }
    // s_previousHandler is filled from the return value of qInstallMessageHandler in
    // everyFilterRenders.
    s_previousHandler(type, context, message);
}

} // namespace

class TestFilterManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void init()
    {
        QDir(workFolder).removeRecursively();
        QVERIFY(QDir().mkpath(workFolder));
        writeSource("source_preview.jpg", 480, false);
        writeSource("source.jpg", 800, false);
    }

    void catalogue()
    {
        FilterManager manager;
        const QVariantList filters = manager.getFilters();
        QCOMPARE(names(filters), strip);
        const QVariantMap first = filters.first().toMap();
        // QVariantMap keeps its keys sorted, so this is the exact set of five keys in alphabetical
        // order.
        QCOMPARE(first.keys(), (QStringList{"expensiveFilter", "filterId", "imagesToUnlock", "name", "thumbPath"}));
        QCOMPARE(first.value("filterId").toInt(), 0);
        QCOMPARE(first.value("thumbPath").toString(), QStringLiteral("qml/ui/filterRes/Normal/thumbnail.png"));
        const QVariantMap bw = filters.at(30).toMap();
        // B&W Hi sits at position 30 but carries id 16, so ids do not follow positions in the
        // list.
        QCOMPARE(bw.value("filterId").toInt(), 16);
        QCOMPARE(bw.value("thumbPath").toString(), QStringLiteral("qml/ui/filterRes/BlackWhiteHigh/thumbnail.png"));
        // Position 18, Cartoon, points at the AutoLevel thumbnail.
        QCOMPARE(filters.at(18).toMap().value("thumbPath").toString(),
                 QStringLiteral("qml/ui/filterRes/AutoLevel/thumbnail.png"));
        for (const QVariant &f : filters) {
            const QVariantMap map = f.toMap();
            QCOMPARE(map.value("imagesToUnlock").toInt(), 0);
            // Only Parlo and Pastela are marked expensive, and every entry unlocks after 0 images.
            const bool expensive = map.value("name") == "Parlo" || map.value("name") == "Pastela";
            QCOMPARE(map.value("expensiveFilter").toBool(), expensive);
        }
    }

    void cleanAndClear()
    {
        FilterManager manager;
        manager.getFilters();
        // Unregistering when nothing is registered leaves the 32 entries alone.
        manager.unregisterCleanAndClearFilter();
        QCOMPARE(manager.getFilters().size(), 32);
        manager.registerCleanAndClearFilter();
        // Registering twice still adds a single entry, placed at index 2 right after Auto Level,
        // with id 55.
        manager.registerCleanAndClearFilter();
        QStringList expected = strip;
        expected.insert(2, "Clean&Clear");
        const QVariantList filters = manager.getFilters();
        QCOMPARE(names(filters), expected);
        QCOMPARE(filters.at(2).toMap().value("filterId").toInt(), 55);
        manager.unregisterCleanAndClearFilter();
        QCOMPARE(names(manager.getFilters()), strip);
    }

    void cleanAndClearBeforeTheFirstList()
    {
        FilterManager manager;
        // A registration made before the first getFilters already shows in that first list: 33
        // entries.
        manager.registerCleanAndClearFilter();
        const QStringList listed = names(manager.getFilters());
        QCOMPARE(listed.size(), 33);
        QCOMPARE(listed.at(2), QStringLiteral("Clean&Clear"));
    }

    // Names are matched case-sensitively ("original" fails even after listing), and no name is
    // known until getFilters has run once.
    void unknownNames_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("name");
        QTest::newRow("lower-case original") << true << "original";
        QTest::newRow("Original before the list") << false << "Original";
        QTest::newRow("Vivid before the list") << false << "Vivid";
        QTest::newRow("Parlo before the list") << false << "Parlo";
    }

    void unknownNames()
    {
        QFETCH(bool, listed);
        QFETCH(QString, name);
        FilterManager manager;
        if (listed)
            manager.getFilters();
        QSignalSpy errors(&manager, &FilterManager::filterApplyError);
        QSignalSpy previews(&manager, &FilterManager::filterApplyPreviewCompleted);
        manager.applyFilterByName(name, QVariantMap(), true);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("No filter named ") + name);
        QCOMPARE(previews.count(), 0);
    }

    void cheapPreviewSignalsBeforeReturning()
    {
        FilterManager manager;
        manager.getFilters();
        QSignalSpy previews(&manager, &FilterManager::filterApplyPreviewCompleted);
        manager.applyFilterByName("Vivid", QVariantMap(), true);
        // A cheap filter's preview signal arrives before applyFilterByName returns, so no waiting
        // is needed.
        QCOMPARE(previews.count(), 1);
        QCOMPARE(previews.at(0).at(0).toString(), workFolder + "processed_preview_.jpg");
        QCOMPARE(QImage(workFolder + "processed_preview_.jpg").size(), QSize(480, 480));
    }

    void finalRenderSignalsLater()
    {
        FilterManager manager;
        manager.getFilters();
        QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
        manager.applyFilterByName("Vivid", QVariantMap());
        // A final render signals nothing by the time the call returns; its completion comes later.
        QCOMPARE(finals.count(), 0);
        QVERIFY(finals.wait(10000));
        QCOMPARE(finals.at(0).at(0).toString(), workFolder + "processed.jpg");
        QCOMPARE(QImage(workFolder + "processed.jpg").size(), QSize(800, 800));
    }

    void finalResolution()
    {
        FilterManager manager;
        manager.getFilters();
        // The resolution is raised and the source rewritten at 1080 before the render, so the
        // output comes out 1080x1080.
        manager.setFinalImageResolution(1080);
        writeSource("source.jpg", 1080, false);
        QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
        manager.applyFilterByName("B&W Hi", QVariantMap(), false, QVariant());
        QVERIFY(finals.wait(10000));
        manager.setFinalImageResolution(0);
        // Setting 0 leaves the width at 1080.
        QCOMPARE(FilterManager::finalWidth(), 1080);
        manager.setFinalImageResolution(800);
        QCOMPARE(QImage(workFolder + "processed.jpg").size(), QSize(1080, 1080));
        // After setting 800 the pixel count reads 800 * 800 = 640000, while the file already
        // written stays 1080x1080.
        QCOMPARE(FilterManager::finalPixelCount(), 640000);
    }

    void everyFilterRenders_data()
    {
        QTest::addColumn<QString>("name");
        // One row for each strip filter plus Clean&Clear.
        for (const QString &name : strip + QStringList{"Clean&Clear"})
            QTest::newRow(qPrintable(name)) << name;
    }

    // Each filter of the strip writes its preview and its final image, and
    // logs nothing while it works on the pixels.
    void everyFilterRenders()
    {
        QFETCH(QString, name);
        // Debug output of taviro.filters is switched on, so any line a filter logs reaches
        // keepFilterLines. The rules and the handler are put back before the final check.
        QLoggingCategory::setFilterRules(QStringLiteral("taviro.filters.debug=true"));
        s_filterLines.clear();
        s_previousHandler = qInstallMessageHandler(keepFilterLines);
        FilterManager manager;
        manager.registerCleanAndClearFilter();
        manager.getFilters();
        QSignalSpy errors(&manager, &FilterManager::filterApplyError);
        QSignalSpy previews(&manager, &FilterManager::filterApplyPreviewCompleted);
        QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
        manager.applyFilterByName(name, QVariantMap(), true);
        // An expensive filter's preview arrives later, so the count is retried instead of read
        // once.
        QTRY_COMPARE_WITH_TIMEOUT(previews.count(), 1, 10000);
        QCOMPARE(QImage(workFolder + "processed_preview_.jpg").size(), QSize(480, 480));
        manager.applyFilterByName(name, QVariantMap());
        QVERIFY(finals.wait(10000));
        QCOMPARE(QImage(workFolder + "processed.jpg").size(), QSize(800, 800));
        QCOMPARE(errors.count(), 0);
        qInstallMessageHandler(s_previousHandler);
        QLoggingCategory::setFilterRules(QString());
        // The mutex is taken because a worker thread could still be appending.
        std::lock_guard<std::mutex> lock(s_linesMutex);
        QCOMPARE(s_filterLines, QStringList());
    }

    void strengthProperty()
    {
        FilterManager manager;
        // Strength starts at 100. Setting the value it already has emits nothing, and values are
        // clamped to 0..100. The changes to 40, 100 and 0 give three signals.
        QCOMPARE(manager.property("strength").toInt(), 100);
        QSignalSpy changed(&manager, &FilterManager::strengthChanged);
        QVERIFY(manager.setProperty("strength", 40));
        QCOMPARE(manager.strength(), 40);
        manager.setStrength(40);
        QCOMPARE(changed.count(), 1);
        manager.setStrength(250);
        QCOMPARE(manager.strength(), 100);
        manager.setStrength(-3);
        QCOMPARE(manager.strength(), 0);
        QCOMPARE(changed.count(), 3);
    }

    // A softened filter lies between the source and the filter by its strength,
    // on the quick path and on the worker alike.
    void strengthBlendsWithTheSource_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("preview");
        // Dacho takes the quick preview path and Pastela the worker; the final row runs Dacho on
        // the worker.
        QTest::newRow("cheap preview") << "Dacho" << true;
        QTest::newRow("expensive preview") << "Pastela" << true;
        QTest::newRow("final") << "Dacho" << false;
    }

    void strengthBlendsWithTheSource()
    {
        QFETCH(QString, name);
        QFETCH(bool, preview);
        writeSource("source_preview.jpg", 480, true);
        writeSource("source.jpg", 800, true);
        const QString output = workFolder + (preview ? "processed_preview_.jpg" : "processed.jpg");
        const QImage source(workFolder + (preview ? "source_preview.jpg" : "source.jpg"));
        FilterManager manager;
        manager.getFilters();
        // Sets the strength, starts the run and waits for either signal. On timeout it returns a
        // null image, which the check below rejects.
        const auto render = [&](int strength) {
            manager.setStrength(strength);
            QSignalSpy previews(&manager, &FilterManager::filterApplyPreviewCompleted);
            QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
            manager.applyFilterByName(name, QVariantMap(), preview);
            if (!QTest::qWaitFor([&] { return previews.count() + finals.count() > 0; }, 10000))
                return QImage();
            return QImage(output);
        };
        const QImage full = render(100);
        const QImage none = render(0);
        const QImage half = render(50);
        QVERIFY(!full.isNull() && !none.isNull() && !half.isNull());
        // Colour distance, with room for the JPEG round trips.
        const auto distance = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
        };
        // On the 480 preview these points fall in the red and the blue half; on the 800 final both
        // lie in the red half.
        for (const QPoint at : {QPoint(100, 240), QPoint(380, 240)}) {
            QVERIFY(distance(full.pixel(at), source.pixel(at)) > 40);
            QVERIFY(distance(none.pixel(at), source.pixel(at)) <= 9);
            // The expected half-strength colour is the rounded mean of full and source: (a + b +
            // 1) / 2 per channel. The result must lie within 9 of it.
            const QRgb mean = qRgb((qRed(full.pixel(at)) + qRed(source.pixel(at)) + 1) / 2,
                                   (qGreen(full.pixel(at)) + qGreen(source.pixel(at)) + 1) / 2,
                                   (qBlue(full.pixel(at)) + qBlue(source.pixel(at)) + 1) / 2);
            QVERIFY2(distance(half.pixel(at), mean) <= 9, qPrintable(QString::number(distance(half.pixel(at), mean))));
        }
    }

    void missingSourceReportsAnError()
    {
        // Without the final source the failure comes later from the worker, naming the path it
        // could not read.
        QVERIFY(QFile::remove(workFolder + "source.jpg"));
        FilterManager manager;
        manager.getFilters();
        QSignalSpy errors(&manager, &FilterManager::filterApplyError);
        QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
        manager.applyFilterByName("Rosy", QVariantMap());
        QVERIFY(errors.wait(10000));
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("Cannot read .TAVIRO/output/source.jpg"));
        QCOMPARE(finals.count(), 0);
    }

    // A preview and several final renders of one filter at once share its
    // cached levels; the manager going away waits for its workers.
    void concurrentRuns()
    {
        auto manager = std::make_unique<FilterManager>();
        manager->getFilters();
        QSignalSpy finals(manager.get(), &FilterManager::filterApplyCompleted);
        QSignalSpy previews(manager.get(), &FilterManager::filterApplyPreviewCompleted);
        for (int i = 0; i < 3; ++i) {
            // Three final and three preview runs of Rusticana are started at once against the same
            // filter.
            manager->applyFilterByName("Rusticana", QVariantMap());
            manager->applyFilterByName("Rusticana", QVariantMap(), true);
        }
        QTRY_COMPARE_WITH_TIMEOUT(finals.count(), 3, 20000);
        QCOMPARE(previews.count(), 3);

        manager->applyFilterByName("Auto Level", QVariantMap());
        manager->applyFilterByName("Auto Level", QVariantMap(), true);
        // Two Auto Level runs may still be going when the manager is destroyed here.
        manager.reset();
    }

    // Final renders that finish together: each completion finds a whole file.
    void concurrentFinalsLeaveWholeFiles()
    {
        // Noise makes a large JPEG, written in many pieces.
        QImage noise(800, 800, QImage::Format_RGB32);
        // A fixed seed gives the same noise on every run.
        QRandomGenerator random(11);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate());
        QVERIFY(noise.save(workFolder + "source.jpg", "jpg", 100));

        FilterManager manager;
        manager.getFilters();
        QSignalSpy finals(&manager, &FilterManager::filterApplyCompleted);
        manager.applyFilterByName("Original", QVariantMap());
        // The first render's bytes are the reference the concurrent renders are compared against.
        QVERIFY(finals.wait(10000));
        QFile first(workFolder + "processed.jpg");
        QVERIFY(first.open(QIODevice::ReadOnly));
        const QByteArray whole = first.readAll();
        first.close();

        QList<QByteArray> found;
        connect(&manager, &FilterManager::filterApplyCompleted, this, [&found](const QString &path) {
            QFile file(path);
            // The file is read inside the handler as soon as completion arrives; a file that
            // cannot be opened gives an empty array, which fails the compare.
            found.append(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        });
        for (int i = 0; i < 6; ++i)
            manager.applyFilterByName("Original", QVariantMap());
        QTRY_COMPARE_WITH_TIMEOUT(found.size(), 6, 30000);
        for (const QByteArray &bytes : qAsConst(found))
            QVERIFY(bytes == whole);
    }

    void rotateSourcePhoto()
    {
        writeSource("source_preview.jpg", 480, true);
        writeSource("source.jpg", 800, true);
        FilterManager manager;
        manager.rotateSourcePhoto(90);
        // A quarter turn clockwise: the red left half moves to the top.
        for (const auto &[name, side] : {std::pair<QString, int>{"source_preview.jpg", 480}, {"source.jpg", 800}}) {
            const QImage turned(workFolder + name);
            QCOMPARE(turned.size(), QSize(side, side));
            // After the quarter turn, a point a quarter of the way down is red and one three
            // quarters down is blue, and both files keep their size.
            QVERIFY(qRed(turned.pixel(side / 2, side / 4)) > 180);
            QVERIFY(qBlue(turned.pixel(side / 2, 3 * side / 4)) > 180);
        }

        QDir(workFolder).removeRecursively();
        QVERIFY(QDir().mkpath(workFolder));
        manager.rotateSourcePhoto(90);
        // With no sources present, turning creates nothing.
        QVERIFY(QDir(workFolder).isEmpty());
    }

    // Every thumbnail is its filter on the source made small, announced in
    // strip order; the strip's own filters keep their levels measurement.
    void thumbnailsAreTheFilterOnTheSmallSource()
    {
        writeSource("source_preview.jpg", 480, true);
        FilterManager manager;
        manager.registerCleanAndClearFilter();
        const QVariantList filters = manager.getFilters();
        // This preview makes Auto Level measure its black and white points first; renderThumbnails
        // must leave both values as they are.
        manager.applyFilterByName("Auto Level", QVariantMap(), true);
        Filter *autoLevel = manager.filterNamed("Auto Level");
        const quint8 black = autoLevel->cachedBlackPoint(), white = autoLevel->cachedWhitePoint();

        QSignalSpy ready(&manager, &FilterManager::thumbnailReady);
        QSignalSpy finished(&manager, &FilterManager::thumbnailsFinished);
        // The same seven-entry list goes to Color Picker in the thumbnails and in the reference
        // run below.
        const QVariantList reds{false, false, false, false, false, false, true};
        manager.renderThumbnails(64, QVariantMap{{"Color Picker", reds}});
        QVERIFY(finished.wait(20000));
        // One thumbnailReady per listed filter, in list order, each carrying the filter id and an
        // image URL.
        QCOMPARE(ready.count(), filters.size());
        QCOMPARE(autoLevel->cachedBlackPoint(), black);
        QCOMPARE(autoLevel->cachedWhitePoint(), white);

        // The expected input is the preview source scaled to 64x64, ignoring the aspect ratio,
        // with smooth scaling, in RGB32.
        const QImage small = QImage(workFolder + "source_preview.jpg")
                                 .scaled(64, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                 .convertToFormat(QImage::Format_RGB32);
        // A second manager, with Clean&Clear registered, computes the expected pixels, so the
        // first manager's filters are not run again.
        FilterManager reference;
        reference.registerCleanAndClearFilter();
        FilterThumbnailProvider provider;
        const QString prefix = QStringLiteral("image://filterthumbnail/");
        for (int i = 0; i < filters.size(); ++i) {
            const QVariantMap filter = filters.at(i).toMap();
            const QString name = filter.value("name").toString();
            QCOMPARE(ready.at(i).at(0).toInt(), filter.value("filterId").toInt());
            const QString source = ready.at(i).at(1).toString();
            QVERIFY2(source.startsWith(prefix), qPrintable(source));
            QSize size;
            // The part after the prefix is the id the provider looks up, and it reports a 64x64
            // size.
            const QImage thumbnail = provider.requestImage(source.mid(prefix.size()), &size, {})
                                         .convertToFormat(QImage::Format_RGB32);
            QCOMPARE(size, QSize(64, 64));
            // applyToPixels gets a writable source pointer, so each filter works on a fresh copy
            // and small stays unchanged for the next one.
            QImage input = small.copy();
            QImage expected(64, 64, QImage::Format_RGB32);
            reference.filterNamed(name)->applyToPixels(input.bits(), expected.bits(), 64 * 64, {}, {}, true,
                                                       name == "Color Picker" ? QVariant(reds) : QVariant());
            // B&W Hi's grain is fresh on every run: within its spread.
            const int tolerance = name == "B&W Hi" ? 11 : 0;
            for (int y = 0; y < 64; ++y) {
                for (int x = 0; x < 64; ++x) {
                    const QRgb a = thumbnail.pixel(x, y), b = expected.pixel(x, y);
                    // The largest channel difference is compared with the tolerance, which is 0
                    // for every filter except B&W Hi.
                    const int difference = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                                     std::abs(qBlue(a) - qBlue(b))});
                    if (difference > tolerance)
                        QFAIL(qPrintable(QStringLiteral("%1 at %2,%3: %4 instead of %5").arg(name).arg(x).arg(y)
                                             .arg(a, 0, 16).arg(b, 0, 16)));
                }
            }
        }
    }

    // After a turn the thumbnails are rendered again from the turned photo,
    // and the earlier ones are let go.
    void thumbnailsFollowTheTurn()
    {
        writeSource("source_preview.jpg", 480, true);
        writeSource("source.jpg", 800, true);
        FilterManager manager;
        manager.getFilters();
        QSignalSpy ready(&manager, &FilterManager::thumbnailReady);
        QSignalSpy finished(&manager, &FilterManager::thumbnailsFinished);
        manager.renderThumbnails(32, QVariant());
        QVERIFY(finished.wait(20000));
        const QString prefix = QStringLiteral("image://filterthumbnail/");
        const QString before = ready.first().at(1).toString().mid(prefix.size());
        manager.rotateSourcePhoto(90);
        manager.renderThumbnails(32, QVariant());
        QVERIFY(finished.wait(20000));
        // The strip has 32 entries without Clean&Clear, so ready.count() - 32 is the first signal
        // of the second batch.
        const QString after = ready.at(ready.count() - 32).at(1).toString().mid(prefix.size());
        QVERIFY(after != before);
        FilterThumbnailProvider provider;
        QSize size;
        // After the turn and the new batch, the old id no longer yields an image.
        QVERIFY(provider.requestImage(before, &size, {}).isNull());
        // "Original": the red left half is now on top.
        const QImage turned = provider.requestImage(after, &size, {});
        // On the 32-pixel thumbnail, y = 4 lies in the top half and y = 28 in the bottom half.
        QVERIFY(qRed(turned.pixel(16, 4)) > 180);
        QVERIFY(qBlue(turned.pixel(16, 28)) > 180);
    }

    void workingPaths()
    {
        FilterManager manager;
        // Both paths are relative and sit under the same .TAVIRO/output/ folder the renders use.
        QCOMPARE(manager.getSourcePreviewPath(), QStringLiteral(".TAVIRO/output/source_preview.jpg"));
        QCOMPARE(manager.getSourceInitPath(), QStringLiteral(".TAVIRO/output/init.jpg"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFilterManager)
#include "tst_filtermanager.moc"
