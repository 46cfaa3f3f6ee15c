#pragma once

#include "server/taviroservice.h"
#include "tests/server/forwardingproxy.h"

#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class QObject;
class TAVIROServiceController;

/**
 * A seeded stand-in service on free ports for end-to-end tests: a fresh
 * temporary home becomes the working folder (with the app's ".TAVIRO"),
 * the service keeps its data there, and a forwarding proxy carries the
 * app's build-time hosts to the service's ports. Sign-in goes through the
 * app's own controller and leaves that account signed in.
 */
class ServiceFixture
{
public:
    ServiceFixture();
    // Stops the service and goes back to the working folder of before.
    ~ServiceFixture();

    // `photoFolder`: demo photos to seed with (drawn ones when empty).
    bool start(QString *error, const QString &photoFolder = QString());

    TaviroService &service() { return *m_service; }
    ForwardingProxy &proxy() { return *m_proxy; }
    QString home() const { return m_home.path(); }
    QString filePath(const QString &name) const { return m_home.filePath(name); }
    // Sends every network access manager below `owner` through the proxy.
    void route(QObject *owner);
    // Stops the service (connections refused) or starts it again on the
    // same ports, so that saved addresses still lead to it.
    bool setServiceReachable(bool reachable);

    // Signs in through `controller` and makes the account the signed-in
    // one; the service's answer (user_id, oauth_token, ...), or an empty
    // object when it refused.
    static QJsonObject signIn(TAVIROServiceController *controller, const QString &username, const QString &password);

private:
    QTemporaryDir m_home;
    QString m_previousDir;
    std::unique_ptr<TaviroService> m_service;
    std::unique_ptr<ForwardingProxy> m_proxy;
    ServiceOptions m_options;
};
