/*
 * Runs FilterApplier with a recording filter that inverts pixels and keeps every argument, then
 * checks what the applier passed in, which file it wrote and which signals it sent. Each test
 * starts from fresh 480x480 and 800x800 source JPEGs in .TAVIRO/output/ under a temporary current
 * directory, so the relative paths in the expected results resolve there. The applier runs
 * synchronously through applyFilterSync, through applyFilter with a null filter, and once on its
 * own QThread with script values as inputs. Failure rows first break a source or an output path,
 * then expect one error, no completion signal and still one finished.
 */
#include "filters/filter.h"
#include "filters/filterapplier.h"
#include "filters/filtermanager.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJSEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cstring>
#include <mutex>

Q_DECLARE_METATYPE(QRect)

namespace {

// Records what the worker hands over and inverts the picture.
class RecordingFilter : public Filter
{
public:
    RecordingFilter()
        : Filter(nullptr)
    {
    }

    // Each argument is stored under the lock. Every pixel is four bytes, so pixelCount * 4 bytes
    // are written: each colour byte is inverted (255 - value) and every fourth byte is set to 255.
    int applyToPixels(uchar *source, uchar *destination, int pixelCount, QRect a, QRect b, bool preview,
                      QVariant param) override
    {
        const std::lock_guard<std::mutex> guard(lock);
        count = pixelCount;
        regionA = a;
        regionB = b;
        wasPreview = preview;
        parameter = param;
        // The first four source bytes are kept as one word. runsOnItsOwnThread checks that its top
        // byte is 0xff.
        firstSource = *reinterpret_cast<const quint32 *>(source);
        for (int i = 0; i < pixelCount * 4; ++i)
            destination[i] = i % 4 == 3 ? 255 : uchar(255 - source[i]);
        return 0;
    }
    int filterId() const override { return 99; }
    QString name() const override { return QStringLiteral("Recording"); }
    QString thumbPath() const override { return {}; }

    int count = 0;
    QRect regionA;
    QRect regionB;
    bool wasPreview = false;
    QVariant parameter;
    quint32 firstSource = 0;
    // QThread::wait() orders these writes through Qt's own locks, which
    // ThreadSanitizer cannot see; this one it can.
    std::mutex lock;
};

// Builds one dark-area rectangle entry with the keys x, y, width and height.
QVariantMap rect(int x, int y, int width, int height)
{
    return {{"x", x}, {"y", y}, {"width", width}, {"height", height}};
}

// The path is relative and resolves inside the temporary directory that initTestCase makes
// current.
const QString workFolder = QStringLiteral(".TAVIRO/output/");

void writeSource(const QString &name, QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    // Quality 100 keeps the decoded colours close to the fill, which the tolerance of 3 in regions
    // relies on.
    QVERIFY(image.save(workFolder + name, "jpg", 100));
}

} // namespace

class TestFilterApplier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Once this directory is current, every workFolder path lands inside m_dir and goes away
        // with it.
        QVERIFY(QDir::setCurrent(m_dir.path()));
    }

    void init()
    {
        // The folder is emptied first, so a test sees only the two sources it writes and whatever
        // the applier adds.
        QDir(workFolder).removeRecursively();
        QVERIFY(QDir().mkpath(workFolder));
        writeSource(QStringLiteral("source_preview.jpg"), QSize(480, 480), QColor(10, 20, 30));
        writeSource(QStringLiteral("source.jpg"), QSize(800, 800), QColor(200, 100, 50));
    }

    // Each row gives the dark-area input and the two rectangles the filter should receive; a null
    // QRect means no rectangle.
    void regions_data()
    {
        QTest::addColumn<QVariant>("darkAreas");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QRect>("regionA");
        QTest::addColumn<QRect>("regionB");
        const QRect null;
        // A map without the needed list and a value that is not a map both give no rectangles.
        QTest::newRow("empty map") << QVariant(QVariantMap()) << true << null << null;
        QTest::newRow("not a map") << QVariant(QStringLiteral("bars")) << true << null << null;
        // QRect's bottom-right corner is inclusive: a 100x50 rectangle at (10, 20) ends at (10 +
        // 100 - 1, 20 + 50 - 1) = (109, 69).
        QTest::newRow("one rectangle")
            << QVariant(QVariantMap{{"preview", QVariantList{rect(10, 20, 100, 50)}}}) << true
            << QRect(QPoint(10, 20), QPoint(109, 69)) << null;
        // Preview runs take the "preview" list and final runs the "large" list; each list's bars
        // fit that run's 480 or 800 side.
        const QVariantMap both{{"preview", QVariantList{rect(0, 0, 60, 480), rect(420, 0, 60, 480)}},
                               {"large", QVariantList{rect(0, 0, 100, 800), rect(700, 0, 100, 800)}}};
        QTest::newRow("preview bars") << QVariant(both) << true << QRect(0, 0, 60, 480) << QRect(420, 0, 60, 480);
        QTest::newRow("final bars") << QVariant(both) << false << QRect(0, 0, 100, 800) << QRect(700, 0, 100, 800);
        // An entry holding only width gives x, y and height of 0.
        QTest::newRow("missing entries read as 0")
            << QVariant(QVariantMap{{"large", QVariantList{QVariantMap{{"width", 5}}}}}) << false << QRect(0, 0, 5, 0)
            << null;
    }

    void regions()
    {
        QFETCH(QVariant, darkAreas);
        QFETCH(bool, preview);
        RecordingFilter filter;
        // The parameter 7 has to reach the filter unchanged.
        FilterApplier applier(&filter, darkAreas, preview, QVariant(7));
        const QString path = applier.applyFilterSync();
        // The preview result is named processed_preview_.jpg, with the trailing underscore, and
        // the final one processed.jpg.
        QCOMPARE(path, workFolder + (preview ? "processed_preview_.jpg" : "processed.jpg"));
        QTEST(filter.regionA, "regionA");
        QTEST(filter.regionB, "regionB");
        QCOMPARE(filter.wasPreview, preview);
        QCOMPARE(filter.parameter, QVariant(7));
        QCOMPARE(filter.count, preview ? 480 * 480 : 800 * 800);
        const QImage written(path);
        QCOMPARE(written.size(), preview ? QSize(480, 480) : QSize(800, 800));
        // The filter's work reached the file: the source inverted.
        const QRgb centre = written.pixel(written.width() / 2, written.height() / 2);
        // Inverting red 10 gives 245 and inverting red 200 gives 55; the tolerance of 3 covers the
        // JPEG round trips.
        QVERIFY2(std::abs(qRed(centre) - (preview ? 245 : 55)) <= 3, qPrintable(QString::number(centre, 16)));
        // Written aside and renamed into place: nothing else is left.
        QStringList files{QStringLiteral("source.jpg"), QStringLiteral("source_preview.jpg"), QFileInfo(path).fileName()};
        files.sort();
        // Only the two sources and the result may be left, so no file written aside survives the
        // rename.
        QCOMPARE(QDir(workFolder).entryList(QDir::Files, QDir::Name), files);
    }

    void sourceOfWrongSizeIsScaledFirst()
    {
        // A 300x200 preview source is scaled before filtering: the filter still sees 480 * 480
        // pixels, and the file is 480x480.
        writeSource(QStringLiteral("source_preview.jpg"), QSize(300, 200), QColor(255, 255, 255));
        RecordingFilter filter;
        FilterApplier applier(&filter, {}, true, {});
        QVERIFY(!applier.applyFilterSync().isEmpty());
        QCOMPARE(filter.count, 480 * 480);
        QCOMPARE(QImage(workFolder + "processed_preview_.jpg").size(), QSize(480, 480));
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("sabotage");
        QTest::addColumn<QString>("reason");
        // Each sabotage is written as "verb file"; the test reads the verb from its start and
        // takes the file name with section(' ', 1).
        QTest::newRow("missing preview source") << true << "remove source_preview.jpg"
                                                << "Cannot read .TAVIRO/output/source_preview.jpg";
        QTest::newRow("unreadable final source") << false << "garble source.jpg"
                                                 << "Cannot read .TAVIRO/output/source.jpg";
        QTest::newRow("preview cannot be written") << true << "block processed_preview_.jpg"
                                                   << "Cannot write .TAVIRO/output/processed_preview_.jpg";
        QTest::newRow("final cannot be written") << false << "block processed.jpg"
                                                 << "Cannot write .TAVIRO/output/processed.jpg";
    }

    void failuresAreReported()
    {
        QFETCH(bool, preview);
        QFETCH(QString, sabotage);
        const QString file = workFolder + sabotage.section(' ', 1);
        if (sabotage.startsWith("remove"))
            QVERIFY(QFile::remove(file));
        else if (sabotage.startsWith("garble")) {
            QFile garbled(file);
            QVERIFY(garbled.open(QIODevice::WriteOnly));
            garbled.write("not a picture");
        } else {
            // A directory made at the output file's path keeps the result from being written
            // there.
            QVERIFY(QDir().mkpath(file));
        }

        RecordingFilter filter;
        FilterApplier applier(&filter, {}, preview, {});
        QSignalSpy errors(&applier, &FilterApplier::error);
        QSignalSpy previews(&applier, &FilterApplier::previewCompleted);
        QSignalSpy finals(&applier, &FilterApplier::applyCompleted);
        QSignalSpy finished(&applier, &FilterApplier::finished);
        // A failed run returns an empty path, sends exactly one error with the expected reason and
        // no completion, and still sends finished once.
        QCOMPARE(applier.applyFilterSync(), QString());
        QCOMPARE(errors.count(), 1);
        QTEST(errors.at(0).at(0).toString(), "reason");
        QCOMPARE(previews.count() + finals.count(), 0);
        QCOMPARE(finished.count(), 1);
        // A result that could not be put in place leaves no part behind.
        for (const QString &name : QDir(workFolder).entryList(QDir::Files))
            QVERIFY2(name.startsWith(QStringLiteral("source")), qPrintable(name));
    }

    void noFilterStillFinishes()
    {
        // With a null filter, a direct call to applyFilter must still report "No filter" and send
        // finished.
        FilterApplier applier(nullptr, {}, true, {});
        QSignalSpy errors(&applier, &FilterApplier::error);
        QSignalSpy finished(&applier, &FilterApplier::finished);
        applier.applyFilter();
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toString(), QStringLiteral("No filter"));
        QCOMPARE(finished.count(), 1);
    }

    // What QML passes arrives as script values, read here on the worker.
    void runsOnItsOwnThread()
    {
        QJSEngine engine;
        // The QJSValues are wrapped in QVariant the way QML hands them over, and the applier has
        // to read them on the worker thread.
        const QJSValue darkAreas = engine.evaluate(
            "({large: [{x: 0, y: 0, width: 100, height: 800}, {x: 700, y: 0, width: 100, height: 800}]})");
        const QJSValue param = engine.evaluate("[true, false]");
        RecordingFilter filter;
        // Both objects live on the heap: the applier deletes itself through deleteLater on
        // finished, and the thread is deleted only after wait returns.
        auto *thread = new QThread;
        auto *applier = new FilterApplier(&filter, QVariant::fromValue(darkAreas), false, QVariant::fromValue(param));
        applier->moveToThread(thread);
        QString completed;
        connect(applier, &FilterApplier::applyCompleted, this, [&completed](const QString &path) { completed = path; });
        connect(thread, &QThread::started, applier, &FilterApplier::applyFilter);
        connect(applier, &FilterApplier::finished, applier, &QObject::deleteLater);
        // A direct connection calls quit on the worker thread as soon as finished is emitted,
        // instead of queuing it to the test thread.
        connect(applier, &FilterApplier::finished, thread, &QThread::quit, Qt::DirectConnection);
        thread->start();
        // applyCompleted reaches the lambda through a queued connection, so the compare retries
        // while events are processed.
        QTRY_COMPARE_WITH_TIMEOUT(completed, workFolder + "processed.jpg", 5000);
        QVERIFY(thread->wait(5000));
        delete thread;
        // This lock pairs with the one in applyToPixels, so ThreadSanitizer sees the worker's
        // writes ordered before these reads.
        const std::lock_guard<std::mutex> guard(filter.lock);
        QCOMPARE(filter.count, 800 * 800);
        // Only the top byte is checked: the source has to reach the filter with 0xff there.
        QCOMPARE(filter.firstSource & 0xff000000u, 0xff000000u);
        QCOMPARE(filter.regionA, QRect(0, 0, 100, 800));
        QCOMPARE(filter.regionB, QRect(700, 0, 100, 800));
        QCOMPARE(filter.parameter.toList(), (QVariantList{true, false}));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_MAIN(TestFilterApplier)
#include "tst_filterapplier.moc"
