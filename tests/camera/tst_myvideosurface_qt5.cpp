// The viewfinder surface on its own, fed through Qt 5's video surface:
// formats it takes, frames it keeps.
#include "camera/myvideosurface.h"
#include "camera/videoif.h"

#include <QAbstractVideoSurface>
#include <QVideoSurfaceFormat>
#include <QtTest>

namespace {

// Stands in for the viewfinder's owner. It counts calls to updateVideo, so a test can tell how
// many presented frames were passed on to it.
class CountingSink : public VideoIF
{
public:
    void updateVideo() override { ++updates; }
    int updates = 0;
};

// The frame wraps a green-filled QImage, so its pixel format follows from the image format. For
// example, Format_RGB16 gives a Format_RGB565 frame, which is what the rgb565 start row and the
// "other pixel format" present row rely on.
QVideoFrame frameOf(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    image.fill(Qt::green);
    return QVideoFrame(image);
}

// The surface hands out its video output as a QObject. These tests expect it to be a Qt 5
// QAbstractVideoSurface and use the cast result directly.
QAbstractVideoSurface *outputOf(const MyVideoSurface &surface)
{
    return qobject_cast<QAbstractVideoSurface *>(surface.videoOutput());
}

} // namespace

class TstMyVideoSurface : public QObject
{
    Q_OBJECT

private slots:
    // Handle-less buffers must give exactly these five formats, in this order. GL texture buffers
    // must give none, so the surface only takes frames it can map in memory.
    void supportedPixelFormats()
    {
        CountingSink sink;
        MyVideoSurface surface(&sink);
        const QList<QVideoFrame::PixelFormat> expected{QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32,
                                                       QVideoFrame::Format_ARGB32_Premultiplied,
                                                       QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
        QCOMPARE(outputOf(surface)->supportedPixelFormats(), expected);
        QVERIFY(outputOf(surface)->supportedPixelFormats(QAbstractVideoBuffer::GLTextureHandle).isEmpty());
    }

    // Each row pairs a requested format and size with whether start must accept it, plus the
    // QImage format used to build a matching frame. YUV420P has no QImage counterpart and is
    // refused. A zero width or height is refused even with an accepted pixel format.
    void start_data()
    {
        QTest::addColumn<QVideoFrame::PixelFormat>("pixelFormat");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QImage::Format>("imageFormat");
        QTest::newRow("rgb32") << QVideoFrame::Format_RGB32 << QSize(640, 480) << true << QImage::Format_RGB32;
        QTest::newRow("argb32") << QVideoFrame::Format_ARGB32 << QSize(640, 480) << true << QImage::Format_ARGB32;
        QTest::newRow("rgb565") << QVideoFrame::Format_RGB565 << QSize(2, 1) << true << QImage::Format_RGB16;
        QTest::newRow("yuv has no image format") << QVideoFrame::Format_YUV420P << QSize(640, 480) << false
                                                 << QImage::Format_Invalid;
        QTest::newRow("no width") << QVideoFrame::Format_RGB32 << QSize(0, 480) << false << QImage::Format_Invalid;
        QTest::newRow("no height") << QVideoFrame::Format_RGB32 << QSize(640, 0) << false << QImage::Format_Invalid;
    }

    void start()
    {
        QFETCH(QVideoFrame::PixelFormat, pixelFormat);
        QFETCH(QSize, size);
        QFETCH(bool, accepted);
        QFETCH(QImage::Format, imageFormat);
        CountingSink sink;
        MyVideoSurface surface(&sink);
        // Acceptance must show on both sides: the output's isActive and the surface's own
        // isActive.
        QCOMPARE(outputOf(surface)->start(QVideoSurfaceFormat(size, pixelFormat)), accepted);
        QCOMPARE(outputOf(surface)->isActive(), accepted);
        QCOMPARE(surface.isActive(), accepted);
        if (!accepted)
            return;
        // After an accepted start, one matching frame is presented. The image handed to the draw
        // callback must keep the frame's format, for example Format_RGB16 for the rgb565 row.
        QVERIFY(outputOf(surface)->present(frameOf(size, imageFormat)));
        QImage::Format drawnFormat = QImage::Format_Invalid;
        QVERIFY(surface.drawCurrentFrame([&](const QImage &image) { drawnFormat = image.format(); }));
        QCOMPARE(drawnFormat, imageFormat);
    }

    // The surface is always started at 320x240 RGB32. Swapping width and height, or building the
    // frame from Format_RGB16, counts as a mismatch.
    void present_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::addColumn<QImage::Format>("frameFormat");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("matching") << QSize(320, 240) << QImage::Format_RGB32 << true;
        QTest::newRow("other size") << QSize(240, 320) << QImage::Format_RGB32 << false;
        QTest::newRow("other pixel format") << QSize(320, 240) << QImage::Format_RGB16 << false;
    }

    // A frame that does not match the surface stops it.
    void present()
    {
        QFETCH(QSize, frameSize);
        QFETCH(QImage::Format, frameFormat);
        QFETCH(bool, accepted);
        CountingSink sink;
        MyVideoSurface surface(&sink);
        QAbstractVideoSurface *output = outputOf(surface);
        QVERIFY(output->start(QVideoSurfaceFormat(QSize(320, 240), QVideoFrame::Format_RGB32)));

        // A refused frame must leave the sink without an update and the surface inactive with no
        // current frame, and the error must be IncorrectFormatError. An accepted frame must make
        // exactly one update.
        QCOMPARE(output->present(frameOf(frameSize, frameFormat)), accepted);
        QCOMPARE(sink.updates, accepted ? 1 : 0);
        QCOMPARE(output->isActive(), accepted);
        QCOMPARE(surface.isActive(), accepted);
        QCOMPARE(surface.currentFrame().isValid(), accepted);
        QCOMPARE(output->error(), accepted ? QAbstractVideoSurface::NoError : QAbstractVideoSurface::IncorrectFormatError);
    }

    // Presenting before start fails through both entry points, and the output reports
    // StoppedError. After one good frame and a stop, the kept frame is dropped and
    // drawCurrentFrame returns false without calling the callback. Later presents fail too, so the
    // sink stays at one update.
    void presentWhenStopped()
    {
        CountingSink sink;
        MyVideoSurface surface(&sink);
        QAbstractVideoSurface *output = outputOf(surface);
        QVERIFY(!output->present(frameOf(QSize(320, 240), QImage::Format_RGB32)));
        QCOMPARE(output->error(), QAbstractVideoSurface::StoppedError);
        QVERIFY(!surface.present(frameOf(QSize(320, 240), QImage::Format_RGB32)));

        QVERIFY(output->start(QVideoSurfaceFormat(QSize(320, 240), QVideoFrame::Format_RGB32)));
        QVERIFY(output->present(frameOf(QSize(320, 240), QImage::Format_RGB32)));
        output->stop();
        QVERIFY(!surface.currentFrame().isValid());
        QVERIFY(!surface.drawCurrentFrame([](const QImage &) { QFAIL("a stopped surface drew a frame"); }));
        QVERIFY(!output->present(frameOf(QSize(320, 240), QImage::Format_RGB32)));
        QVERIFY(!surface.present(frameOf(QSize(320, 240), QImage::Format_RGB32)));
        QCOMPARE(sink.updates, 1);
    }
};

QTEST_MAIN(TstMyVideoSurface)
#include "tst_myvideosurface_qt5.moc"
