/*
 * Checks that service requests that stop moving end with an error after a stall bound instead of
 * waiting forever. Each test starts a CaptureServer on loopback and tells it either to hold its
 * answer or to stop partway through the body. routeTo() then points the controller's engine at
 * that server as an HTTP proxy, and the test measures how long the error took to arrive.
 * initTestCase() must run first: it makes a temporary working directory, stores a logged-in user
 * and installs the GlobalServices instance that cleanupTestCase() removes. The bounds are
 * shortened through setStallTimeouts and setStallTimeout, except in the slow-upload test, which
 * keeps the default upload bound.
 */
#include "app/globalservices.h"
#include "app/usermanager.h"
#include "captureserver.h"
#include "service/httpimageloadermanager.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Shortened bounds, so that a stall ends within a test's patience.
constexpr int kRequestBoundMs = 1000;
// Longer than the request bound, so the upload rows show that uploads are timed by their own
// bound.
constexpr int kUploadBoundMs = 1500;

enum class Call { Api, LargePicture, Upload };

} // namespace

// Needed so that Call can be stored in a QVariant as a test data column.
Q_DECLARE_METATYPE(Call)

/**
 * Requests towards a service that stalls: a call, a picture and an upload
 * each end with status 0 and words once nothing moves for their bound;
 * an upload that keeps moving slowly is never cut.
 */
class TestRequestStalls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;
    std::unique_ptr<GlobalServices> m_hub;

    // Writes pictureBytes filler bytes plus six fixed bytes at the ends, overwriting save.jpg on
    // each call. If the file cannot be opened, an empty TavoImageInfo is returned.
    TavoImageInfo uploadInfo(int pictureBytes)
    {
        const QString path = m_home.filePath(QStringLiteral("save.jpg"));
        QFile picture(path);
        if (!picture.open(QIODevice::WriteOnly))
            return TavoImageInfo();
        picture.write(QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(pictureBytes, 'p') + QByteArray("\xFF\xD9", 2));
        TavoImageInfo info;
        info.folderCode = QStringLiteral("1355097600");
        info.imagePath = path;
        info.imageName = QStringLiteral("Pier");
        info.createdTime = QDateTime::fromSecsSinceEpoch(1355097600, Qt::UTC);
        return info;
    }

    // The controller's requests all go to server, whatever their host; https
    // ones through its tunnel.
    static TAVIROServiceEngine *routeTo(TAVIROServiceController &controller, const CaptureServer &server)
    {
        auto *engine = controller.findChild<TAVIROServiceEngine *>();
        engine->findChild<QNetworkAccessManager *>()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
        QSslConfiguration tls = engine->sslConfiguration();
        // The tunnel certificate is added to the existing CA list rather than replacing it, so TLS
        // through the server's tunnel validates while the other roots remain.
        tls.setCaCertificates(tls.caCertificates() << CaptureServer::tunnelCertificate());
        engine->setSslConfiguration(tls);
        return engine;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir::setCurrent(m_home.path()));
        QVERIFY(QDir().mkpath(QStringLiteral(".TAVIRO")));
        UserManager().setLoggedUserInformation(5, QStringLiteral("bo"), QStringLiteral("tok"), QStringLiteral("sec"));
        // Installed globally here and cleared again in cleanupTestCase, before m_hub destroys the
        // instance along with the test object.
        m_hub = std::make_unique<GlobalServices>();
        GlobalServices::setInstance(m_hub.get());
    }

    void cleanupTestCase()
    {
        GlobalServices::setInstance(nullptr);
    }

    void boundsAsDesigned()
    {
        TAVIROServiceEngine engine;
        // The defaults are 20 s for ordinary requests and 30 s for uploads.
        QCOMPARE(engine.stallTimeout(), 20000);
        QCOMPARE(engine.uploadStallTimeout(), 30000);
    }

    void serviceCallsEndWhenNothingMoves_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<bool>("midBody");
        QTest::addColumn<int>("bound");
        QTest::newRow("call, never answered") << Call::Api << false << kRequestBoundMs;
        QTest::newRow("call, stalls in its body") << Call::Api << true << kRequestBoundMs;
        QTest::newRow("picture, never answered") << Call::LargePicture << false << kRequestBoundMs;
        QTest::newRow("picture, stalls in its body") << Call::LargePicture << true << kRequestBoundMs;
        QTest::newRow("upload, never answered") << Call::Upload << false << kUploadBoundMs;
        QTest::newRow("upload, stalls in its body") << Call::Upload << true << kUploadBoundMs;
    }

    void serviceCallsEndWhenNothingMoves()
    {
        QFETCH(Call, call);
        QFETCH(bool, midBody);
        QFETCH(int, bound);
        CaptureServer server;
        QVERIFY(server.listenOnLoopback());
        CaptureServer::Reply reply;
        // hold keeps the answer from ever starting. stallAt stops the 5000-byte body after its
        // first 1000 bytes, which tests the bound once data has already moved.
        reply.body = QByteArray(5000, 'x');
        if (midBody)
            reply.stallAt = 1000;
        else
            reply.hold = true;
        server.expect(reply);

        TAVIROServiceController controller;
        TAVIROServiceEngine *engine = routeTo(controller, server);
        // The request bound comes first and the upload bound second.
        engine->setStallTimeouts(kRequestBoundMs, kUploadBoundMs);
        QSignalSpy received(engine, &TAVIROServiceEngine::dataReceived);
        QSignalSpy errored(engine, &TAVIROServiceEngine::dataErrored);
        QElapsedTimer clock;
        clock.start();
        int transactionId = 0;
        switch (call) {
        case Call::Api:
            transactionId = controller.getHomeTimeline(5, 1, 20, 0, 0);
            break;
        case Call::LargePicture:
            transactionId = controller.getLargePicture(QStringLiteral("http://127.0.0.1:8480/photos/p1/large"));
            break;
        case Call::Upload:
            transactionId = controller.uploadTavoImage(uploadInfo(200));
            break;
        }
        // The wait runs 10 s past the bound so that a late error still shows up. The 90% floor,
        // 900 ms for a 1000 ms bound, shows the error came from the bound rather than at once,
        // while allowing for timer slack.
        QVERIFY(errored.wait(bound + 10000));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(elapsed >= bound * 9 / 10, QByteArray::number(elapsed));
        QVERIFY(received.isEmpty());
        QCOMPARE(errored.first().at(0).value<TAVIROServiceDownloadingQueueItem>().transactionId, transactionId);
        QCOMPARE(errored.first().at(1).toInt(), 0);
        QCOMPARE(errored.first().at(2).toString(), QStringLiteral("The service did not answer in time."));
        // A single request shows that a stalled call is not retried.
        QCOMPARE(server.requests().size(), 1);
    }

    void directPictureEndsWhenNothingMoves_data()
    {
        QTest::addColumn<bool>("midBody");
        QTest::newRow("never answered") << false;
        QTest::newRow("stalls in its body") << true;
    }

    void directPictureEndsWhenNothingMoves()
    {
        QFETCH(bool, midBody);
        CaptureServer server;
        QVERIFY(server.listenOnLoopback());
        CaptureServer::Reply reply;
        reply.body = QByteArray(5000, 'x');
        if (midBody)
            reply.stallAt = 1000;
        else
            reply.hold = true;
        server.expect(reply);

        HTTPImageLoaderManager loader;
        // The image loader has its own bound, separate from the engine's.
        loader.setStallTimeout(kRequestBoundMs);
        QSignalSpy loaded(&loader, &HTTPImageLoaderManager::imageLoaded);
        QSignalSpy failed(&loader, &HTTPImageLoaderManager::imageFailed);
        const QString url = server.url(QStringLiteral("/photos/p1/thumb"));
        QElapsedTimer clock;
        clock.start();
        loader.loadImage(url, false);
        QVERIFY(failed.wait(kRequestBoundMs + 10000));
        QVERIFY(clock.elapsed() >= kRequestBoundMs * 9 / 10);
        // imageFailed carries the URL as its first argument, so the test can tell which image
        // failed.
        QCOMPARE(failed.first().first().toString(), url);
        QVERIFY(loaded.isEmpty());
    }

    // About 100 KB a second for 40 s, longer than the bound: never cut.
    void slowUploadThatMovesIsNotCut()
    {
        constexpr int rate = 100 * 1024;
        CaptureServer server;
        server.setReadRate(rate);
        QVERIFY(server.listenOnLoopback());
        server.expect(200, "{\"success\":true}");

        TAVIROServiceController controller;
        TAVIROServiceEngine *engine = routeTo(controller, server);
        QSignalSpy received(engine, &TAVIROServiceEngine::dataReceived);
        QSignalSpy errored(engine, &TAVIROServiceEngine::dataErrored);
        QElapsedTimer clock;
        clock.start();
        // 40 * rate filler bytes take about 40 s at 100 KB/s, which is beyond the default 30 s
        // upload bound left in place here.
        controller.uploadTavoImage(uploadInfo(40 * rate));
        QVERIFY(QTest::qWaitFor([&] { return !received.isEmpty() || !errored.isEmpty(); }, 90000));
        QVERIFY2(errored.isEmpty(), qPrintable(errored.value(0).value(2).toString()));
        // An elapsed time above the bound shows that the upload ran past it and still completed.
        QVERIFY2(clock.elapsed() > engine->uploadStallTimeout(), QByteArray::number(clock.elapsed()));
        QCOMPARE(server.requests().size(), 1);
    }
};

QTEST_MAIN(TestRequestStalls)
#include "tst_requeststalls.moc"
