/*
 * Builds the application around its event loop in two steps. Construction installs the system
 * locale's translations and puts up a full-screen splash. start() then registers the QML types,
 * makes the view, gives its engine image providers, a network factory and context properties,
 * loads mainM.qml and shows the window. Several process-wide pointers (GlobalServices' instance,
 * ScreenManager::mainView, TAVIROCamera::repaintTarget) end up pointing at objects this shell
 * owns. Call start() once after construction; view() dereferences the view that only start()
 * creates.
 */
#include "app/appshell.h"

#include "app/applicationroot.h"
#include "app/desktopnotifier.h"
#include "app/firstframeshot.h"
#include "app/globalservices.h"
#include "app/imageprovider.h"
#include "app/qmltypes.h"
#include "app/qsysteminfomanager.h"
#include "app/screenreaderpress.h"
#include "app/smartimageprovider.h"
#include "app/startup.h"
#include "app/translationloader.h"
#include "camera/camerabackend.h"
#include "camera/photomodelbuilder.h"
#include "camera/tavirocamera.h"
#include "filters/filterthumbnailprovider.h"
#include "models/notificationsmodel.h"
#include "models/popularmodel.h"
#include "models/timelinemodel.h"
#include "service/networkaccessmanagerinteractor.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "upload/uploaderqueuemodel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlContext>
#include <QQmlEngine>

// The splash must be on screen while the types register, so it comes first.
AppShell::AppShell()
{
    installTranslations(QLocale::system());
    showSplash();
}

void AppShell::showSplash()
{
    // Kept alongside the splash and released with it in start()'s frameSwapped handler.
    m_splashPixmap = std::make_unique<QPixmap>(applicationRootPath() + QStringLiteral("qml/ui/res/splashscreen.jpg"));
    m_splash = std::make_unique<QSplashScreen>(*m_splashPixmap);
    m_splash->showFullScreen();
    // Lets the splash paint before start() ties up the thread with type registration and QML
    // loading.
    QCoreApplication::processEvents();
}

// The TLS set-up thread works inside Qt: it ends before the application does.
AppShell::~AppShell()
{
    TAVIROServiceEngine::defaultSslConfiguration();
}

void AppShell::start()
{
    // Ready by the first call to the service, made while the pages load.
    TAVIROServiceEngine::prepareSslConfiguration();
    // Types are registered before the view exists, so mainM.qml finds them when it loads.
    registerQmlTypes();
    ensureDataFolder();
    m_viewer = std::make_unique<QmlApplicationViewer>();
    // Installed right after the first Qt Quick window is made, so its factory is asked before Qt
    // Quick's own.
    ScreenReaderPress::install();

    // The controls' style travels with the QML it belongs to.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_CONF"))
        qputenv("QT_QUICK_CONTROLS_CONF", (applicationRootPath() + QStringLiteral("qml/ui/qtquickcontrols2.conf")).toUtf8());
    CameraBackend::prepareEnvironment();

    // The engine owns and deletes its image providers.
    m_viewer->engine()->addImageProvider(QStringLiteral("imageprovider"), new ImageProvider);
    m_viewer->engine()->addImageProvider(QStringLiteral("smartimageprovider"), new SmartImageProvider);
    m_viewer->engine()->addImageProvider(QLatin1String(FilterThumbnailProvider::providerId), new FilterThumbnailProvider);
    m_viewer->engine()->setNetworkAccessManagerFactory(&m_networkAccessManagerFactory);
    QQmlContext *context = m_viewer->rootContext();

    // Made with no parent and not deleted by the shell. Its constructor sets the models' and
    // controller's instances, which the lines below read through getInstance().
    auto *globalServices = new GlobalServices;
    GlobalServices::setInstance(globalServices);
    context->setContextProperty(QStringLiteral("globalServices"), globalServices);
    // Must follow GlobalServices' construction, since UploaderQueueModel::getInstance() returns
    // the model that constructor registers.
    m_desktopNotifier = std::make_unique<DesktopNotifier>(globalServices, UploaderQueueModel::getInstance(), m_viewer.get());

    // A raw pointer to the shell-owned view, valid while the shell lives.
    ScreenManager::mainView = m_viewer.get();
    context->setContextProperty(QStringLiteral("screenManager"), &m_screenManager);

    TAVIROCamera::repaintTarget = m_viewer.get();

    context->setContextProperty(QStringLiteral("notificationModel"), NotificationsModel::getInstance());
    context->setContextProperty(QStringLiteral("popularModel"), PopularModel::getInstance());
    context->setContextProperty(QStringLiteral("timelineModel"), TimelineModel::getInstance());
    context->setContextProperty(QStringLiteral("uploaderQueueModel"), UploaderQueueModel::getInstance());
    context->setContextProperty(QStringLiteral("taviroServiceController"), TAVIROServiceController::getInstance());

    context->setContextProperty(QStringLiteral("QMapUtils"), &m_mapUtils);
    context->setContextProperty(QStringLiteral("isChina"), QVariant::fromValue<QObject *>(nullptr));
    // True only when the current mobile country code is the one isThaiCountryCode checks for.
    context->setContextProperty(
        QStringLiteral("isThai"),
        isThaiCountryCode(QSystemInfoManager::getInstance()->getCurrentMobileCountryCode()));
    context->setContextProperty(QStringLiteral("nami"), new NetworkAccessManagerInteractor(m_viewer->engine(), m_viewer.get()));
    context->setContextProperty(QStringLiteral("photomodel"), PhotoModelBuilder::getInstance()->model());

    m_viewer->installEventFilter(&m_eventFilter);

    m_viewer->setResizeMode(QQuickView::SizeRootObjectToView);
    m_viewer->lockOrientation(QmlApplicationViewer::PortraitLocked);
    // Resolved against the parent of the executable's folder when the file exists there, else
    // taken relative to the working directory.
    m_viewer->loadMainQml(QStringLiteral("qml/ui/mainM.qml"));

    // A splash screen can only finish() on a widget: close it once the view
    // has put its first frame on screen.
    QObject::connect(m_viewer.get(), &QQuickWindow::frameSwapped, m_splash.get(), [this] {
        // The splash is the connection's context object, so deleting it here ends the connection
        // and later frames do not run this lambda.
        m_splash.reset();
        m_splashPixmap.reset();
    }, Qt::QueuedConnection);
    FirstFrameShot::armFromEnvironment(m_viewer.get());
    // On a 1920x1080 available area the window becomes 480x854, centred; on a portrait 480x800
    // phone area it takes the whole area.
    m_viewer->showFitted();
}
