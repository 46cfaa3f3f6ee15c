#include "camera/tavirocamera.h"

#include "camera/cameralog.h"
#include "camera/camerabackend.h"
#include "camera/cameraprobe.h"
#include "camera/myvideosurface.h"

#include <QPainter>
#include <QTimer>

#include <cstdlib>

QPointer<QQuickWindow> TAVIROCamera::repaintTarget;

TAVIROCamera::TAVIROCamera(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    // Even a finished probe answers on the next turn: the page around the
    // item is shown before the camera costs anything.
    CameraProbe *probe = CameraProbe::instance();
    if (probe->isFinished())
        QMetaObject::invokeMethod(this, &TAVIROCamera::probed, Qt::QueuedConnection);
    else
        connect(probe, &CameraProbe::finished, this, &TAVIROCamera::probed);
}

void TAVIROCamera::probed()
{
    if (!CameraProbe::instance()->cameraFound()) {
        m_starting = false;
        emit startingChanged();
        reportNoCamera();
        return;
    }
    createCamera();
    // Making the camera and loading it (the backend opens the device and
    // builds its pipeline) are the costly steps left on this thread: one
    // event-loop turn each; starting it then is quick.
    QMetaObject::invokeMethod(this, &TAVIROCamera::loadCreatedCamera, Qt::QueuedConnection);
}

void TAVIROCamera::loadCreatedCamera()
{
    m_camera->load();
    QMetaObject::invokeMethod(this, &TAVIROCamera::startCreatedCamera, Qt::QueuedConnection);
}

void TAVIROCamera::createCamera()
{
    m_camera = new CameraBackend(this, this);
    connect(m_camera, &CameraBackend::lockStatusChanged, this, &TAVIROCamera::lockStatusChanged);
    connect(m_camera, &CameraBackend::focusLockChanged, this, &TAVIROCamera::_q_updateLockStatus);
    connect(m_camera, &CameraBackend::stateChanged, this,
            [this](int state) { emit cameraStateChanged(static_cast<State>(state)); });
    connect(m_camera, &CameraBackend::availabilityChanged, this, &TAVIROCamera::updateAvailable);
    connect(m_camera, &CameraBackend::errorOccurred, this, &TAVIROCamera::onCameraError);
    connect(m_camera, &CameraBackend::imageCaptured, this, &TAVIROCamera::imageCaptured);
    connect(m_camera, &CameraBackend::imageSaved, this, &TAVIROCamera::_q_imageSaved);
    connect(m_camera, &CameraBackend::captureFailed, this, &TAVIROCamera::_q_captureFailed);
    connect(m_camera, &CameraBackend::readyForCaptureChanged, this, &TAVIROCamera::readyForCaptureChanged);
    // A resolution set while starting: given once the capture exists.
    if (m_settingsUpdatePending)
        _q_updateImageSettings();
}

void TAVIROCamera::startCreatedCamera()
{
    if (m_wanted)
        m_camera->start();
    m_starting = false;
    updateAvailable();
    emit startingChanged();
    if (!isAvailable())
        reportNoCamera();
}

// The backend, a child, goes first: it stops the viewfinder's frames before
// the item that paints them is gone.
TAVIROCamera::~TAVIROCamera()
{
    delete m_camera;
}

void TAVIROCamera::reportNoCamera()
{
    qCDebug(lcCamera) << "no camera available";
    emit captureFailed(tr("No camera is available"));
}

QSize TAVIROCamera::captureResolution() const
{
    return m_captureResolution;
}

TAVIROCamera::State TAVIROCamera::cameraState() const
{
    if (!m_camera)
        return UnloadedState;
    return static_cast<State>(m_camera->state());
}

QString TAVIROCamera::capturedImagePath() const
{
    return m_capturedImagePath;
}

TAVIROCamera::LockStatus TAVIROCamera::lockStatus() const
{
    if (!m_camera)
        return Unlocked;
    return static_cast<LockStatus>(m_camera->lockStatus());
}

int TAVIROCamera::flashMode() const
{
    if (!m_camera)
        return FlashOff;
    return m_camera->flashMode();
}

int TAVIROCamera::focusMode() const
{
    if (!m_camera)
        return AutoFocus;
    return m_camera->focusMode();
}

bool TAVIROCamera::isAvailable() const
{
    return m_available;
}

bool TAVIROCamera::isReadyForCapture() const
{
    return m_camera && m_camera->isReadyForCapture();
}

// A camera error makes the camera unavailable until it starts again; the
// camera announces neither change itself.
void TAVIROCamera::updateAvailable()
{
    const bool available = m_camera && m_camera->isAvailable();
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged();
}

void TAVIROCamera::start()
{
    if (m_starting) {
        m_wanted = true;
        return;
    }
    if (m_camera)
        m_camera->start();
    updateAvailable();
    if (!isAvailable())
        reportNoCamera();
}

void TAVIROCamera::stop()
{
    m_wanted = false;
    if (m_camera && !m_starting)
        m_camera->stop();
}

void TAVIROCamera::setCaptureResolution(QSize size)
{
    if (size == m_captureResolution)
        return;
    m_captureResolution = size;
    if (!m_settingsUpdatePending) {
        m_settingsUpdatePending = true;
        QMetaObject::invokeMethod(this, &TAVIROCamera::_q_updateImageSettings, Qt::QueuedConnection);
    }
    emit captureResolutionChanged(size);
}

void TAVIROCamera::_q_updateImageSettings()
{
    if (!m_settingsUpdatePending)
        return;
    if (!m_camera)
        return;
    m_settingsUpdatePending = false;
    m_camera->setResolution(m_captureResolution);
}

void TAVIROCamera::setCameraState(State state)
{
    Q_UNUSED(state)
}

void TAVIROCamera::searchAndLock()
{
    if (m_camera)
        m_camera->searchAndLock();
}

void TAVIROCamera::unlock()
{
    if (m_camera)
        m_camera->unlock();
}

// A mode the camera does not take leaves the reading unchanged: only a change
// that really happened is announced.
void TAVIROCamera::setFlashMode(int mode)
{
    if (!m_camera)
        return;
    const int before = flashMode();
    if (before == mode)
        return;
    m_camera->setFlashMode(mode);
    if (flashMode() != before)
        emit flashModeChanged(flashMode());
}

void TAVIROCamera::setFocusMode(int mode)
{
    if (!m_camera)
        return;
    const int before = focusMode();
    if (before == mode)
        return;
    m_camera->setFocusMode(mode);
    if (focusMode() != before)
        emit focusModeChanged(focusMode());
}

bool TAVIROCamera::focusModeSupported()
{
    return m_camera && m_camera->isFocusModeSupported(AutoFocus) && m_camera->isFocusModeSupported(MacroFocus);
}

void TAVIROCamera::captureImage()
{
    if (m_capturePending)
        return;
    if (m_starting) {
        emit captureFailed(tr("The camera is still starting"));
        return;
    }
    if (!isAvailable()) {
        reportNoCamera();
        return;
    }
    m_capturePending = true;
    m_camera->capture();
}

void TAVIROCamera::_q_imageSaved(const QString &fileName)
{
    m_capturePending = false;
    m_camera->stop();
    m_capturedImagePath = fileName;
    emit imageSaved(fileName);
}

void TAVIROCamera::_q_captureFailed(const QString &errorString)
{
    qCDebug(lcCamera) << "capture failed:" << errorString;
    m_capturePending = false;
    emit captureFailed(errorString);
}

// A camera that fails while a photo is being taken never saves it: end the
// capture so that the next captureImage() is not ignored forever.
void TAVIROCamera::onCameraError()
{
    qCDebug(lcCamera) << "camera error:" << m_camera->errorString();
    updateAvailable();
    if (!m_capturePending)
        return;
    m_capturePending = false;
    emit captureFailed(m_camera->errorString());
}

void TAVIROCamera::_q_updateLockStatus(bool failed)
{
    if (failed) {
        m_lockFailureTime = QTime::currentTime();
        QTimer::singleShot(1000, this, &TAVIROCamera::_q_updateFocusZones);
    } else {
        m_lockFailureTime = QTime();
    }
    _q_updateFocusZones();
}

// The focus frame on screen is a FocusZoneItem driven by QML; this only
// expires a lock failure after a second and traces it.
void TAVIROCamera::_q_updateFocusZones()
{
    if (m_lockFailureTime.isValid() && m_lockFailureTime.msecsTo(QTime::currentTime()) >= 1000)
        m_lockFailureTime = QTime();
    qCDebug(lcCamera) << "focus lock failed recently:" << m_lockFailureTime.isValid();
}

void TAVIROCamera::updateVideo()
{
    if (m_repaintQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(this, &TAVIROCamera::repaintViewfinder, Qt::QueuedConnection);
}

void TAVIROCamera::repaintViewfinder()
{
    m_repaintQueued = false;
    update();
    if (repaintTarget)
        repaintTarget->update();
}

void TAVIROCamera::paint(QPainter *painter)
{
    const MyVideoSurface *surface = m_camera ? m_camera->surface() : nullptr;
    if (!surface)
        return;
    const QRectF bounds = boundingRect();
    surface->drawCurrentFrame([&](const QImage &image) {
        const int itemWidth = static_cast<int>(bounds.width());
        const int itemHeight = static_cast<int>(bounds.height());
        const int x = std::abs(itemWidth - image.width()) / 2;
        const int y = std::abs(itemHeight - image.height()) / 2;
        painter->drawImage(x, y, image);
    });
}
