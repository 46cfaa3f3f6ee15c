// The viewfinder surface on its own, fed through Qt 6's video sink: the
// frames it keeps and how it draws them.
#include "camera/myvideosurface.h"
#include "camera/videoif.h"
#include "videoframes.h"

#include <QThread>
#include <QVideoFrameFormat>
#include <QVideoSink>
#include <QtTest>

#include <atomic>
#include <cstring>

namespace {

class CountingSink : public VideoIF
{
public:
    void updateVideo() override { ++updates; }
    std::atomic_int updates{0};
};

QImage imageOf(const QSize &size, QImage::Format format, QColor colour)
{
    QImage image(size, format);
    image.fill(colour);
    return image;
}

// A planar YUV 4:2:0 frame of one colour: what cameras deliver, with no
// image format of its own.
QVideoFrame yuvFrame(const QSize &size, uchar y, uchar u, uchar v)
{
    QVideoFrame frame(QVideoFrameFormat(size, QVideoFrameFormat::Format_YUV420P));
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const uchar values[] = {y, u, v};
    for (int plane = 0; plane < 3; ++plane) {
        const int rows = plane == 0 ? size.height() : size.height() / 2;
        std::memset(frame.bits(plane), values[plane], size_t(frame.bytesPerLine(plane) * rows));
    }
    frame.unmap();
    return frame;
}

QVideoSink *sinkOf(const MyVideoSurface &surface)
{
    return qobject_cast<QVideoSink *>(surface.videoOutput());
}

} // namespace

class TstMyVideoSurface : public QObject
{
    Q_OBJECT

private slots:
    // The platform sets frames on the sink from its video thread.
    void framesFromTheSink()
    {
        CountingSink sink;
        MyVideoSurface surface(&sink);
        QVERIFY(sinkOf(surface));
        surface.start();
        const QVideoFrame frame = videoFrameOf(imageOf(QSize(320, 240), QImage::Format_RGB32, Qt::green));
        QScopedPointer<QThread> video(QThread::create([&] { sinkOf(surface)->setVideoFrame(frame); }));
        video->start();
        QVERIFY(video->wait(5000));
        QCOMPARE(sink.updates.load(), 1);
        QCOMPARE(surface.currentFrame().size(), QSize(320, 240));
    }

    void draws_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::newRow("rgb32") << QImage::Format_RGB32;
        QTest::newRow("argb32") << QImage::Format_ARGB32;
    }

    // An RGB frame is drawn from its own memory, in its own format.
    void draws()
    {
        QFETCH(QImage::Format, format);
        CountingSink sink;
        MyVideoSurface surface(&sink);
        surface.start();
        QVERIFY(surface.present(videoFrameOf(imageOf(QSize(64, 48), format, Qt::red))));
        QImage drawn;
        QVERIFY(surface.drawCurrentFrame([&](const QImage &image) { drawn = image.copy(); }));
        QCOMPARE(drawn.format(), format);
        QCOMPARE(drawn.size(), QSize(64, 48));
        QCOMPARE(drawn.pixel(10, 10), qRgb(255, 0, 0));
    }

    // A YUV frame is converted: a saturated red comes out red.
    void drawsYuv()
    {
        CountingSink sink;
        MyVideoSurface surface(&sink);
        surface.start();
        QVERIFY(surface.present(yuvFrame(QSize(64, 48), 81, 90, 240)));
        QImage drawn;
        QVERIFY(surface.drawCurrentFrame([&](const QImage &image) { drawn = image.copy(); }));
        QCOMPARE(drawn.size(), QSize(64, 48));
        const QColor centre = drawn.pixelColor(32, 24);
        QVERIFY2(centre.red() > 200 && centre.green() < 60 && centre.blue() < 60,
                 qPrintable(centre.name()));
    }

    void stoppedSurface()
    {
        CountingSink sink;
        MyVideoSurface surface(&sink);
        const QVideoFrame frame = videoFrameOf(imageOf(QSize(32, 32), QImage::Format_RGB32, Qt::green));
        QVERIFY(!surface.present(frame));
        QVERIFY(!surface.currentFrame().isValid());

        surface.start();
        QVERIFY(surface.present(frame));
        surface.stop();
        QVERIFY(!surface.currentFrame().isValid());
        QVERIFY(!surface.drawCurrentFrame([](const QImage &) { QFAIL("a stopped surface drew a frame"); }));
        sinkOf(surface)->setVideoFrame(frame);
        QVERIFY(!surface.currentFrame().isValid());
        QCOMPARE(sink.updates.load(), 1);
    }
};

QTEST_MAIN(TstMyVideoSurface)
#include "tst_myvideosurface_qt6.moc"
