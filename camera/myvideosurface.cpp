/*
 * Keeps the newest viewfinder frame behind a mutex. The toolkit output made in the constructor
 * feeds present from the video thread, which keeps a frame only between start and stop. Painting
 * reads the frame back through currentFrame.
 */
#include "camera/myvideosurface.h"

#include "camera/videoif.h"

#include <QMutexLocker>

MyVideoSurface::MyVideoSurface(VideoIF *sink, QObject *parent)
    : QObject(parent)
    , m_sink(sink)
    , m_output(createVideoOutput())
{
}

// The output goes first: no frame arrives while the rest is taken down.
MyVideoSurface::~MyVideoSurface()
{
    delete m_output;
}

bool MyVideoSurface::isActive() const
{
    QMutexLocker lock(&m_mutex);
    return m_active;
}

void MyVideoSurface::start()
{
    QMutexLocker lock(&m_mutex);
    m_active = true;
}

void MyVideoSurface::stop()
{
    QMutexLocker lock(&m_mutex);
    m_active = false;
    m_currentFrame = QVideoFrame();
}

bool MyVideoSurface::present(const QVideoFrame &frame)
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_active)
            return false;
        m_currentFrame = frame;
    }
    // The sink is called outside the lock, so it may call currentFrame back without deadlocking on
    // the non-recursive mutex.
    m_sink->updateVideo();
    return true;
}

QVideoFrame MyVideoSurface::currentFrame() const
{
    QMutexLocker lock(&m_mutex);
    return m_currentFrame;
}
