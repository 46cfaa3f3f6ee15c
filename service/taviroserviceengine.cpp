/*
 * Sends the app's HTTP requests through one QNetworkAccessManager and turns each tracked reply
 * that finishes into one dataReceived (status 200) or dataErrored signal. The signing builders
 * prepare form bodies for postRequest; postOnce streams a body under an upload watchdog, and
 * getUrl issues the only GET. Every send passes through track, which files a queue item with a
 * transaction number in m_pending; replyFinished, cancelTransactionByTransactionID and the
 * destructor take items out again. failLocally answers without the network, and every request uses
 * a TLS configuration built once on a background thread.
 */
#include "service/taviroserviceengine.h"

#include "app/bitpairs.h"
#include "app/common.h"
#include "app/globalservices.h"
#include "app/qsysteminfomanager.h"
#include "app/qtcompat.h"
#include "app/usermanager.h"
#include "service/gzinflater.h"
#include "service/onepassbody.h"
#include "service/uploadwatchdog.h"
#include "service/oauthencrypt.h"
#include "service/servicelog.h"
#include "taviroconfig.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>
#include <QUrl>

#include <future>
#include <memory>
#include <utility>

namespace {

// Shared by track, failLocally and every engine, so network and local transactions draw from one
// sequence that starts at 1.
int s_nextTransactionId = 1;

constexpr int kInflateCapacity = 100000;
const QByteArray kFormContentType = QByteArrayLiteral("application/x-www-form-urlencoded");

// Bit pairs exchanged, in this order, to scramble cell values.
constexpr std::pair<int, int> kCellSwaps[] = {{0, 12}, {3, 6}, {4, 8}, {2, 3}, {7, 10}, {1, 19}, {11, 20}, {13, 24}};

// The Latin-1 bytes (characters outside Latin-1 become '?') are Base64-encoded and then
// percent-encoded, since Base64 may contain '+', '/' and '='; for "01", the Base64 step gives
// "MDE=".
QString encodedNetworkCode(const QString &code)
{
    return OAuthEncrypt::percentEncode(QString::fromLatin1(code.toLatin1().toBase64()));
}

// Errors below 200 happen before or instead of a complete HTTP answer
// (refused, reset, timed out, TLS, proxy): they count as no status at all.
bool isTransportError(QNetworkReply::NetworkError error)
{
    // Network-layer errors use 1–99 and proxy errors 101–199; a 404 (ContentNotFoundError)
    // therefore keeps its HTTP status, while a refused connection or any abort makes replyFinished
    // use 0.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

// Marks a reply the engine aborted for its size.
const char kOversizedProperty[] = "taviroOversized";

// Qt 5.15 ends a request that passed its transfer time-out as if it had
// been aborted; the engine's own aborts are marked or no longer tracked.
bool timedOut(const QNetworkReply *reply)
{
    // Only reached for replies still in m_pending; among those, a cancel without the oversized
    // mark is read as the transfer time-out.
    return reply->error() == QNetworkReply::TimeoutError
        || (reply->error() == QNetworkReply::OperationCanceledError && !reply->property(kOversizedProperty).toBool());
}

// Picks, in order: the translated time-out text, Qt's error string for any other status 0, the
// JSON "reason" value (empty when the key is missing or the JSON is not an object), or else the
// raw body, cut at its first NUL byte. A 400 with {"reason":"bad token"} yields "bad token".
QString errorMessage(const QByteArray &body, int status, const QNetworkReply *reply)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    const bool parsed = parseError.error == QJsonParseError::NoError;
    qCDebug(lcService).noquote() << QStringLiteral("***** Parse OK = %1, statusCode = %2")
                                        .arg(parsed ? QStringLiteral("true") : QStringLiteral("false"))
                                        .arg(status);
    if (status == 0 && timedOut(reply))
        return QCoreApplication::translate("TAVIROServiceEngine", TAVIROServiceEngine::TimeoutMessage);
    if (status == 0)
        return reply->errorString();
    if (parsed)
        return document.object().value(QStringLiteral("reason")).toVariant().toString();
    return QString::fromUtf8(body.constData());
}

} // namespace

// The macro only marks the text for extraction; errorMessage translates it later in the same
// "TAVIROServiceEngine" context, which must stay the same in both places.
const char TAVIROServiceEngine::TimeoutMessage[] =
    QT_TRANSLATE_NOOP("TAVIROServiceEngine", "The service did not answer in time.");

// The consumer key and secret are read once here; API and xAuth requests sign with them, while
// postNetworkOAuthRequest uses the caller's.
TAVIROServiceEngine::TAVIROServiceEngine(QObject *parent)
    : QObject(parent)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_consumerKey(Common().getConsumerKey())
    , m_consumerSecret(Common().getConsumerSecret())
{
    // Lets the item be passed by value through queued connections, which need a metatype to copy
    // it.
    qRegisterMetaType<TAVIROServiceDownloadingQueueItem>();
    // A redirect is an answer of its own here (Qt 6 would follow it).
    m_networkAccessManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Connected on the manager, so cancelled replies reach replyFinished too; they are no longer
    // found there and are only scheduled for deletion.
    connect(m_networkAccessManager, &QNetworkAccessManager::finished, this, &TAVIROServiceEngine::replyFinished);
    connect(m_networkAccessManager, &QNetworkAccessManager::authenticationRequired, this,
            &TAVIROServiceEngine::slotAuthenticationRequired);
    connect(m_networkAccessManager, &QNetworkAccessManager::sslErrors, this, &TAVIROServiceEngine::requestSslErrors);
}

TAVIROServiceEngine::~TAVIROServiceEngine()
{
    // The child manager is destroyed after this body; disconnecting first keeps replies that
    // finish during its teardown away from a half-destroyed engine. qDeleteAll frees the items,
    // not their replies.
    m_networkAccessManager->disconnect(this);
    qDeleteAll(m_pending);
}

// PlainUrl and SecureUrl prefix the matching base; any other kind takes path as a full URL.
// parameters follows deviceParameters directly, so it must begin with '&': "&page=2" gives
// "…&manufacturer=X&page=2". The whole body is signed with the user's token and secret.
int TAVIROServiceEngine::postApiRequest(int urlKind, const QString &path, const QString &parameters, bool acceptGzip,
                                        int requestType, QObject *handler)
{
    const QString nonce = generateNonce();
    const uint timestamp = OAuthEncrypt::generateTimestamp();
    QString url = path;
    if (urlKind == PlainUrl)
        url = QString::fromUtf8(TaviroConfig::kApiBasePlain) + path;
    else if (urlKind == SecureUrl)
        url = QString::fromUtf8(TaviroConfig::kApiBaseSecure) + path;
    const QString body = deviceParameters() + parameters;

    const auto user = UserManager::getInstance();
    const QString token = user->getToken();
    const QString signature = OAuthEncrypt::generateSignature(QStringLiteral("POST"), url, m_consumerKey,
                                                              m_consumerSecret, nonce, timestamp, token,
                                                              user->getTokenSecret(), body);

    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    // Setting Accept-Encoding by hand turns off Qt's own decompression, which is why replyFinished
    // inflates gzipEncoded bodies itself.
    if (acceptGzip)
        request.setRawHeader("Accept-Encoding", "gzip");
    request.setRawHeader("Authorization",
                         OAuthEncrypt::serviceAuthorizationHeader(nonce, timestamp, m_consumerKey, token, signature));
    return postRequest(request, body.toUtf8(), acceptGzip, requestType, handler);
}

// Signs with an empty token and secret and appends the signature block after signing, so the
// signature covers the body without it; url is used as given.
int TAVIROServiceEngine::postXAuthRequest(const QString &url, const QString &parameters, int requestType,
                                          QObject *handler)
{
    const QString nonce = generateNonce();
    const uint timestamp = OAuthEncrypt::generateTimestamp();
    QString body = deviceParameters() + parameters;
    const QString signature = OAuthEncrypt::generateSignature(QStringLiteral("POST"), url, m_consumerKey,
                                                              m_consumerSecret, nonce, timestamp, QString(),
                                                              QString(), body);
    body += OAuthEncrypt::bodySignatureBlock(signature, nonce, timestamp, m_consumerKey);

    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    return postRequest(request, body.toUtf8(), false, requestType, handler);
}

// Uses the caller's keys and tokens, sends body without deviceParameters, and puts extraParameters
// into both the signature and the header.
int TAVIROServiceEngine::postNetworkOAuthRequest(const QString &url, const QString &body, const QString &consumerKey,
                                                 const QString &consumerSecret, const QString &token,
                                                 const QString &tokenSecret,
                                                 const QMap<QString, QString> &extraParameters, int requestType,
                                                 QObject *handler)
{
    const QString nonce = generateNonce();
    const uint timestamp = OAuthEncrypt::generateTimestamp();
    const QString signature = OAuthEncrypt::generateSignature(QStringLiteral("POST"), url, consumerKey,
                                                              consumerSecret, nonce, timestamp, token, tokenSecret,
                                                              extraParameters, body);

    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    request.setRawHeader("Authorization", OAuthEncrypt::networkAuthorizationHeader(
                                              nonce, timestamp, consumerKey, signature, token, extraParameters));
    return postRequest(request, body.toUtf8(), false, requestType, handler);
}

// Always LargePictureRequestType and never gzip; the URL kept as userData lets downloadProgress
// report progress for this picture.
int TAVIROServiceEngine::getUrl(const QString &url, QObject *handler)
{
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, kFormContentType);
    request.setSslConfiguration(sslConfiguration());
    request.setTransferTimeout(m_stallTimeoutMs);
    QNetworkReply *reply = m_networkAccessManager->get(request);
    return track(reply, false, LargePictureRequestType, handler, url);
}

int TAVIROServiceEngine::postRequest(QNetworkRequest request, const QByteArray &body, bool gzipEncoded,
                                     int requestType, QObject *handler)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setSslConfiguration(sslConfiguration());
    // A time-out already set is kept; 0, meaning none, gets the engine's stall limit.
    if (request.transferTimeout() == 0)
        request.setTransferTimeout(m_stallTimeoutMs);
    QNetworkReply *reply = m_networkAccessManager->post(request, body);
    return track(reply, gzipEncoded, requestType, handler);
}

// The transfer time-out is off, and an UploadWatchdog with the upload stall limit takes its place;
// parenting the device to the reply keeps it alive for the whole upload.
int TAVIROServiceEngine::postOnce(QNetworkRequest request, const QByteArray &body, int requestType, QObject *handler)
{
    request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
    request.setSslConfiguration(sslConfiguration());
    request.setTransferTimeout(0);
    auto *device = new OnePassBody(body);
    QNetworkReply *reply = m_networkAccessManager->post(request, device);
    device->setParent(reply);
    new UploadWatchdog(reply, m_uploadStallTimeoutMs);
    return track(reply, false, requestType, handler);
}

// The number is returned first, and dataErrored (status 0, no reply) follows on the next
// event-loop turn, so the caller can still cancel it; a cancel removes the number and the queued
// lambda then emits nothing.
int TAVIROServiceEngine::failLocally(int requestType, QObject *handler, const QString &message)
{
    TAVIROServiceDownloadingQueueItem item;
    item.requestType = requestType;
    item.handler = handler;
    item.transactionId = s_nextTransactionId++;
    m_localFailures.append(item.transactionId);
    QTimer::singleShot(0, this, [this, item, message] {
        if (m_localFailures.removeOne(item.transactionId))
            emit dataErrored(item, 0, message);
    });
    return item.transactionId;
}

// The item stays in m_pending until replyFinished or a cancel deletes it. A bytesTotal of 0 (no
// body) or -1 (size unknown) is not forwarded as upload progress.
int TAVIROServiceEngine::track(QNetworkReply *reply, bool gzipEncoded, int requestType, QObject *handler,
                               const QVariant &userData)
{
    auto *item = new TAVIROServiceDownloadingQueueItem;
    item->requestType = requestType;
    item->handler = handler;
    item->reply = reply;
    item->gzipEncoded = gzipEncoded;
    item->transactionId = s_nextTransactionId++;
    item->userData = userData;
    connect(reply, &QNetworkReply::downloadProgress, this, &TAVIROServiceEngine::downloadProgress);
    const int transactionId = item->transactionId;
    connect(reply, &QNetworkReply::uploadProgress, this, [this, transactionId](qint64 bytesSent, qint64 bytesTotal) {
        if (bytesTotal > 0)
            emit uploadProgress(transactionId, bytesSent, bytesTotal);
    });
    m_pending.append(item);
    return item->transactionId;
}

TAVIROServiceDownloadingQueueItem *TAVIROServiceEngine::findItem(const QNetworkReply *reply) const
{
    for (auto *item : m_pending) {
        if (item->reply == reply)
            return item;
    }
    return nullptr;
}

// Local failures are kept as bare numbers without a handler, so only network transactions are
// listed.
QList<int> TAVIROServiceEngine::transactionsOf(const QObject *handler) const
{
    QList<int> result;
    for (const auto *item : m_pending) {
        if (item->handler == handler)
            result.append(item->transactionId);
    }
    return result;
}

// For a pending reply, the item is deleted before the abort, so the finished signal the abort
// causes finds nothing and nothing is emitted; an unknown number does nothing.
void TAVIROServiceEngine::cancelTransactionByTransactionID(int transactionId)
{
    if (m_localFailures.removeOne(transactionId))
        return;
    for (int i = 0; i < m_pending.size(); ++i) {
        TAVIROServiceDownloadingQueueItem *item = m_pending.at(i);
        if (item->transactionId != transactionId)
            continue;
        m_pending.removeAt(i);
        QNetworkReply *reply = item->reply;
        delete item;
        // The caller may be inside one of this reply's own signals, so the
        // object itself goes later; the transfer stops now.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
        return;
    }
}

// Read as each request is built, so only later requests see the new values.
void TAVIROServiceEngine::setStallTimeouts(int requestMs, int uploadMs)
{
    m_stallTimeoutMs = requestMs;
    m_uploadStallTimeoutMs = uploadMs;
}

QSslConfiguration TAVIROServiceEngine::sslConfiguration() const
{
    // Without an override, this blocks until the background TLS set-up has finished.
    return m_sslConfiguration ? *m_sslConfiguration : defaultSslConfiguration();
}

void TAVIROServiceEngine::setSslConfiguration(const QSslConfiguration &configuration)
{
    m_sslConfiguration = configuration;
    // Later requests then open new connections instead of reusing ones set up under the old
    // configuration.
    m_networkAccessManager->clearConnectionCache();
}

// Status comes from the HTTP attribute (0 when absent); a closed reply gives an empty body. Any
// status but 200 goes to dataErrored: a 302 arrives with 302 and its body's message.
void TAVIROServiceEngine::replyFinished(QNetworkReply *reply)
{
    TAVIROServiceDownloadingQueueItem *found = findItem(reply);
    if (found) {
        int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (isTransportError(reply->error()))
            status = 0;
        QByteArray body = reply->isOpen() ? reply->readAll() : QByteArray();
        // Progress comes at most every 100 ms, so the abort in downloadProgress
        // misses a body that ends soon after passing the limit.
        const bool tooLarge = body.size() > MaxReplyBytes || reply->property(kOversizedProperty).toBool();
        // An oversized body is dropped and reported with status 0 and a size message in place of
        // errorMessage's text.
        if (tooLarge) {
            status = 0;
            body.clear();
        }
        // Out of the list before anyone hears of it: a cancel from a slot is
        // then a no-op for an answered transaction.
        m_pending.removeOne(found);
        const std::unique_ptr<TAVIROServiceDownloadingQueueItem> item(found);
        if (item->gzipEncoded && !body.isEmpty())
            body = GZInflater::inflate(body, kInflateCapacity);

        // A receiver may delete the engine during the emit; the guard then skips everything that
        // touches this, and the reply goes with the manager.
        const QPointer<TAVIROServiceEngine> self(this);
        if (status == 200) {
            emit dataReceived(*item, body);
        } else {
            const QString message = errorMessage(body, status, reply);
            emit dataErrored(*item, status,
                             tooLarge ? QStringLiteral("The reply is larger than %1 bytes").arg(MaxReplyBytes)
                                      : message);
        }
        if (!self)
            return;
    }
    qCDebug(lcService) << "Finished";
    reply->deleteLater();
}

void TAVIROServiceEngine::slotAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // No credentials are given, so the reply ends with its HTTP status, such as 401, reported
    // through dataErrored.
    Q_UNUSED(authenticator)
    qCDebug(lcService) << "authentication requested by" << reply->url().host() << "- none given";
}

void TAVIROServiceEngine::requestSslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    // Never ignored: the reply fails and is reported with status 0.
    for (const QSslError &error : qAsConst(errors))
        qCDebug(lcService) << "TLS error from" << reply->url().host() << ":" << error.errorString();
}

// Passing MaxReplyBytes marks and aborts the reply; the mark keeps timedOut from reading that
// abort as a time-out. Progress events are skipped when GlobalServices does not exist.
void TAVIROServiceEngine::downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    const TAVIROServiceDownloadingQueueItem *item = findItem(reply);
    if (!item)
        return;
    if (bytesReceived > MaxReplyBytes) {
        qCDebug(lcService) << "reply larger than" << MaxReplyBytes << "bytes, aborted";
        reply->setProperty(kOversizedProperty, true);
        reply->abort();
        return;
    }
    GlobalServices *hub = GlobalServices::getInstance();
    if (item->requestType == LargePictureRequestType && hub)
        hub->emitLargePictureDownloadProgressUpdated(item->userData.toString(), bytesReceived, bytesTotal);
}

QString TAVIROServiceEngine::generateNonce()
{
    return OAuthEncrypt::generateNonce();
}

// Ends without '&'. Cell id and area code are scrambled; network and country codes are
// Base64-encoded behind a literal "_".
QString TAVIROServiceEngine::deviceParameters()
{
    const QSystemInfoManager *device = QSystemInfoManager::getInstance();
    return QLatin1String("v=1.0&appv=") + QString::fromLatin1(TaviroConfig::kAppVersion) + QLatin1String("&pf=")
        + QString::fromLatin1(TaviroConfig::kPlatformWord) + QLatin1String("&cellid=")
        + scrambledCellValue(device->getCellId()) + QLatin1String("&lac=")
        + scrambledCellValue(device->getLocationAreaCode()) + QLatin1String("&mnc=_")
        + encodedNetworkCode(device->getCurrentMobileNetworkCode()) + QLatin1String("&mcc=_")
        + encodedNetworkCode(device->getCurrentMobileCountryCode()) + QLatin1String("&model=")
        + OAuthEncrypt::percentEncode(device->getModel()) + QLatin1String("&manufacturer=")
        + OAuthEncrypt::percentEncode(device->getManufacturer());
}

// Pairs are swapped in list order, which matters because {3,6} and {2,3} share bit 3. No pair
// touches bit 31, so the sign is kept; 1 moves bit 0 to bit 12, giving "E4096".
QString TAVIROServiceEngine::scrambledCellValue(int value)
{
    return QLatin1Char('E') + QString::number(qint32(swapBitPairs(quint32(value), kCellSwaps)));
}

// TLS set-up loads OpenSSL and reads certificates (on Qt 6 the whole system
// store, a tenth of a second): never on the GUI thread while the app starts.
namespace {

const std::shared_future<QSslConfiguration> &sslConfigurationTask()
{
    // A function-local static is initialised once even when threads race, so the task starts only
    // on the first call. A missing certificate file gives an empty extra list, and peers are
    // always verified.
    static const std::shared_future<QSslConfiguration> task = std::async(std::launch::async, [] {
        const QList<QSslCertificate> extra =
            QSslCertificate::fromPath(QString::fromUtf8(TaviroConfig::kExtraCaCert), QSsl::Pem);
        QSslConfiguration configuration = QtCompat::trustingAlsoCaCertificates(extra);
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        return configuration;
    }).share();
    return task;
}

} // namespace

// Starts the TLS set-up early so the first request finds it ready or nearly so.
void TAVIROServiceEngine::prepareSslConfiguration()
{
    sslConfigurationTask();
}

// Calling get() on one shared_future from several threads at once is a data race, whereas separate
// copies may each call it.
QSslConfiguration TAVIROServiceEngine::defaultSslConfiguration()
{
    // A copy of its own for each caller: threads may ask at once.
    return std::shared_future<QSslConfiguration>(sslConfigurationTask()).get();
}
