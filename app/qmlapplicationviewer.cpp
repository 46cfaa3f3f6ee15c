#include "app/qmlapplicationviewer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QScreen>
#include <QUrl>

namespace {

// The phone the interface is laid out for, in logical pixels.
constexpr int phoneWidth = 480;
constexpr int phoneHeight = 854;
// A screen whose shorter side is at most this is a phone's.
constexpr int largestPhoneSide = 600;

} // namespace

QmlApplicationViewer::QmlApplicationViewer(QWindow *parent)
    : QQuickView(parent)
{
    setTitle(QStringLiteral("TAVIRO"));
    connect(engine(), &QQmlEngine::quit, this, &QWindow::close);
    setResizeMode(QQuickView::SizeRootObjectToView);
}

void QmlApplicationViewer::lockOrientation(OrientationMode mode)
{
    m_orientationMode = mode;
    switch (mode) {
    case PortraitLocked:
        reportContentOrientationChange(Qt::PortraitOrientation);
        break;
    case LandscapeLocked:
        reportContentOrientationChange(Qt::LandscapeOrientation);
        break;
    default:
        reportContentOrientationChange(screen() ? screen()->orientation() : Qt::PrimaryOrientation);
        break;
    }
}

QString QmlApplicationViewer::resolveInstalledPath(const QString &path)
{
    const QString candidate = QStringLiteral("%1/../%2").arg(QCoreApplication::applicationDirPath(), path);
    return QFileInfo::exists(candidate) ? candidate : path;
}

void QmlApplicationViewer::loadMainQml(const QString &path)
{
    m_mainQmlFile = resolveInstalledPath(path);
    setSource(QUrl::fromLocalFile(m_mainQmlFile));
}

QRect QmlApplicationViewer::fittedGeometry(const QRect &available)
{
    const bool phoneScreen = qMin(available.width(), available.height()) <= largestPhoneSide;
    if (phoneScreen && available.height() >= available.width())
        return available;
    // A landscape phone keeps its full height; larger screens get the phone's
    // size, scaled down where the screen is lower than that.
    const int height = phoneScreen ? available.height() : qMin(phoneHeight, available.height());
    const int width = qMin(available.width(), height * phoneWidth / phoneHeight);
    QRect fitted(0, 0, width, height);
    fitted.moveCenter(available.center());
    return fitted;
}

void QmlApplicationViewer::showFitted()
{
    if (QScreen *shown = screen())
        setGeometry(fittedGeometry(shown->availableGeometry()));
    show();
    // Without a window manager nobody else gives the window the keyboard; a
    // Wayland compositor does that itself and lets no client ask for it.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        requestActivate();
}
