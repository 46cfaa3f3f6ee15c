// One viewfinder frame: presented by the video thread, painted by the item
// straight from frame memory.
#include "camera/myvideosurface.h"
#include "camera/tavirocamera.h"
#include "videoframes.h"

#include <QPainter>
#include <QtTest>

// Times one viewfinder frame per iteration: the surface takes the frame, then the camera item
// paints it onto a portrait 480 x 854 canvas.
class BenchViewfinder : public QObject
{
    Q_OBJECT

private slots:
    void presentAndPaint_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("640x480") << QSize(640, 480);
        QTest::newRow("854x480") << QSize(854, 480);
    }

    void presentAndPaint()
    {
        QFETCH(QSize, frame);
        TAVIROCamera camera;
        // The surface exists only when the camera backend set up a video renderer, so otherwise
        // the benchmark is skipped rather than failed.
        auto *surface = camera.findChild<MyVideoSurface *>();
        if (!surface)
            QSKIP("no camera backend with a video renderer on this machine");
        camera.setSize(QSizeF(480, 854));
        surface->start();
        QImage image(frame, QImage::Format_RGB32);
        image.fill(Qt::gray);
        // The frame is built once outside the benchmark loop, so turning the image into a frame is
        // not timed.
        const QVideoFrame videoFrame = videoFrameOf(image);
        QImage canvas(480, 854, QImage::Format_RGB32);
        QPainter painter(&canvas);
        QBENCHMARK {
            QVERIFY(surface->present(videoFrame));
            camera.paint(&painter);
        }
    }
};

QTEST_MAIN(BenchViewfinder)
#include "bench_viewfinder.moc"
