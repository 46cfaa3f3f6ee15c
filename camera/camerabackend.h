#pragma once

#include <QObject>
#include <QSize>

#include <memory>

class MyVideoSurface;
class VideoIF;

/**
 * The toolkit's camera behind TAVIROCamera: one implementation per
 * QtMultimedia generation (camerabackend_qt5.cpp, camerabackend_qt6.cpp),
 * chosen by the build. It speaks in TAVIROCamera's values (states, lock
 * statuses, flash and focus modes) and announces the camera's changes with
 * its own signals; what the toolkit cannot do it leaves unchanged.
 */
class CameraBackend : public QObject
{
    Q_OBJECT
public:
    // Makes the default camera, with its viewfinder reporting to sink.
    CameraBackend(VideoIF *sink, QObject *parent);
    ~CameraBackend() override;

    // Sets what the toolkit's camera reads from the environment; once, at
    // start-up, before any camera is made.
    static void prepareEnvironment();
    // Whether this process can see a camera at all; may be called off the
    // GUI thread, and loads the toolkit's camera backend on the way.
    static bool probe();

    // Opens the device and builds the pipeline without running it.
    void load();
    void start();
    void stop();

    bool isAvailable() const;
    int state() const;
    int lockStatus() const;
    int flashMode() const;
    void setFlashMode(int mode);
    int focusMode() const;
    void setFocusMode(int mode);
    bool isFocusModeSupported(int mode) const;
    void searchAndLock();
    void unlock();
    void setResolution(const QSize &size);
    bool isReadyForCapture() const;
    // Saves a photo where the platform chooses (its pictures folder).
    void capture();
    QString errorString() const;
    MyVideoSurface *surface() const;

signals:
    void stateChanged(int state);
    void lockStatusChanged();
    // failed: the search for a focus lock ended without one.
    void focusLockChanged(bool failed);
    void availabilityChanged();
    void errorOccurred();
    void readyForCaptureChanged();
    void imageCaptured(const QImage &preview);
    void imageSaved(const QString &path);
    void captureFailed(const QString &message);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
