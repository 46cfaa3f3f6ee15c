// A page's service calls end with the page: the real controller and engine
// against a loopback server that never answers.
#include "../service/captureserver.h"
#include "app/globalservices.h"
#include "app/qmltypes.h"
#include "app/usermanager.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSslConfiguration>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Milliseconds. This sets the engine's stall time-outs, and half of it bounds the wait for a left
// page's connection to close.
constexpr int kBoundMs = 1500;

// A page with one call, its results written to `results`.
const QByteArray kPage = R"(
import QtQuick 2.15
import "../components"
Item {
    property string name
    property var call: call
    ServiceCall {
        id: call
        onAnswered: results.hear("answered " + name)
        onFailed: results.hear("failed " + name)
    }
    function start() {
        call.begin()
        taviroServiceController.getPopularTimeline(call)
    }
}
)";

} // namespace

// What the pages' handlers heard, shared with QML.
class Results : public QObject
{
    Q_OBJECT
public:
    // Records each handler's message in order, so the test can compare the exact list heard.
    Q_INVOKABLE void hear(const QString &what) { heard.append(what); }
    QStringList heard;
};

/**
 * A page left while its call runs: the call is cancelled (the service sees
 * its connection close) and its handler never runs, while the call of a
 * page that stays still ends, here with the time-out.
 */
class TestPageCalls : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        // Login state and the .TAVIRO folder go into a temporary current directory, set up before
        // types are registered.
        QVERIFY(QDir::setCurrent(m_home.path()));
        QVERIFY(QDir().mkpath(QStringLiteral(".TAVIRO")));
        UserManager().setLoggedUserInformation(5, QStringLiteral("bo"), QStringLiteral("tok"), QStringLiteral("sec"));
        registerQmlTypes();
    }

    void leftPageHearsNothing()
    {
        CaptureServer server;
        QVERIFY(server.listenOnLoopback());
        // One held reply for each page's request, so the server never answers either call.
        CaptureServer::Reply held;
        held.hold = true;
        server.expect(held);
        server.expect(held);

        GlobalServices hub;
        GlobalServices::setInstance(&hub);
        TAVIROServiceController controller;
        TAVIROServiceController::setInstance(&controller);
        auto *engine = controller.findChild<TAVIROServiceEngine *>();
        // All engine traffic goes through the capture server as its proxy, and the server's tunnel
        // certificate is added to the trusted CAs so the TLS connection to it is accepted.
        engine->findChild<QNetworkAccessManager *>()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
        QSslConfiguration tls = engine->sslConfiguration();
        tls.setCaCertificates(tls.caCertificates() << CaptureServer::tunnelCertificate());
        engine->setSslConfiguration(tls);
        // Short stall time-outs make the staying call fail soon after the server goes quiet.
        engine->setStallTimeouts(kBoundMs, kBoundMs);
        QSignalSpy errored(engine, &TAVIROServiceEngine::dataErrored);

        Results results;
        QQmlEngine qml;
        qml.rootContext()->setContextProperty(QStringLiteral("taviroServiceController"), &controller);
        qml.rootContext()->setContextProperty(QStringLiteral("results"), &results);
        QQmlComponent component(&qml);
        // The base URL places the page inside ui/pages, so its "../components" import finds the
        // real ServiceCall.
        component.setData(kPage, QUrl::fromLocalFile(QStringLiteral(TAVIRO_QML_SOURCE "/ui/pages/Page.qml")));
        std::unique_ptr<QObject> left(component.create());
        std::unique_ptr<QObject> staying(component.create());
        QVERIFY2(left && staying, qPrintable(component.errorString()));

        left->setProperty("name", QStringLiteral("left"));
        staying->setProperty("name", QStringLiteral("staying"));
        QMetaObject::invokeMethod(left.get(), "start");
        QMetaObject::invokeMethod(staying.get(), "start");
        // Both requests must reach the server before a page is dropped.
        QVERIFY(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));

        QSignalSpy closed(&server, &CaptureServer::connectionClosed);
        // Destroying the left page must close its connection within half the bound, well before a
        // time-out could fire.
        left.reset();
        QVERIFY(closed.wait(kBoundMs / 2));

        // Only the staying call ends, by time-out. There is one error, only "failed staying" is
        // heard, and its call is no longer busy.
        QVERIFY(errored.wait(kBoundMs + 10000));
        QCOMPARE(errored.size(), 1);
        QCOMPARE(results.heard, QStringList{QStringLiteral("failed staying")});
        QCOMPARE(staying->property("call").value<QObject *>()->property("busy").toBool(), false);

        // The global pointers are cleared before the local controller and hub are destroyed.
        TAVIROServiceController::setInstance(nullptr);
        GlobalServices::setInstance(nullptr);
    }
};

QTEST_MAIN(TestPageCalls)
#include "tst_pagecalls.moc"
