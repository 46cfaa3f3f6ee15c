#include "tests/support/servicefixture.h"

#include "app/usermanager.h"
#include "service/taviroservicecontroller.h"
#include "tests/server/answerhandler.h"

#include "taviroconfig.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QUrl>

ServiceFixture::ServiceFixture() = default;

ServiceFixture::~ServiceFixture()
{
    // The proxy goes first, so nothing is still forwarded to a service that is already gone.
    m_proxy.reset();
    m_service.reset();
    // Empty when start stopped at the home check, so the working folder was never changed and is
    // left alone.
    if (!m_previousDir.isEmpty())
        QDir::setCurrent(m_previousDir);
}

bool ServiceFixture::start(QString *error, const QString &photoFolder)
{
    if (!m_home.isValid()) {
        *error = QStringLiteral("no temporary home folder");
        return false;
    }
    // Kept before the change so the destructor can go back to it.
    m_previousDir = QDir::currentPath();
    QDir::setCurrent(m_home.path());
    // Start-up makes the app's data folder; the account file lives there.
    QDir().mkpath(QStringLiteral(".TAVIRO"));

    ServiceOptions options;
    options.dataFolder = m_home.filePath(QStringLiteral("service"));
    options.certFolder = QFileInfo(QString::fromLatin1(TaviroConfig::kExtraCaCert)).absolutePath();
    if (!photoFolder.isEmpty())
        options.photoFolder = photoFolder;
    // Port 0 lets the system pick free ports; the real ones are read back after start.
    options.httpPort = 0;
    options.httpsPort = 0;
    m_service = std::make_unique<TaviroService>(options);
    if (!m_service->open(error))
        return false;
    m_service->seedDemoIfEmpty();
    m_service->start();
    // m_options keeps the actual ports, so setServiceReachable can reopen the service on the same
    // ones.
    m_options = options;
    m_options.httpPort = m_service->httpPort();
    m_options.httpsPort = m_service->httpsPort();

    QHash<int, int> ports;
    for (const char *base : {TaviroConfig::kApiBasePlain, TaviroConfig::kApiBaseSecure, TaviroConfig::kMainHost,
                             TaviroConfig::kReminderHost, TaviroConfig::kWebHost, TaviroConfig::kTwitterOAuthBase,
                             TaviroConfig::kTumblrOAuthBase, TaviroConfig::kFlickrOAuthBase,
                             TaviroConfig::kWeiboOAuthBase, TaviroConfig::kDropBoxOAuthBase}) {
        const QUrl url(QString::fromLatin1(base));
        const bool secure = url.scheme() == QLatin1String("https");
        // url.port(default) gives the URL's own port, or 443 or 80 when it has none. An https base
        // without a port thus maps 443 to the service's HTTPS port. Two hosts on one port share a
        // key, and the later insert wins.
        ports.insert(url.port(secure ? 443 : 80), secure ? m_service->httpsPort() : m_service->httpPort());
    }
    m_proxy = std::make_unique<ForwardingProxy>(ports);
    if (!m_proxy->listen(QHostAddress::LocalHost)) {
        *error = QStringLiteral("the proxy could not listen");
        return false;
    }
    return true;
}

void ServiceFixture::route(QObject *owner)
{
    const auto managers = owner->findChildren<QNetworkAccessManager *>();
    for (QNetworkAccessManager *manager : managers)
        m_proxy->route(manager);
}

bool ServiceFixture::setServiceReachable(bool reachable)
{
    // Destroying the service is what makes connections fail while the proxy keeps listening.
    if (!reachable) {
        m_service.reset();
        return true;
    }
    // Already running, so there is nothing to do.
    if (m_service)
        return true;
    // Reopened from the saved options without seeding again, on the same ports as before.
    m_service = std::make_unique<TaviroService>(m_options);
    QString error;
    if (!m_service->open(&error)) {
        qWarning("the service did not start again: %s", qPrintable(error));
        m_service.reset();
        return false;
    }
    m_service->start();
    return true;
}

QJsonObject ServiceFixture::signIn(TAVIROServiceController *controller, const QString &username,
                                   const QString &password)
{
    AnswerHandler handler;
    QSignalSpy answered(&handler, &AnswerHandler::answered);
    controller->loginUser(username, password, &handler);
    // Waits up to 30 seconds. A timeout or any status other than 200 returns an empty object, and
    // no account is stored.
    if (!answered.wait(30000) || handler.status != 200)
        return QJsonObject();
    const QJsonObject account = handler.json();
    // user_id goes through a 64-bit integer before being cut to uint.
    UserManager().setLoggedUserInformation(uint(account.value(QStringLiteral("user_id")).toVariant().toLongLong()),
                                           account.value(QStringLiteral("username")).toString(),
                                           account.value(QStringLiteral("oauth_token")).toString(),
                                           account.value(QStringLiteral("oauth_token_secret")).toString());
    return account;
}
