/*
 * Turns each typed request of the app into a call to the service. It builds an "&name=value"
 * parameter string, picks an endpoint and a RequestType code, and hands them with a handler object
 * to an owned TAVIROServiceEngine. Every request method returns the id the engine gives back. Most
 * calls go through postPlain or postSecure. Login, registration and password reminders use xAuth
 * requests, and the five external networks share one pair of OAuth 1.0 token helpers. Picture
 * upload signs its own request. Answers come back through the engine's signals into dataReceived
 * and dataErrored, which call the handler by method name.
 */
#include "service/taviroservicecontroller.h"

#include "app/common.h"
#include "app/globalservices.h"
#include "app/usermanager.h"
#include "service/oauthencrypt.h"
#include "service/pictureuploadrequest.h"
#include "service/taviroserviceengine.h"
#include "taviroconfig.h"

#include <QMetaObject>
#include <QNetworkRequest>
#include <QVariant>

namespace {

// The process-wide controller. It is null until setInstance is called and is never created lazily
// here.
TAVIROServiceController *s_instance = nullptr;

// Request type codes carried in the pending items and the result signals.
enum RequestType {
    LoginUser = 0,
    RegisterUser = 1,
    ForgotPassword = 2,
    UserProfile = 3,
    HomeTimeline = 4,
    PopularTimeline = 8,
    FrontPageTimeline = 9,
    UserTimeline = 10,
    UploadTavoImage = 11,
    DeletePicture = 12,
    LovePicture = 14,
    UnlovePicture = 15,
    FlagPicture = 16,
    PhotoSummary = 17,
    EditCaption = 18,
    PostComment = 19,
    DeleteComment = 20,
    CommentList = 21,
    Reshare = 22,
    FollowUser = 23,
    UnfollowUser = 24,
    Followers = 25,
    Following = 26,
    BlockedUser = 27,
    SuggestFriend = 28,
    SearchUser = 29,
    FacebookFriends = 30,
    TwitterFriends = 31,
    FriendRequest = 32,
    Notifications = 33,
    UpdateBasicProfile = 35,
    MakeProfilePicture = 36,
    UpdateFacebookProfile = 37,
    UpdateTwitterProfile = 38,
    UpdateFlickrProfile = 39,
    UpdateTumblrProfile = 40,
    UpdateWeiboProfile = 41,
    UpdateVkProfile = 42,
    UpdateDropBoxProfile = 43,
    ChangePassword = 44,
    TwitterToken = 45,
    TwitterAccessToken = 46,
    TumblrToken = 48,
    TumblrAccessToken = 49,
    WeiboToken = 51,
    WeiboAccessToken = 52,
    FlickrToken = 53,
    FlickrAccessToken = 54,
    LinkTwitter = 55,
    LinkTumblr = 56,
    LinkGDrive = 57,
    UnlinkGDrive = 58,
    LinkPicasa = 59,
    UnlinkPicasa = 60,
    DropBoxToken = 61,
    DropBoxAccessToken = 62,
    BlockUser = 63,
    UnblockUser = 64,
    ChangePhotoAccessLevel = 65,
    AnswerFriendRequest = 66,
    AnswerTermsCondition = 66,
};

// Every text value in a parameter string goes through this, so characters such as "&", "=" or
// spaces inside user text cannot split or add parameters.
QString enc(const QString &text)
{
    return OAuthEncrypt::percentEncode(text);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// "&name=value"
template<typename T>
QString param(const char *name, T value)
{
    // Numeric overload, used for int and long values. For example, param("page", 2) gives
    // "&page=2". Because every piece starts with "&", pieces can be concatenated in any order.
    return QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + QString::number(value);
}

QString param(const char *name, const QString &text)
{
    // The non-template QString and bool overloads win over the template for exact matches. Text is
    // therefore always percent-encoded, and a bool becomes "true" or "false" rather than 1 or 0.
    return QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + enc(text);
}

QString param(const char *name, bool value)
{
    return QLatin1Char('&') + QLatin1String(name) + QLatin1Char('=') + boolText(value);
}

// Paging ids are left out unless they point somewhere.
template<typename T>
QString positiveParam(const char *name, T value)
{
    // Zero and negative values produce an empty string, so "no position" is expressed by leaving
    // the parameter out. For example, pagingParams(0, 120) gives "&before_id=120".
    return value > 0 ? param(name, value) : QString();
}

QString pagingParams(long since_id, long before_id)
{
    return positiveParam("since_id", since_id) + positiveParam("before_id", before_id);
}

QString url(const char *base, const char *path)
{
    return QLatin1String(base) + QLatin1String(path);
}

QString callbackUrl(const char *network)
{
    // For the Twitter entry this yields the web host followed by "/auth/twitter/?command=cb". It
    // is sent as oauth_callback when a request token is asked for.
    return QLatin1String(TaviroConfig::kWebHost) + QStringLiteral("/auth/") + QLatin1String(network)
        + QStringLiteral("/?command=cb");
}

QString reminderUrl()
{
    return url(TaviroConfig::kReminderHost, "/forgot_password.json");
}

QMap<QString, QString> accessTokenParameters(const QString &oauthToken, const QString &oauthVerifier)
{
    // The two values the user brings back from a network's authorisation page, passed as extra
    // signed parameters of the access-token step.
    return {{QStringLiteral("oauth_token"), oauthToken}, {QStringLiteral("oauth_verifier"), oauthVerifier}};
}

// One external network's OAuth 1.0 endpoints and consumer pair.
struct ExternalNetwork {
    const char *word;
    const char *base;
    const char *oauthPath;
    // The key and secret getters are non-static members of Common, so each helper below creates a
    // Common just to call them through these pointers.
    QString (Common::*consumerKey)();
    QString (Common::*consumerSecret)();

    // Joins base, the network's OAuth path and the step. For Flickr, endpoint("/access_token")
    // gives the Flickr base followed by "/services/oauth/access_token".
    QString endpoint(const char *step) const { return url(base, oauthPath) + QLatin1String(step); }
};

const ExternalNetwork kTwitter{"twitter", TaviroConfig::kTwitterOAuthBase, "/oauth", &Common::getTwConsumerKey,
                               &Common::getTwConsumerSecret};
const ExternalNetwork kTumblr{"tumblr", TaviroConfig::kTumblrOAuthBase, "/oauth", &Common::getTumblrConsumerKey,
                              &Common::getTumblrConsumerSecret};
const ExternalNetwork kWeibo{"weibo", TaviroConfig::kWeiboOAuthBase, "/oauth", &Common::getWeiboConsumerKey,
                             &Common::getWeiboConsumerSecret};
const ExternalNetwork kFlickr{"flickr", TaviroConfig::kFlickrOAuthBase, "/services/oauth",
                              &Common::getFlickrConsumerKey, &Common::getFlickrConsumerSecret};
const ExternalNetwork kDropBox{"dropbox", TaviroConfig::kDropBoxOAuthBase, "/1/oauth",
                               &Common::getDropBoxConsumerKey, &Common::getDropBoxConsumerSecret};

// First OAuth step. No user token exists yet, so the token and its secret are passed empty, and
// only the consumer pair and the callback are signed.
int requestNetworkToken(TAVIROServiceEngine *engine, const ExternalNetwork &network, int requestType,
                        QObject *handler)
{
    Common common;
    return engine->postNetworkOAuthRequest(network.endpoint("/request_token"), QString(),
                                           (common.*network.consumerKey)(), (common.*network.consumerSecret)(),
                                           QString(), QString(),
                                           {{QStringLiteral("oauth_callback"), callbackUrl(network.word)}},
                                           requestType, handler);
}

// Second OAuth step. tokenSecret is the request token's secret when the network needs it for
// signing. The Twitter and Weibo callers pass it empty.
int requestNetworkAccessToken(TAVIROServiceEngine *engine, const ExternalNetwork &network,
                              const QString &tokenSecret, const QMap<QString, QString> &extraParameters,
                              int requestType, QObject *handler)
{
    Common common;
    return engine->postNetworkOAuthRequest(network.endpoint("/access_token"), QString(),
                                           (common.*network.consumerKey)(), (common.*network.consumerSecret)(),
                                           QString(), tokenSecret, extraParameters, requestType, handler);
}

} // namespace

// The engine is created as a child of the controller. All network traffic and every result passes
// through it.
TAVIROServiceController::TAVIROServiceController(QObject *parent)
    : QObject(parent)
    , m_engine(new TAVIROServiceEngine(this))
{
    // The engine's answer and error signals land in this class's handlers, which route them to the
    // handler object of each request. Upload progress is forwarded unchanged.
    connect(m_engine, &TAVIROServiceEngine::dataReceived, this, &TAVIROServiceController::dataReceived);
    connect(m_engine, &TAVIROServiceEngine::dataErrored, this, &TAVIROServiceController::dataErrored);
    connect(m_engine, &TAVIROServiceEngine::uploadProgress, this, &TAVIROServiceController::uploadProgressUpdated);
}

TAVIROServiceController::~TAVIROServiceController()
{
    // No result may reach a handler once the controller is going away.
    delete m_engine;
    // Cleared only when this object is the registered instance, so destroying some other
    // controller never unsets the registered one.
    if (s_instance == this)
        s_instance = nullptr;
}

TAVIROServiceController *TAVIROServiceController::getInstance()
{
    return s_instance;
}

void TAVIROServiceController::setInstance(TAVIROServiceController *instance)
{
    s_instance = instance;
}

// postPlain and postSecure differ only in the engine base they name, PlainUrl or SecureUrl. Here
// passwords, social-network tokens and account links go through postSecure. The engine meaning of
// the true argument is not interpreted here.
int TAVIROServiceController::postPlain(const QString &path, const QString &parameters, int requestType,
                                       QObject *handler)
{
    return m_engine->postApiRequest(TAVIROServiceEngine::PlainUrl, path, parameters, true, requestType, handler);
}

int TAVIROServiceController::postSecure(const QString &path, const QString &parameters, int requestType,
                                        QObject *handler)
{
    return m_engine->postApiRequest(TAVIROServiceEngine::SecureUrl, path, parameters, true, requestType, handler);
}

int TAVIROServiceController::getLargePicture(QString url, QObject *handler)
{
    // Fetched as a plain URL GET. In dataReceived, answers of the engine's LargePictureRequestType
    // are also broadcast through GlobalServices.
    return m_engine->getUrl(url, handler);
}

int TAVIROServiceController::getLargePicture(QString pictureCode, QString imageSize, QObject *handler)
{
    // Builds the web host, then "/photos/", the picture code, "/" and the size. The two values are
    // joined as given.
    return getLargePicture(QLatin1String(TaviroConfig::kWebHost) + QStringLiteral("/photos/") + pictureCode
                               + QLatin1Char('/') + imageSize,
                           handler);
}

int TAVIROServiceController::getHomeTimeline(long user_id, int page, int picture_per_page, long since_id,
                                             long before_id, QObject *handler)
{
    // For example, user 7, page 1, 20 per page, with both ids 0, gives
    // "&user_id=7&page=1&picture_per_page=20". The paging ids are dropped because they are not
    // positive.
    return postPlain(QStringLiteral("/home_timeline"),
                     param("user_id", user_id) + param("page", page) + param("picture_per_page", picture_per_page)
                         + pagingParams(since_id, before_id),
                     HomeTimeline, handler);
}

int TAVIROServiceController::getPopularTimeline(QObject *handler)
{
    // Popular and front-page timelines always ask for the first page, of 18 and 36 pictures
    // respectively. The caller chooses no paging.
    return postPlain(QStringLiteral("/popular_timeline"), QStringLiteral("&page=1&picture_per_page=18"),
                     PopularTimeline, handler);
}

int TAVIROServiceController::getFrontPageTimeline(QObject *handler)
{
    return postPlain(QStringLiteral("/frontpage_timeline"), QStringLiteral("&page=1&picture_per_page=36"),
                     FrontPageTimeline, handler);
}

int TAVIROServiceController::getNotifications(int count, int all_since_id, int all_before_id, int loved_since_id,
                                              int loved_before_id, int commented_since_id, int commented_before_id,
                                              int badged_since_id, int badged_before_id, int followed_since_id,
                                              int followed_before_id, int last_read_notification_id,
                                              QObject *handler)
{
    // count and allow_friend_request=true are always sent. Each of the eleven ids is sent only
    // when positive, so a caller passes 0 for every filter it does not use.
    const QString parameters = param("count", count) + QStringLiteral("&allow_friend_request=true")
        + positiveParam("all_since_id", all_since_id) + positiveParam("all_before_id", all_before_id)
        + positiveParam("loved_since_id", loved_since_id) + positiveParam("loved_before_id", loved_before_id)
        + positiveParam("commented_since_id", commented_since_id)
        + positiveParam("commented_before_id", commented_before_id)
        + positiveParam("badged_since_id", badged_since_id) + positiveParam("badged_before_id", badged_before_id)
        + positiveParam("followed_since_id", followed_since_id)
        + positiveParam("followed_before_id", followed_before_id)
        + positiveParam("last_read_notification_id", last_read_notification_id);
    return postPlain(QStringLiteral("/notifications_all"), parameters, Notifications, handler);
}

int TAVIROServiceController::followUser(QString username)
{
    // These four calls pass no handler. Their answers still raise serviceAnswered in dataReceived,
    // but reach no object.
    return postPlain(QStringLiteral("/follow_insert"), param("following_username", username), FollowUser, nullptr);
}

int TAVIROServiceController::unfollowUser(QString username)
{
    return postPlain(QStringLiteral("/follow_delete"), param("following_username", username), UnfollowUser,
                     nullptr);
}

int TAVIROServiceController::lovePicture(int picture_id)
{
    return postPlain(QStringLiteral("/love_insert"), param("picture_id", picture_id), LovePicture, nullptr);
}

int TAVIROServiceController::unlovePicture(int picture_id)
{
    return postPlain(QStringLiteral("/love_delete"), param("picture_id", picture_id), UnlovePicture, nullptr);
}

int TAVIROServiceController::getUserProfilesByUserId(int user_id, QObject *handler)
{
    return postPlain(QStringLiteral("/user_select"), param("user_id", user_id), UserProfile, handler);
}

int TAVIROServiceController::getUserProfilesByUsername(QString username, QObject *handler)
{
    // Same endpoint and request type as the lookup by id. Only the key differs, "username" here
    // instead of "user_id".
    return postPlain(QStringLiteral("/user_select"), param("username", username), UserProfile, handler);
}

int TAVIROServiceController::getUserTimelineByUserId(int user_id, int page, int picture_per_page, long since_id,
                                                     long before_id, QObject *handler)
{
    return postPlain(QStringLiteral("/picture_select"),
                     param("user_id", user_id) + param("page", page) + param("picture_per_page", picture_per_page)
                         + pagingParams(since_id, before_id),
                     UserTimeline, handler);
}

int TAVIROServiceController::getUserTimelineByUsername(QString username, int page, int picture_per_page,
                                                       long since_id, long before_id, QObject *handler)
{
    return postPlain(QStringLiteral("/picture_select"),
                     param("username", username) + param("page", page) + param("picture_per_page", picture_per_page)
                         + pagingParams(since_id, before_id),
                     UserTimeline, handler);
}

int TAVIROServiceController::getSuggestFriend(QObject *handler)
{
    // The three friend lists send no parameters of their own and are told apart only by path and
    // request type.
    return postPlain(QStringLiteral("/friend_suggestion"), QString(), SuggestFriend, handler);
}

int TAVIROServiceController::getFacebookFriends(QObject *handler)
{
    return postPlain(QStringLiteral("/friend_facebook"), QString(), FacebookFriends, handler);
}

int TAVIROServiceController::getTwitterFriends(QObject *handler)
{
    return postPlain(QStringLiteral("/friend_twitter"), QString(), TwitterFriends, handler);
}

int TAVIROServiceController::getFollowers(QString username, int count, long since_id, long before_id,
                                          QObject *handler)
{
    // username and count are always sent. Paging ids follow the positive-only rule of
    // pagingParams.
    return postPlain(QStringLiteral("/follower_list"),
                     param("username", username) + param("count", count) + pagingParams(since_id, before_id),
                     Followers, handler);
}

int TAVIROServiceController::getFollowing(QString username, int count, long since_id, long before_id,
                                          QObject *handler)
{
    return postPlain(QStringLiteral("/following_list"),
                     param("username", username) + param("count", count) + pagingParams(since_id, before_id),
                     Following, handler);
}

int TAVIROServiceController::getBlockedUser(int count, long since_id, long before_id, QObject *handler)
{
    return postPlain(QStringLiteral("/blocked_user_list"), param("count", count) + pagingParams(since_id, before_id),
                     BlockedUser, handler);
}

int TAVIROServiceController::getSearchUser(QString username, int count, QObject *handler)
{
    return postPlain(QStringLiteral("/user_search"), param("username", username) + param("count", count),
                     SearchUser, handler);
}

int TAVIROServiceController::getFriendRequest(int user_id, int request_per_page, int before_id, QObject *handler)
{
    // Only before_id is optional, and it is left out when 0 or negative. user_id and
    // request_per_page are always sent.
    return postPlain(QStringLiteral("/get_follow_request"),
                     param("user_id", user_id) + param("request_per_page", request_per_page)
                         + positiveParam("before_id", before_id),
                     FriendRequest, handler);
}

int TAVIROServiceController::getCommentList(int picture_id, int page, int comment_per_page, int since_id,
                                            int before_id, QObject *handler)
{
    // The service reads these four whenever they are not zero, before_id ahead of since_id.
    QString parameters = param("picture_id", picture_id);
    if (page != 0)
        parameters += param("page", page);
    if (comment_per_page != 0)
        parameters += param("comment_per_page", comment_per_page);
    if (before_id != 0)
        parameters += param("before_id", before_id);
    if (since_id != 0)
        parameters += param("since_id", since_id);
    return postPlain(QStringLiteral("/comment_select"), parameters, CommentList, handler);
}

int TAVIROServiceController::deleteComment(int comment_id, QObject *handler)
{
    return postPlain(QStringLiteral("/comment_delete"), param("comment_id", comment_id), DeleteComment, handler);
}

int TAVIROServiceController::postComment(QString text, int picture_id, int in_reply_to_id, QObject *handler)
{
    // in_reply_to_id is sent only when positive, so 0 posts a top-level comment on the picture.
    return postPlain(QStringLiteral("/comment_insert"),
                     param("text", text) + param("picture_id", picture_id)
                         + positiveParam("in_reply_to_id", in_reply_to_id),
                     PostComment, handler);
}

int TAVIROServiceController::flagPicture(int picture_id, QString reason, QObject *handler)
{
    return postPlain(QStringLiteral("/flags"), param("picture_id", picture_id) + param("reason", reason), FlagPicture,
                     handler);
}

int TAVIROServiceController::deletePicture(int picture_id, QObject *handler)
{
    return postPlain(QStringLiteral("/picture_delete"), param("picture_id", picture_id), DeletePicture, handler);
}

int TAVIROServiceController::updateBasicProfile(QString email, QString description, bool isProtected,
                                                bool changeAccessLevel, QObject *handler)
{
    // Both flags are always sent as "true" or "false", so every call states the protected and
    // access-level choice explicitly.
    return postPlain(QStringLiteral("/user_update"),
                     param("email", email) + param("description", description) + param("protected", isProtected)
                         + param("change_access_level", changeAccessLevel),
                     UpdateBasicProfile, handler);
}

int TAVIROServiceController::makeProfilePicture(QString picture_code, QObject *handler)
{
    // Shares /user_update with the other profile updates. The request type is what tells the
    // handler's answers apart.
    return postPlain(QStringLiteral("/user_update"), param("profile_picture_code", picture_code), MakeProfilePicture,
                     handler);
}

int TAVIROServiceController::editCaption(int picture_id, QString caption, QObject *handler)
{
    return postPlain(QStringLiteral("/picture_update"), param("picture_id", picture_id) + param("name", caption),
                     EditCaption, handler);
}

int TAVIROServiceController::editDescription(int picture_id, QString description, QObject *handler)
{
    return postPlain(QStringLiteral("/picture_update"),
                     param("picture_id", picture_id) + param("description", description), EditCaption, handler);
}

int TAVIROServiceController::reshare(int picture_id, QString caption, bool toTwitter, bool toFacebook, bool toTumblr,
                                     bool toVK, bool toWeibo, QObject *handler)
{
    // A network flag is appended only when true. Networks not chosen are left out rather than sent
    // as false.
    QString parameters = param("picture_id", picture_id) + param("caption", caption);
    if (toTwitter)
        parameters += QStringLiteral("&twitter=true");
    if (toFacebook)
        parameters += QStringLiteral("&facebook=true");
    if (toTumblr)
        parameters += QStringLiteral("&tumblr=true");
    if (toVK)
        parameters += QStringLiteral("&vk=true");
    if (toWeibo)
        parameters += QStringLiteral("&weibo=true");
    return postPlain(QStringLiteral("/share"), parameters, Reshare, handler);
}

int TAVIROServiceController::getPhotoSummary(QString id_list, QObject *handler)
{
    return postPlain(QStringLiteral("/photo_summary"), param("picture_codes", id_list), PhotoSummary, handler);
}

int TAVIROServiceController::updateFacebookProfile(QString facebook_token, QObject *handler)
{
    // An empty token switches Facebook off and sends nothing else. Otherwise the token is sent
    // with an empty facebook_user_id.
    const QString parameters = facebook_token.isEmpty()
        ? QStringLiteral("&facebook_on=false")
        : QStringLiteral("&facebook_on=true&facebook_user_id=&facebook_token=") + enc(facebook_token);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateFacebookProfile, handler);
}

int TAVIROServiceController::updateTwitterProfile(QString twitter_username, QString twitter_token,
                                                  QString twitter_token_secret, bool follow_taviro, QObject *handler)
{
    // As with every network update below, an empty token sends only "twitter_on=false" and ignores
    // the other arguments.
    const QString parameters = twitter_token.isEmpty()
        ? QStringLiteral("&twitter_on=false")
        : QStringLiteral("&twitter_on=true") + param("twitter_username", twitter_username)
            + param("twitter_token", twitter_token) + param("twitter_token_secret", twitter_token_secret)
            + param("twitter_follow_taviro", follow_taviro);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateTwitterProfile, handler);
}

int TAVIROServiceController::updateTumblrProfile(QString twitter_username, QString twitter_token,
                                                 QString twitter_token_secret, QObject *handler)
{
    // The argument names are reused from the Twitter call, but the values go out under the tumblr_
    // keys.
    const QString parameters = twitter_token.isEmpty()
        ? QStringLiteral("&tumblr_on=false")
        : QStringLiteral("&tumblr_on=true") + param("tumblr_username", twitter_username)
            + param("tumblr_token", twitter_token) + param("tumblr_token_secret", twitter_token_secret);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateTumblrProfile, handler);
}

int TAVIROServiceController::updateFlickrProfile(QString flickr_username, QString flickr_token,
                                                 QString flickr_token_secret, QObject *handler)
{
    const QString parameters = flickr_token.isEmpty()
        ? QStringLiteral("&flickr_on=false")
        : QStringLiteral("&flickr_on=true") + param("flickr_username", flickr_username)
            + param("flickr_token", flickr_token) + param("flickr_token_secret", flickr_token_secret);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateFlickrProfile, handler);
}

int TAVIROServiceController::updateWeiboProfile(QString weibo_token, QString weibo_token_secret, QObject *handler)
{
    const QString parameters = weibo_token.isEmpty()
        ? QStringLiteral("&weibo_on=false")
        : QStringLiteral("&weibo_on=true") + param("weibo_token", weibo_token)
            + param("weibo_token_secret", weibo_token_secret);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateWeiboProfile, handler);
}

int TAVIROServiceController::updateVkProfile(QString vk_token, int vk_user_id, int vk_expires_in, QObject *handler)
{
    // vk_user_id and vk_expires_in are sent as numbers through the template overload. They are
    // only sent when a token is given.
    const QString parameters = vk_token.isEmpty()
        ? QStringLiteral("&vk_on=false")
        : QStringLiteral("&vk_on=true") + param("vk_token", vk_token) + param("vk_user_id", vk_user_id)
            + param("vk_expires_in", vk_expires_in);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateVkProfile, handler);
}

int TAVIROServiceController::updateDropBoxProfile(int dropbox_userid, QString dropbox_token,
                                                  QString dropbox_token_secret, QObject *handler)
{
    const QString parameters = dropbox_token.isEmpty()
        ? QStringLiteral("&dropbox_on=false")
        : QStringLiteral("&dropbox_on=true") + param("dropbox_user_id", dropbox_userid)
            + param("dropbox_token", dropbox_token) + param("dropbox_token_secret", dropbox_token_secret);
    return postSecure(QStringLiteral("/user_update"), parameters, UpdateDropBoxProfile, handler);
}

int TAVIROServiceController::changePassword(QString old_password, QString new_password, QObject *handler)
{
    // Both passwords are percent-encoded like any other text and are sent through the SecureUrl
    // base.
    return postSecure(QStringLiteral("/user_update"),
                      param("old_password", old_password) + param("password", new_password), ChangePassword,
                      handler);
}

int TAVIROServiceController::loginUser(QString username, QString password, QObject *handler)
{
    // Login and registration bypass the API bases. They post an xAuth client_auth exchange to the
    // main host, where the username and password are traded for the user's tokens.
    return m_engine->postXAuthRequest(url(TaviroConfig::kMainHost, "/api/oauth/access_token"),
                                      QStringLiteral("&x_auth_mode=client_auth") + param("x_auth_username", username)
                                          + param("x_auth_password", password),
                                      LoginUser, handler);
}

int TAVIROServiceController::registerUser(QString username, QString password, QString email, QObject *handler)
{
    return m_engine->postXAuthRequest(url(TaviroConfig::kMainHost, "/api/oauth/user_register"),
                                      QStringLiteral("&x_auth_mode=client_auth") + param("x_auth_username", username)
                                          + param("x_auth_password", password) + param("x_auth_email", email),
                                      RegisterUser, handler);
}

int TAVIROServiceController::forgotPassword(QString email, QObject *handler)
{
    // Sends the given e-mail with confirm=1 to the reminder host.
    return m_engine->postXAuthRequest(reminderUrl(), QStringLiteral("&confirm=1") + param("email", email),
                                      ForgotPassword, handler);
}

int TAVIROServiceController::forgotPassword(QObject *handler)
{
    // With no e-mail, reminderUrl is already a full URL, so CompleteUrl is used. Only confirm=1 is
    // sent, through the ordinary API request path.
    return m_engine->postApiRequest(TAVIROServiceEngine::CompleteUrl, reminderUrl(), QStringLiteral("&confirm=1"),
                                    true, ForgotPassword, handler);
}

int TAVIROServiceController::getTwitterToken(QObject *handler)
{
    // Each network's get…Token starts its flow. The matching get…AccessToken finishes it with the
    // values returned from the network's authorisation page.
    return requestNetworkToken(m_engine, kTwitter, TwitterToken, handler);
}

int TAVIROServiceController::getTwitterAccessToken(QString oauth_token, QString oauth_verifier, QObject *handler)
{
    return requestNetworkAccessToken(m_engine, kTwitter, QString(), accessTokenParameters(oauth_token, oauth_verifier),
                                     TwitterAccessToken, handler);
}

int TAVIROServiceController::getTumblrToken(QObject *handler)
{
    return requestNetworkToken(m_engine, kTumblr, TumblrToken, handler);
}

// The request token of the access-token calls travels as oauth_token; only
// its secret (the signing key's second half) is needed besides.
int TAVIROServiceController::getTumblrAccessToken(QString oauth_token, QString oauth_verifier, QString token,
                                                  QString tokenSecret, QObject *handler)
{
    // The request token itself is not used here, because it already travels as oauth_token in
    // accessTokenParameters.
    Q_UNUSED(token)
    return requestNetworkAccessToken(m_engine, kTumblr, tokenSecret, accessTokenParameters(oauth_token, oauth_verifier),
                                     TumblrAccessToken, handler);
}

int TAVIROServiceController::getWeiboToken(QObject *handler)
{
    return requestNetworkToken(m_engine, kWeibo, WeiboToken, handler);
}

int TAVIROServiceController::getWeiboAccessToken(QString oauth_token, QString oauth_verifier, QObject *handler)
{
    return requestNetworkAccessToken(m_engine, kWeibo, QString(), accessTokenParameters(oauth_token, oauth_verifier),
                                     WeiboAccessToken, handler);
}

int TAVIROServiceController::getFlickrToken(QObject *handler)
{
    return requestNetworkToken(m_engine, kFlickr, FlickrToken, handler);
}

int TAVIROServiceController::getFlickrAccessToken(QString oauth_token, QString oauth_verifier, QString token,
                                                  QString tokenSecret, QObject *handler)
{
    Q_UNUSED(token)
    return requestNetworkAccessToken(m_engine, kFlickr, tokenSecret, accessTokenParameters(oauth_token, oauth_verifier),
                                     FlickrAccessToken, handler);
}

int TAVIROServiceController::getDropBoxToken(QObject *handler)
{
    return requestNetworkToken(m_engine, kDropBox, DropBoxToken, handler);
}

int TAVIROServiceController::getDropBoxAccessToken(QString oauth_token, QString token, QString tokenSecret,
                                                   QObject *handler)
{
    Q_UNUSED(token)
    return requestNetworkAccessToken(m_engine, kDropBox, tokenSecret, {{QStringLiteral("oauth_token"), oauth_token}},
                                     DropBoxAccessToken, handler);
}

int TAVIROServiceController::uploadTavoImage(TavoImageInfo info, QObject *handler)
{
    // An upload that fails validation never reaches the network. The engine reports the error to
    // the handler under UploadTavoImage, with the upload's own message.
    const PictureUploadRequest upload(info);
    if (!upload.isValid())
        return m_engine->failLocally(UploadTavoImage, handler, upload.errorString());
    // One nonce and one timestamp feed both the signature and the Authorization header. If they
    // were generated separately, the two would disagree and the signature would not match.
    const QString nonce = OAuthEncrypt::generateNonce();
    const uint timestamp = OAuthEncrypt::generateTimestamp();
    const QString requestUrl = url(TaviroConfig::kApiBasePlain, "/picture_insert");
    const auto user = UserManager::getInstance();
    // The signature covers the upload's signedParameters rather than its body. It uses the
    // consumer pair of the engine and the token pair of the current user, and requestUrl must be
    // the same URL the request is sent to.
    const QString signature = OAuthEncrypt::generateSignature(
        QStringLiteral("POST"), requestUrl, m_engine->consumerKey(), m_engine->consumerSecret(), nonce, timestamp,
        user->getToken(), user->getTokenSecret(), upload.signedParameters());

    QNetworkRequest request{QUrl(requestUrl)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, upload.contentType());
    request.setRawHeader("Authorization",
                         OAuthEncrypt::serviceAuthorizationHeader(nonce, timestamp, m_engine->consumerKey(),
                                                                  user->getToken(), signature));
    // The multipart body and its content type both come from PictureUploadRequest, so the header
    // and the body stay consistent.
    return m_engine->postOnce(request, upload.body(), UploadTavoImage, handler);
}

int TAVIROServiceController::linkTwitter(QString twitter_username, QString twitter_password, bool follow_taviro,
                                         QObject *handler)
{
    // The external account's username and password are forwarded percent-encoded through the
    // SecureUrl base. The service performs the linking.
    return postSecure(QStringLiteral("/link_twitter"),
                      param("username", twitter_username) + param("password", twitter_password)
                          + param("twitter_follow_taviro", follow_taviro),
                      LinkTwitter, handler);
}

int TAVIROServiceController::linkTumblr(QString tumblr_username, QString tumblr_password, QObject *handler)
{
    return postSecure(QStringLiteral("/link_tumblr"),
                      param("username", tumblr_username) + param("password", tumblr_password), LinkTumblr, handler);
}

int TAVIROServiceController::linkGDrive(QString code, QObject *handler)
{
    // The code is passed through unchanged apart from percent-encoding. The unlink calls send no
    // parameters.
    return postSecure(QStringLiteral("/link_gdrive"), param("code", code), LinkGDrive, handler);
}

int TAVIROServiceController::unlinkGDrive(QObject *handler)
{
    return postSecure(QStringLiteral("/unlink_gdrive"), QString(), UnlinkGDrive, handler);
}

int TAVIROServiceController::linkPicasa(QString code, QObject *handler)
{
    return postSecure(QStringLiteral("/link_picasa"), param("code", code), LinkPicasa, handler);
}

int TAVIROServiceController::unlinkPicasa(QObject *handler)
{
    return postSecure(QStringLiteral("/unlink_picasa"), QString(), UnlinkPicasa, handler);
}

int TAVIROServiceController::blockUser(int user_id, QObject *handler)
{
    // Blocking and unblocking send the same blocked_user_id key to different paths.
    return postPlain(QStringLiteral("/block_user"), param("blocked_user_id", user_id), BlockUser, handler);
}

int TAVIROServiceController::unblockUser(int user_id, QObject *handler)
{
    return postPlain(QStringLiteral("/unblock_user"), param("blocked_user_id", user_id), UnblockUser, handler);
}

int TAVIROServiceController::changePhotoAccessLevel(int picture_id, int access_level, QObject *handler)
{
    // access_level is sent as a number.
    return postPlain(QStringLiteral("/set_picture_privacy"),
                     param("picture_id", picture_id) + param("access_level", access_level), ChangePhotoAccessLevel,
                     handler);
}

int TAVIROServiceController::answerFriendRequest(int follower_user_id, bool accept, QObject *handler)
{
    // accept is sent as "true" or "false".
    return postPlain(QStringLiteral("/answer_friend_request"),
                     param("follower_user_id", follower_user_id) + param("accept", accept), AnswerFriendRequest,
                     handler);
}

int TAVIROServiceController::answerTermsCondition(QString packageCode, bool agreeTerms, bool checked,
                                                  QObject *handler)
{
    // Encoded like every other value: a raw "&" or "=" in the code would
    // add parameters of its own to a signed request.
    return postPlain(QStringLiteral("/answer_terms_condition"),
                     param("package_code", packageCode) + param("agree_terms", agreeTerms)
                         + param("checked", checked),
                     AnswerTermsCondition, handler);
}

void TAVIROServiceController::cancelTransactionByTransactionID(int uid)
{
    m_engine->cancelTransactionByTransactionID(uid);
}

void TAVIROServiceController::cancelTransactionsOf(QObject *handler)
{
    // The ids are taken once, up front. Each is then cancelled through the same path as a single
    // cancellation, which lets a caller drop all requests of an object at once, for example before
    // deleting it.
    const QList<int> transactions = m_engine->transactionsOf(handler);
    for (const int transactionId : transactions)
        cancelTransactionByTransactionID(transactionId);
}

void TAVIROServiceController::dataReceived(TAVIROServiceDownloadingQueueItem queueData, QByteArray data)
{
    // Large-picture answers are announced to GlobalServices, when it exists, keyed by the
    // request's userData string. This happens before the handler check, so the broadcast goes out
    // even when no handler is set.
    if (queueData.requestType == TAVIROServiceEngine::LargePictureRequestType) {
        if (GlobalServices *hub = GlobalServices::getInstance())
            hub->emitLargePictureLoadingCompleted(queueData.userData.toString(), data);
    }
    // Raised for every received answer, whether or not a handler exists. Errors do not raise it.
    emit serviceAnswered();
    // The handler is a guarded pointer: one destroyed while the call was in flight reads as null.
    if (!queueData.handler)
        return;
    // The handler is called by method name. If the method is missing, Qt reports it at run time,
    // not at compile time. The bytes travel as a QVariant, which ServiceAnswer::read and text
    // accept directly. AutoConnection calls directly on the same thread and queues otherwise.
    QMetaObject::invokeMethod(queueData.handler, "onTaviroServiceDataReceived", Qt::AutoConnection,
                              Q_ARG(QVariant, QVariant(true)), Q_ARG(QVariant, QVariant(data)));
}

void TAVIROServiceController::dataErrored(TAVIROServiceDownloadingQueueItem queueData, int statusCode,
                                          QString message)
{
    if (!queueData.handler)
        return;
    // Errors reach only the handler, with the HTTP-level status code and message as QVariants. No
    // serviceAnswered is emitted for them.
    QMetaObject::invokeMethod(queueData.handler, "onTaviroServiceError", Qt::AutoConnection,
                              Q_ARG(QVariant, QVariant(statusCode)), Q_ARG(QVariant, QVariant(message)));
}
