/*
 * Runs the app's TAVIROServiceController against a service started by ServiceFixture. The slots
 * run in declaration order, and each one relies on state left by earlier ones. The demo and
 * registration slots fill m_accounts, and later slots switch the signed-in user through
 * UserManager with signInAs. Calls that take a handler go through ask, which blocks on that
 * handler's answered signal. Calls without a handler are checked by polling with the QTRY_ macros.
 * m_browser reaches the service's https URLs through the fixture's proxy, and the last slot
 * replays a captured raw request over a socket opened straight to a service port.
 */
#include "app/usermanager.h"
#include "server/taviroservice.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "service/tavoimageinfo.h"
#include "tests/server/answerhandler.h"
#include "tests/server/forwardingproxy.h"
#include "tests/support/servicefixture.h"

#include "taviroconfig.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

/**
 * The app's own engine and controller against a freshly started service:
 * the seeded demo account, new accounts, timelines, loves, comments,
 * private follows, uploads, the external networks' token dance, and refused
 * signatures. The app's hosts
 * are build-time constants, so a forwarding proxy carries its requests to
 * the service's free ports.
 */
class TestServiceEndToEnd : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServiceFixture> m_fixture;
    // Points into m_fixture and is valid only between initTestCase and cleanupTestCase, as is
    // m_proxy below.
    TaviroService *m_service = nullptr;
    std::unique_ptr<TAVIROServiceController> m_controller;
    ForwardingProxy *m_proxy = nullptr;
    // Acts as a browser: only the picture fetch and the OAuth authorise step use it, always
    // through the fixture's proxy.
    QNetworkAccessManager m_browser;
    // Maps a name to (user id, (oauth token, token secret)). It is filled by the demo slot and
    // registerAccount, and value() on an unknown name gives id 0 and empty strings.
    QHash<QString, QPair<qint64, QPair<QString, QString>>> m_accounts;

    // Makes a fresh handler for each call, so answers never mix between requests. The spy is
    // connected before the call starts. On a 15 s timeout only a warning is logged and the handler
    // is still returned, so the caller's status or JSON checks are what fail.
    template<typename Call>
    std::unique_ptr<AnswerHandler> ask(Call &&call)
    {
        auto handler = std::make_unique<AnswerHandler>();
        QSignalSpy spy(handler.get(), &AnswerHandler::answered);
        call(handler.get());
        if (!spy.wait(15000))
            qWarning("no answer");
        return handler;
    }

    // Overwrites the logged-user identity that the controller's later requests use. An unknown
    // name signs in with id 0 and empty credentials.
    void signInAs(const QString &name)
    {
        const auto account = m_accounts.value(name);
        UserManager::getInstance()->setLoggedUserInformation(uint(account.first), name, account.second.first,
                                                             account.second.second);
    }

    qint64 idOf(const QString &name) const { return m_accounts.value(name).first; }

    void registerAccount(const QString &name)
    {
        const auto answer = ask([&](QObject *h) {
            m_controller->registerUser(name, QStringLiteral("secret1"), name + QStringLiteral("@example.org"), h);
        });
        QCOMPARE(answer->status, 200);
        const QJsonObject json = answer->json();
        // The id is read through QVariant, so a JSON number converts to qint64.
        m_accounts.insert(name, {json.value(QStringLiteral("user_id")).toVariant().toLongLong(),
                                 {json.value(QStringLiteral("oauth_token")).toString(),
                                  json.value(QStringLiteral("oauth_token_secret")).toString()}});
    }

    // Home timeline of whoever UserManager currently names, page 1, newest first. A row without
    // picture_id adds 0 to the list.
    QList<qint64> homeIds(qint64 sinceId, qint64 beforeId, int perPage)
    {
        const auto answer = ask([&](QObject *h) {
            m_controller->getHomeTimeline(long(m_accounts.value(UserManager::getInstance()->getUsername()).first), 1,
                                          perPage, long(sinceId), long(beforeId), h);
        });
        QList<qint64> ids;
        for (const QJsonValue &row : answer->json().value(QStringLiteral("data")).toArray())
            ids << row.toObject().value(QStringLiteral("picture_id")).toVariant().toLongLong();
        return ids;
    }

    // Writes a solid-colour 640x480 JPEG into the fixture's folder and uploads it with an accented
    // description. A failed upload is only logged, and the helper then returns 0 because
    // picture_id is missing.
    qint64 upload(const QString &name)
    {
        const QString path = m_fixture->filePath(name + QStringLiteral(".jpg"));
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(QColor(200, 90, 40));
        image.save(path, "JPEG");
        TavoImageInfo info;
        info.imagePath = path;
        info.imageName = name;
        info.imageDescription = QStringLiteral("é à ü");
        info.geoLocationLat = 13.75f;
        info.geoLocationLong = 0.00001f;
        info.createdTime = QDateTime::currentDateTimeUtc();
        info.shareToWeibo = true;
        const auto answer = ask([&](QObject *h) { m_controller->uploadTavoImage(info, h); });
        if (answer->status != 200)
            qWarning() << answer->status << answer->message;
        return answer->json().value(QStringLiteral("picture_id")).toVariant().toLongLong();
    }

    // Counters of a picture as reported with its comment list; the id is narrowed to int for the
    // controller.
    QJsonObject stats(qint64 pictureId)
    {
        const auto answer = ask([&](QObject *h) { m_controller->getCommentList(int(pictureId), 1, 20, 0, 0, h); });
        return answer->json().value(QStringLiteral("stats")).toObject();
    }

private Q_SLOTS:
    // A failing fixture start aborts the whole run with the fixture's own error text.
    void initTestCase()
    {
        m_fixture = std::make_unique<ServiceFixture>();
        QString error;
        QVERIFY2(m_fixture->start(&error), qPrintable(error));
        m_service = &m_fixture->service();
        m_proxy = &m_fixture->proxy();
        m_controller = std::make_unique<TAVIROServiceController>();
        m_fixture->route(m_controller.get());
        // The browser reaches the service only through the proxy's loopback port.
        m_browser.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxy->serverPort()));
        // The redirects are what is looked at: never followed.
        m_browser.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    // The controller goes first, before the service and proxy it was routed to are torn down.
    void cleanupTestCase()
    {
        m_controller.reset();
        m_fixture.reset();
    }

    // The seeded demo account is expected to see at least 10 home pictures and 2 follow requests,
    // and its first notification is expected to be pinned with type 9.
    void demoAccountSeesItsCommunity()
    {
        const QJsonObject account = ServiceFixture::signIn(m_controller.get(), QStringLiteral("demo"), QStringLiteral("taviro-demo"));
        QVERIFY(!account.isEmpty());
        const qint64 demo = account.value(QStringLiteral("user_id")).toVariant().toLongLong();
        m_accounts.insert(QStringLiteral("demo"), {demo, {account.value(QStringLiteral("oauth_token")).toString(),
                                                          account.value(QStringLiteral("oauth_token_secret")).toString()}});
        QVERIFY(homeIds(0, 0, 50).size() >= 10);

        auto answer = ask([&](QObject *h) { m_controller->getNotifications(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, h); });
        const QJsonObject stats = answer->json().value(QStringLiteral("stats")).toObject();
        QCOMPARE(stats.value(QStringLiteral("follow_request_count")).toInt(), 2);
        // first() on an empty array gives an empty object, so a missing list fails the pinned
        // check instead of crashing.
        const QJsonObject first = answer->json().value(QStringLiteral("data")).toArray().first().toObject()
                                      .value(QStringLiteral("result")).toArray().first().toObject();
        QVERIFY(first.value(QStringLiteral("pinned")).toBool());
        QCOMPARE(first.value(QStringLiteral("notification_type")).toInt(), 9);
    }

    // Creates the three accounts the later slots use, then checks login, a wrong password
    // containing & and a space (401 with its message), a duplicate name (409 even with another
    // mail), and a reset by the registered mail.
    void registerAndSignIn()
    {
        registerAccount(QStringLiteral("alice"));
        registerAccount(QStringLiteral("bob"));
        registerAccount(QStringLiteral("carol"));
        QVERIFY(idOf(QStringLiteral("alice")) > 0);

        auto answer = ask([&](QObject *h) { m_controller->loginUser(QStringLiteral("alice"), QStringLiteral("secret1"), h); });
        QCOMPARE(answer->status, 200);
        QCOMPARE(answer->json().value(QStringLiteral("user_id")).toVariant().toLongLong(), idOf(QStringLiteral("alice")));
        answer = ask([&](QObject *h) { m_controller->loginUser(QStringLiteral("alice"), QStringLiteral("a&b c"), h); });
        QCOMPARE(answer->status, 401);
        QCOMPARE(answer->message, QStringLiteral("Wrong username or password"));
        answer = ask([&](QObject *h) { m_controller->registerUser(QStringLiteral("alice"), QStringLiteral("secret1"), QStringLiteral("a@b.org"), h); });
        QCOMPARE(answer->status, 409);
        answer = ask([&](QObject *h) { m_controller->forgotPassword(QStringLiteral("alice@example.org"), h); });
        QCOMPARE(answer->status, 200);
    }

    // Uploads three pictures as alice; the ids are expected to grow, and the newest comes first in
    // timelines.
    void uploadAndTimelinePages()
    {
        signInAs(QStringLiteral("alice"));
        QList<qint64> posted;
        for (int i = 0; i < 3; ++i)
            posted << upload(QStringLiteral("Photo %1").arg(i));
        QVERIFY(posted.last() > 0);

        // With uploads p0 < p1 < p2: no bounds and 2 per page give [p2, p1]; before p1 gives only
        // [p0], so the bound itself is left out; since p0 gives [p2, p1].
        QCOMPARE(homeIds(0, 0, 2), (QList<qint64>{posted[2], posted[1]}));
        QCOMPARE(homeIds(0, posted[1], 20), (QList<qint64>{posted[0]}));
        QCOMPARE(homeIds(posted[0], 0, 20), (QList<qint64>{posted[2], posted[1]}));

        // Page 1 with one per page gives the newest picture, Photo 2. Its description must survive
        // unchanged, and create_time must parse with a single-digit day pattern.
        const auto answer = ask([&](QObject *h) {
            m_controller->getUserTimelineByUsername(QStringLiteral("alice"), 1, 1, 0, 0, h);
        });
        const QJsonObject record = answer->json().value(QStringLiteral("data")).toArray().first().toObject();
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QStringLiteral("Photo 2"));
        QCOMPARE(record.value(QStringLiteral("description")).toString(), QStringLiteral("é à ü"));
        QVERIFY(QDateTime::fromString(record.value(QStringLiteral("create_time")).toString(),
                                      QStringLiteral("yyyy-MM-d hh:mm:ss")).isValid());

        // The medium image URL is fetched as a browser would, trusting the extra CA. It must
        // decode to 480x480 even though the upload was 640x480.
        QNetworkRequest pictureRequest(QUrl(record.value(QStringLiteral("image_url_medium")).toString()));
        QSslConfiguration tls = pictureRequest.sslConfiguration();
        tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(QString::fromLatin1(TaviroConfig::kExtraCaCert)));
        pictureRequest.setSslConfiguration(tls);
        QNetworkReply *picture = m_browser.get(pictureRequest);
        QSignalSpy done(picture, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(QImage::fromData(picture->readAll()).size(), QSize(480, 480));
        // The reply is owned by m_browser, so it is released with deleteLater.
        picture->deleteLater();
    }

    // Depends on alice's uploads from the previous slot. Each QTRY retry issues a full timeline
    // request until bob's follow shows alice's pictures.
    void loveCommentAndFollow()
    {
        signInAs(QStringLiteral("bob"));
        // followUser has no handler: the follow shows in the timeline once it landed.
        m_controller->followUser(QStringLiteral("alice"));
        QTRY_VERIFY(!homeIds(0, 0, 1).isEmpty());
        const qint64 newest = homeIds(0, 0, 1).value(0);
        // Love and unlove take no handler, so their effect is polled through the picture's
        // counters.
        m_controller->lovePicture(int(newest));
        QTRY_COMPARE(stats(newest).value(QStringLiteral("love_count")).toInt(), 1);
        QVERIFY(stats(newest).value(QStringLiteral("done_love")).toBool());
        m_controller->unlovePicture(int(newest));
        QTRY_COMPARE(stats(newest).value(QStringLiteral("love_count")).toInt(), 0);

        // The & in the text checks that it arrives unescaped. has_more is only checked to be a
        // boolean.
        auto answer = ask([&](QObject *h) { m_controller->postComment(QStringLiteral("Nice & sunny"), int(newest), 0, h); });
        QCOMPARE(answer->status, 200);
        answer = ask([&](QObject *h) { m_controller->getCommentList(int(newest), 0, 0, 0, 0, h); });
        const QJsonArray comments = answer->json().value(QStringLiteral("data")).toArray();
        QCOMPARE(comments.size(), 1);
        QCOMPARE(comments.first().toObject().value(QStringLiteral("text")).toString(), QStringLiteral("Nice & sunny"));
        QVERIFY(answer->json().value(QStringLiteral("has_more")).isBool());

        // Alice's notifications come in five lists, and at least one comment, bob's, must be
        // counted.
        signInAs(QStringLiteral("alice"));
        answer = ask([&](QObject *h) { m_controller->getNotifications(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, h); });
        QJsonArray lists = answer->json().value(QStringLiteral("data")).toArray();
        QCOMPARE(lists.size(), 5);
        QVERIFY(answer->json().value(QStringLiteral("stats")).toObject().value(QStringLiteral("comment_count")).toInt() >= 1);
    }

    // Carol turns her profile private, so alice's follow must become a pending request that carol
    // answers. After that, carol's followed list names alice with type 4, and alice sees carol as
    // followed.
    void followPrivateAccountAndAnswer()
    {
        signInAs(QStringLiteral("carol"));
        auto answer = ask([&](QObject *h) {
            m_controller->updateBasicProfile(QStringLiteral("carol@example.org"), QStringLiteral("private"), true, false, h);
        });
        QVERIFY(answer->json().value(QStringLiteral("protected")).toBool());

        signInAs(QStringLiteral("alice"));
        m_controller->followUser(QStringLiteral("carol"));
        // Polled because followUser takes no handler; each try issues a fresh profile request.
        QTRY_VERIFY(ask([&](QObject *h) { m_controller->getUserProfilesByUsername(QStringLiteral("carol"), h); })
                        ->json().value(QStringLiteral("follow_requested")).toBool());

        signInAs(QStringLiteral("carol"));
        // Carol asks for requests to her own id and expects exactly one, from alice.
        answer = ask([&](QObject *h) { m_controller->getFriendRequest(int(idOf(QStringLiteral("carol"))), 10, 0, h); });
        const QJsonArray requests = answer->json().value(QStringLiteral("data")).toArray();
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().toObject().value(QStringLiteral("username")).toString(), QStringLiteral("alice"));
        answer = ask([&](QObject *h) { m_controller->answerFriendRequest(int(idOf(QStringLiteral("alice"))), true, h); });
        QCOMPARE(answer->status, 200);
        answer = ask([&](QObject *h) { m_controller->getNotifications(20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, h); });
        bool followedRow = false;
        // Only the first row of a list typed followed is checked; if there were several such
        // lists, the last one would decide.
        for (const QJsonValue &list : answer->json().value(QStringLiteral("data")).toArray()) {
            if (list.toObject().value(QStringLiteral("type")).toString() != QLatin1String("followed"))
                continue;
            const QJsonObject row = list.toObject().value(QStringLiteral("result")).toArray().first().toObject();
            followedRow = row.value(QStringLiteral("notification_type")).toInt() == 4
                && row.value(QStringLiteral("username")).toString() == QLatin1String("alice");
        }
        QVERIFY(followedRow);

        signInAs(QStringLiteral("alice"));
        answer = ask([&](QObject *h) { m_controller->getUserProfilesByUsername(QStringLiteral("carol"), h); });
        QVERIFY(answer->json().value(QStringLiteral("followed")).toBool());
    }

    // One row per external network, all run through the same three-step exchange.
    void externalNetworkTokenDance_data()
    {
        QTest::addColumn<QString>("network");
        for (const char *network : {"twitter", "tumblr", "flickr", "weibo", "dropbox"})
            QTest::newRow(network) << QString::fromLatin1(network);
    }

    // Gets a request token, authorises it as a browser, then trades it for an access token. The
    // token and secret are parsed as a form-encoded body.
    void externalNetworkTokenDance()
    {
        QFETCH(QString, network);
        auto answer = ask([&](QObject *h) {
            if (network == QLatin1String("twitter")) m_controller->getTwitterToken(h);
            else if (network == QLatin1String("tumblr")) m_controller->getTumblrToken(h);
            else if (network == QLatin1String("flickr")) m_controller->getFlickrToken(h);
            else if (network == QLatin1String("weibo")) m_controller->getWeiboToken(h);
            else m_controller->getDropBoxToken(h);
        });
        QCOMPARE(answer->status, 200);
        const QUrlQuery requestToken(QString::fromUtf8(answer->body));
        const QString token = requestToken.queryItemValue(QStringLiteral("oauth_token"));
        const QString secret = requestToken.queryItemValue(QStringLiteral("oauth_token_secret"));
        QVERIFY(!token.isEmpty());

        // Each network has its own OAuth host, and flickr and dropbox put a path prefix before
        // /oauth/authorize.
        const QString base = QString::fromLatin1(network == QLatin1String("twitter") ? TaviroConfig::kTwitterOAuthBase
                                                 : network == QLatin1String("tumblr") ? TaviroConfig::kTumblrOAuthBase
                                                 : network == QLatin1String("flickr") ? TaviroConfig::kFlickrOAuthBase
                                                 : network == QLatin1String("weibo")  ? TaviroConfig::kWeiboOAuthBase
                                                                                      : TaviroConfig::kDropBoxOAuthBase);
        const QString prefix = network == QLatin1String("flickr") ? QStringLiteral("/services")
            : network == QLatin1String("dropbox")                 ? QStringLiteral("/1")
                                                                  : QString();
        QNetworkRequest authorise(QUrl(base + prefix + QStringLiteral("/oauth/authorize?oauth_token=") + token));
        QSslConfiguration tls = authorise.sslConfiguration();
        tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(QString::fromLatin1(TaviroConfig::kExtraCaCert)));
        authorise.setSslConfiguration(tls);
        QNetworkReply *reply = m_browser.get(authorise);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        // The authorise page must answer with a redirect. The redirect is not followed, so its
        // Location can be read.
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 302);
        const QUrl callback = reply->header(QNetworkRequest::LocationHeader).toUrl();
        reply->deleteLater();
        // The callback without its query must be the app's web host plus /auth/<network>/. For
        // example, twitter gives <kWebHost>/auth/twitter/.
        QCOMPARE(callback.toString(QUrl::RemoveQuery),
                 QString::fromLatin1(TaviroConfig::kWebHost) + QStringLiteral("/auth/") + network + QLatin1Char('/'));
        // The verifier is empty when absent; the dropbox exchange below does not pass it.
        const QString verifier = QUrlQuery(callback).queryItemValue(QStringLiteral("oauth_verifier"));

        // Tumblr and flickr also pass the request token and secret, and dropbox passes the token
        // twice with the secret but no verifier. The access token must be non-empty and must
        // differ from the request token.
        answer = ask([&](QObject *h) {
            if (network == QLatin1String("twitter")) m_controller->getTwitterAccessToken(token, verifier, h);
            else if (network == QLatin1String("tumblr")) m_controller->getTumblrAccessToken(token, verifier, token, secret, h);
            else if (network == QLatin1String("flickr")) m_controller->getFlickrAccessToken(token, verifier, token, secret, h);
            else if (network == QLatin1String("weibo")) m_controller->getWeiboAccessToken(token, verifier, h);
            else m_controller->getDropBoxAccessToken(token, token, secret, h);
        });
        QCOMPARE(answer->status, 200);
        const QUrlQuery access(QString::fromUtf8(answer->body));
        QVERIFY(!access.queryItemValue(QStringLiteral("oauth_token")).isEmpty());
        QVERIFY(access.queryItemValue(QStringLiteral("oauth_token")) != token);
        QVERIFY(!access.queryItemValue(QStringLiteral("oauth_token_secret")).isEmpty());
    }

    // A captured signed request is sent again and must be refused for its reused nonce. A wrong
    // token secret must then be refused for its signature.
    void wrongSignatureAndReplayAreRefused()
    {
        signInAs(QStringLiteral("alice"));
        auto answer = ask([&](QObject *h) { m_controller->getUserProfilesByUsername(QStringLiteral("bob"), h); });
        QCOMPARE(answer->status, 200);

        // The request as it went out, sent once more.
        QByteArray replay = m_proxy->lastRequest();
        QVERIFY(replay.contains("Authorization: OAuth "));
        // With gzip dropped, the service has no reason to compress, so the response text can be
        // searched.
        replay.replace("Accept-Encoding: gzip\r\n", "");
        // On the scheme it was signed for.
        QSslSocket socket;
        // The socket connects to the port matching the scheme the API base uses, since the replay
        // must go to the scheme the request was signed for.
        if (QUrl(QString::fromLatin1(TaviroConfig::kApiBasePlain)).scheme() == QLatin1String("https")) {
            QSslConfiguration tls = socket.sslConfiguration();
            tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(QString::fromLatin1(TaviroConfig::kExtraCaCert)));
            socket.setSslConfiguration(tls);
            socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(m_service->httpsPort()));
            QVERIFY(socket.waitForEncrypted(5000));
        } else {
            socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_service->httpPort()));
            QVERIFY(socket.waitForConnected(5000));
        }
        socket.write(replay);
        QByteArray response;
        // Reads until the peer closes or 5 s pass with no data.
        while (socket.waitForReadyRead(5000))
            response += socket.readAll();
        QVERIFY2(response.startsWith("HTTP/1.1 401"), response.constData());
        QVERIFY2(response.contains("oauth_nonce was used before"), response.constData());

        // signInAs would restore the real secret, so the identity is set by hand. As the last
        // slot, it leaves the wrong secret in place.
        const auto account = m_accounts.value(QStringLiteral("alice"));
        UserManager::getInstance()->setLoggedUserInformation(uint(account.first), QStringLiteral("alice"),
                                                             account.second.first, QStringLiteral("not-the-secret"));
        answer = ask([&](QObject *h) { m_controller->getUserProfilesByUsername(QStringLiteral("bob"), h); });
        QCOMPARE(answer->status, 401);
        QCOMPARE(answer->message, QStringLiteral("The signature does not match"));
    }
};

QTEST_GUILESS_MAIN(TestServiceEndToEnd)
#include "tst_serviceendtoend.moc"
