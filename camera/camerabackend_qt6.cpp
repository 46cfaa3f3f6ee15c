// The camera on Qt 6's QtMultimedia: QCamera and QImageCapture in a
// QMediaCaptureSession, the viewfinder through a QVideoSink. Qt 6 has no
// focus locks and no loaded-but-stopped camera: a search for focus locks at
// once (the camera's own autofocus runs whenever it is active), and a
// stopped camera reads as loaded. Flash modes beyond auto, off and on, and
// the torch, are not offered.
#include "camera/camerabackend.h"

#include "camera/cameralog.h"
#include "camera/myvideosurface.h"
#include "camera/tavirocamera.h"
#include "camera/yuvconversion.h"

#include <QCamera>
#include <QCoreApplication>
#include <QDir>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoSink>

#include <algorithm>
#include <optional>

namespace {

struct FlashPair {
    int ours;
    QCamera::FlashMode camera;
};
constexpr FlashPair flashPairs[] = {
    {TAVIROCamera::FlashOff, QCamera::FlashOff},
    {TAVIROCamera::FlashOn, QCamera::FlashOn},
    {TAVIROCamera::FlashAuto, QCamera::FlashAuto},
};

struct FocusPair {
    int ours;
    QCamera::FocusMode camera;
};
// Qt 6's autofocus is continuous; our auto and continuous modes both are it.
constexpr FocusPair focusPairs[] = {
    {TAVIROCamera::AutoFocus, QCamera::FocusModeAuto},
    {TAVIROCamera::ContinuousFocus, QCamera::FocusModeAuto},
    {TAVIROCamera::MacroFocus, QCamera::FocusModeAutoNear},
    {TAVIROCamera::InfinityFocus, QCamera::FocusModeInfinity},
    {TAVIROCamera::HyperfocalFocus, QCamera::FocusModeHyperfocal},
    {TAVIROCamera::ManualFocus, QCamera::FocusModeManual},
};

const FocusPair *focusPairOf(int ours)
{
    for (const FocusPair &pair : focusPairs) {
        if (pair.ours == ours)
            return &pair;
    }
    return nullptr;
}

// The YUV layouts cameras deliver, converted on the CPU.
std::optional<YuvConversion::Layout> yuvLayoutOf(QVideoFrameFormat::PixelFormat format)
{
    switch (format) {
    case QVideoFrameFormat::Format_YUV420P:
        return YuvConversion::Layout::I420;
    case QVideoFrameFormat::Format_YV12:
        return YuvConversion::Layout::YV12;
    case QVideoFrameFormat::Format_NV12:
        return YuvConversion::Layout::NV12;
    case QVideoFrameFormat::Format_NV21:
        return YuvConversion::Layout::NV21;
    case QVideoFrameFormat::Format_YUYV:
        return YuvConversion::Layout::YUYV;
    case QVideoFrameFormat::Format_UYVY:
        return YuvConversion::Layout::UYVY;
    default:
        return std::nullopt;
    }
}

} // namespace

QObject *MyVideoSurface::createVideoOutput()
{
    auto *sink = new QVideoSink;
    // The sink announces frames on the video thread: keep them right there.
    connect(sink, &QVideoSink::videoFrameChanged, this, &MyVideoSurface::present, Qt::DirectConnection);
    return sink;
}

bool MyVideoSurface::drawCurrentFrame(const std::function<void(const QImage &)> &draw) const
{
    QVideoFrame frame = currentFrame();
    if (!frame.isValid())
        return false;
    const QImage::Format format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
    const std::optional<YuvConversion::Layout> layout = yuvLayoutOf(frame.pixelFormat());
    // Other YUV layouts, rare from cameras, go through Qt's converter, which
    // sets up a GPU pipeline on its first frame.
    if (format == QImage::Format_Invalid && !layout) {
        const QImage image = frame.toImage();
        if (image.isNull())
            return false;
        draw(image);
        return true;
    }
    if (!frame.map(QVideoFrame::ReadOnly))
        return false;
    QImage image;
    if (layout) {
        const uchar *planes[3] = {};
        int strides[3] = {};
        for (int plane = 0; plane < frame.planeCount() && plane < 3; ++plane) {
            planes[plane] = frame.bits(plane);
            strides[plane] = frame.bytesPerLine(plane);
        }
        image = YuvConversion::toImage(*layout, planes, strides, frame.size());
    } else {
        image = QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), format);
    }
    if (!image.isNull())
        draw(image);
    frame.unmap();
    return !image.isNull();
}

struct CameraBackend::Private {
    QMediaCaptureSession session;
    QCamera *camera = nullptr;
    QImageCapture *imageCapture = nullptr;
    MyVideoSurface *surface = nullptr;
    int lockStatus = TAVIROCamera::Unlocked;
    int focusMode = TAVIROCamera::AutoFocus;
    bool available = false;
};

// Qt 6's QtMultimedia ends the process at its first use when it finds no
// backend plugin: without one there is no camera to look for.
// Qt 6 makes no outputs beside the ones asked for.
void CameraBackend::prepareEnvironment()
{
}

bool CameraBackend::probe()
{
    const QStringList folders = QCoreApplication::libraryPaths();
    const bool backend = std::any_of(folders.begin(), folders.end(), [](const QString &folder) {
        return !QDir(folder + QStringLiteral("/multimedia")).entryList(QDir::Files).isEmpty();
    });
    if (!backend) {
        qCDebug(lcCamera) << "no QtMultimedia backend plugin";
        return false;
    }
    return !QMediaDevices::videoInputs().isEmpty();
}

CameraBackend::CameraBackend(VideoIF *sink, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    d->camera = new QCamera(QMediaDevices::defaultVideoInput(), this);
    d->available = !d->camera->cameraDevice().isNull();
    connect(d->camera, &QCamera::activeChanged, this, [this] { emit stateChanged(state()); });
    connect(d->camera, &QCamera::errorOccurred, this, [this](QCamera::Error error) {
        if (error == QCamera::NoError)
            return;
        d->available = false;
        emit errorOccurred();
    });

    d->imageCapture = new QImageCapture(this);
    d->imageCapture->setFileFormat(QImageCapture::JPEG);
    d->session.setImageCapture(d->imageCapture);
    connect(d->imageCapture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage &preview) { emit imageCaptured(preview); });
    connect(d->imageCapture, &QImageCapture::imageSaved, this,
            [this](int, const QString &path) { emit imageSaved(path); });
    connect(d->imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error error, const QString &message) {
                qCDebug(lcCamera) << "capture error" << error;
                emit captureFailed(message);
            });
    connect(d->imageCapture, &QImageCapture::readyForCaptureChanged, this, &CameraBackend::readyForCaptureChanged);

    d->surface = new MyVideoSurface(sink, this);
    d->surface->start();
    d->session.setVideoSink(static_cast<QVideoSink *>(d->surface->videoOutput()));
    // The camera joins a session whose outputs are all in place.
    d->session.setCamera(d->camera);
}

// The session lets go of the sink before the surface that owns it goes.
CameraBackend::~CameraBackend()
{
    d->camera->stop();
    d->session.setVideoSink(nullptr);
    d->session.setImageCapture(nullptr);
    d->session.setCamera(nullptr);
}

void CameraBackend::load()
{
}

// A camera that failed is given another try.
void CameraBackend::start()
{
    const bool before = d->available;
    d->available = !d->camera->cameraDevice().isNull();
    d->surface->start();
    d->camera->start();
    if (d->available != before)
        emit availabilityChanged();
}

// As on Qt 5, a stopped camera shows no frame.
void CameraBackend::stop()
{
    d->camera->stop();
    d->surface->stop();
}

bool CameraBackend::isAvailable() const
{
    return d->available;
}

int CameraBackend::state() const
{
    return d->camera->isActive() ? TAVIROCamera::ActiveState : TAVIROCamera::LoadedState;
}

int CameraBackend::lockStatus() const
{
    return d->lockStatus;
}

int CameraBackend::flashMode() const
{
    for (const FlashPair &pair : flashPairs) {
        if (pair.camera == d->camera->flashMode())
            return pair.ours;
    }
    return TAVIROCamera::FlashOff;
}

void CameraBackend::setFlashMode(int mode)
{
    for (const FlashPair &pair : flashPairs) {
        if (pair.ours == mode && d->camera->isFlashModeSupported(pair.camera))
            d->camera->setFlashMode(pair.camera);
    }
}

int CameraBackend::focusMode() const
{
    return d->focusMode;
}

void CameraBackend::setFocusMode(int mode)
{
    const FocusPair *pair = focusPairOf(mode);
    if (!pair || !d->camera->isFocusModeSupported(pair->camera))
        return;
    d->camera->setFocusMode(pair->camera);
    d->focusMode = mode;
}

bool CameraBackend::isFocusModeSupported(int mode) const
{
    const FocusPair *pair = focusPairOf(mode);
    return pair && d->camera->isFocusModeSupported(pair->camera);
}

void CameraBackend::searchAndLock()
{
    if (d->lockStatus == TAVIROCamera::Locked)
        return;
    d->lockStatus = TAVIROCamera::Locked;
    emit lockStatusChanged();
    emit focusLockChanged(false);
}

void CameraBackend::unlock()
{
    if (d->lockStatus == TAVIROCamera::Unlocked)
        return;
    d->lockStatus = TAVIROCamera::Unlocked;
    emit lockStatusChanged();
    emit focusLockChanged(false);
}

void CameraBackend::setResolution(const QSize &size)
{
    d->imageCapture->setResolution(size);
}

bool CameraBackend::isReadyForCapture() const
{
    return d->imageCapture->isReadyForCapture();
}

void CameraBackend::capture()
{
    // An empty location lets the platform choose the folder and file name.
    d->imageCapture->captureToFile(QString());
}

QString CameraBackend::errorString() const
{
    return d->camera->errorString();
}

MyVideoSurface *CameraBackend::surface() const
{
    return d->surface;
}
