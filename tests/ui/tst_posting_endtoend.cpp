// Posting with the app's real start-up against the stand-in service,
// headless: a photo from the gallery (turned, moved, Vivid at 60 %, title
// and caption) and one from the camera, each until it has left the queue and
// tops the home timeline with its caption.
#include "app/usermanager.h"
#include "models/timelinemodel.h"
#include "service/taviroservicecontroller.h"
#include "tests/ui/postingflow.h"
#include "tests/ui/uiharness.h"

#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlContext>
#include <QQuickItem>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {
const char videoDevice[] = "/dev/video0";

// Receives one service answer the way QML handlers do.
class Answer : public QObject
{
    Q_OBJECT
public:
    QByteArray body;
    Q_INVOKABLE void onTaviroServiceDataReceived(QVariant, QVariant data)
    {
        body = data.toByteArray();
        emit answered();
    }
    Q_INVOKABLE void onTaviroServiceError(QVariant, QVariant) { emit answered(); }
signals:
    void answered();
};

enum class Hue { Yellow, Red, Blue, Other };

Hue hueAt(const QImage &image, double x, double y)
{
    const QColor c = image.pixelColor(int(x * image.width()), int(y * image.height()));
    if (c.red() > 150 && c.green() > 120 && c.blue() < 110)
        return Hue::Yellow;
    if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
        return Hue::Red;
    if (c.blue() > 110 && c.red() < 110 && c.green() < 120)
        return Hue::Blue;
    return Hue::Other;
}
} // namespace

class TestPostingEndToEnd : public QObject
{
    Q_OBJECT

    UiHarness m_ui;
    std::unique_ptr<PostingFlow> m_flow;
    bool m_madeDevice = false;

    int queueCount()
    {
        QObject *queue = qmlContext(m_ui.root()->childItems().first())
                             ->contextProperty(QStringLiteral("uploaderQueueModel"))
                             .value<QObject *>();
        int count = -1;
        if (queue)
            QMetaObject::invokeMethod(queue, "getQueueCount", Q_RETURN_ARG(int, count));
        return count;
    }

    // The newest photo of the home timeline, as the service has it.
    QJsonObject serviceTop()
    {
        Answer answer;
        QSignalSpy answered(&answer, &Answer::answered);
        TAVIROServiceController::getInstance()->getHomeTimeline(long(UserManager().getUserId()), 1, 5, 0, 0, &answer);
        answered.wait(15000);
        return QJsonDocument::fromJson(answer.body).object().value(QStringLiteral("data")).toArray().first().toObject();
    }

    // The copy the details page saved into the gallery: what was uploaded.
    QImage savedCopy()
    {
        QDir saved(m_ui.home() + QStringLiteral("/Pictures/TAVIRO"));
        const QStringList files = saved.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QImage() : QImage(saved.filePath(files.first()));
    }

    void postAndWatch(const QString &title, const QString &caption);

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void postFromGallery();
    void postFromCamera();
};

void TestPostingEndToEnd::initTestCase()
{
    // The phone's portrait screen, as the crop and its expected squares assume.
    m_flow = std::make_unique<PostingFlow>(m_ui);
    QVERIFY2(m_flow->start(480, 854), qPrintable(m_flow->error()));
    // QtMultimedia's GStreamer backend takes a FIFO at /dev/video0 for a
    // camera when the V4L2 shim is preloaded (frames come from its test
    // source); the camera is looked for when the post tab first opens.
    struct stat status;
    if (qgetenv("LD_PRELOAD").contains("camerashim") && ::stat(videoDevice, &status) != 0 && ::geteuid() == 0)
        m_madeDevice = ::mkfifo(videoDevice, 0600) == 0;
}

void TestPostingEndToEnd::cleanupTestCase()
{
    m_flow.reset();
    m_ui.stopApp();
    if (m_madeDevice)
        ::unlink(videoDevice);
}

void TestPostingEndToEnd::cleanup()
{
    // What the screen showed when a step did not get through.
    if (QTest::currentTestFailed()) {
        const QString shot = QDir::temp().filePath(QStringLiteral("tst_posting_endtoend-%1.png")
                                                       .arg(QString::fromLatin1(QTest::currentTestFunction())));
        if (m_ui.grab().save(shot))
            qWarning("the screen at the failure: %s", qPrintable(shot));
    }
}

// From the details page on both routes are the same.
void TestPostingEndToEnd::postAndWatch(const QString &title, const QString &caption)
{
    PostingFlow &flow = *m_flow;
    const int before = TimelineModel::getInstance()->getNewestId();
    QVERIFY(flow.describe(title, caption));
    QVERIFY2(flow.post(), qPrintable(flow.error()));

    // Queued (the upload starts half a second later), shown in the frame, then gone.
    QCOMPARE(queueCount(), 1);
    QVERIFY(m_ui.find(QStringLiteral("uploadIndicator")));
    QVERIFY(m_ui.waitFor([this] { return queueCount() == 0; }, 30000));
    QVERIFY(m_ui.waitFor([this] { return !m_ui.find(QStringLiteral("uploadIndicator")); }));

    const QJsonObject top = serviceTop();
    QCOMPARE(top.value(QStringLiteral("name")).toString(), title);
    QCOMPARE(top.value(QStringLiteral("description")).toString(), caption);
    const int id = top.value(QStringLiteral("picture_id")).toInt();
    QVERIFY(id > before);
    // The upload asked the home timeline to refresh: the photo is on top there.
    QVERIFY(m_ui.waitFor([id] { return TimelineModel::getInstance()->getNewestId() == id; }, 20000));
    QVERIFY(m_ui.find(QStringLiteral("homePage")));
}

void TestPostingEndToEnd::postFromGallery()
{
    PostingFlow &flow = *m_flow;
    QVERIFY2(flow.openPostTab(), qPrintable(flow.error()));
    QVERIFY2(flow.openGallery(), qPrintable(flow.error()));
    // Newest first: the landscape harbour photo.
    QVERIFY2(flow.pickPhoto(0), qPrintable(flow.error()));
    QVERIFY2(flow.turnAndMove(0, -60), qPrintable(flow.error()));
    QVERIFY2(flow.cropDone(), qPrintable(flow.error()));
    QVERIFY2(flow.chooseFilter(QStringLiteral("Vivid"), 60), qPrintable(flow.error()));
    QObject *filters = flow.page(QStringLiteral("filterPage"))->property("filterManager").value<QObject *>();
    QCOMPARE(filters->property("strength").toInt(), 60);
    QVERIFY2(flow.filterDone(), qPrintable(flow.error()));
    postAndWatch(QStringLiteral("Harbour at dawn"), QStringLiteral("Boats leaving the harbour, turned and tinted"));
    if (QTest::currentTestFailed())
        return;

    // Turned clockwise, the photo's yellow left half is on top; moved up by
    // 60 screen pixels the square starts 350 photo pixels in, so the red disc
    // sits low in the middle.
    const QImage posted = savedCopy();
    QCOMPARE(posted.size(), QSize(800, 800));
    QCOMPARE(hueAt(posted, 0.5, 0.15), Hue::Yellow);
    QCOMPARE(hueAt(posted, 0.5, 0.71), Hue::Red);
    QCOMPARE(hueAt(posted, 0.12, 0.75), Hue::Blue);
}

void TestPostingEndToEnd::postFromCamera()
{
    PostingFlow &flow = *m_flow;
    QVERIFY2(flow.openPostTab(), qPrintable(flow.error()));
    const QQuickItem *camera = m_flow->page(QStringLiteral("cameraPage"))->findChild<QQuickItem *>(QStringLiteral("camera"));
    QTRY_VERIFY_WITH_TIMEOUT(!camera->property("starting").toBool(), 60000);
    if (!camera->property("available").toBool())
        QSKIP("no camera here: the stand-in device needs root and the preloaded shim (run through ctest)");
    QVERIFY2(flow.capture(), qPrintable(flow.error()));
    QVERIFY2(flow.chooseFilter(QStringLiteral("Rosy")), qPrintable(flow.error()));
    QVERIFY2(flow.filterDone(), qPrintable(flow.error()));
    postAndWatch(QStringLiteral("Test card"), QStringLiteral("Straight from the camera"));
}

QTEST_MAIN(TestPostingEndToEnd)

#include "tst_posting_endtoend.moc"
