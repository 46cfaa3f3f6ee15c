/*
 * Owns the application's long-lived models, image cache and service controller, and re-emits each
 * of its signals on request. The constructor builds those objects, registers each as its class's
 * instance and links the image cache to the controller. The hub's own instance pointer is set
 * separately through setInstance(). Every emit method is Q_INVOKABLE, so QML can call it and every
 * connected listener in C++ or QML gets the matching signal. Deletion goes through
 * destroyObjects(), which defers it to the event loop.
 */
#include "app/globalservices.h"

#include "cache/imagecachemanager.h"
#include "models/notificationsmodel.h"
#include "models/popularmodel.h"
#include "models/timelinemodel.h"
#include "service/taviroservicecontroller.h"
#include "upload/uploaderqueuemodel.h"

namespace {
// Null until setInstance() runs; constructing a GlobalServices does not set it.
GlobalServices *s_instance = nullptr;
}

// Members are built in their declaration order in the header, which this list follows, so the
// controller is made last.
GlobalServices::GlobalServices(QObject *parent)
    : QObject(parent)
    , m_imageCacheManager(std::make_unique<ImageCacheManager>())
    , m_notificationsModel(std::make_unique<NotificationsModel>())
    , m_popularModel(std::make_unique<PopularModel>())
    , m_timelineModel(std::make_unique<TimelineModel>())
    , m_uploaderQueueModel(std::make_unique<UploaderQueueModel>())
    , m_serviceController(std::make_unique<TAVIROServiceController>())
{
    // Registered only after all six objects exist; from here on each class's getInstance() returns
    // the object owned here.
    ImageCacheManager::setInstance(m_imageCacheManager.get());
    NotificationsModel::setInstance(m_notificationsModel.get());
    PopularModel::setInstance(m_popularModel.get());
    TimelineModel::setInstance(m_timelineModel.get());
    UploaderQueueModel::setInstance(m_uploaderQueueModel.get());
    TAVIROServiceController::setInstance(m_serviceController.get());
    // Pictures that need the service's large-picture download go through
    // the controller.
    m_imageCacheManager->setLargePictureService(m_serviceController.get());
}

GlobalServices::~GlobalServices()
{
    // Cleared only if it still points here: after setInstance(b) has replaced a, deleting a leaves
    // b reachable.
    if (s_instance == this)
        s_instance = nullptr;
}

GlobalServices *GlobalServices::getInstance()
{
    return s_instance;
}

void GlobalServices::setInstance(GlobalServices *instance)
{
    s_instance = instance;
}

void GlobalServices::destroyObjects()
{
    // Deferred so that a QML call into this object returns before the object goes. The owned
    // objects are then destroyed in reverse order, controller first.
    deleteLater();
}

void GlobalServices::emitSetLovedCommentedData(int picture_id, int love_count, int done_love, int comment_count, int done_comment)
{
    // Like every emit method below, this only raises the signal; same-thread receivers run before
    // it returns.
    emit setLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment);
}

void GlobalServices::emitSetFollowStatus(QString username, bool followed)
{
    emit setFollowStatus(username, followed);
}

void GlobalServices::emitCommentDeleted(int comment_id)
{
    emit commentDeleted(comment_id);
}

void GlobalServices::emitPictureDeleted(int picture_id)
{
    emit pictureDeleted(picture_id);
}

void GlobalServices::emitFacebookLoggedInStatusChanged(bool loggedIn)
{
    // One of nine per-service login notifications, each carrying the new logged-in state.
    emit facebookLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitTwitterLoggedInStatusChanged(bool loggedIn)
{
    emit twitterLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitTumblrLoggedInStatusChanged(bool loggedIn)
{
    emit tumblrLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitFlickrLoggedInStatusChanged(bool loggedIn)
{
    emit flickrLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitWeiboLoggedInStatusChanged(bool loggedIn)
{
    emit weiboLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitVkLoggedInStatusChanged(bool loggedIn)
{
    emit vkLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitDropBoxLoggedInStatusChanged(bool loggedIn)
{
    emit dropBoxLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitGDriveLoggedInStatusChanged(bool loggedIn)
{
    emit gDriveLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitPicasaLoggedInStatusChanged(bool loggedIn)
{
    emit picasaLoggedInStatusChanged(loggedIn);
}

void GlobalServices::emitGoToTimelineTab()
{
    emit goToTimelineTab();
}

void GlobalServices::emitClearTimelineRequested()
{
    emit clearTimelineRequested();
}

void GlobalServices::emitBioChanged(int user_id, QString bio)
{
    emit bioChanged(user_id, bio);
}

void GlobalServices::emitRefreshRequested()
{
    emit refreshRequested();
}

void GlobalServices::emitTimelineRefreshRequested()
{
    emit timelineRefreshRequested();
}

void GlobalServices::emitProfileRefreshRequested()
{
    emit profileRefreshRequested();
}

void GlobalServices::emitImageUploaded()
{
    emit imageUploaded();
}

void GlobalServices::emitUploadingQueueChanged()
{
    emit uploadingQueueChanged();
}

void GlobalServices::emitUploadingQueueCanceled(QString folderCode)
{
    emit uploadingQueueCanceled(folderCode);
}

void GlobalServices::emitLargePictureDownloadProgressUpdated(QString url, qint64 bytesReceived, qint64 bytesTotal)
{
    emit largePictureDownloadProgressUpdated(url, bytesReceived, bytesTotal);
}

void GlobalServices::emitLargePictureLoadingCompleted(QString url, QByteArray data)
{
    // The data travels as an implicitly shared QByteArray, so each receiver gets it without a deep
    // copy.
    emit largePictureLoadingCompleted(url, data);
}

void GlobalServices::emitImageCaptionChanged(int picture_id, QString caption)
{
    emit imageCaptionChanged(picture_id, caption);
}

void GlobalServices::emitBlockedStatusChanged(int user_id, bool blocked)
{
    emit blockedStatusChanged(user_id, blocked);
}

void GlobalServices::emitAccessLevelSaltChanged(int picture_id, QString access_level, QString salt)
{
    emit accessLevelSaltChanged(picture_id, access_level, salt);
}

void GlobalServices::emitUserProtectedChanged(int user_id, bool is_protected)
{
    emit userProtectedChanged(user_id, is_protected);
}

void GlobalServices::emitImageDescriptionChanged(int picture_id, QString description)
{
    emit imageDescriptionChanged(picture_id, description);
}
