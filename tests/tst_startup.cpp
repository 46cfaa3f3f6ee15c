/*
 * Checks the start-up helpers one by one against the built tree: the application root, where
 * installed QML is looked up, the data folder, the country-code test, QML type creation,
 * orientation locking and window geometry. initTestCase registers the QML types once, so the later
 * tests that build components or viewers can instantiate them. Tests that work with files switch
 * the working directory to a temporary folder and restore it before any check, so a failing check
 * never leaves the process inside that folder. orientation reaches ScreenManager through the
 * static mainView pointer, which it sets before its calls and clears after them.
 */
#include "app/applicationroot.h"
#include "app/qmlapplicationviewer.h"
#include "app/qmltypes.h"
#include "app/screenmanager.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void applicationRootIsAboveTheExecutable();
    void installedPathOrWorkingDirectory_data();
    void installedPathOrWorkingDirectory();
    void dataFolderCreatedOrLeftAlone();
    void isThai_data();
    void isThai();
    void registeredTypesCreate_data();
    void registeredTypesCreate();
    void orientation_data();
    void orientation();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void shownWindowFitsAndHasATitle();
};

void TestStartup::initTestCase()
{
    registerQmlTypes();
}

void TestStartup::applicationRootIsAboveTheExecutable()
{
    const QString root = applicationRootPath();
    // The root ends in a slash and holds no "..", yet it must name the executable's parent folder
    // with links resolved, because absolutePath resolves no links while canonicalPath does.
    QVERIFY(root.endsWith(QLatin1Char('/')));
    QVERIFY(!root.contains(QLatin1String("..")));
    QCOMPARE(QDir(root).absolutePath(), QDir(QCoreApplication::applicationDirPath() + "/..").canonicalPath());
}

void TestStartup::installedPathOrWorkingDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("installed");
    // Tests live in <build>/tests, beside <build>/qml/ui as an installed program's bin/.
    QTest::newRow("installed root QML") << "qml/ui/mainM.qml" << true;
    QTest::newRow("installed splash") << "qml/ui/res/splashscreen.jpg" << true;
    // A file that is not beside the executable comes back unchanged, so a relative path is then
    // resolved against the working directory.
    QTest::newRow("not installed") << "qml/ui/nowhere.qml" << false;
}

void TestStartup::installedPathOrWorkingDirectory()
{
    QFETCH(QString, path);
    QFETCH(bool, installed);
    const QString resolved = QmlApplicationViewer::resolveInstalledPath(path);
    if (installed) {
        // An installed file resolves to <applicationDir>/../<path>, for example
        // .../tests/../qml/ui/mainM.qml, and it must exist there.
        QCOMPARE(resolved, QCoreApplication::applicationDirPath() + "/../" + path);
        QVERIFY(QFileInfo::exists(resolved));
    } else {
        QCOMPARE(resolved, path);
    }
}

void TestStartup::dataFolderCreatedOrLeftAlone()
{
    // The temporary folder is removed at the end of the function, after the working directory has
    // been restored.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());

    ensureDataFolder();
    // Read before the second call, so this value reflects only what the first call made.
    const bool created = QFileInfo(QStringLiteral(".TAVIRO")).isDir();
    // A marker file with known content: if the second call recreated or emptied the folder, the
    // read-back would differ from "1\n".
    QFile keep(QStringLiteral(".TAVIRO/trash"));
    keep.open(QIODevice::WriteOnly);
    keep.write("1\n");
    keep.close();
    ensureDataFolder();
    QFile again(QStringLiteral(".TAVIRO/trash"));
    again.open(QIODevice::ReadOnly);
    const QByteArray kept = again.readAll();

    QDir::setCurrent(previous);
    QVERIFY(created);
    QCOMPARE(kept, QByteArray("1\n"));
}

void TestStartup::isThai_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("thai");
    QTest::newRow("Thailand") << "520" << true;
    QTest::newRow("China") << "460" << false;
    QTest::newRow("China 461") << "461" << false;
    QTest::newRow("no network") << "" << false;
    // Only the exact string 520 gives true; the other China code, an empty code and a leading
    // space all give false.
    QTest::newRow("padded") << " 520" << false;
}

void TestStartup::isThai()
{
    QFETCH(QString, code);
    QFETCH(bool, thai);
    QCOMPARE(isThaiCountryCode(code), thai);
}

void TestStartup::registeredTypesCreate_data()
{
    QTest::addColumn<QString>("import");
    QTest::addColumn<QString>("type");
    // Every listed type is imported from TAVIROLib 1.0; PhotoItem is the one row with an import of
    // its own.
    for (const char *type : {"CommonCPP", "UserManager", "ImageProcessor", "ImageCacheMode", "ScreenManager",
                             "DateTimeModel", "FilterManager", "PhotoPicker", "TAVIROCamera", "SimpleImage",
                             "CacheableImageLoader", "StorageManager", "SymbianCameraCapturer", "FocusZoneItem",
                             "TaviroServiceHandler", "UploaderQueueModel"})
        QTest::newRow(type) << "TAVIROLib 1.0" << type;
    QTest::newRow("PhotoItem") << "PhotoPicker 1.0" << "PhotoItem";
}

void TestStartup::registeredTypesCreate()
{
    QFETCH(QString, import);
    QFETCH(QString, type);

    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The component is created while a fresh temporary folder is the working directory, so any
    // relative file access by a type lands there.
    QDir::setCurrent(dir.path());
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // For CommonCPP the text is three lines, "import QtQuick 2.15", "import TAVIROLib 1.0" and
    // "CommonCPP {}"; the URL is empty because the text comes from no file.
    component.setData(QStringLiteral("import QtQuick 2.15\nimport %1\n%2 {}\n").arg(import, type).toUtf8(), QUrl());
    QScopedPointer<QObject> object(component.create());
    QDir::setCurrent(previous);
    // A null object means creation failed, and the component's error string gives the reason.
    QVERIFY2(object, qPrintable(component.errorString()));
}

void TestStartup::orientation_data()
{
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<int>("mode");
    // Each row applies its calls in order and expects the final mode: 1 locks portrait, 2 locks
    // landscape, 0 frees rotation, and 3 or -1 leave the previous mode in place.
    QTest::newRow("free") << QList<int>{1, 0} << int(QmlApplicationViewer::AutoRotate);
    QTest::newRow("portrait") << QList<int>{1} << int(QmlApplicationViewer::PortraitLocked);
    QTest::newRow("landscape") << QList<int>{2} << int(QmlApplicationViewer::LandscapeLocked);
    QTest::newRow("portrait after landscape") << QList<int>{2, 1} << int(QmlApplicationViewer::PortraitLocked);
    QTest::newRow("3 changes nothing") << QList<int>{2, 3} << int(QmlApplicationViewer::LandscapeLocked);
    QTest::newRow("-1 changes nothing") << QList<int>{1, -1} << int(QmlApplicationViewer::PortraitLocked);
}

void TestStartup::orientation()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, mode);

    QmlApplicationViewer view;
    // The ScreenManager acts on the view set here; the pointer is cleared before the compare so
    // nothing keeps the address of this stack object.
    ScreenManager::mainView = &view;
    ScreenManager screens;
    for (int call : calls)
        screens.setOrientation(call);
    ScreenManager::mainView = nullptr;
    QCOMPARE(int(view.orientationMode()), mode);
}

void TestStartup::windowFitsTheScreen_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("window");
    // Phone-sized available areas are filled exactly; larger areas get a centred 480 by 854
    // window, and areas shorter than 854 keep their height with the width in 480:854 proportion.
    QTest::newRow("small phone") << QRect(0, 0, 360, 640) << QRect(0, 0, 360, 640);
    QTest::newRow("phone under a top bar") << QRect(0, 32, 360, 688) << QRect(0, 32, 360, 688);
    QTest::newRow("the phone laid out for") << QRect(0, 0, 480, 854) << QRect(0, 0, 480, 854);
    QTest::newRow("widest phone") << QRect(0, 0, 600, 1024) << QRect(0, 0, 600, 1024);
    // Sideways 640 by 360: the height 360 is kept, the width 360*480/854 = 202.3 becomes 202, and
    // x = (640-202)/2 = 219.
    QTest::newRow("phone held sideways") << QRect(0, 0, 640, 360) << QRect(219, 0, 202, 360);
    // Desktop: 480 by 854 centred, x = (1920-480)/2 = 720 and y = 40 + (1040-854)/2 = 133.
    QTest::newRow("desktop") << QRect(0, 40, 1920, 1040) << QRect(720, 133, 480, 854);
    QTest::newRow("second monitor") << QRect(1920, 0, 1280, 1024) << QRect(2320, 85, 480, 854);
    // Laptop: the height of 738 is kept, the width 738*480/854 = 414.8 becomes 414, and x =
    // (1366-414)/2 = 476.
    QTest::newRow("laptop lower than a phone") << QRect(0, 30, 1366, 738) << QRect(476, 30, 414, 738);
    QTest::newRow("tablet") << QRect(0, 0, 800, 1280) << QRect(160, 213, 480, 854);
}

void TestStartup::windowFitsTheScreen()
{
    QFETCH(QRect, available);
    QFETCH(QRect, window);
    const QRect fitted = QmlApplicationViewer::fittedGeometry(available);
    QCOMPARE(fitted, window);
    // Beyond the exact rectangle, every result must lie inside the available area and be no wider
    // than it is tall.
    QVERIFY(available.contains(fitted));
    QVERIFY(fitted.height() >= fitted.width());
}

// Whatever the window manager (none, here) makes of it, the window asks for
// no more than its screen offers and takes the keyboard.
void TestStartup::shownWindowFitsAndHasATitle()
{
    QmlApplicationViewer view;
    // Sizes and shows the window in one call; measurement waits until the window is both exposed
    // and active.
    view.showFitted();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Keys reach it even where no window manager hands out the focus.
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // Where it lands is the platform's; how large it is, ours.
    const QRect available = view.screen()->availableGeometry();
    QCOMPARE(view.size(), QmlApplicationViewer::fittedGeometry(available).size());
    QVERIFY(view.width() <= available.width() && view.height() <= available.height());
    QCOMPARE(view.title(), QStringLiteral("TAVIRO"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
