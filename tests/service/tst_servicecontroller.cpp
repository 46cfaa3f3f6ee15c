/*
 * Drives the service controller end to end. A proxy capture server is hooked to the engine's own
 * network access manager, so the requests the controller makes are recorded and answered from
 * queued responses. initTestCase installs a GlobalServices hub, gets the controller singleton and
 * its child engine from it, and counts each dataReceived or dataErrored the engine emits into
 * m_results. Each test sets m_expectedRequests, makes calls with a native RecordingHandler or the
 * QML handler in kQmlHandler, and waits on m_results. cleanup then waits for every reply to finish
 * and checks the server saw exactly the expected number of requests.
 */
#include "proxycaptureserver.h"

#include "app/globalservices.h"
#include "app/qmltypes.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "taviroconfig.h"

#include <QFile>
#include <QMetaMethod>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

/** A native handler that records what it is given. */
class RecordingHandler : public QObject
{
    Q_OBJECT
public:
    // Counts calls on every instance, including ones that should no longer exist.
    static int s_calls;

    // Last success and data pair given to the data method; each call replaces the whole list, so
    // its contents show only the latest call and s_calls tells how many there were.
    QVariantList received;
    // Last status code and message given to the error method, replaced the same way; it stays
    // empty when no error reached this handler.
    QVariantList errored;

    // Q_INVOKABLE puts the method in the meta-object, so a caller holding only a QObject pointer
    // can reach it by name; a plain QObject without these methods leads to the warning
    // handlerWithoutErrorMethod expects.
    Q_INVOKABLE void onTaviroServiceDataReceived(QVariant success, QVariant data)
    {
        ++s_calls;
        received = {success, data};
    }
    Q_INVOKABLE void onTaviroServiceError(QVariant statusCode, QVariant message)
    {
        ++s_calls;
        errored = {statusCode, message};
    }
};

// Reset to zero in init, so each count covers a single test.
int RecordingHandler::s_calls = 0;

namespace {

// QML handler used by qmlHandler and destroyedQmlHandlerIsNotCalled. The TAVIROLib import resolves
// only after registerQmlTypes, and taviroServiceController must be set as a context property
// before create. fetchTimeline passes the handler itself, fetchPicture and fetchPopular pass none,
// and each returns the controller's transaction id. The two result functions copy their arguments
// into properties that the test reads back with property(); bodyIsArrayBuffer records whether the
// data reached JavaScript as an ArrayBuffer.
const QByteArray kQmlHandler = R"(
import QtQuick 2.15
import TAVIROLib 1.0

TaviroServiceHandler {
    id: handler
    property var success
    property var body
    property bool bodyIsArrayBuffer: false
    property var statusCode
    property var message

    function fetchTimeline() { return taviroServiceController.getHomeTimeline(5, 1, 20, 0, 0, handler) }
    function fetchPicture() { return taviroServiceController.getLargePicture("Ab1", "l") }
    function fetchPopular() { return taviroServiceController.getPopularTimeline() }

    function onTaviroServiceDataReceived(success, data) {
        handler.success = success
        handler.body = data
        handler.bodyIsArrayBuffer = data instanceof ArrayBuffer
    }
    function onTaviroServiceError(statusCode, message) {
        handler.statusCode = statusCode
        handler.message = message
    }
}
)";

// Builds one queued answer for the capture server; the content type defaults to JSON, and only
// largePicture passes another.
ProxyCaptureServer::Response response(int status, const QByteArray &body,
                                      const QByteArray &contentType = "application/json")
{
    ProxyCaptureServer::Response answer;
    answer.status = status;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}

} // namespace

/**
 * Results reach the handler passed with the call, through the handler
 * convention, and only while that handler exists.
 */
class TestServiceController : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls initTestCase once, then init and cleanup around every test slot below, and
    // cleanupTestCase last.
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void invokables();
    void delivery_data();
    void delivery();
    void qmlHandler();
    void callsWithoutHandler();
    void destroyedHandlerIsNotCalled_data();
    void destroyedHandlerIsNotCalled();
    void destroyedQmlHandlerIsNotCalled();
    void cancelledCallIsNotAnswered();
    void handlerWithoutErrorMethod();
    void largePicture_data();
    void largePicture();

private:
    // Waits until the engine has finished with count more replies.
    bool waitForResults(int count);

    // Made the current directory in initTestCase, so relative paths the app writes land inside it
    // and vanish with it.
    QTemporaryDir m_home;
    // Owns the hub; the controller singleton exists only while the hub does, as initTestCase and
    // cleanupTestCase both check.
    std::unique_ptr<GlobalServices> m_hub;
    // Borrowed from the hub, not owned here; the engine is found among its children.
    TAVIROServiceController *m_controller = nullptr;
    TAVIROServiceEngine *m_engine = nullptr;
    // Replaced in every init and destroyed in cleanup, so queued answers and recorded requests
    // never cross tests.
    std::unique_ptr<ProxyCaptureServer> m_server;
    // Results of either kind the engine has reported since init, whatever handler they were meant
    // for.
    int m_results = 0;
    // Requests the running test makes; any other request fails it.
    int m_expectedRequests = 0;
};

// Order matters: the controller can be fetched only after the hub is installed, and the engine
// must be found before any server can attach to its manager.
void TestServiceController::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir::setCurrent(m_home.path()));
    // Registers the TAVIROLib types that the QML handler imports.
    registerQmlTypes();

    // No controller may exist before the hub does.
    QCOMPARE(TAVIROServiceController::getInstance(), nullptr);
    m_hub = std::make_unique<GlobalServices>();
    GlobalServices::setInstance(m_hub.get());
    m_controller = TAVIROServiceController::getInstance();
    QVERIFY(m_controller);
    m_engine = m_controller->findChild<TAVIROServiceEngine *>();
    QVERIFY(m_engine);
    ProxyCaptureServer::trustIn(m_engine);
    // One counter for both signals, so a call ending in either one adds exactly one. The test
    // object is the connection context, so the lambda never runs after it is gone.
    const auto count = [this] { ++m_results; };
    connect(m_engine, &TAVIROServiceEngine::dataReceived, this, count);
    connect(m_engine, &TAVIROServiceEngine::dataErrored, this, count);
}

void TestServiceController::init()
{
    RecordingHandler::s_calls = 0;
    m_results = 0;
    m_expectedRequests = 0;
    m_server = std::make_unique<ProxyCaptureServer>();
    // The server attaches to the manager inside the engine and sees requests exactly as the engine
    // sends them.
    QVERIFY(m_server->start(m_engine->findChild<QNetworkAccessManager *>()));
}

void TestServiceController::cleanup()
{
    // Replies are the manager's children until they finish: with none left,
    // every request the calls made has reached the server (or failed).
    auto *manager = m_controller->findChild<TAVIROServiceEngine *>()->findChild<QNetworkAccessManager *>();
    QTRY_VERIFY(manager->findChildren<QNetworkReply *>().isEmpty());
    // A test that sends more or fewer requests than it declared fails here, even when its own
    // checks passed.
    QCOMPARE(m_server->requests().size(), m_expectedRequests);
    m_server.reset();
}

void TestServiceController::cleanupTestCase()
{
    m_hub.reset();
    // Destroying the hub must also take the controller singleton away.
    QCOMPARE(TAVIROServiceController::getInstance(), nullptr);
}

bool TestServiceController::waitForResults(int count)
{
    // Polls for up to 5000 ms while the event loop runs, then also demands exact equality, so an
    // extra result fails too. The count is cumulative since init: waitForResults(2) after
    // waitForResults(1) waits for one more. If two results arrive while waiting for one, the poll
    // stops at 2, and 2 == 1 fails.
    return QTest::qWaitFor([this, count] { return m_results >= count; }, 5000) && m_results == count;
}

void TestServiceController::invokables()
{
    // What QML can call, in declaration order, with the parameter names its handlers see.
    QFile file(QStringLiteral(TAVIRO_TEST_DATA "/service/controller-invokables.txt"));
    // The expected list lives under TAVIRO_TEST_DATA, one signature per line, with blank lines
    // ignored.
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QStringList actual;
    const QMetaObject &meta = TAVIROServiceController::staticMetaObject;
    // Starting at methodOffset leaves out methods inherited from base classes, so only the
    // controller's own appear, in declaration order.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Public slots and Q_INVOKABLE methods stay; signals and non-public members are skipped.
        if (method.access() != QMetaMethod::Public || method.methodType() == QMetaMethod::Signal)
            continue;
        QStringList parameters;
        for (int p = 0; p < method.parameterCount(); ++p)
            parameters << QString::fromLatin1(method.parameterTypes().at(p) + ' ' + method.parameterNames().at(p));
        // Each entry reads as return type, name, then "(type name, type name)", or "()" for a
        // method without parameters.
        actual << QString::fromLatin1(method.typeName()) + QLatin1Char(' ') + QString::fromLatin1(method.name())
                + QLatin1Char('(') + parameters.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // Adding, removing or moving any public callable means the data file must change with it.
    QCOMPARE(actual, expected);
}

void TestServiceController::delivery_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // The list expected in RecordingHandler::received, empty when the data method must not be
    // called.
    QTest::addColumn<QVariantList>("received");
    QTest::addColumn<QVariantList>("errored");

    const QByteArray failure = R"({"success":false,"reason":"nope"})";
    // A 200 goes to the data method with success true and the raw body, even when the body itself
    // reports failure.
    QTest::newRow("200 delivered whatever the JSON says")
        << 200 << failure << QVariantList{true, failure} << QVariantList();
    // A non-2xx JSON body gives its reason field as the message, next to the status.
    QTest::newRow("404 with a reason") << 404 << QByteArray(R"({"reason":"x"})") << QVariantList()
                                       << QVariantList{404, QStringLiteral("x")};
    // A body that is not JSON is passed whole as the message text.
    QTest::newRow("500 with HTML") << 500 << QByteArray("<html>down</html>") << QVariantList()
                                   << QVariantList{500, QStringLiteral("<html>down</html>")};
}

void TestServiceController::delivery()
{
    m_expectedRequests = 1;
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QVariantList, received);
    QFETCH(QVariantList, errored);

    RecordingHandler handler;
    m_server->enqueueResponse(response(status, body));
    m_controller->getUserProfilesByUserId(12, &handler);
    QVERIFY(waitForResults(1));
    // Exactly one of the two handler methods ran, once.
    QCOMPARE(RecordingHandler::s_calls, 1);
    QCOMPARE(handler.received, received);
    QCOMPARE(handler.errored, errored);
    // List equality alone does not pin the QVariant types, so they are checked as well: bool and
    // QByteArray for data, int and QString for errors.
    if (!received.isEmpty()) {
        QCOMPARE(handler.received.at(0).userType(), int(QMetaType::Bool));
        QCOMPARE(handler.received.at(1).userType(), int(QMetaType::QByteArray));
    } else {
        QCOMPARE(handler.errored.at(0).userType(), int(QMetaType::Int));
        QCOMPARE(handler.errored.at(1).userType(), int(QMetaType::QString));
    }
}

void TestServiceController::qmlHandler()
{
    // Two timeline calls and one picture call.
    m_expectedRequests = 3;
    QQmlEngine engine;
    // The name must match what kQmlHandler's functions use, or their calls fail when they run.
    engine.rootContext()->setContextProperty(QStringLiteral("taviroServiceController"), m_controller);
    QQmlComponent component(&engine);
    component.setData(kQmlHandler, QUrl());
    // Declared after the engine and component, so it is destroyed first, while its QML engine
    // still exists.
    std::unique_ptr<QObject> handler(component.create());
    QVERIFY2(handler, qPrintable(component.errorString()));

    const QByteArray answer = R"({"success":true,"data":[]})";
    m_server->enqueueResponse(response(200, answer));
    QVariant transaction;
    QVERIFY(QMetaObject::invokeMethod(handler.get(), "fetchTimeline", Q_RETURN_ARG(QVariant, transaction)));
    // The controller's return value reaches JavaScript and comes back as a positive transaction
    // id.
    QVERIFY(transaction.toInt() > 0);
    QVERIFY(waitForResults(1));
    QCOMPARE(m_server->requests().size(), 1);
    // The arguments 5, 1 and 20 become user_id, page and picture_per_page at the end of the POST
    // body; the two trailing zeros add nothing after them.
    QVERIFY(m_server->requests().first().body.endsWith("&user_id=5&page=1&picture_per_page=20"));
    QCOMPARE(handler->property("success"), QVariant(true));
    // The QByteArray body reaches JavaScript as an ArrayBuffer and converts back unchanged through
    // the property.
    QVERIFY(handler->property("bodyIsArrayBuffer").toBool());
    QCOMPARE(handler->property("body").toByteArray(), answer);

    // A 403 with a reason reaches onTaviroServiceError as status 403 with message "private".
    m_server->enqueueResponse(response(403, R"({"reason":"private"})"));
    QVERIFY(QMetaObject::invokeMethod(handler.get(), "fetchTimeline", Q_RETURN_ARG(QVariant, transaction)));
    QVERIFY(waitForResults(2));
    QCOMPARE(handler->property("statusCode").toInt(), 403);
    QCOMPARE(handler->property("message").toString(), QStringLiteral("private"));

    // The two-text overload builds the public photo address.
    QVERIFY(QMetaObject::invokeMethod(handler.get(), "fetchPicture", Q_RETURN_ARG(QVariant, transaction)));
    // fetchPicture passes no handler, so only the engine's signal marks its end; it is the third
    // recorded request, at index 2.
    QVERIFY(waitForResults(3));
    QCOMPARE(m_server->requests().at(2).method, QByteArray("GET"));
    QCOMPARE(m_server->requests().at(2).url, QLatin1String(TaviroConfig::kWebHost) + QStringLiteral("/photos/Ab1/l"));
}

void TestServiceController::callsWithoutHandler()
{
    m_expectedRequests = 2;
    // No handler is given, yet the calls still go out and the engine still reports both results.
    const int first = m_controller->getPopularTimeline();
    const int second = m_controller->lovePicture(7);
    // Transaction ids come from one counter across call kinds, so consecutive calls differ by one.
    QCOMPARE(second, first + 1);
    QVERIFY(waitForResults(2));
    QCOMPARE(m_server->requests().size(), 2);
    QCOMPARE(RecordingHandler::s_calls, 0);
}

void TestServiceController::destroyedHandlerIsNotCalled_data()
{
    QTest::addColumn<int>("status");
    // Both a successful and a failed answer must skip the deleted handler.
    QTest::newRow("answered") << 200;
    QTest::newRow("failed") << 404;
}

void TestServiceController::destroyedHandlerIsNotCalled()
{
    m_expectedRequests = 2;
    QFETCH(int, status);

    // Held answers keep both requests waiting at the server, so the handler can be deleted while
    // its call is in flight.
    m_server->setHoldAnswers(true);
    // Only one answer is queued; the survivor's check accepts either handler method.
    m_server->enqueueResponse(response(status, "{}"));
    auto *handler = new RecordingHandler;
    RecordingHandler survivor;
    m_controller->getFrontPageTimeline(handler);
    m_controller->getFrontPageTimeline(&survivor);
    // Both requests have reached the server before the deletion.
    QVERIFY(m_server->waitForRequests(2));
    delete handler;
    m_server->release();
    // The engine still reports both results; only the handler call for the deleted one is left
    // out.
    QVERIFY(waitForResults(2));
    QCOMPARE(RecordingHandler::s_calls, 1);
    // One call fills one two-element list, so a sum of 2 means exactly one call.
    QCOMPARE(survivor.received.size() + survivor.errored.size(), 2);
}

void TestServiceController::destroyedQmlHandlerIsNotCalled()
{
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("taviroServiceController"), m_controller);
    QQmlComponent component(&engine);
    component.setData(kQmlHandler, QUrl());
    auto *handler = component.create();
    QVERIFY2(handler, qPrintable(component.errorString()));

    // Both the QML call and the sentinel's call reach the server.
    m_expectedRequests = 2;
    m_server->setHoldAnswers(true);
    QVariant transaction;
    QVERIFY(QMetaObject::invokeMethod(handler, "fetchTimeline", Q_RETURN_ARG(QVariant, transaction)));
    QVERIFY(m_server->waitForRequests(1));
    // A handler going away cancels its calls.
    delete handler;
    m_server->release();
    // A second call, answered after the first was released: its result is the only one.
    RecordingHandler sentinel;
    RecordingHandler::s_calls = 0;
    m_controller->getSuggestFriend(&sentinel);
    // Unlike destroyedHandlerIsNotCalled, where the engine reports two results, exactly one result
    // is counted here.
    QVERIFY(waitForResults(1));
    QCOMPARE(RecordingHandler::s_calls, 1);
}

void TestServiceController::cancelledCallIsNotAnswered()
{
    m_expectedRequests = 2;
    RecordingHandler handler;
    m_server->setHoldAnswers(true);
    // The returned id is what cancelTransactionByTransactionID takes.
    const int transactionId = m_controller->getSuggestFriend(&handler);
    // Cancelling only after the request reached the server makes this a call in flight, not one
    // that was never sent.
    QVERIFY(m_server->waitForRequests(1));
    m_controller->cancelTransactionByTransactionID(transactionId);
    m_server->release();
    // A second call, answered after the cancelled one was released: its
    // result is the only one.
    RecordingHandler sentinel;
    m_controller->getSuggestFriend(&sentinel);
    QVERIFY(waitForResults(1));
    // waitForResults demanded exactly one result, so the cancelled call produced neither an engine
    // result nor a handler call.
    QCOMPARE(RecordingHandler::s_calls, 1);
}

void TestServiceController::handlerWithoutErrorMethod()
{
    m_expectedRequests = 2;
    // A plain QObject has neither handler method.
    QObject handler;
    // The warning must be logged or the test fails; the pattern only needs the method name
    // somewhere after "No such method".
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No such method.*onTaviroServiceError")));
    m_server->enqueueResponse(response(404, "{}"));
    m_controller->deletePicture(7, &handler);
    // The missing method still ends the call with an engine result.
    QVERIFY(waitForResults(1));

    RecordingHandler next;
    // The controller keeps serving calls after the warning.
    m_controller->deletePicture(8, &next);
    QVERIFY(waitForResults(2));
    // The second answer, with nothing queued for it, reached the data method.
    QCOMPARE(next.received.size(), 2);
}

void TestServiceController::largePicture_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withHandler");
    // Whether the hub announces the finished picture.
    QTest::addColumn<bool>("announced");
    QTest::addColumn<int>("handlerCalls");

    // The hub is told only when loading succeeds, with or without a handler; a given handler is
    // called once either way.
    QTest::newRow("loaded, no handler") << 200 << false << true << 0;
    QTest::newRow("loaded, with handler") << 200 << true << true << 1;
    QTest::newRow("failed, no handler") << 404 << false << false << 0;
    QTest::newRow("failed, with handler") << 404 << true << false << 1;
}

void TestServiceController::largePicture()
{
    m_expectedRequests = 1;
    QFETCH(int, status);
    QFETCH(bool, withHandler);
    QFETCH(bool, announced);
    QFETCH(int, handlerCalls);

    // Holds bytes that are not valid UTF-8, so a pass-through as raw bytes is what gets checked.
    const QByteArray picture("\xFF\xD8 jpeg \xFF\xD9");
    // The one-text overload takes a full URL and sends it exactly as given.
    const QString url = QStringLiteral("http://127.0.0.1:8480/photos/Ab1/l");
    QSignalSpy hub(m_hub.get(), &GlobalServices::largePictureLoadingCompleted);
    RecordingHandler handler;
    m_server->enqueueResponse(response(status, picture, "image/jpeg"));
    // A null handler is allowed.
    m_controller->getLargePicture(url, withHandler ? &handler : nullptr);
    QVERIFY(waitForResults(1));
    QCOMPARE(m_server->requests().first().method, QByteArray("GET"));
    QCOMPARE(m_server->requests().first().url, url);
    QCOMPARE(RecordingHandler::s_calls, handlerCalls);
    QCOMPARE(hub.size(), announced ? 1 : 0);
    if (announced)
        QCOMPARE(hub.first(), QVariantList({url, picture}));
}

QTEST_MAIN(TestServiceController)
#include "tst_servicecontroller.moc"
