#pragma once

#include <QImage>
#include <QMutex>
#include <QObject>
#include <QVideoFrame>

#include <functional>

class VideoIF;

/**
 * Viewfinder surface: keeps the newest frame for the camera item to paint
 * straight from frame memory. Frames arrive on the platform's video thread,
 * so the frame is guarded and the sink only asked to repaint. The camera
 * renders into videoOutput(), the toolkit's own receiver that feeds
 * present(); it and the frame's pixels are the toolkit's part
 * (camerabackend_qt5.cpp, camerabackend_qt6.cpp).
 */
class MyVideoSurface : public QObject
{
    Q_OBJECT
public:
    explicit MyVideoSurface(VideoIF *sink, QObject *parent = nullptr);
    ~MyVideoSurface() override;

    // A QAbstractVideoSurface on Qt 5, a QVideoSink on Qt 6; owned here.
    QObject *videoOutput() const { return m_output; }

    bool isActive() const;
    void start();
    // Drops the kept frame; frames are refused until start().
    void stop();
    // Keeps the frame and tells the sink; any thread. False when stopped.
    bool present(const QVideoFrame &frame);
    QVideoFrame currentFrame() const;

    // Calls draw with the newest frame as an image: over the frame's memory
    // where its pixels are an image format, else converted. False when
    // there is no frame to draw.
    bool drawCurrentFrame(const std::function<void(const QImage &)> &draw) const;

private:
    QObject *createVideoOutput();

    VideoIF *m_sink;
    mutable QMutex m_mutex;
    QVideoFrame m_currentFrame;
    bool m_active = false;
    QObject *m_output;
};
