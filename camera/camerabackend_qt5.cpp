// The camera on Qt 5's QtMultimedia: QCamera with its exposure and focus
// parts, QCameraImageCapture, and the viewfinder through the service's
// video renderer control.
#include "camera/camerabackend.h"

#include "camera/cameralog.h"
#include "camera/myvideosurface.h"
#include "camera/tavirocamera.h"

#include <QAbstractVideoSurface>
#include <QCamera>
#include <QCameraExposure>
#include <QCameraFocus>
#include <QCameraImageCapture>
#include <QImageEncoderSettings>
#include <QMediaService>
#include <QVideoRendererControl>
#include <QVideoSurfaceFormat>

namespace {

// Flash mode bits with the same value here and in QtMultimedia.
constexpr int sharedFlashBits = TAVIROCamera::FlashAuto | TAVIROCamera::FlashOff | TAVIROCamera::FlashOn
    | TAVIROCamera::FlashRedEyeReduction | TAVIROCamera::FlashFill | TAVIROCamera::FlashTorch;

// Flash mode bits: ours and QtMultimedia's, where they differ.
struct FlashBit {
    int ours;
    int camera;
};
// Only modes whose values differ between the two enums belong here; toCameraFlash and
// fromCameraFlash both walk this table, so one entry serves both directions.
constexpr FlashBit flashBits[] = {
    {TAVIROCamera::FlashSlowSyncFrontCurtain, QCameraExposure::FlashSlowSyncFrontCurtain},
    {TAVIROCamera::FlashSlowSyncRearCurtain, QCameraExposure::FlashSlowSyncRearCurtain},
    {TAVIROCamera::FlashManual, QCameraExposure::FlashManual},
};

// Bits with equal values pass through under the sharedFlashBits mask, then each table bit set in
// mode adds its QtMultimedia value; any other bit is dropped. Example: FlashOn | FlashManual keeps
// FlashOn and adds QCameraExposure::FlashManual.
QCameraExposure::FlashModes toCameraFlash(int mode)
{
    int camera = mode & sharedFlashBits;
    for (const FlashBit &bit : flashBits) {
        if (mode & bit.ours)
            camera |= bit.camera;
    }
    return QCameraExposure::FlashModes(camera);
}

// The video light has no value of ours: it lights like the torch.
int fromCameraFlash(QCameraExposure::FlashModes modes)
{
    // Mirror of toCameraFlash; bits outside the shared mask, the table and the video light are
    // dropped, so reading FlashVideoLight and setting it back sets FlashTorch.
    const int camera = int(modes);
    int mode = camera & sharedFlashBits;
    if (camera & QCameraExposure::FlashVideoLight)
        mode |= TAVIROCamera::FlashTorch;
    for (const FlashBit &bit : flashBits) {
        if (camera & bit.camera)
            mode |= bit.ours;
    }
    return mode;
}

// The surface the renderer control draws into: takes unscaled RGB frames of
// the size and format it was started with and hands them on.
class SurfaceOutput : public QAbstractVideoSurface
{
public:
    // The surface is not owned: MyVideoSurface owns this object as its video output and deletes it
    // in its destructor.
    explicit SurfaceOutput(MyVideoSurface *surface)
        : m_surface(surface)
    {
    }

    // Only plain-memory frames in formats QImage reads directly are offered, so drawCurrentFrame
    // can wrap the bits without converting; any handle type gets an empty list.
    QList<QVideoFrame::PixelFormat> supportedPixelFormats(
        QAbstractVideoBuffer::HandleType handleType = QAbstractVideoBuffer::NoHandle) const override
    {
        if (handleType != QAbstractVideoBuffer::NoHandle)
            return {};
        return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32, QVideoFrame::Format_ARGB32_Premultiplied,
                QVideoFrame::Format_RGB565, QVideoFrame::Format_RGB555};
    }

    // A pixel format with no QImage equivalent, or an empty size such as 0x480, is refused;
    // otherwise MyVideoSurface starts taking frames before the base class marks this surface
    // active.
    bool start(const QVideoSurfaceFormat &format) override
    {
        const QImage::Format imageFormat = QVideoFrame::imageFormatFromPixelFormat(format.pixelFormat());
        const QSize size = format.frameSize();
        if (imageFormat == QImage::Format_Invalid || size.width() < 1 || size.height() < 1)
            return false;
        m_surface->start();
        return QAbstractVideoSurface::start(format);
    }

    // MyVideoSurface::stop drops the kept frame, so paint draws nothing once the stream ends.
    void stop() override
    {
        m_surface->stop();
        QAbstractVideoSurface::stop();
    }

    bool present(const QVideoFrame &frame) override
    {
        if (!isActive()) {
            setError(StoppedError);
            return false;
        }
        const QVideoSurfaceFormat format = surfaceFormat();
        // A frame that no longer matches the started format, e.g. 1280x720 after a 640x480 start,
        // stops the surface, which also clears the kept frame.
        if (frame.pixelFormat() != format.pixelFormat() || frame.size() != format.frameSize()) {
            setError(IncorrectFormatError);
            stop();
            return false;
        }
        // The frame is kept by value and the sink asked to repaint; its pixels are read later,
        // when painting, in drawCurrentFrame.
        return m_surface->present(frame);
    }

private:
    MyVideoSurface *m_surface;
};

} // namespace

// Runs in the MyVideoSurface constructor's initializer list; SurfaceOutput only stores the
// pointer, so the unfinished object is not touched yet.
QObject *MyVideoSurface::createVideoOutput()
{
    return new SurfaceOutput(this);
}

// currentFrame copies the frame handle under the mutex, so newer frames may replace the kept one
// meanwhile. The QImage wraps the mapped bits without copying, so draw must not keep it: the frame
// is unmapped as soon as draw returns.
bool MyVideoSurface::drawCurrentFrame(const std::function<void(const QImage &)> &draw) const
{
    QVideoFrame frame = currentFrame();
    // No frame yet, a stopped surface or a frame that cannot be mapped returns false without
    // calling draw.
    if (!frame.isValid() || !frame.map(QAbstractVideoBuffer::ReadOnly))
        return false;
    const QImage image(frame.bits(), frame.width(), frame.height(), frame.bytesPerLine(),
                       QVideoFrame::imageFormatFromPixelFormat(frame.pixelFormat()));
    if (!image.isNull())
        draw(image);
    frame.unmap();
    return !image.isNull();
}

// camera is a direct member, made with the backend; rendererControl and surface stay null when the
// constructor finds no service or no renderer control.
struct CameraBackend::Private {
    QCamera camera;
    QCameraImageCapture *imageCapture = nullptr;
    QVideoRendererControl *rendererControl = nullptr;
    MyVideoSurface *surface = nullptr;
};

void CameraBackend::prepareEnvironment()
{
    // Every camera also makes a video window and a video widget output,
    // which the viewfinder never uses (it draws through the renderer). For
    // each Qt starts every video sink GStreamer has to find one that can
    // overlay a window: over a second apiece under some displays, on the
    // thread that makes the camera. A sink that is only made costs nothing.
    for (const char *name : {"QT_GSTREAMER_WINDOW_VIDEOSINK", "QT_GSTREAMER_WIDGET_VIDEOSINK"}) {
        // A sink the user already chose is kept; only unset or empty variables get fakesink.
        if (qEnvironmentVariableIsEmpty(name))
            qputenv(name, "fakesink");
    }
}

bool CameraBackend::probe()
{
    // A camera of the default backend, made and dropped here.
    const QCamera camera;
    return camera.isAvailable();
}

CameraBackend::CameraBackend(VideoIF *sink, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>())
{
    QCamera *camera = &d->camera;
    camera->setCaptureMode(QCamera::CaptureStillImage);

    // Both overloads are used: the two-argument one passes the overall status on, the
    // three-argument one reports focus locks only, true just when the focus lock ended Unlocked
    // because it failed.
    connect(camera, qOverload<QCamera::LockStatus, QCamera::LockChangeReason>(&QCamera::lockStatusChanged), this,
            &CameraBackend::lockStatusChanged);
    connect(camera, qOverload<QCamera::LockType, QCamera::LockStatus, QCamera::LockChangeReason>(&QCamera::lockStatusChanged),
            this, [this](QCamera::LockType type, QCamera::LockStatus status, QCamera::LockChangeReason reason) {
                if (type == QCamera::LockFocus)
                    emit focusLockChanged(status == QCamera::Unlocked && reason == QCamera::LockFailed);
            });
    connect(camera, &QCamera::stateChanged, this, [this](QCamera::State state) { emit stateChanged(state); });
    // A status change and an availability change both go out as availabilityChanged; the receiver
    // rereads isAvailable to learn whether anything changed.
    connect(camera, &QCamera::statusChanged, this, &CameraBackend::availabilityChanged);
    connect(camera, qOverload<bool>(&QMediaObject::availabilityChanged), this, &CameraBackend::availabilityChanged);
    connect(camera, &QCamera::errorOccurred, this, &CameraBackend::errorOccurred);

    d->imageCapture = new QCameraImageCapture(camera, this);
    connect(d->imageCapture, &QCameraImageCapture::imageCaptured, this,
            [this](int, const QImage &preview) { emit imageCaptured(preview); });
    connect(d->imageCapture, &QCameraImageCapture::imageSaved, this,
            [this](int, const QString &path) { emit imageSaved(path); });
    connect(d->imageCapture, qOverload<int, QCameraImageCapture::Error, const QString &>(&QCameraImageCapture::error),
            this, [this](int, QCameraImageCapture::Error error, const QString &message) {
                qCDebug(lcCamera) << "capture error" << error;
                emit captureFailed(message);
            });
    connect(d->imageCapture, &QCameraImageCapture::readyForCaptureChanged, this,
            &CameraBackend::readyForCaptureChanged);

    QMediaService *service = camera->service();
    // Without a service there is no viewfinder: surface() stays null and TAVIROCamera::paint draws
    // nothing.
    if (!service)
        return;
    QMediaControl *control = service->requestControl(QVideoRendererControl_iid);
    d->rendererControl = qobject_cast<QVideoRendererControl *>(control);
    if (!d->rendererControl) {
        if (control)
            service->releaseControl(control);
        qCDebug(lcCamera) << "camera service offers no video renderer: no viewfinder";
        return;
    }
    // The surface builds its SurfaceOutput in its constructor; from setSurface on, the renderer
    // calls start, present and stop on that output.
    d->surface = new MyVideoSurface(sink, this);
    d->rendererControl->setSurface(static_cast<QAbstractVideoSurface *>(d->surface->videoOutput()));
}

CameraBackend::~CameraBackend()
{
    // The output stops first, so no frame reaches the surface or the item while the camera
    // unloads.
    if (d->surface)
        static_cast<QAbstractVideoSurface *>(d->surface->videoOutput())->stop();
    d->camera.unload();
    if (d->rendererControl) {
        d->rendererControl->setSurface(nullptr);
        // rendererControl is set only once a service was found; the renderer is detached before
        // the control goes back.
        d->camera.service()->releaseControl(d->rendererControl);
    }
    // Deleted by hand while the camera still exists: as a child it would otherwise go only after
    // the Private, and its camera, were destroyed.
    delete d->imageCapture;
}

void CameraBackend::load()
{
    d->camera.load();
}

void CameraBackend::start()
{
    d->camera.start();
}

void CameraBackend::stop()
{
    d->camera.stop();
}

bool CameraBackend::isAvailable() const
{
    return d->camera.isAvailable();
}

int CameraBackend::state() const
{
    return d->camera.state();
}

int CameraBackend::lockStatus() const
{
    return d->camera.lockStatus();
}

int CameraBackend::flashMode() const
{
    return fromCameraFlash(d->camera.exposure()->flashMode());
}

void CameraBackend::setFlashMode(int mode)
{
    d->camera.exposure()->setFlashMode(toCameraFlash(mode));
}

int CameraBackend::focusMode() const
{
    return static_cast<int>(d->camera.focus()->focusMode());
}

void CameraBackend::setFocusMode(int mode)
{
    // Unlike flash, no table: the int passes to QCameraFocus::FocusModes unchanged both ways, so
    // TAVIROCamera's focus values are used as QtMultimedia's.
    d->camera.focus()->setFocusMode(static_cast<QCameraFocus::FocusModes>(mode));
}

bool CameraBackend::isFocusModeSupported(int mode) const
{
    return d->camera.focus()->isFocusModeSupported(static_cast<QCameraFocus::FocusModes>(mode));
}

void CameraBackend::searchAndLock()
{
    d->camera.searchAndLock();
}

void CameraBackend::unlock()
{
    d->camera.unlock();
}

void CameraBackend::setResolution(const QSize &size)
{
    // A fresh QImageEncoderSettings replaces any earlier one, with only the resolution set and all
    // else at its default.
    QImageEncoderSettings settings;
    settings.setResolution(size);
    d->imageCapture->setEncodingSettings(settings);
}

bool CameraBackend::isReadyForCapture() const
{
    return d->imageCapture->isReadyForCapture();
}

void CameraBackend::capture()
{
    // An empty location lets the platform choose the folder and file name.
    d->imageCapture->capture(QString());
}

QString CameraBackend::errorString() const
{
    return d->camera.errorString();
}

MyVideoSurface *CameraBackend::surface() const
{
    return d->surface;
}
