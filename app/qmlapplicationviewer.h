#pragma once

#include <QQuickView>
#include <QRect>
#include <QString>

/**
 * The main view: loads the root QML file from the install tree, keeps the
 * orientation lock and opens as a portrait window that fits the screen.
 */
class QmlApplicationViewer : public QQuickView
{
    Q_OBJECT
public:
    enum OrientationMode { PortraitLocked = 0, LandscapeLocked = 1, AutoRotate = 2 };

    explicit QmlApplicationViewer(QWindow *parent = nullptr);

    void lockOrientation(OrientationMode mode);
    OrientationMode orientationMode() const { return m_orientationMode; }

    // "<executable folder>/../<path>" when that exists, else path unchanged.
    static QString resolveInstalledPath(const QString &path);
    void loadMainQml(const QString &path);
    QString mainQmlFile() const { return m_mainQmlFile; }

    // The window on a screen with this available area: all of it on a
    // phone-sized screen, else a phone-sized portrait window in its middle;
    // never larger than the area.
    static QRect fittedGeometry(const QRect &available);
    // Shows the window at its fitted geometry on its screen, active.
    void showFitted();

private:
    QString m_mainQmlFile;
    OrientationMode m_orientationMode = AutoRotate;
};
