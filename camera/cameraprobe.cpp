/*
 * Probes for a camera once per process on a low-priority thread of its own, running
 * CameraBackend::probe. The result goes into an atomic flag because it is read on another thread.
 * The thread's finished signal reaches the probe on its own thread, which then sets m_finished and
 * emits finished.
 */
#include "camera/cameraprobe.h"

#include "camera/camerabackend.h"
#include "camera/cameralog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>

CameraProbe *CameraProbe::instance()
{
    // QPointer turns null once the application object deletes the probe, so a later call makes a
    // new one instead of returning a dangling pointer.
    static QPointer<CameraProbe> probe;
    if (!probe)
        probe = new CameraProbe(QCoreApplication::instance());
    return probe;
}

CameraProbe::CameraProbe(QObject *parent)
    : QObject(parent)
{
    m_thread.reset(QThread::create([this] {
        QElapsedTimer clock;
        clock.start();
        // What the toolkit loads here stays loaded for the camera the
        // item makes.
        m_found = CameraBackend::probe();
        qCDebug(lcCamera) << "camera probed in" << clock.elapsed() << "ms, found:" << m_found.load();
    }));
    m_thread->setObjectName(QStringLiteral("camera probe"));
    connect(m_thread.get(), &QThread::finished, this, [this] {
        m_finished = true;
        emit finished();
    });
    m_thread->start(QThread::LowPriority);
}

CameraProbe::~CameraProbe()
{
    // The probe thread captures this, so the object must outlive it.
    m_thread->wait();
}
