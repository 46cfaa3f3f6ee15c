// The floor for bench_startup: a bare Qt Quick Controls page in a QQuickView,
// started the way bench_startup starts the app. Prints its CPU time when the
// first frame with the list's rows is on screen, then quits.
#include "bench/app/firstframe.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQuickView>
#include <QUrl>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    qputenv("QT_QUICK_CONTROLS_STYLE", "Material");
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.rootContext()->setContextProperty(QStringLiteral("picturesFolder"),
                                           QUrl::fromLocalFile(QDir::currentPath() + QStringLiteral("/floor/")));
    view.setSource(QUrl::fromLocalFile(QStringLiteral(TAVIRO_BENCH_APP_DIR "/startupfloor.qml")));
    reportFirstFrame(&view);
    view.show();
    return app.exec();
}
