#include "app/globalservices.h"
#include "app/usermanager.h"
#include "cache/imagecachemanager.h"
#include "cache/imagecachemode.h"
#include "service/httpimageloadermanager.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "tests/server/answerhandler.h"
#include "tests/server/forwardingproxy.h"
#include "tests/support/servicefixture.h"
#include "upload/uploaderqueuemodel.h"

#include "taviroconfig.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

/**
 * The queue against a freshly started stand-in service, signed in as the
 * demo account. A forwarding proxy carries the app's requests to the
 * service's free ports and can answer, drop or hold an upload instead.
 */
class TestUploadQueueEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_fixture;
    // Lives for the whole run; it is registered as the global instance so the queue's signals
    // arrive at it.
    std::unique_ptr<GlobalServices> m_hub;
    // Singleton from getInstance, not owned here.
    UploaderQueueModel *m_queue = nullptr;
    // Points into the fixture, which owns the proxy.
    ForwardingProxy *m_proxy = nullptr;
    // User id taken from the sign-in answer; timelines are fetched for this id.
    qint64 m_demoId = 0;
    // One JPEG queued again and again; the queue copies it into each entry's folder.
    QString m_photo;
    // init increments it before every test function and before every data row.
    int m_run = 0;

    // Calls the controller with a fresh AnswerHandler as receiver and waits up to 15 s for its
    // answered signal. On timeout it only warns, so the caller gets whatever the handler holds.
    template<typename Call>
    std::unique_ptr<AnswerHandler> ask(Call &&call)
    {
        auto handler = std::make_unique<AnswerHandler>();
        QSignalSpy spy(handler.get(), &AnswerHandler::answered);
        call(handler.get());
        if (!spy.wait(15000))
            qWarning("no answer");
        return handler;
    }

    // Captions of the demo account's own photos, newest first.
    QStringList postedNames()
    {
        // Collects the name field of every row in the answer's data array; a missing answer gives
        // an empty list.
        const auto answer = ask([&](QObject *h) {
            TAVIROServiceController::getInstance()->getUserTimelineByUserId(int(m_demoId), 1, 100, 0, 0, h);
        });
        QStringList names;
        for (const QJsonValue &row : answer->json().value(QStringLiteral("data")).toArray())
            names << row.toObject().value(QStringLiteral("name")).toString();
        return names;
    }

    // Names unique to this test function, so photos of earlier ones never count.
    QString name(const char *what) const { return QStringLiteral("run%1-%2").arg(m_run).arg(QLatin1String(what)); }

    void queue(const QString &caption)
    {
        // Every entry uses the caption as its title and carries the description queued.
        m_queue->appendImageFileToQueue(m_photo, QVariantMap{{"imageName", caption}, {"imageDescription", "queued"}});
    }

    // Counts recorded paths equal to /v1/picture_insert, so other service calls are not included.
    int uploadRequests() const { return m_proxy->paths().count("/v1/picture_insert"); }

    // Unsorted; hidden folders are included.
    static QStringList queueFolders()
    {
        return QDir(QStringLiteral(".TAVIRO/queues")).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    // Every fault here targets the upload path. status and body matter for Answer faults, and
    // after is handed to the proxy unchanged.
    static ForwardingProxy::Fault fault(ForwardingProxy::Fault::Kind kind, int status = 500,
                                        const QByteArray &body = QByteArray(), int after = 0)
    {
        ForwardingProxy::Fault fault;
        fault.path = "/picture_insert";
        fault.kind = kind;
        fault.status = status;
        fault.body = body;
        fault.after = after;
        return fault;
    }

private slots:
    void initTestCase();
    // Runs before each test function and each data row, so names differ even between rows of
    // failedAnswers.
    void init() { ++m_run; }
    void cleanup();
    void cleanupTestCase();

    void threePhotosUploadOldestFirstEachOnce();
    void photoQueuedDuringAnUploadWaitsItsTurn();
    void removingTheRunningUploadCancelsItAndTheNextStartsLater();
    void failedAnswers_data();
    void failedAnswers();
    void photoGoneBeforeItsTurnFailsWithoutBeingSent();
    void lostAnswersPostEachPhotoOnce();
    void killedMidUploadAndStartedAgainLosesNothing();
    void wholeSessionGoesOutEncrypted();
};

void TestUploadQueueEndToEnd::initTestCase()
{
    m_fixture = std::make_unique<ServiceFixture>();
    QString error;
    // The error text filled in by start becomes the failure message.
    QVERIFY2(m_fixture->start(&error), qPrintable(error));
    m_hub = std::make_unique<GlobalServices>();
    GlobalServices::setInstance(m_hub.get());
    m_queue = UploaderQueueModel::getInstance();
    m_proxy = &m_fixture->proxy();
    // Sends the controller's requests through the fixture's proxy.
    m_fixture->route(TAVIROServiceController::getInstance());

    // Signs in once; every later test runs as this account.
    const QJsonObject account = ServiceFixture::signIn(TAVIROServiceController::getInstance(),
                                                       QStringLiteral("demo"), QStringLiteral("taviro-demo"));
    // Converting through QVariant accepts user_id whether the JSON holds it as a number or as a
    // string.
    m_demoId = account.value(QStringLiteral("user_id")).toVariant().toLongLong();
    QVERIFY(m_demoId > 0);

    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(QColor(200, 90, 40));
    m_photo = m_fixture->filePath(QStringLiteral("photo.jpg"));
    QVERIFY(image.save(m_photo, "JPEG"));
}

void TestUploadQueueEndToEnd::cleanup()
{
    // Removes whatever a failed or held test left behind, so the next test starts with an empty
    // queue and no folders.
    m_queue->removeAllQueues();
    QCOMPARE(queueFolders(), QStringList());
}

void TestUploadQueueEndToEnd::cleanupTestCase()
{
    // The hub goes before the fixture, which runs the service and the proxy.
    m_hub.reset();
    GlobalServices::setInstance(nullptr);
    m_fixture.reset();
}

void TestUploadQueueEndToEnd::threePhotosUploadOldestFirstEachOnce()
{
    QStringList events;
    // Records the four hub signals in arrival order under short names; comparing member pointers
    // tells which one fired.
    for (auto signal : {&GlobalServices::imageUploaded, &GlobalServices::uploadingQueueChanged,
                        &GlobalServices::timelineRefreshRequested, &GlobalServices::profileRefreshRequested}) {
        connect(m_hub.get(), signal, this, [&events, signal] {
            events << (signal == &GlobalServices::imageUploaded              ? "uploaded"
                           : signal == &GlobalServices::uploadingQueueChanged ? "changed"
                           : signal == &GlobalServices::timelineRefreshRequested ? "timeline"
                                                                                 : "profile");
        });
    }
    qint64 bytesSent = 0;
    qint64 bytesTotal = 0;
    // Keeps the highest byte counts seen on any row change, since a row disappears once its upload
    // is done.
    connect(m_queue, &QAbstractItemModel::dataChanged, this, [&](const QModelIndex &index) {
        bytesSent = std::max(bytesSent, index.data(UploaderQueueModel::BytesSentRole).toLongLong());
        bytesTotal = std::max(bytesTotal, index.data(UploaderQueueModel::BytesTotalRole).toLongLong());
    });

    queue(name("a"));
    queue(name("b"));
    queue(name("c"));
    // Allows up to 30 s for all three uploads to finish and leave the queue.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 30000);
    // Disconnected before postedNames, so nothing more is recorded.
    disconnect(m_hub.get(), nullptr, this, nullptr);
    disconnect(m_queue, nullptr, this, nullptr);

    // The timeline is newest first, so uploading a, b, c in that order reads back as c, b, a.
    QCOMPARE(postedNames().mid(0, 3), (QStringList{name("c"), name("b"), name("a")}));
    // Exactly three posts from this run, so no photo went out twice.
    QCOMPARE(postedNames().filter(QStringLiteral("run%1-").arg(m_run)).size(), 3);
    QCOMPARE(uploadRequests(), 3);
    QCOMPARE(queueFolders(), QStringList());
    // Three changed signals for the appends, then uploaded, changed, timeline and profile for each
    // photo: 3 + 3*4 = 15 events.
    QStringList expected = {"changed", "changed", "changed"};
    for (int i = 0; i < 3; ++i)
        expected << "uploaded" << "changed" << "timeline" << "profile";
    QCOMPARE(events, expected);
    // The running upload told how far it had got: all of the body, in the end.
    QVERIFY(bytesTotal > QFileInfo(m_photo).size());
    QCOMPARE(bytesSent, bytesTotal);
}

void TestUploadQueueEndToEnd::photoQueuedDuringAnUploadWaitsItsTurn()
{
    int requestsWhenFirstDone = -1;
    // Records the upload request count at the first imageUploaded only.
    connect(m_hub.get(), &GlobalServices::imageUploaded, this, [&] {
        if (requestsWhenFirstDone < 0)
            requestsWhenFirstDone = uploadRequests();
    });
    // The second photo is queued while the first is on the wire: its upload
    // reports progress before its answer can arrive (polling for the state
    // could miss an upload that loopback finishes in a few milliseconds).
    QString firstState;
    QString secondState;
    connect(TAVIROServiceController::getInstance(), &TAVIROServiceController::uploadProgressUpdated, this, [&] {
        // Acts once: after the second photo is queued its state is set, and later progress is
        // ignored.
        if (!secondState.isEmpty())
            return;
        firstState = m_queue->getQueueState(0);
        queue(name("second"));
        secondState = m_queue->getQueueState(1);
    });
    const int before = uploadRequests();
    queue(name("first"));
    QTRY_VERIFY_WITH_TIMEOUT(!secondState.isEmpty(), 20000);
    disconnect(TAVIROServiceController::getInstance(), nullptr, this, nullptr);
    // The first entry was uploading while the second, queued behind it, was still in the queued
    // state.
    QCOMPARE(firstState, QStringLiteral("uploading"));
    QCOMPARE(secondState, QStringLiteral("queued"));
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 20000);
    disconnect(m_hub.get(), nullptr, this, nullptr);

    // The second request went out only after the first answer.
    QCOMPARE(requestsWhenFirstDone, before + 1);
    // On the service, second comes after first.
    QCOMPARE(postedNames().mid(0, 2), (QStringList{name("second"), name("first")}));
}

void TestUploadQueueEndToEnd::removingTheRunningUploadCancelsItAndTheNextStartsLater()
{
    QSignalSpy arrived(m_proxy, &ForwardingProxy::faultApplied);
    QSignalSpy canceled(m_hub.get(), &GlobalServices::uploadingQueueCanceled);
    // The first upload is held at the proxy; the next one is answered with success by the proxy
    // instead of the service.
    m_proxy->addFault(fault(ForwardingProxy::Fault::Hold));
    m_proxy->addFault(fault(ForwardingProxy::Fault::Answer, 200, R"({"success":true,"picture_id":1})"));
    queue(name("held"));
    queue(name("next"));
    const QString heldCode = m_queue->index(0).data(UploaderQueueModel::FolderCodeRole).toString();
    // Waits until the held upload has reached the proxy.
    QVERIFY(arrived.wait(15000));

    QElapsedTimer sinceRemoval;
    sinceRemoval.start();
    // Removes row 0 while its request is still on the wire.
    m_queue->removeQueue(0);
    // The cancel signal carries the held code, and the folder is already gone by the time
    // removeQueue returns.
    QCOMPARE(canceled.count(), 1);
    QCOMPARE(canceled.at(0).at(0).toString(), heldCode);
    QVERIFY(!QFileInfo::exists(QStringLiteral(".TAVIRO/queues/") + heldCode));
    QVERIFY(arrived.wait(15000));
    // The next upload reaches the proxy no sooner than 450 ms after the removal.
    QVERIFY2(sinceRemoval.elapsed() >= 450, qPrintable(QString::number(sinceRemoval.elapsed())));
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 15000);
    // The held photo never reached the service.
    QVERIFY(!postedNames().contains(name("held")));
}

void TestUploadQueueEndToEnd::failedAnswers_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("transient");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("unreachable");
    using Fault = ForwardingProxy::Fault;
    // Transient rows: a retry follows and goes through. reason is the text shown in the retrying
    // state.
    QTest::newRow("500, then through") << int(Fault::Answer) << 500
                                       << QByteArray(R"({"success":false,"reason":"Database busy"})") << true
                                       << "Database busy" << false;
    QTest::newRow("429, then through") << int(Fault::Answer) << 429
                                       << QByteArray(R"({"success":false,"reason":"Slow down"})") << true
                                       << "Slow down" << false;
    // A 408 with no body leaves the reason empty.
    QTest::newRow("408, then through") << int(Fault::Answer) << 408 << QByteArray() << true << "" << false;
    // A dropped connection counts as unreachable and shows a fixed reason.
    QTest::newRow("no answer, then through") << int(Fault::Drop) << 0 << QByteArray() << true
                                             << "The service cannot be reached." << true;
    // A 400, a false success or a non-JSON answer fails for good; the non-JSON answer gets a fixed
    // reason.
    QTest::newRow("400 refused") << int(Fault::Answer) << 400
                                 << QByteArray(R"({"success":false,"reason":"Picture too small"})") << false
                                 << "Picture too small" << false;
    QTest::newRow("200 without success") << int(Fault::Answer) << 200
                                         << QByteArray(R"({"success":false,"reason":"Not today"})") << false
                                         << "Not today" << false;
    QTest::newRow("200 not JSON") << int(Fault::Answer) << 200 << QByteArray("<html>") << false
                                  << "The service did not accept the photo." << false;
}

void TestUploadQueueEndToEnd::failedAnswers()
{
    QFETCH(int, kind);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, transient);
    QFETCH(QString, reason);
    QFETCH(bool, unreachable);
    QStringList seen;
    // The first entry's states as the hub announces them, each change once.
    connect(m_hub.get(), &GlobalServices::uploadingQueueChanged, this, [&] {
        // Skips moments when there is no entry or the entry is still queued.
        if (m_queue->getQueueCount() == 0 || m_queue->getQueueState(0) == QLatin1String("queued"))
            return;
        const QString state = m_queue->getQueueState(0) + QStringLiteral(": ") + m_queue->getQueueFailureReason(0);
        // A repeat of the last recorded state is not recorded again.
        if (seen.isEmpty() || seen.last() != state)
            seen << state;
    });
    // Adds the row's fault for the upload path.
    m_proxy->addFault(fault(ForwardingProxy::Fault::Kind(kind), status, body));
    // Out of reach twice in a row: still told once.
    if (unreachable)
        m_proxy->addFault(fault(ForwardingProxy::Fault::Kind(kind), status, body));
    const int before = uploadRequests();
    QSignalSpy failedForGood(m_queue, &UploaderQueueModel::uploadFailed);
    QSignalSpy waiting(m_queue, &UploaderQueueModel::uploadWaitingForService);

    if (transient) {
        queue(name("retried"));
        const QString code = m_queue->index(0).data(UploaderQueueModel::FolderCodeRole).toString();
        QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 20000);
        // Only a service out of reach is told as such, and once.
        QCOMPARE(waiting.count(), unreachable ? 1 : 0);
        if (unreachable)
            QCOMPARE(waiting.at(0), (QVariantList{code, name("retried")}));
        disconnect(m_hub.get(), nullptr, this, nullptr);
        // Only one non-queued state was seen: retrying with the reason, until success removed the
        // entry.
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen.at(0).startsWith(QStringLiteral("retrying: ") + reason), qPrintable(seen.at(0)));
        // One faulted try plus the passing one gives 2 requests; with two drops it gives 3.
        QCOMPARE(uploadRequests(), before + (unreachable ? 3 : 2));
        // Posted once despite the retries.
        QCOMPARE(postedNames().count(name("retried")), 1);
        QCOMPARE(failedForGood.count(), 0);
        return;
    }

    // A refused photo with another behind it: the refused one stays as failed while the other
    // uploads.
    queue(name("refused"));
    queue(name("behind"));
    // Waits until only the failed entry is left.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 1, 20000);
    disconnect(m_hub.get(), nullptr, this, nullptr);
    QCOMPARE(seen, QStringList{QStringLiteral("failed: ") + reason});
    QCOMPARE(m_queue->getQueueState(0), QStringLiteral("failed"));
    QCOMPARE(m_queue->index(0).data(UploaderQueueModel::FailureReasonRole).toString(), reason);
    QCOMPARE(queueFolders().size(), 1);
    // Only behind reached the service.
    QCOMPARE(postedNames().mid(0, 1), QStringList{name("behind")});
    QCOMPARE(failedForGood.count(), 1);
    QCOMPARE(waiting.count(), 0);
    // uploadFailed carries the folder code, then the reason.
    QCOMPARE(failedForGood.at(0).at(0).toString(), queueFolders().first());
    QCOMPARE(failedForGood.at(0).at(1).toString(), reason);

    // After a restart the photo still waits for the user, with its reason.
    {
        // A second model reads the same folders, as after a restart; it is destroyed at the end of
        // the block.
        UploaderQueueModel restarted;
        restarted.loadQueues();
        QCOMPARE(restarted.getQueueCount(), 1);
        QCOMPARE(restarted.getQueueState(0), QStringLiteral("failed"));
        QCOMPARE(restarted.getQueueFailureReason(0), reason);
    }

    // The user tries again: the service takes it this time.
    m_queue->retryQueue(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 20000);
    // refused is now the newest post, made after behind.
    QCOMPARE(postedNames().mid(0, 2), (QStringList{name("refused"), name("behind")}));
}

void TestUploadQueueEndToEnd::photoGoneBeforeItsTurnFailsWithoutBeingSent()
{
    QSignalSpy arrived(m_proxy, &ForwardingProxy::faultApplied);
    // The first upload is held so the second must wait; the second's code is read from row 1.
    m_proxy->addFault(fault(ForwardingProxy::Fault::Hold));
    queue(name("held"));
    queue(name("emptied"));
    const QString code = m_queue->index(1).data(UploaderQueueModel::FolderCodeRole).toString();
    QVERIFY(arrived.wait(15000));
    const int requests = uploadRequests();
    // Truncates the waiting photo to zero bytes while it is still queued.
    QFile emptied(QStringLiteral(".TAVIRO/queues/") + code + QStringLiteral("/save.jpg"));
    QVERIFY(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
    emptied.close();

    QSignalSpy failedForGood(m_queue, &UploaderQueueModel::uploadFailed);
    // Removing the held upload lets the queue move on to the emptied entry, now at row 0.
    m_queue->removeQueue(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueState(0), QStringLiteral("failed"), 10000);
    QCOMPARE(failedForGood.count(), 1);
    QCOMPARE(failedForGood.at(0).at(0).toString(), code);
    QVERIFY2(m_queue->getQueueFailureReason(0).contains(QStringLiteral("empty")),
             qPrintable(m_queue->getQueueFailureReason(0)));
    // No new upload request: the empty photo was refused before anything was sent.
    QCOMPARE(uploadRequests(), requests);
    // The failed entry's folder stays on disk; cleanup removes it.
    QCOMPARE(queueFolders(), QStringList{code});
}

// The service stores each photo, but the answer to its first try never
// reaches the app: the next try (signed afresh, same upload key) is
// answered with the photo already made, and nothing is posted twice.
void TestUploadQueueEndToEnd::lostAnswersPostEachPhotoOnce()
{
    QSignalSpy dropped(m_proxy, &ForwardingProxy::faultApplied);
    QSignalSpy failedForGood(m_queue, &UploaderQueueModel::uploadFailed);
    // Each first try's answer is lost; each second try goes through.
    m_proxy->addFault(fault(ForwardingProxy::Fault::DropAnswer));
    m_proxy->addFault(fault(ForwardingProxy::Fault::DropAnswer, 0, QByteArray(), 1));
    m_proxy->addFault(fault(ForwardingProxy::Fault::DropAnswer, 0, QByteArray(), 1));
    const int before = uploadRequests();
    queue(name("a"));
    queue(name("b"));
    queue(name("c"));
    // Longer timeout, since six requests with retries must go out.
    QTRY_COMPARE_WITH_TIMEOUT(m_queue->getQueueCount(), 0, 60000);

    // Each of the three faults was applied.
    QCOMPARE(dropped.count(), 3);
    QCOMPARE(failedForGood.count(), 0);
    // Six requests, two per photo.
    QCOMPARE(uploadRequests(), before + 6);
    // Each photo was still posted once, in queue order.
    QCOMPARE(postedNames().mid(0, 3), (QStringList{name("c"), name("b"), name("a")}));
    QCOMPARE(postedNames().filter(QStringLiteral("run%1-").arg(m_run)).size(), 3);
    QCOMPARE(queueFolders(), QStringList());
}

void TestUploadQueueEndToEnd::killedMidUploadAndStartedAgainLosesNothing()
{
    // A helper program located next to this test binary.
    const QString runner = QCoreApplication::applicationDirPath() + QStringLiteral("/uploadqueuerunner");
    QSignalSpy arrived(m_proxy, &ForwardingProxy::faultApplied);
    // The first photo goes through; the second is cut off by the kill.
    m_proxy->addFault(fault(ForwardingProxy::Fault::Hold, 0, QByteArray(), 1));
    const int before = uploadRequests();

    QProcess first;
    // Runs in the fixture's home; the queueFolders checks below read the same folders.
    first.setWorkingDirectory(m_fixture->home());
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Arguments: the proxy port, a photo count of 3 and a name prefix; the posted names below are
    // the prefix plus an index.
    first.start(runner, {QString::number(m_proxy->serverPort()), QStringLiteral("3"), name("killed")});
    QVERIFY(first.waitForStarted());
    // Waits for the held upload to arrive, then kills the runner in the middle of the request.
    QVERIFY(arrived.wait(30000));
    first.kill(); // SIGKILL
    QVERIFY(first.waitForFinished());
    QCOMPARE(first.exitStatus(), QProcess::CrashExit);
    // Two uploads went out: the first completed, the second held.
    QCOMPARE(uploadRequests(), before + 2);
    // Two folders remain: the held photo and the one that never started.
    QCOMPARE(queueFolders().size(), 2);

    QProcess again;
    again.setWorkingDirectory(m_fixture->home());
    again.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Started with the port only, it works from the queue left on disk.
    again.start(runner, {QString::number(m_proxy->serverPort())});
    QVERIFY(again.waitForStarted());
    // The runner must exit on its own within 30 s.
    QTRY_COMPARE_WITH_TIMEOUT(again.state(), QProcess::NotRunning, 30000);
    QCOMPARE(again.exitStatus(), QProcess::NormalExit);
    QCOMPARE(again.exitCode(), 0);
    // Its output must begin by reporting the two entries it found.
    QVERIFY(again.readAllStandardOutput().startsWith("queued 2\n"));

    // All three were posted once, in the order 0, 1, 2.
    QCOMPARE(postedNames().mid(0, 3), (QStringList{name("killed2"), name("killed1"), name("killed0")}));
    QCOMPARE(postedNames().filter(QStringLiteral("run%1-").arg(m_run)).size(), 3);
    QCOMPARE(queueFolders(), QStringList());
}

// With the build's defaults nothing of a session crosses the network
// readable: sign-in, timelines, pictures and uploads all went through TLS.
void TestUploadQueueEndToEnd::wholeSessionGoesOutEncrypted()
{
    const auto timeline = ask([&](QObject *h) {
        TAVIROServiceController::getInstance()->getHomeTimeline(int(m_demoId), 1, 20, 0, 0, h);
    });
    // Status 200 means the service answered the home timeline.
    QCOMPARE(timeline->status, 200);
    const QJsonArray rows = timeline->json().value(QStringLiteral("data")).toArray();
    QVERIFY(!rows.isEmpty());
    // A picture of it, fetched the way the app's views fetch them.
    const QString picture = rows.first().toObject().value(QStringLiteral("image_url_thumb")).toString();
    // The newest row's thumbnail URL uses https.
    QVERIFY2(picture.startsWith(QLatin1String("https://")), qPrintable(picture));
    ImageCacheManager *images = ImageCacheManager::getInstance();
    // Image downloads use their own network manager, so it is routed through the proxy too.
    m_proxy->route(images->downloader()->findChild<QNetworkAccessManager *>());
    QSignalSpy loaded(images, &ImageCacheManager::imageLoaded);
    images->requestImage(picture, false, ImageCacheMode::CacheThumbnail);
    // Each argument list of loaded holds a URL; the wait is for the one that matches this picture.
    QTRY_VERIFY_WITH_TIMEOUT(loaded.contains({picture}), 15000);
    QVERIFY(!images->getImage(picture).isNull());

    const QList<QByteArray> paths = m_proxy->paths();
    // Sign-in, timeline and upload requests must all appear among the proxied paths.
    for (const QByteArray &path : {QByteArray("/api/oauth/access_token"), QByteArray("/v1/home_timeline"),
                                   QByteArray("/v1/picture_insert")})
        QVERIFY2(paths.contains(path), path.constData());
    // The picture fetch shows up as a path under /photos/.
    QVERIFY(std::any_of(paths.cbegin(), paths.cend(), [](const QByteArray &path) { return path.startsWith("/photos/"); }));
    // The proxy must have recorded no path as plain.
    QCOMPARE(m_proxy->plainPaths(), QList<QByteArray>());
}

QTEST_MAIN(TestUploadQueueEndToEnd)
#include "tst_uploadqueueendtoend.moc"
