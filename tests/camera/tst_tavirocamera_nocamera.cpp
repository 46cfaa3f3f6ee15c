// With no camera at all the item says so, through captureFailed and
// available, and never blocks.
#include "camera/tavirocamera.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TstTaviroCameraNoCamera : public QObject
{
    Q_OBJECT

private:
    // An empty temporary directory becomes the only library path, so plugin lookup finds no camera
    // backend.
    QTemporaryDir m_noPlugins;

private slots:
    void initTestCase()
    {
        // No camera backend can be found: the item gets no camera service.
        QCoreApplication::setLibraryPaths({m_noPlugins.path()});
        // The registration must come before qmlSeesIt compiles its snippet, which imports this
        // module and names this type.
        qmlRegisterType<TAVIROCamera>("TAVIROLib", 1, 0, "TAVIROCamera");
    }

    void reportsNoCamera()
    {
        TAVIROCamera camera;
        QVERIFY(!camera.isAvailable());
        QSignalSpy failed(&camera, &TAVIROCamera::captureFailed);
        QSignalSpy saved(&camera, &TAVIROCamera::imageSaved);
        // The first failure arrives after construction, so the test spins the event loop until
        // starting clears and then expects exactly one captureFailed.
        QTRY_VERIFY(!camera.isStarting());
        QCOMPARE(failed.count(), 1);

        camera.captureImage();
        camera.captureImage();
        camera.start();
        // Each of the two captures and the start adds one failure to the first one: 1 + 3 = 4. All
        // carry the same message, and no image is ever saved.
        QCOMPARE(failed.count(), 4);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("No camera is available"));
        QCOMPARE(failed.at(3).at(0).toString(), QStringLiteral("No camera is available"));
        QCOMPARE(saved.count(), 0);

        camera.setCaptureResolution(QSize(640, 480));
        QCoreApplication::processEvents();
        // Even with no camera the requested resolution is kept, and running pending events does
        // not reset it.
        QCOMPARE(camera.captureResolution(), QSize(640, 480));
        QVERIFY(!camera.focusModeSupported());
        // With no camera these calls only have to return without blocking.
        camera.searchAndLock();
        camera.unlock();
        camera.stop();
    }

    void qmlSeesIt()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQuick 2.15
            import TAVIROLib 1.0
            TAVIROCamera {
                property string failure
                property bool shown: !available && !starting
                onCaptureFailed: function(message) { failure = message }
            }
        )", QUrl());
        QScopedPointer<QObject> camera(component.create());
        QVERIFY2(camera, qPrintable(component.errorString()));
        // The handler fills failure only once the event loop has run, so the compare retries until
        // the message appears.
        QTRY_COMPARE(camera->property("failure").toString(), QStringLiteral("No camera is available"));
        QCOMPARE(camera->property("shown").toBool(), true);
    }
};

QTEST_MAIN(TstTaviroCameraNoCamera)
#include "tst_tavirocamera_nocamera.moc"
