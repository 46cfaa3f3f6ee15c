/*
 * Every request this manager creates is a copy of the caller's request that carries the fixed
 * User-Agent and the engine's default TLS configuration; redirects reach the caller as answers.
 */
#include "service/extendednetworkaccessmanager.h"

#include "service/taviroserviceengine.h"

#include <QNetworkRequest>

const QByteArray ExtendedNetworkAccessManager::UserAgent = QByteArrayLiteral(
    "Mozilla/5.0 (Windows NT 6.1; WOW64) AppleWebKit/537.1 (KHTML, like Gecko) Chrome/21.0.1180.49 Safari/537.1");

ExtendedNetworkAccessManager::ExtendedNetworkAccessManager(QObject *parent)
    : QNetworkAccessManager(parent)
{
    // A redirect is an answer of its own here (Qt 6 would follow it).
    setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

QNetworkReply *ExtendedNetworkAccessManager::createRequest(Operation op, const QNetworkRequest &request,
                                                           QIODevice *outgoingData)
{
    // The caller's request is const, so both settings go onto a copy, and any User-Agent the
    // caller set is replaced.
    QNetworkRequest copy(request);
    copy.setRawHeader("User-Agent", UserAgent);
    copy.setSslConfiguration(TAVIROServiceEngine::defaultSslConfiguration());
    return QNetworkAccessManager::createRequest(op, copy, outgoingData);
}
