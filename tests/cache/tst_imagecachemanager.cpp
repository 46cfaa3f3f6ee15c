/*
 * Tests ImageCacheManager through CacheFixture, which init sets up and cleanup tears down for each
 * test. The fixture's FakeLargePictureService records the URLs requested and the transactions
 * cancelled, and deliver() hands it bytes as a finished load. Tests drive the manager with
 * requestImage and releaseImage and watch imageLoaded, getImage, the per-mode engines and those
 * records. One test instead loads from a CaptureServer on loopback after startHub(false), so that
 * load crosses a real socket.
 */
#include "cache/imagecacheengine.h"
#include "cache/imagecachemode.h"
#include "captureserver.h"
#include "tests/cache/cachefixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QElapsedTimer>
#include <QtTest>

/**
 * The shared picture table: one download per URL, references, the disk
 * side per mode, and the controller handed to the downloader.
 */
class TestImageCacheManager : public QObject
{
    Q_OBJECT

    CacheFixture m_fixture;
    // The same URL as the engine test's name check, hence the same expected disk entry name
    // further down.
    const QString m_url = QStringLiteral("http://127.0.0.1:8480/photos/Rw9typUyRF/thumb");

private slots:
    void init() { m_fixture.setUp(); }
    void cleanup() { m_fixture.tearDown(); }

    void modesHaveTheirFoldersAndLimits_data();
    void modesHaveTheirFoldersAndLimits();
    void oneUrlOneDownloadSharedByReferences();
    void releasingTheLastReferenceCancelsAPendingDownload();
    void loadedUrlAnswersDuringTheRequest();
    void diskCopyServesTheNextRunWithoutNetwork();
    void noCacheNeverTouchesTheDisk();
    void urlWithoutSchemeYieldsNothing();
    void undecodableBytesStillLoadEmpty();
    void loadsThroughTheServiceReachTheController();
    void retryDelays_data();
    void retryDelays();
    void failedPictureComesBackAfterItsBackoff_data();
    void failedPictureComesBackAfterItsBackoff();
};

void TestImageCacheManager::retryDelays_data()
{
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("delay");
    // The delay doubles per failure from one second, 1000 * 2^(failures - 1): four failures give
    // 8000 ms, and seven would give 64000 ms, which the 60000 ms cap cuts down.
    QTest::newRow("first") << 1 << 1000;
    QTest::newRow("second") << 2 << 2000;
    QTest::newRow("fourth") << 4 << 8000;
    QTest::newRow("seventh, capped") << 7 << 60000;
    QTest::newRow("hundredth") << 100 << 60000;
}

void TestImageCacheManager::retryDelays()
{
    QFETCH(int, failures);
    QFETCH(int, delay);
    QCOMPARE(ImageCacheManager::retryDelayMs(failures), delay);
}

// What brings a failed picture back: the service answering a call, another
// picture arriving, or the picture being asked for again; never before its
// backoff, and a second failure waits twice as long.
void TestImageCacheManager::failedPictureComesBackAfterItsBackoff_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::newRow("service answered") << "answered";
    QTest::newRow("other picture arrived") << "picture";
    QTest::newRow("asked for again") << "again";
}

void TestImageCacheManager::failedPictureComesBackAfterItsBackoff()
{
    QFETCH(QString, trigger);
    ImageCacheManager *manager = m_fixture.manager;
    FakeLargePictureService &service = m_fixture.service;
    // Rows of their own: an earlier row's picture is on disk.
    const QString url = m_url + QLatin1Char('-') + trigger;
    QSignalSpy loaded(manager, &ImageCacheManager::imageLoaded);
    manager->requestImage(url, true, ImageCacheMode::CacheLargeImage);

    int others = 0;
    // Fires this row's trigger once; for the picture trigger, others numbers the extra URLs so
    // that each one is new.
    const auto pull = [&] {
        const QString other = url + QStringLiteral("-other") + QString::number(++others);
        if (trigger == QLatin1String("answered")) {
            emit service.serviceAnswered();
        } else if (trigger == QLatin1String("picture")) {
            manager->requestImage(other, true, ImageCacheMode::CacheLargeImage);
            m_fixture.deliver(other, CacheFixture::picture(4, 4));
        } else {
            manager->requestImage(url, true, ImageCacheMode::CacheLargeImage);
        }
    };
    // Two rounds: the first failure waits retryDelayMs(1) = 1000 ms, the second retryDelayMs(2) =
    // 2000 ms.
    for (int failures = 1; failures <= 2; ++failures) {
        QElapsedTimer clock;
        clock.start();
        // The clock starts before the failure, so elapsed time covers the whole backoff.
        service.fail(url);
        pull();
        // A trigger fired straight after the failure brings no retry: one load per failure so far.
        QCOMPARE(service.requested.count(url), failures);
        const int delay = ImageCacheManager::retryDelayMs(failures);
        if (trigger == QLatin1String("again")) {
            // Only this trigger is fired again after the delay; the other two fire once, before
            // the backoff ends, and the retry must still follow.
            QTest::qWait(delay + 100);
            pull();
        }
        // Allows five seconds beyond the backoff for the retry to show up.
        QVERIFY(QTest::qWaitFor([&] { return service.requested.count(url) == failures + 1; }, delay + 5000));
        // The retry must not come before the backoff has passed.
        QVERIFY2(clock.elapsed() >= delay, QByteArray::number(clock.elapsed()));
    }
    // The third load succeeds, so the picture still reaches imageLoaded and getImage after two
    // failures.
    m_fixture.deliver(url, CacheFixture::picture(6, 6));
    QVERIFY(loaded.contains(QVariantList{url}));
    QCOMPARE(manager->getImage(url).size(), QSize(6, 6));
}

void TestImageCacheManager::modesHaveTheirFoldersAndLimits_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("maxFiles");
    QTest::newRow("thumbnail") << int(ImageCacheMode::CacheThumbnail) << ".TAVIRO/cache/thumb" << 30;
    QTest::newRow("profile") << int(ImageCacheMode::CacheProfileImage) << ".TAVIRO/cache/profile" << 30;
    QTest::newRow("badge") << int(ImageCacheMode::CacheBadge) << ".TAVIRO/cache/badge" << 12;
    QTest::newRow("large") << int(ImageCacheMode::CacheLargeImage) << ".TAVIRO/cache/large" << 5;
    QTest::newRow("not important") << int(ImageCacheMode::CacheNotImportant) << ".TAVIRO/cache/notimp" << 20;
}

void TestImageCacheManager::modesHaveTheirFoldersAndLimits()
{
    // Phones already hold files under these names and counts.
    QFETCH(int, mode);
    QFETCH(QString, path);
    QFETCH(int, maxFiles);
    // Every caching mode has an engine whose folder already exists; NoCache has none.
    ImageCacheEngine *engine = m_fixture.manager->engine(mode);
    QVERIFY(engine);
    QCOMPARE(engine->path(), path);
    QCOMPARE(engine->maxFiles(), maxFiles);
    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(m_fixture.manager->engine(ImageCacheMode::NoCache), nullptr);
}

void TestImageCacheManager::oneUrlOneDownloadSharedByReferences()
{
    ImageCacheManager *manager = m_fixture.manager;
    QSignalSpy loaded(manager, &ImageCacheManager::imageLoaded);
    // Two references to one URL produce a single service request and no signal before delivery.
    manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    QCOMPARE(m_fixture.service.requested, QStringList{m_url});
    QCOMPARE(loaded.count(), 0);

    m_fixture.deliver(m_url, CacheFixture::picture(640, 480));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), m_url);
    QCOMPARE(manager->getImage(m_url).size(), QSize(640, 480));

    // The first release leaves one reference, so the picture stays; the second removes it from
    // memory.
    manager->releaseImage(m_url, true);
    QCOMPARE(manager->getImage(m_url).size(), QSize(640, 480));
    manager->releaseImage(m_url, true);
    QVERIFY(manager->getImage(m_url).isNull());
    // Loaded, so nothing was pending to cancel.
    QVERIFY(m_fixture.service.cancelled.isEmpty());
}

void TestImageCacheManager::releasingTheLastReferenceCancelsAPendingDownload()
{
    ImageCacheManager *manager = m_fixture.manager;
    manager->requestImage(m_url, true, ImageCacheMode::CacheThumbnail);
    manager->requestImage(m_url, true, ImageCacheMode::CacheThumbnail);
    // One reference remains, so nothing is cancelled yet.
    manager->releaseImage(m_url, true);
    QVERIFY(m_fixture.service.cancelled.isEmpty());
    // The last release cancels the way the download was started, whatever
    // the releasing item now says.
    manager->releaseImage(m_url, false);
    // Exactly one cancellation is recorded, under this transaction number.
    QCOMPARE(m_fixture.service.cancelled, QList<int>{101});

    // A picture arriving after all releases is announced but not kept.
    QSignalSpy loaded(manager, &ImageCacheManager::imageLoaded);
    m_fixture.deliver(m_url, CacheFixture::picture(8, 8));
    QCOMPARE(loaded.count(), 0);
    // Nor is it written to the thumbnail disk cache.
    QVERIFY(!manager->engine(ImageCacheMode::CacheThumbnail)->contains(m_url));
}

void TestImageCacheManager::loadedUrlAnswersDuringTheRequest()
{
    ImageCacheManager *manager = m_fixture.manager;
    manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    m_fixture.deliver(m_url, CacheFixture::picture(20, 10));

    QSignalSpy loaded(manager, &ImageCacheManager::imageLoaded);
    // A URL already in memory answers during the call, whatever mode the new request names, and is
    // not fetched again.
    manager->requestImage(m_url, true, ImageCacheMode::CacheBadge);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(m_fixture.service.requested.size(), 1);
}

void TestImageCacheManager::diskCopyServesTheNextRunWithoutNetwork()
{
    const QByteArray bytes = CacheFixture::picture(64, 48, "JPEG");
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::CacheThumbnail);
    m_fixture.deliver(m_url, bytes);
    // The thumbnail entry holds exactly the delivered bytes, not a re-encoded picture.
    const QString entry = QStringLiteral(".TAVIRO/cache/thumb\\ac85434ab471b3a915495d38fb4598b2");
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    file.close();

    // After startHub, the same request is answered during the call with the 64x48 picture and no
    // service request, so it comes from the JPEG file written above.
    m_fixture.startHub();
    QSignalSpy loaded(m_fixture.manager, &ImageCacheManager::imageLoaded);
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::CacheThumbnail);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(m_fixture.manager->getImage(m_url).size(), QSize(64, 48));
    QVERIFY(m_fixture.service.requested.isEmpty());
}

void TestImageCacheManager::noCacheNeverTouchesTheDisk()
{
    const QDir cache(QStringLiteral(".TAVIRO/cache"));
    const QStringList before = cache.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    m_fixture.deliver(m_url, CacheFixture::picture(16, 16));
    m_fixture.manager->releaseImage(m_url, true);
    // The cache folder's listing, hidden entries included, is unchanged by a NoCache load.
    QCOMPARE(cache.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);

    // Nor does it read there: a disk copy of the URL is not used.
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::CacheThumbnail);
    m_fixture.deliver(m_url, CacheFixture::picture(16, 16));
    // After this release a thumbnail file for the URL lies on disk.
    m_fixture.manager->releaseImage(m_url, true);
    m_fixture.service.requested.clear();
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    // NoCache asks the service again rather than reading that file.
    QCOMPARE(m_fixture.service.requested, QStringList{m_url});
}

void TestImageCacheManager::urlWithoutSchemeYieldsNothing()
{
    QSignalSpy loaded(m_fixture.manager, &ImageCacheManager::imageLoaded);
    // A URL with no scheme is neither announced nor requested.
    m_fixture.manager->requestImage(QStringLiteral("photos/a.jpg"), true, ImageCacheMode::CacheThumbnail);
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::NoCache);
    m_fixture.deliver(m_url, CacheFixture::picture(4, 4));
    // The sentinel URL is the only one announced or fetched.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.at(0).at(0).toString(), m_url);
    QCOMPARE(m_fixture.service.requested, QStringList{m_url});
}

void TestImageCacheManager::undecodableBytesStillLoadEmpty()
{
    QSignalSpy loaded(m_fixture.manager, &ImageCacheManager::imageLoaded);
    m_fixture.manager->requestImage(m_url, true, ImageCacheMode::CacheProfileImage);
    // HTML bytes decode to no picture, yet imageLoaded still fires and an entry is still written
    // to the profile cache.
    m_fixture.deliver(m_url, QByteArrayLiteral("<html>not a picture</html>"));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(m_fixture.manager->getImage(m_url).isNull());
    QVERIFY(m_fixture.manager->engine(ImageCacheMode::CacheProfileImage)->contains(m_url));
}

void TestImageCacheManager::loadsThroughTheServiceReachTheController()
{
    // The hub's own wiring: the downloader asks the controller, whose
    // large-picture answer comes back through the hub.
    CaptureServer server;
    // The server answers its one expected request with a 30x20 picture over loopback.
    QVERIFY(server.listenOnLoopback());
    server.expect(200, CacheFixture::picture(30, 20));
    m_fixture.startHub(false);
    const QString url = server.url(QStringLiteral("/photos/abc/medium"));

    QSignalSpy loaded(m_fixture.manager, &ImageCacheManager::imageLoaded);
    m_fixture.manager->requestImage(url, true, ImageCacheMode::NoCache);
    // Waits up to ten seconds, since this load goes through a real socket.
    QVERIFY(loaded.wait(10000));
    QCOMPARE(loaded.at(0).at(0).toString(), url);
    QCOMPARE(m_fixture.manager->getImage(url).size(), QSize(30, 20));
    // Exactly one HTTP request arrived, and nothing the server did not expect.
    QCOMPARE(server.requests().size(), 1);
    QVERIFY(server.unexpected().isEmpty());
}

QTEST_MAIN(TestImageCacheManager)
#include "tst_imagecachemanager.moc"
