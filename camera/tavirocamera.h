#pragma once

#include "camera/videoif.h"

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTime>

#include <atomic>

class CameraBackend;

/**
 * The camera screen's viewfinder and still capture. The camera starts by
 * itself once the process's CameraProbe has found it, so making the item
 * never waits for the camera backend; until then the item is starting.
 * Frames reach the item through MyVideoSurface and are painted centred and
 * unscaled. One capture can be outstanding at a time; a saved photo stops
 * the camera until start() is called again. The toolkit's camera is behind
 * CameraBackend.
 */
class TAVIROCamera : public QQuickPaintedItem, public VideoIF
{
    Q_OBJECT
    Q_PROPERTY(QSize captureResolution READ captureResolution WRITE setCaptureResolution NOTIFY captureResolutionChanged)
    Q_PROPERTY(State cameraState READ cameraState WRITE setCameraState NOTIFY cameraStateChanged)
    Q_PROPERTY(QString capturedImagePath READ capturedImagePath NOTIFY imageSaved)
    Q_PROPERTY(LockStatus lockStatus READ lockStatus NOTIFY lockStatusChanged)
    Q_PROPERTY(int flashMode READ flashMode WRITE setFlashMode NOTIFY flashModeChanged)
    Q_PROPERTY(int focusMode READ focusMode WRITE setFocusMode NOTIFY focusModeChanged)
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    // Whether captureImage() would take a photo now: a started camera is
    // available before its pipeline can capture.
    Q_PROPERTY(bool readyForCapture READ isReadyForCapture NOTIFY readyForCaptureChanged)
    // True from the item's making until the camera has been looked for and,
    // if there is one, started.
    Q_PROPERTY(bool starting READ isStarting NOTIFY startingChanged)

public:
    enum State {
        UnloadedState = 0,
        LoadedState = 1,
        ActiveState = 2,
    };
    Q_ENUM(State)

    enum LockStatus {
        Unlocked = 0,
        Searching = 1,
        Locked = 2,
    };
    Q_ENUM(LockStatus)

    // The values QML knows. Qt 5's QtMultimedia has put its video light at
    // 64 and moved the last three up by one bit; the backend translates.
    enum FlashMode {
        FlashAuto = 1,
        FlashOff = 2,
        FlashOn = 4,
        FlashRedEyeReduction = 8,
        FlashFill = 16,
        FlashTorch = 32,
        FlashSlowSyncFrontCurtain = 64,
        FlashSlowSyncRearCurtain = 128,
        FlashManual = 256,
    };
    Q_ENUM(FlashMode)

    enum FocusMode {
        ManualFocus = 0x01,
        HyperfocalFocus = 0x02,
        InfinityFocus = 0x04,
        AutoFocus = 0x08,
        ContinuousFocus = 0x10,
        MacroFocus = 0x20,
    };
    Q_ENUM(FocusMode)

    explicit TAVIROCamera(QQuickItem *parent = nullptr);
    ~TAVIROCamera() override;

    // The window repainted on every viewfinder frame (the main view).
    static QPointer<QQuickWindow> repaintTarget;

    QSize captureResolution() const;
    State cameraState() const;
    QString capturedImagePath() const;
    LockStatus lockStatus() const;
    int flashMode() const;
    int focusMode() const;
    bool isAvailable() const;
    bool isReadyForCapture() const;
    bool isStarting() const { return m_starting; }

    Q_INVOKABLE void captureImage();

    void paint(QPainter *painter) override;
    void updateVideo() override;

public slots:
    void start();
    void stop();
    void setCaptureResolution(QSize size);
    void setCameraState(State state);
    void searchAndLock();
    void unlock();
    void setFlashMode(int mode);
    void setFocusMode(int mode);
    bool focusModeSupported();

signals:
    void cameraStateChanged(TAVIROCamera::State state);
    void lockStatusChanged();
    void imageCaptured(QImage image);
    void imageSaved(QString path);
    void captureFailed(QString message);
    void captureResolutionChanged(QSize);
    void flashModeChanged(int);
    void focusModeChanged(int);
    void availableChanged();
    void readyForCaptureChanged();
    void startingChanged();

private slots:
    void _q_imageSaved(const QString &fileName);
    void _q_captureFailed(const QString &errorString);
    void _q_updateFocusZones();
    void _q_updateLockStatus(bool failed);
    void _q_updateImageSettings();

private:
    void probed();
    void createCamera();
    void loadCreatedCamera();
    void startCreatedCamera();
    void onCameraError();
    void repaintViewfinder();
    void reportNoCamera();
    void updateAvailable();

    CameraBackend *m_camera = nullptr;
    QSize m_captureResolution;
    bool m_settingsUpdatePending = false;
    QTime m_lockFailureTime;
    QString m_capturedImagePath;
    bool m_capturePending = false;
    bool m_available = false;
    bool m_starting = true;
    // Whether the camera is to run once it has started: stop() while
    // starting leaves it loaded only.
    bool m_wanted = true;
    std::atomic_bool m_repaintQueued{false};
};
