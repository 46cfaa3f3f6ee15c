/*
 * Loads pictures either directly through this object's own network access manager or through the
 * service object's getLargePicture invokable, and keeps one Load record per request in m_loads.
 * Direct loads end in replyFinished. Service loads end in largePictureLoadingCompleted, fed by the
 * global signal hub, or on error in the handler's failed signal, which is wired to imageFailed. On
 * success the record is removed and imageLoaded is emitted. A failed direct load keeps its record,
 * with a null reply, until cancelImage drops it by url.
 */
#include "service/httpimageloadermanager.h"

#include "app/globalservices.h"
#include "service/pictureloadhandler.h"
#include "service/servicelog.h"
#include "service/taviroserviceengine.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringList>
#include <QUrl>

#include <memory>

HTTPImageLoaderManager::HTTPImageLoaderManager(QObject *parent)
    : QObject(parent)
    , m_networkAccessManager(new QNetworkAccessManager(this))
    , m_stallTimeoutMs(TAVIROServiceEngine::StallTimeoutMs)
{
    // A redirect is an answer of its own here (Qt 6 would follow it).
    m_networkAccessManager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Every reply of this manager ends here, aborted ones included, so replyFinished must cope
    // with replies whose record is already gone.
    connect(m_networkAccessManager, &QNetworkAccessManager::finished, this, &HTTPImageLoaderManager::replyFinished);
    connect(m_networkAccessManager, &QNetworkAccessManager::authenticationRequired, this,
            &HTTPImageLoaderManager::slotAuthenticationRequired);
    connect(m_networkAccessManager, &QNetworkAccessManager::sslErrors, this,
            &HTTPImageLoaderManager::requestSslErrors);
}

HTTPImageLoaderManager::~HTTPImageLoaderManager()
{
    // Disconnected first so that finished signals from the aborts below cannot reach replyFinished
    // while the records are being deleted.
    m_networkAccessManager->disconnect(this);
    for (Load *load : qAsConst(m_loads)) {
        if (load->reply)
            stop(load->reply);
    }
    qDeleteAll(m_loads);
}

HTTPImageLoaderManager::Load::~Load()
{
    // It may be the handler being called right now.
    if (handler)
        handler->deleteLater();
}

void HTTPImageLoaderManager::setLargePictureService(QObject *service)
{
    m_service = service;
}

void HTTPImageLoaderManager::loadImage(QString url, bool needOAuth)
{
    // Listening before asking: no picture can arrive unheard.
    connectSignal();
    auto *load = new Load;
    load->url = url;
    if (needOAuth) {
        load->handler = new PictureLoadHandler(url, this);
        connect(load->handler, &PictureLoadHandler::failed, this, &HTTPImageLoaderManager::imageFailed);
        // transactionId receives the service's return value; without a service or with a failed
        // invocation it stays 0 and only a debug line is written.
        if (!m_service
            || !QMetaObject::invokeMethod(m_service, "getLargePicture", Q_RETURN_ARG(int, load->transactionId),
                                          Q_ARG(QString, url), Q_ARG(QObject *, load->handler)))
            qCDebug(lcService) << "no service to fetch" << url;
    } else {
        QNetworkRequest request{QUrl(url)};
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        request.setSslConfiguration(TAVIROServiceEngine::defaultSslConfiguration());
        request.setTransferTimeout(m_stallTimeoutMs);
        QNetworkReply *reply = m_networkAccessManager->get(request);
        // Picture addresses come from service answers: a body without end
        // must not take all memory. A load cut off here fails like any other.
        connect(reply, &QNetworkReply::downloadProgress, this, [reply](qint64 bytesReceived, qint64) {
            // With the bound at N bytes, the first progress report past N aborts the reply, which
            // then finishes as OperationCanceledError and fails in replyFinished.
            if (bytesReceived > TAVIROServiceEngine::MaxReplyBytes)
                reply->abort();
        });
        load->reply = reply;
    }
    m_loads.append(load);
}

void HTTPImageLoaderManager::cancelImage(QString url, bool needOAuth)
{
    // Walks backwards so that takeAt does not shift entries still to be checked; every record of
    // the url is dropped.
    for (int i = m_loads.size() - 1; i >= 0; --i) {
        if (m_loads.at(i)->url != url)
            continue;
        const std::unique_ptr<Load> load(m_loads.takeAt(i));
        // The caller's needOAuth picks the path: a service record has a null reply, and a direct
        // one has transactionId 0.
        if (needOAuth) {
            if (m_service)
                QMetaObject::invokeMethod(m_service, "cancelTransactionByTransactionID",
                                          Q_ARG(int, load->transactionId));
        } else if (load->reply) {
            stop(load->reply);
        }
    }
}

void HTTPImageLoaderManager::connectSignal()
{
    // UniqueConnection lets every loadImage call this and still connect only once; without a hub
    // nothing is connected.
    if (GlobalServices *hub = GlobalServices::getInstance())
        connect(hub, &GlobalServices::largePictureLoadingCompleted, this,
                &HTTPImageLoaderManager::largePictureLoadingCompleted, Qt::UniqueConnection);
}

void HTTPImageLoaderManager::largePictureLoadingCompleted(QString url, QByteArray data)
{
    for (int i = m_loads.size() - 1; i >= 0; --i) {
        if (m_loads.at(i)->url != url)
            continue;
        delete m_loads.takeAt(i);
        emit imageLoaded(url, data);
        return;
    }
}

void HTTPImageLoaderManager::replyFinished(QNetworkReply *reply)
{
    // Deleted later because this slot runs inside the reply's finished signal; every reply is
    // released, known or not.
    reply->deleteLater();
    Load *load = nullptr;
    for (Load *candidate : qAsConst(m_loads)) {
        if (candidate->reply == reply)
            load = candidate;
    }
    if (!load)
        return;

    // A reply with no HTTP status gives 0, and network-level errors below ContentAccessDenied
    // force 0. HTTP errors such as 404 or 401 keep their status.
    int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A transfer cut short after its status line is no picture.
    if (reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied)
        status = 0;
    // Only a 200 body is read; a 3xx counts as a failure because redirects are not followed.
    const QByteArray body = status == 200 ? reply->readAll() : QByteArray();
    if (body.size() > TAVIROServiceEngine::MaxReplyBytes)
        status = 0;
    if (status == 200) {
        const QString url = load->url;
        m_loads.removeOne(load);
        delete load;
        emit imageLoaded(url, body);
        return;
    }
    // The record stays so that cancelImage still finds it by url, and the null reply keeps stop
    // away from the reply already being deleted.
    load->reply = nullptr;
    qCDebug(lcService) << "picture not loaded:" << load->url << "status" << status;
    if (status == 401)
        emit oauthUnauthorized();
    emit imageFailed(load->url);
}

void HTTPImageLoaderManager::slotAuthenticationRequired(QNetworkReply *reply, QAuthenticator *authenticator)
{
    // Left unanswered, the reply finishes with its 401 status, which replyFinished turns into
    // oauthUnauthorized.
    Q_UNUSED(reply)
    Q_UNUSED(authenticator)
}

void HTTPImageLoaderManager::requestSslErrors(QNetworkReply *reply, QList<QSslError> errors)
{
    // Never ignored: the load fails like any other network failure.
    for (const QSslError &error : qAsConst(errors))
        qCDebug(lcService) << "TLS error for" << (reply ? reply->url().toString() : QString()) << error.errorString();
}

void HTTPImageLoaderManager::stop(QNetworkReply *reply)
{
    // May run inside one of the reply's own signals: the object goes later.
    reply->abort();
    reply->deleteLater();
}
