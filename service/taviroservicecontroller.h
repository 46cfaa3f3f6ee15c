/*
 * Declares the object that QML and the models call to reach the photo service; each request method
 * returns an int transaction number and, where it has one, takes a trailing handler that defaults
 * to nullptr. Default arguments make moc register one invokable per argument count, so QML may
 * leave the handler out. Answers come back into the public slots dataReceived and dataErrored,
 * whose parameters match the engine's signals of the same names. Pending calls end by number
 * through cancelTransactionByTransactionID or by handler through cancelTransactionsOf.
 */
#pragma once

#include "service/taviroservicedownloadingqueueitem.h"
#include "service/tavoimageinfo.h"

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

// Only declared here because the controller holds the engine through a pointer, so files including
// this header need not include the engine's.
class TAVIROServiceEngine;

/**
 * The photo service as QML and the models see it: one invokable per API
 * call. Each call returns its transaction number at once; the result is
 * delivered later to the handler object passed as the last argument
 * (onTaviroServiceDataReceived / onTaviroServiceError), or dropped when
 * there is none.
 */
class TAVIROServiceController : public QObject
{
    Q_OBJECT
public:
    explicit TAVIROServiceController(QObject *parent = nullptr);
    ~TAVIROServiceController() override;

    // Static accessor paired with setInstance, for code that has no controller pointer of its own.
    static TAVIROServiceController *getInstance();
    static void setInstance(TAVIROServiceController *instance);

    // Two overloads: one takes a complete URL, the other a picture code and a size name; QML tells
    // them apart by argument count.
    Q_INVOKABLE int getLargePicture(QString url, QObject *handler = nullptr);
    Q_INVOKABLE int getLargePicture(QString pictureCode, QString imageSize, QObject *handler = nullptr);
    // since_id and before_id bound the result by picture id, in addition to page and
    // picture_per_page.
    Q_INVOKABLE int getHomeTimeline(long user_id, int page, int picture_per_page, long since_id, long before_id,
                                    QObject *handler = nullptr);
    Q_INVOKABLE int getPopularTimeline(QObject *handler = nullptr);
    Q_INVOKABLE int getFrontPageTimeline(QObject *handler = nullptr);
    // Each notification kind (all, loved, commented, badged, followed) has its own since/before
    // pair, so one kind's list can be paged without moving the others.
    Q_INVOKABLE int getNotifications(int count, int all_since_id, int all_before_id, int loved_since_id,
                                     int loved_before_id, int commented_since_id, int commented_before_id,
                                     int badged_since_id, int badged_before_id, int followed_since_id,
                                     int followed_before_id, int last_read_notification_id,
                                     QObject *handler = nullptr);
    // followUser, unfollowUser, lovePicture and unlovePicture take no handler, so no object
    // receives their answer; the returned number can still cancel the call.
    Q_INVOKABLE int followUser(QString username);
    Q_INVOKABLE int unfollowUser(QString username);
    Q_INVOKABLE int lovePicture(int picture_id);
    Q_INVOKABLE int unlovePicture(int picture_id);
    Q_INVOKABLE int getUserProfilesByUserId(int user_id, QObject *handler = nullptr);
    Q_INVOKABLE int getUserProfilesByUsername(QString username, QObject *handler = nullptr);
    Q_INVOKABLE int getUserTimelineByUserId(int user_id, int page, int picture_per_page, long since_id,
                                            long before_id, QObject *handler = nullptr);
    Q_INVOKABLE int getUserTimelineByUsername(QString username, int page, int picture_per_page, long since_id,
                                              long before_id, QObject *handler = nullptr);
    Q_INVOKABLE int getSuggestFriend(QObject *handler = nullptr);
    Q_INVOKABLE int getFacebookFriends(QObject *handler = nullptr);
    Q_INVOKABLE int getTwitterFriends(QObject *handler = nullptr);
    Q_INVOKABLE int getFollowers(QString username, int count, long since_id, long before_id,
                                 QObject *handler = nullptr);
    Q_INVOKABLE int getFollowing(QString username, int count, long since_id, long before_id,
                                 QObject *handler = nullptr);
    Q_INVOKABLE int getBlockedUser(int count, long since_id, long before_id, QObject *handler = nullptr);
    Q_INVOKABLE int getSearchUser(QString username, int count, QObject *handler = nullptr);
    Q_INVOKABLE int getFriendRequest(int user_id, int request_per_page, int before_id, QObject *handler = nullptr);
    Q_INVOKABLE int getCommentList(int picture_id, int page, int comment_per_page, int since_id, int before_id,
                                   QObject *handler = nullptr);
    Q_INVOKABLE int deleteComment(int comment_id, QObject *handler = nullptr);
    Q_INVOKABLE int postComment(QString text, int picture_id, int in_reply_to_id, QObject *handler = nullptr);
    Q_INVOKABLE int flagPicture(int picture_id, QString reason, QObject *handler = nullptr);
    Q_INVOKABLE int deletePicture(int picture_id, QObject *handler = nullptr);
    Q_INVOKABLE int updateBasicProfile(QString email, QString description, bool isProtected, bool changeAccessLevel,
                                       QObject *handler = nullptr);
    Q_INVOKABLE int makeProfilePicture(QString picture_code, QObject *handler = nullptr);
    Q_INVOKABLE int editCaption(int picture_id, QString caption, QObject *handler = nullptr);
    Q_INVOKABLE int reshare(int picture_id, QString caption, bool toTwitter, bool toFacebook, bool toTumblr,
                            bool toVK, bool toWeibo, QObject *handler = nullptr);
    // id_list is a single string, so the caller joins the ids itself.
    Q_INVOKABLE int getPhotoSummary(QString id_list, QObject *handler = nullptr);
    Q_INVOKABLE int updateFacebookProfile(QString facebook_token, QObject *handler = nullptr);
    Q_INVOKABLE int updateTwitterProfile(QString twitter_username, QString twitter_token, QString twitter_token_secret,
                                         bool follow_taviro, QObject *handler = nullptr);
    Q_INVOKABLE int updateTumblrProfile(QString twitter_username, QString twitter_token, QString twitter_token_secret,
                                        QObject *handler = nullptr);
    Q_INVOKABLE int updateFlickrProfile(QString flickr_username, QString flickr_token, QString flickr_token_secret,
                                        QObject *handler = nullptr);
    Q_INVOKABLE int updateWeiboProfile(QString weibo_token, QString weibo_token_secret, QObject *handler = nullptr);
    Q_INVOKABLE int updateVkProfile(QString vk_token, int vk_user_id, int vk_expires_in, QObject *handler = nullptr);
    Q_INVOKABLE int updateDropBoxProfile(int dropbox_userid, QString dropbox_token, QString dropbox_token_secret,
                                         QObject *handler = nullptr);
    Q_INVOKABLE int changePassword(QString old_password, QString new_password, QObject *handler = nullptr);
    Q_INVOKABLE int loginUser(QString username, QString password, QObject *handler = nullptr);
    Q_INVOKABLE int registerUser(QString username, QString password, QString email, QObject *handler = nullptr);
    Q_INVOKABLE int forgotPassword(QString email, QObject *handler = nullptr);
    // Overload without an email; because of the default handler, it is the only forgotPassword
    // invokable callable with no arguments.
    Q_INVOKABLE int forgotPassword(QObject *handler = nullptr);
    // In the OAuth 1.0a exchange these parameter names come from, a get…Token call precedes the
    // matching get…AccessToken call, which takes back oauth_token and, where present,
    // oauth_verifier; the Tumblr and Flickr variants also take the request token and its secret.
    Q_INVOKABLE int getTwitterToken(QObject *handler = nullptr);
    Q_INVOKABLE int getTwitterAccessToken(QString oauth_token, QString oauth_verifier, QObject *handler = nullptr);
    Q_INVOKABLE int getTumblrToken(QObject *handler = nullptr);
    Q_INVOKABLE int getTumblrAccessToken(QString oauth_token, QString oauth_verifier, QString token,
                                         QString tokenSecret, QObject *handler = nullptr);
    Q_INVOKABLE int getWeiboToken(QObject *handler = nullptr);
    Q_INVOKABLE int getWeiboAccessToken(QString oauth_token, QString oauth_verifier, QObject *handler = nullptr);
    Q_INVOKABLE int getFlickrToken(QObject *handler = nullptr);
    Q_INVOKABLE int getFlickrAccessToken(QString oauth_token, QString oauth_verifier, QString token,
                                         QString tokenSecret, QObject *handler = nullptr);
    Q_INVOKABLE int getDropBoxToken(QObject *handler = nullptr);
    Q_INVOKABLE int getDropBoxAccessToken(QString oauth_token, QString token, QString tokenSecret,
                                          QObject *handler = nullptr);
    Q_INVOKABLE int uploadTavoImage(TavoImageInfo info, QObject *handler = nullptr);
    Q_INVOKABLE int linkTwitter(QString twitter_username, QString twitter_password, bool follow_taviro,
                                QObject *handler = nullptr);
    Q_INVOKABLE int linkTumblr(QString tumblr_username, QString tumblr_password, QObject *handler = nullptr);
    Q_INVOKABLE int linkGDrive(QString code, QObject *handler = nullptr);
    Q_INVOKABLE int unlinkGDrive(QObject *handler = nullptr);
    Q_INVOKABLE int linkPicasa(QString code, QObject *handler = nullptr);
    Q_INVOKABLE int unlinkPicasa(QObject *handler = nullptr);
    Q_INVOKABLE int blockUser(int user_id, QObject *handler = nullptr);
    Q_INVOKABLE int unblockUser(int user_id, QObject *handler = nullptr);
    Q_INVOKABLE int changePhotoAccessLevel(int picture_id, int access_level, QObject *handler = nullptr);
    Q_INVOKABLE int answerFriendRequest(int follower_user_id, bool accept, QObject *handler = nullptr);
    Q_INVOKABLE int answerTermsCondition(QString packageCode, bool agreeTerms, bool checked,
                                         QObject *handler = nullptr);
    // uid is a number returned by any invokable above. In the engine, cancelling an unknown or
    // already answered number does nothing, and a pending one is aborted without dataReceived or
    // dataErrored being emitted.
    Q_INVOKABLE void cancelTransactionByTransactionID(int uid);
    // The caption typed under the photo's title ("description"); editCaption changes the title ("name").
    Q_INVOKABLE int editDescription(int picture_id, QString description, QObject *handler = nullptr);

    // Cancels every pending call whose results go to handler (one going away).
    void cancelTransactionsOf(QObject *handler);

signals:
    // How much of a request body (a photo upload) has been sent.
    void uploadProgressUpdated(int transactionId, qint64 bytesSent, qint64 bytesTotal);
    // The service answered a call: it can be reached again.
    void serviceAnswered();

public slots:
    // Parameters match the engine's dataReceived signal: data is the whole body of a status-200
    // answer, already inflated when gzip was requested.
    void dataReceived(TAVIROServiceDownloadingQueueItem queueData, QByteArray data);
    // Parameters match the engine's dataErrored signal; statusCode 0 means no usable HTTP answer
    // (transport, TLS or time-out failure, a reply over the size limit, or a local failure), while
    // any other non-200 status, redirects included, arrives with its own number.
    void dataErrored(TAVIROServiceDownloadingQueueItem queueData, int statusCode, QString message);

private:
    // Both take the engine's postApiRequest arguments less its URL kind and gzip flag; their names
    // match its PlainUrl and SecureUrl kinds.
    int postPlain(const QString &path, const QString &parameters, int requestType, QObject *handler);
    int postSecure(const QString &path, const QString &parameters, int requestType, QObject *handler);

    TAVIROServiceEngine *m_engine;
};
