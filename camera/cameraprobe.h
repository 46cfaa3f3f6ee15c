#pragma once

#include <QObject>

#include <atomic>
#include <memory>

class QThread;

/**
 * Looks once per process, on a thread of its own, for a camera: loading the
 * camera backend (for GStreamer its plugin registry, seconds on a first run)
 * and asking the device whether it answers. Afterwards a camera made on the
 * GUI thread costs only its own set-up.
 */
class CameraProbe : public QObject
{
    Q_OBJECT
public:
    // The probe of this process, started on first use; the application
    // object owns it and waits for it on the way out.
    static CameraProbe *instance();
    ~CameraProbe() override;

    bool isFinished() const { return m_finished; }
    bool cameraFound() const { return m_found; }

signals:
    void finished();

private:
    explicit CameraProbe(QObject *parent);

    std::unique_ptr<QThread> m_thread;
    std::atomic_bool m_found{false};
    bool m_finished = false;
};
