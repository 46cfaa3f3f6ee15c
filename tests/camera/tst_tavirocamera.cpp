// The camera item over a fake camera backend: capture flow, deferred encoder
// settings, flash and focus modes, lock status and the viewfinder.
#include "camera/myvideosurface.h"
#include "camera/tavirocamera.h"

#include <QAbstractVideoSurface>
#include <QCameraControl>
#include <QCameraFlashControl>
#include <QCameraImageCaptureControl>
#include <QCameraLocksControl>
#include <QImageEncoderControl>
#include <QMediaService>
#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QThread>
#include <QVideoSurfaceFormat>
#include <QtTest>

// Drives the camera item over a fake camera service loaded as a plugin. The helpers reach into the
// service's controls to emit backend signals by hand and to read the fake controls' counters.
class TstTaviroCamera : public QObject
{
    Q_OBJECT

private:
    // Goes through the QCameraImageCapture child to its media service. That child is only looked
    // up after started() has returned, so call this only once the camera has finished starting.
    template<typename Control>
    static Control *control(TAVIROCamera &camera)
    {
        auto *capture = camera.findChild<QCameraImageCapture *>();
        return capture->mediaObject()->service()->requestControl<Control *>();
    }
    // The camera is looked for off the GUI thread, then made and started.
    static bool started(TAVIROCamera &camera)
    {
        // Polls the event loop for up to 30 s until starting ends. It returns false on timeout, so
        // callers can wrap it in QVERIFY.
        return QTest::qWaitFor([&camera] { return !camera.isStarting(); }, 30000);
    }
    // Returns null while the item has no MyVideoSurface child, which is the case until the camera
    // has started.
    static QAbstractVideoSurface *viewfinder(TAVIROCamera &camera)
    {
        auto *surface = camera.findChild<MyVideoSurface *>();
        return surface ? qobject_cast<QAbstractVideoSurface *>(surface->videoOutput()) : nullptr;
    }
    // Reads the captureCount property of the fake capture control. This is the number of capture
    // requests that actually reached the backend, not the number the item was asked for.
    static int captureCount(TAVIROCamera &camera)
    {
        return control<QCameraImageCaptureControl>(camera)->property("captureCount").toInt();
    }

private slots:
    void initTestCase()
    {
        // Registered so QSignalSpy can store State arguments and the tests can read them back with
        // value<State>.
        qRegisterMetaType<TAVIROCamera::State>();
        // The plugin path must be added before any camera is made, so the fake service is the one
        // picked. The class-name check below confirms that it was.
        QCoreApplication::addLibraryPath(QStringLiteral(TAVIRO_TEST_PLUGIN_DIR));
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QVERIFY2(camera.isAvailable(), "the fake camera backend was not picked");
        QCOMPARE(camera.findChild<QCameraImageCapture *>()->mediaObject()->service()->metaObject()->className(),
                 "FakeCameraService");
    }

    // Making the item waits for nothing: the camera starts on later turns
    // of the event loop, with what was asked of it meanwhile.
    void startsAfterTheItem()
    {
        TAVIROCamera camera;
        // Right after construction, nothing has started yet: the item is starting, unavailable and
        // unloaded, and has no viewfinder surface.
        QVERIFY(camera.isStarting());
        QVERIFY(!camera.isAvailable());
        QCOMPARE(camera.cameraState(), TAVIROCamera::UnloadedState);
        QVERIFY(!camera.findChild<MyVideoSurface *>());
        QSignalSpy starting(&camera, &TAVIROCamera::startingChanged);
        QSignalSpy failed(&camera, &TAVIROCamera::captureFailed);
        // A capture asked for before start fails at once with a single captureFailed. The
        // resolution set next is kept and must reach the encoder once the camera is up.
        camera.captureImage();
        QCOMPARE(failed.count(), 1);
        camera.setCaptureResolution(QSize(640, 480));

        QVERIFY(started(camera));
        // startingChanged fires once, when starting ends.
        QCOMPARE(starting.count(), 1);
        QVERIFY(camera.isAvailable());
        QCOMPARE(camera.cameraState(), TAVIROCamera::ActiveState);
        QVERIFY(camera.findChild<MyVideoSurface *>());
        QCOMPARE(control<QImageEncoderControl>(camera)->imageSettings().resolution(), QSize(640, 480));
        QVERIFY(camera.capturedImagePath().isEmpty());
        QCOMPARE(captureCount(camera), 0);
    }

    void stoppedWhileStarting()
    {
        TAVIROCamera camera;
        // A stop made while still starting keeps the camera out of ActiveState once it is up. The
        // later start makes it Active without waiting for the event loop.
        camera.stop();
        QVERIFY(started(camera));
        QVERIFY(camera.cameraState() != TAVIROCamera::ActiveState);
        camera.start();
        QCOMPARE(camera.cameraState(), TAVIROCamera::ActiveState);
    }

    void oneCaptureAtATime()
    {
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QSignalSpy saved(&camera, &TAVIROCamera::imageSaved);
        QSignalSpy captured(&camera, &TAVIROCamera::imageCaptured);
        QSignalSpy state(&camera, &TAVIROCamera::cameraStateChanged);

        // The second request arrives while the first is still pending and is refused, so the
        // backend sees only one capture.
        camera.captureImage();
        camera.captureImage();
        QCOMPARE(captureCount(camera), 1);

        auto *backend = control<QCameraImageCaptureControl>(camera);
        QImage preview(64, 48, QImage::Format_RGB32);
        preview.fill(Qt::red);
        // Backend signals are emitted by hand with request id 1. The preview is forwarded
        // unchanged, and the saved path is both reported and kept. The camera then drops to
        // LoadedState with exactly one state change.
        emit backend->imageCaptured(1, preview);
        QCOMPARE(captured.count(), 1);
        QCOMPARE(captured.at(0).at(0).value<QImage>(), preview);

        emit backend->imageSaved(1, QStringLiteral("/photos/IMG_0001.jpg"));
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), QStringLiteral("/photos/IMG_0001.jpg"));
        QCOMPARE(camera.capturedImagePath(), QStringLiteral("/photos/IMG_0001.jpg"));
        QCOMPARE(camera.cameraState(), TAVIROCamera::LoadedState);
        QCOMPARE(state.count(), 1);
        QCOMPARE(state.at(0).at(0).value<TAVIROCamera::State>(), TAVIROCamera::LoadedState);

        // After start, the camera is Active again and a new capture reaches the backend, taking
        // the count to 2.
        camera.start();
        QCOMPARE(camera.cameraState(), TAVIROCamera::ActiveState);
        camera.captureImage();
        QCOMPARE(captureCount(camera), 2);
    }

    void failedCaptureEnds_data()
    {
        QTest::addColumn<bool>("cameraError");
        QTest::newRow("capture error") << false;
        QTest::newRow("camera error") << true;
    }

    // Either error ends the pending capture with one captureFailed carrying its message. A camera
    // error also makes the item unavailable until start, so availableChanged fires twice (false,
    // then true). A capture error fires it no times. Either way the next capture goes through and
    // no further failure is reported.
    void failedCaptureEnds()
    {
        QFETCH(bool, cameraError);
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QSignalSpy failed(&camera, &TAVIROCamera::captureFailed);
        QSignalSpy available(&camera, &TAVIROCamera::availableChanged);
        camera.captureImage();
        if (cameraError)
            emit control<QCameraControl>(camera)->error(QCamera::CameraError, QStringLiteral("device lost"));
        else
            emit control<QCameraImageCaptureControl>(camera)->error(1, QCameraImageCapture::ResourceError,
                                                                    QStringLiteral("device lost"));
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("device lost"));
        QCOMPARE(camera.isAvailable(), !cameraError);
        camera.start();
        QVERIFY(camera.isAvailable());
        QCOMPARE(available.count(), cameraError ? 2 : 0);
        camera.captureImage();
        QCOMPARE(captureCount(camera), 2);
        QCOMPARE(failed.count(), 1);
    }

    void captureResolutionIsDeferred()
    {
        TAVIROCamera camera;
        QVERIFY(started(camera));
        auto *encoder = control<QImageEncoderControl>(camera);
        QSignalSpy changed(&camera, &TAVIROCamera::captureResolutionChanged);

        // An empty size is ignored and emits nothing.
        camera.setCaptureResolution(QSize());
        QCOMPARE(changed.count(), 0);

        // Each distinct size emits a change at once, and a repeated size emits nothing: 640x480,
        // 1280x960, 1280x960 gives 2 signals. The encoder is not touched yet (settingsCount 0).
        camera.setCaptureResolution(QSize(640, 480));
        camera.setCaptureResolution(QSize(1280, 960));
        camera.setCaptureResolution(QSize(1280, 960));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(1).at(0).toSize(), QSize(1280, 960));
        QCOMPARE(camera.captureResolution(), QSize(1280, 960));
        QCOMPARE(encoder->property("settingsCount").toInt(), 0);

        // One turn of the event loop applies only the last size, once. A further turn applies
        // nothing more.
        QCoreApplication::processEvents();
        QCOMPARE(encoder->property("settingsCount").toInt(), 1);
        QCOMPARE(encoder->imageSettings().resolution(), QSize(1280, 960));

        QCoreApplication::processEvents();
        QCOMPARE(encoder->property("settingsCount").toInt(), 1);
    }

    // The columns are the int passed to setFlashMode, the value read back, the fake flash
    // control's mode, and the number of change signals. The camera starts at 2 (FlashOff). Row 12
    // is 4 (on) plus 8, which reaches the backend as FlashOn with FlashRedEyeReduction. Setting
    // 256 is refused, so the mode stays 2 and no signal fires.
    void flashMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("backend");
        QTest::addColumn<int>("emitted");
        QTest::newRow("same") << 2 << 2 << int(QCameraExposure::FlashOff) << 0;
        QTest::newRow("on") << 4 << 4 << int(QCameraExposure::FlashOn) << 1;
        QTest::newRow("auto") << 1 << 1 << int(QCameraExposure::FlashAuto) << 1;
        QTest::newRow("red eye") << 12 << 12 << int(QCameraExposure::FlashOn | QCameraExposure::FlashRedEyeReduction) << 1;
        QTest::newRow("front curtain") << 64 << 64 << int(QCameraExposure::FlashSlowSyncFrontCurtain) << 1;
        QTest::newRow("rear curtain") << 128 << 128 << int(QCameraExposure::FlashSlowSyncRearCurtain) << 1;
        QTest::newRow("not taken") << 256 << 2 << int(QCameraExposure::FlashOff) << 0;
    }

    void flashMode()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        QFETCH(int, backend);
        QFETCH(int, emitted);
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QCOMPARE(camera.flashMode(), int(TAVIROCamera::FlashOff));
        QSignalSpy changed(&camera, &TAVIROCamera::flashModeChanged);
        camera.setFlashMode(mode);
        QCOMPARE(camera.flashMode(), expected);
        QCOMPARE(int(control<QCameraFlashControl>(camera)->flashMode()), backend);
        QCOMPARE(changed.count(), emitted);
        if (emitted)
            QCOMPARE(changed.at(0).at(0).toInt(), expected);
    }

    // A started camera is in ContinuousFocus, so setting it again emits nothing. InfinityFocus is
    // refused and leaves ContinuousFocus in place with no signal.
    void focusMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("emitted");
        QTest::newRow("same") << int(TAVIROCamera::ContinuousFocus) << int(TAVIROCamera::ContinuousFocus) << 0;
        QTest::newRow("auto") << int(TAVIROCamera::AutoFocus) << int(TAVIROCamera::AutoFocus) << 1;
        QTest::newRow("macro") << int(TAVIROCamera::MacroFocus) << int(TAVIROCamera::MacroFocus) << 1;
        QTest::newRow("not taken") << int(TAVIROCamera::InfinityFocus) << int(TAVIROCamera::ContinuousFocus) << 0;
    }

    void focusMode()
    {
        QFETCH(int, mode);
        QFETCH(int, expected);
        QFETCH(int, emitted);
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QVERIFY(camera.focusModeSupported());
        QSignalSpy changed(&camera, &TAVIROCamera::focusModeChanged);
        camera.setFocusMode(mode);
        QCOMPARE(camera.focusMode(), expected);
        QCOMPARE(changed.count(), emitted);
        if (emitted)
            QCOMPARE(changed.at(0).at(0).toInt(), expected);
    }

    void lockStatus()
    {
        TAVIROCamera camera;
        QVERIFY(started(camera));
        QSignalSpy changed(&camera, &TAVIROCamera::lockStatusChanged);
        auto *locks = control<QCameraLocksControl>(camera);
        // The fake locks control only finishes a search when its finishSearch slot is invoked by
        // name. Until then the status stays Searching.
        camera.searchAndLock();
        QCOMPARE(camera.lockStatus(), TAVIROCamera::Searching);
        QMetaObject::invokeMethod(locks, "finishSearch", Q_ARG(int, QCamera::Locked), Q_ARG(int, QCamera::LockAcquired));
        QCOMPARE(camera.lockStatus(), TAVIROCamera::Locked);
        camera.unlock();
        QCOMPARE(camera.lockStatus(), TAVIROCamera::Unlocked);
        // Three changes so far: Searching, Locked, Unlocked.
        QCOMPARE(changed.count(), 3);

        camera.searchAndLock();
        // A failed search goes from Searching straight back to Unlocked. That is two more changes,
        // making five in all.
        QMetaObject::invokeMethod(locks, "finishSearch", Q_ARG(int, QCamera::Unlocked), Q_ARG(int, QCamera::LockFailed));
        QCOMPARE(camera.lockStatus(), TAVIROCamera::Unlocked);
        QCOMPARE(changed.count(), 5);
    }


    // The top-left point is where the unscaled frame's red area must begin. For example, a 320x240
    // frame in a 480x640 item starts at ((480-320)/2, (640-240)/2) = (80, 200). The expected area
    // is then clipped to the canvas.
    void viewfinderIsCentred_data()
    {
        QTest::addColumn<QSize>("item");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("landscape frame, portrait item") << QSize(480, 640) << QSize(640, 480) << QPoint(80, 80);
        QTest::newRow("smaller frame") << QSize(480, 640) << QSize(320, 240) << QPoint(80, 200);
        QTest::newRow("same size") << QSize(480, 640) << QSize(480, 640) << QPoint(0, 0);
    }

    // Frames come from another thread; the item paints the newest unscaled.
    void viewfinderIsCentred()
    {
        QFETCH(QSize, item);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        TAVIROCamera camera;
        QVERIFY(started(camera));
        camera.setSize(item);
        QAbstractVideoSurface *surface = viewfinder(camera);
        QVERIFY(surface->start(QVideoSurfaceFormat(frame, QVideoFrame::Format_RGB32)));

        QImage red(frame, QImage::Format_RGB32);
        red.fill(Qt::red);
        bool presented = false;
        // The frame is presented from a separate thread, as in real use. The result is captured by
        // reference and read only after wait() has joined that thread.
        QScopedPointer<QThread> video(QThread::create([&] { presented = surface->present(QVideoFrame(red)); }));
        video->start();
        QVERIFY(video->wait(5000));
        QVERIFY(presented);

        QImage canvas(item, QImage::Format_RGB32);
        canvas.fill(Qt::blue);
        QPainter painter(&canvas);
        camera.paint(&painter);
        painter.end();

        // Every pixel inside the clipped rectangle must be red and every other pixel must stay
        // blue. This shows the frame was neither scaled nor painted outside its place.
        const QRect drawn = QRect(topLeft, frame) & canvas.rect();
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                const QRgb expected = drawn.contains(x, y) ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
                if (canvas.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // In a scene: a frame from the video thread reaches the screen by itself.
    void frameRepaintsTheScene()
    {
        QQuickWindow window;
        window.resize(480, 640);
        auto *camera = new TAVIROCamera(window.contentItem());
        QVERIFY(started(*camera));
        camera->setSize(QSizeF(480, 640));
        // repaintTarget is static and shared by every camera. Setting it lets a frame from the
        // video thread repaint this window, and it is cleared at the end so later tests start
        // without it.
        TAVIROCamera::repaintTarget = &window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAbstractVideoSurface *surface = viewfinder(*camera);
        QVERIFY(surface->start(QVideoSurfaceFormat(QSize(640, 480), QVideoFrame::Format_RGB32)));
        QImage red(640, 480, QImage::Format_RGB32);
        red.fill(Qt::red);
        QSignalSpy rendered(&window, &QQuickWindow::afterRendering);
        QTRY_VERIFY(rendered.count() > 0);
        // The first render is waited for and cleared, so the next count comes only from the
        // repaint the frame causes.
        rendered.clear();
        QScopedPointer<QThread> video(QThread::create([&] { surface->present(QVideoFrame(red)); }));
        video->start();
        QVERIFY(video->wait(5000));
        QTRY_VERIFY(rendered.count() > 0);

        QSharedPointer<QQuickItemGrabResult> grab = camera->grabToImage();
        QVERIFY(grab);
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        QVERIFY(ready.wait());
        const QImage shown = grab->image().convertToFormat(QImage::Format_RGB32);
        // The frame and item sizes match the first centring row, so red must begin at column 80
        // and not at 79.
        QCOMPARE(shown.pixel(80, 80), qRgb(255, 0, 0));
        QCOMPARE(shown.pixel(79, 80) == qRgb(255, 0, 0), false);
        TAVIROCamera::repaintTarget = nullptr;
    }

    void stoppedViewfinderPaintsNothing()
    {
        TAVIROCamera camera;
        QVERIFY(started(camera));
        camera.setSize(QSizeF(100, 100));
        QAbstractVideoSurface *surface = viewfinder(camera);
        QVERIFY(surface->start(QVideoSurfaceFormat(QSize(100, 100), QVideoFrame::Format_RGB32)));
        QImage red(100, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(surface->present(QVideoFrame(red)));
        // Stopping drops the kept frame, so painting afterwards must leave the canvas blue.
        surface->stop();

        QImage canvas(100, 100, QImage::Format_RGB32);
        canvas.fill(Qt::blue);
        QPainter painter(&canvas);
        camera.paint(&painter);
        painter.end();
        QCOMPARE(canvas.pixel(50, 50), qRgb(0, 0, 255));
    }
};

QTEST_MAIN(TstTaviroCamera)
#include "tst_tavirocamera.moc"
