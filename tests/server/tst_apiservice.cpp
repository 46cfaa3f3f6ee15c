/*
 * Tests the catalogue's account and social rules by calling ApiService directly on a fresh store,
 * without HTTP. init() empties the store, and the fixture's user() and photo() build accounts and
 * pictures. ApiService's own follow(), love() and awardBadge() set up state at chosen times, and
 * call() sends a named API call as a percent-encoded form body for a given user. The answers are
 * checked as JSON by the keys the app reads, including their JSON types. Data-driven tests pair a
 * _data() table with the function QTest runs once per row, and checks later in a test rely on
 * calls made earlier in it.
 */
#include "server/demoseeder.h"
#include "server/formbody.h"
#include "tests/server/apifixture.h"

#include <QJsonObject>
#include <QImage>
#include <QSet>
#include <QTest>

/** The catalogue's rules for accounts and the social side, without HTTP. */
class TestApiService : public ApiFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Gives each test an empty store, so every test can reuse user names such as "owner".
    void init()
    {
        QVERIFY(resetStore());
    }

    void registerAndSignIn()
    {
        const auto reg = FormBody::parse(
            "x_auth_mode=client_auth&x_auth_username=newbie&x_auth_password=p%26ss%20word&x_auth_email=n%40example.org");
        const ApiResult registered = m_api->registerUser(*reg);
        QCOMPARE(registered.status, 200);
        QVERIFY(registered.body.value(QStringLiteral("success")).toBool());
        const QString token = registered.body.value(QStringLiteral("oauth_token")).toString();
        qint64 owner = 0;
        QString secret;
        // The registration's token resolves to the new user id and to the secret returned with it.
        QVERIFY(m_api->tokenOwner(token, &owner, &secret));
        QCOMPARE(owner, registered.body.value(QStringLiteral("user_id")).toVariant().toLongLong());
        QCOMPARE(secret, registered.body.value(QStringLiteral("oauth_token_secret")).toString());

        // Registering the same form again is refused as a taken name, with status 409.
        const ApiResult again = m_api->registerUser(*reg);
        QCOMPARE(again.status, 409);
        QCOMPARE(again.body.value(QStringLiteral("error_code")).toInt(), int(ApiService::UsernameTaken));

        // "p&ss" is a prefix of the real password and still fails with 401.
        const ApiResult wrong = m_api->signIn(
            *FormBody::parse("x_auth_mode=client_auth&x_auth_username=newbie&x_auth_password=p%26ss"));
        QCOMPARE(wrong.status, 401);
        QCOMPARE(wrong.body.value(QStringLiteral("reason")).toString(), QStringLiteral("Wrong username or password"));

        // The name is matched regardless of case and answered in its stored lower case; each
        // sign-in issues a fresh token.
        const ApiResult right = m_api->signIn(
            *FormBody::parse("x_auth_mode=client_auth&x_auth_username=NEWBIE&x_auth_password=p%26ss%20word"));
        QCOMPARE(right.status, 200);
        QCOMPARE(right.body.value(QStringLiteral("username")).toString(), QStringLiteral("newbie"));
        QVERIFY(right.body.value(QStringLiteral("oauth_token")).toString() != token);
    }

    // Each sign-in issues a token; beyond the bound the oldest are revoked,
    // the newest stay valid, and other users' tokens are not touched.
    void tokensPerUserAreBounded()
    {
        const auto signIn = [this](const char *name) {
            // "secret1" is the password the fixture's users are made with; userUpdateForms relies
            // on it as old_password too.
            const ApiResult answer = m_api->signIn(*FormBody::parse(
                std::string("x_auth_mode=client_auth&x_auth_username=") + name + "&x_auth_password=secret1"));
            return answer.body.value(QStringLiteral("oauth_token")).toString();
        };
        const auto valid = [this](const QString &token) {
            qint64 owner = 0;
            QString secret;
            return m_api->tokenOwner(token, &owner, &secret);
        };
        user(QStringLiteral("busy"));
        user(QStringLiteral("calm"));
        const QString calm = signIn("calm");
        QStringList tokens;
        // With a bound of N, busy is issued N + 5 tokens: indexes 0 to 4 must be revoked and 5
        // onward valid.
        for (int i = 0; i < ApiService::kLiveTokensPerUser + 5; ++i)
            tokens << signIn("busy");
        // Every issued token is distinct.
        QCOMPARE(QSet<QString>(tokens.begin(), tokens.end()).size(), tokens.size());
        for (int i = 0; i < tokens.size(); ++i)
            QVERIFY2(valid(tokens.at(i)) == (i >= 5), qPrintable(QString::number(i)));
        // calm's single token, issued before busy's run, survives.
        QVERIFY(valid(calm));
    }

    void registrationIsValidated_data()
    {
        // Each row breaks one field and keeps the others valid, so the reason names exactly that
        // field's rule.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("reason");
        QTest::newRow("short name") << QByteArray("x_auth_username=ab&x_auth_password=secret1&x_auth_email=a%40b.cd")
                                    << QStringLiteral("A username has 3 to 20 letters, digits or underscores");
        QTest::newRow("name with space") << QByteArray("x_auth_username=a%20b&x_auth_password=secret1&x_auth_email=a%40b.cd")
                                         << QStringLiteral("A username has 3 to 20 letters, digits or underscores");
        QTest::newRow("short password") << QByteArray("x_auth_username=abc&x_auth_password=12345&x_auth_email=a%40b.cd")
                                        << QStringLiteral("A password needs at least 6 characters");
        QTest::newRow("bad e-mail") << QByteArray("x_auth_username=abc&x_auth_password=secret1&x_auth_email=nowhere")
                                    << QStringLiteral("The e-mail address is not valid");
        // A missing field gets its own reason naming the parameter.
        QTest::newRow("missing e-mail") << QByteArray("x_auth_username=abc&x_auth_password=secret1")
                                        << QStringLiteral("x_auth_email is missing");
    }

    void registrationIsValidated()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, reason);
        // The shared mode field is put in front of every row's body.
        const ApiResult result = m_api->registerUser(*FormBody::parse(("x_auth_mode=client_auth&" + body).toStdString()));
        QCOMPARE(result.status, 400);
        QCOMPARE(result.body.value(QStringLiteral("reason")).toString(), reason);
        // Every row gives 400 with InvalidParameter; only the reason text differs.
        QCOMPARE(result.body.value(QStringLiteral("error_code")).toInt(), int(ApiService::InvalidParameter));
    }

    void timelinePagesAndRecordFields()
    {
        const qint64 reader = user(QStringLiteral("reader"));
        const qint64 poster = user(QStringLiteral("poster"));
        const qint64 stranger = user(QStringLiteral("stranger"));
        // reader follows poster at time 1500; stranger is not followed, so stranger's photo must
        // never appear.
        QVERIFY(m_api->follow(reader, poster, 1500));
        QList<qint64> posted;
        for (int i = 0; i < 5; ++i)
            posted << photo(poster);
        photo(stranger);

        const QByteArray me = "&user_id=" + QByteArray::number(reader);
        // Pages run newest first: two per page gives posts 4 and 3, then 2 and 1.
        ApiResult page = call("home_timeline", me + "&page=1&picture_per_page=2", reader);
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "picture_id"), (QList<qint64>{posted[4], posted[3]}));
        page = call("home_timeline", me + "&page=2&picture_per_page=2", reader);
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "picture_id"), (QList<qint64>{posted[2], posted[1]}));
        // since_id keeps only photos newer than posted[2], and before_id only older ones, whatever
        // the page size.
        page = call("home_timeline", me + "&page=1&picture_per_page=20&since_id=" + QByteArray::number(posted[2]), reader);
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "picture_id"), (QList<qint64>{posted[4], posted[3]}));
        page = call("home_timeline", me + "&page=1&picture_per_page=20&before_id=" + QByteArray::number(posted[2]), reader);
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "picture_id"), (QList<qint64>{posted[1], posted[0]}));

        // The first row of the before_id page is posted[1]; ids and counts are JSON numbers, while
        // access_level is a string.
        const QJsonObject record = page.body.value(QStringLiteral("data")).toArray().first().toObject();
        QVERIFY(record.value(QStringLiteral("picture_id")).isDouble());
        QVERIFY(record.value(QStringLiteral("love_count")).isDouble());
        QVERIFY(record.value(QStringLiteral("comment_count")).isDouble());
        QVERIFY(record.value(QStringLiteral("done_love")).isBool());
        QVERIFY(record.value(QStringLiteral("done_comment")).isBool());
        QCOMPARE(record.value(QStringLiteral("access_level")).toString(), QStringLiteral("0"));
        QVERIFY(record.value(QStringLiteral("salt")).isString());
        QCOMPARE(record.value(QStringLiteral("username")).toString(), QStringLiteral("poster"));
        // 2000 seconds after the epoch, in the form the app's date model reads.
        QCOMPARE(record.value(QStringLiteral("create_time")).toString(), QStringLiteral("1970-01-1 00:33:20"));
        const QString code = record.value(QStringLiteral("picture_code")).toString();
        // A public photo's addresses carry no salt, and each stored size has the width that
        // sizeInPixels gives for it.
        for (const QString &size : PhotoStore::sizeNames()) {
            QCOMPARE(record.value(QStringLiteral("image_url_") + size).toString(),
                     QStringLiteral("http://web.test/photos/%1/%2").arg(code, size));
            QImage stored(m_api->pictureFile(code, size, QString()));
            QCOMPARE(stored.width(), PhotoStore::sizeInPixels(size));
        }

        // The home timeline is only the caller's own, so asking for poster's gives 403.
        const ApiResult other = call("home_timeline", "&user_id=" + QByteArray::number(poster), reader);
        QCOMPARE(other.status, 403);
    }

    void loveAndUnlove()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 fan = user(QStringLiteral("fan"));
        const qint64 picture = photo(owner);
        const QByteArray body = "&picture_id=" + QByteArray::number(picture);
        ApiResult result = call("love_insert", body, fan);
        QCOMPARE(result.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("love_count")).toInt(), 1);
        QVERIFY(result.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("done_love")).toBool());
        // The second love_insert is absorbed: a single love_delete brings the count back to 0.
        call("love_insert", body, fan);
        result = call("love_delete", body, fan);
        QCOMPARE(result.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("love_count")).toInt(), 0);
        QVERIFY(!result.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("done_love")).toBool());
        // Loving again after the delete leaves the owner one love notification, not three.
        call("love_insert", body, fan);

        const ApiResult notes = call("notifications_all", "&count=20&allow_friend_request=true", owner);
        const QJsonArray loved = notificationList(notes, "loved");
        QCOMPARE(loved.size(), 1);
        // Type 1 marks a love, with the loved photo in picture_info.
        QCOMPARE(loved.first().toObject().value(QStringLiteral("notification_type")).toInt(), 1);
        QCOMPARE(loved.first().toObject().value(QStringLiteral("picture_info")).toArray().first().toObject()
                     .value(QStringLiteral("picture_id")).toVariant().toLongLong(), picture);
        QCOMPARE(notes.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("love_count")).toInt(), 1);

        // A picture id with no photo gives 404.
        QCOMPARE(call("love_insert", "&picture_id=999", fan).status, 404);
    }

    void commentPages()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 talker = user(QStringLiteral("talker"));
        const qint64 picture = photo(owner);
        const QByteArray id = QByteArray::number(picture);
        QList<qint64> comments;
        for (int i = 0; i < 3; ++i) {
            // %20 decodes to a space, so the texts are "hello 0" to "hello 2".
            const ApiResult posted = call("comment_insert", "&text=hello%20" + QByteArray::number(i) + "&picture_id=" + id, talker);
            QCOMPARE(posted.status, 200);
            comments << posted.body.value(QStringLiteral("comment_id")).toVariant().toLongLong();
        }
        ApiResult page = call("comment_select", "&picture_id=" + id + "&page=1&comment_per_page=2", owner);
        // Newest first: two per page gives comments 2 and 1 with has_more set, while the stats
        // count all 3.
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "comment_id"), (QList<qint64>{comments[2], comments[1]}));
        QVERIFY(page.body.value(QStringLiteral("has_more")).toBool());
        QCOMPARE(page.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("comment_count")).toInt(), 3);
        const QJsonObject row = page.body.value(QStringLiteral("data")).toArray().first().toObject();
        QCOMPARE(row.value(QStringLiteral("text")).toString(), QStringLiteral("hello 2"));
        QCOMPARE(row.value(QStringLiteral("username")).toString(), QStringLiteral("talker"));
        QCOMPARE(row.value(QStringLiteral("comment_user_id")).toVariant().toLongLong(), talker);
        // before_id works without a page number and leaves only comment 0, so has_more is false.
        page = call("comment_select", "&picture_id=" + id + "&comment_per_page=2&before_id=" + QByteArray::number(comments[1]), owner);
        QCOMPARE(ids(page.body.value(QStringLiteral("data")).toArray(), "comment_id"), (QList<qint64>{comments[0]}));
        QVERIFY(!page.body.value(QStringLiteral("has_more")).toBool());

        const qint64 third = user(QStringLiteral("third"));
        // A third user may not delete the comment, but the photo's owner may delete a comment
        // someone else wrote.
        QCOMPARE(call("comment_delete", "&comment_id=" + QByteArray::number(comments[0]), third).status, 403);
        QCOMPARE(call("comment_delete", "&comment_id=" + QByteArray::number(comments[0]), owner).status, 200);
        // Text made only of spaces is refused.
        QCOMPARE(call("comment_insert", "&text=%20%20&picture_id=" + id, talker).status, 400);
    }

    void privateFollowRequest_data()
    {
        // Each row gives the notification type and text that replace the request once it is
        // answered: 4 for accepted, 8 for rejected.
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("answeredType");
        QTest::addColumn<QString>("answeredText");
        QTest::newRow("accepted") << true << 4 << QStringLiteral("asker is now following you");
        QTest::newRow("rejected") << false << 8 << QStringLiteral("asker's request is rejected");
    }

    void privateFollowRequest()
    {
        QFETCH(bool, accept);
        QFETCH(int, answeredType);
        QFETCH(QString, answeredText);
        const qint64 shy = user(QStringLiteral("shy"), true);
        const qint64 asker = user(QStringLiteral("asker"));
        photo(shy);

        // shy is protected, so following makes a request rather than a follow.
        ApiResult result = call("follow_insert", "&following_username=shy", asker);
        QVERIFY(result.body.value(QStringLiteral("follow_requested")).toBool());
        QVERIFY(!result.body.value(QStringLiteral("followed")).toBool());
        // A private account's photos answer 200 with success false and PrivateAccount, not an HTTP
        // error.
        result = call("picture_select", "&username=shy&page=1&picture_per_page=10", asker);
        QCOMPARE(result.status, 200);
        QVERIFY(!result.body.value(QStringLiteral("success")).toBool());
        QCOMPARE(result.body.value(QStringLiteral("error_code")).toInt(), int(ApiService::PrivateAccount));
        result = call("user_select", "&username=shy", asker);
        QVERIFY(result.body.value(QStringLiteral("follow_requested")).toBool());
        QVERIFY(result.body.value(QStringLiteral("recent_photos")).toArray().isEmpty());

        // Both the "all" and "followed" lists start with a pinned type 9 summary of pending
        // requests, followed by the type 7 request row itself.
        ApiResult notes = call("notifications_all", "&count=20&allow_friend_request=true", shy);
        QCOMPARE(notes.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("follow_request_count")).toInt(), 1);
        for (const char *list : {"all", "followed"}) {
            const QJsonArray rows = notificationList(notes, list);
            QCOMPARE(rows.size(), 2);
            const QJsonObject pinned = rows.at(0).toObject();
            QVERIFY(pinned.value(QStringLiteral("pinned")).toBool());
            QCOMPARE(pinned.value(QStringLiteral("notification_type")).toInt(), 9);
            QCOMPARE(pinned.value(QStringLiteral("text")).toString(), QStringLiteral("1 Pending Friend Requests"));
            const QJsonObject waiting = rows.at(1).toObject();
            QCOMPARE(waiting.value(QStringLiteral("notification_type")).toInt(), 7);
            QCOMPARE(waiting.value(QStringLiteral("action_user_id")).toVariant().toLongLong(), asker);
            QVERIFY(!waiting.value(QStringLiteral("pinned")).toBool());
        }

        // The request is listed for shy with asker's id; has_more must be a JSON bool.
        const ApiResult requests = call("get_follow_request", "&user_id=" + QByteArray::number(shy) + "&request_per_page=10", shy);
        const QJsonArray rows = requests.body.value(QStringLiteral("data")).toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value(QStringLiteral("user_id")).toVariant().toLongLong(), asker);
        QVERIFY(requests.body.value(QStringLiteral("has_more")).isBool());

        result = call("answer_friend_request", "&follower_user_id=" + QByteArray::number(asker)
                          + (accept ? "&accept=true" : "&accept=false"), shy);
        QCOMPARE(result.status, 200);
        // The request is gone once answered, so a second answer gives 404 whatever its accept
        // value.
        QCOMPARE(call("answer_friend_request", "&follower_user_id=" + QByteArray::number(asker) + "&accept=true", shy).status, 404);

        notes = call("notifications_all", "&count=20&allow_friend_request=true", shy);
        const QJsonArray followed = notificationList(notes, "followed");
        // Afterwards, followed holds only the answered row; the pinned summary is gone and the
        // request count is back to 0.
        QCOMPARE(followed.size(), 1);
        QCOMPARE(followed.first().toObject().value(QStringLiteral("notification_type")).toInt(), answeredType);
        QCOMPARE(followed.first().toObject().value(QStringLiteral("text")).toString(), answeredText);
        QCOMPARE(notes.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("follow_request_count")).toInt(), 0);

        const QJsonArray askerNotes = notificationList(call("notifications_all", "&count=20", asker), "followed");
        // asker hears back only when accepted, and only then can read shy's photos.
        QCOMPARE(askerNotes.size(), accept ? 1 : 0);
        result = call("picture_select", "&username=shy&page=1&picture_per_page=10", asker);
        QCOMPARE(result.body.value(QStringLiteral("success")).toBool(), accept);
    }

    void notificationPagingAnswersNamedLists()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 fan = user(QStringLiteral("fan"));
        // Three loves, each on a new photo of owner, at times 3000 to 3002, and then one badge at
        // 4000.
        for (int i = 0; i < 3; ++i)
            m_api->love(fan, photo(owner), 3000 + i);
        m_api->awardBadge(owner, m_api->createBadge(QStringLiteral("B"), QStringLiteral("d"), QStringLiteral("#ff0000")), 4000);

        // count=2 bounds each named list, so loved shows 2 of the 3 loves, while the unread total
        // still counts all 4 notifications.
        ApiResult all = call("notifications_all", "&count=2&allow_friend_request=true", owner);
        QCOMPARE(all.body.value(QStringLiteral("data")).toArray().size(), 5);
        const QJsonArray loved = notificationList(all, "loved");
        QCOMPARE(loved.size(), 2);
        const QJsonObject badgeRow = notificationList(all, "badged").first().toObject();
        // The badge row carries its badge with an image address ending in the size, and badgeFile
        // serves that size.
        const QJsonObject badge = badgeRow.value(QStringLiteral("badge_info")).toArray().first().toObject();
        QCOMPARE(badge.value(QStringLiteral("name")).toString(), QStringLiteral("B"));
        QVERIFY(badge.value(QStringLiteral("path96x96")).toString().endsWith(QLatin1String("/96x96")));
        QVERIFY(!m_api->badgeFile(badge.value(QStringLiteral("badge_id")).toVariant().toLongLong(), QStringLiteral("96x96")).isEmpty());
        QCOMPARE(all.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("total_count")).toInt(), 4);

        // Paging the loved list from the oldest row shown returns the one remaining love.
        const qint64 oldest = loved.last().toObject().value(QStringLiteral("id")).toVariant().toLongLong();
        ApiResult more = call("notifications_all", "&count=2&allow_friend_request=true&loved_before_id=" + QByteArray::number(oldest), owner);
        QCOMPARE(more.body.value(QStringLiteral("data")).toArray().size(), 1);
        QCOMPARE(notificationList(more, "loved").size(), 1);

        // Marking the newest row as read sets the unread totals, overall and for loves, to 0.
        const qint64 newest = notificationList(all, "all").first().toObject().value(QStringLiteral("id")).toVariant().toLongLong();
        ApiResult read = call("notifications_all", "&count=2&last_read_notification_id=" + QByteArray::number(newest), owner);
        QCOMPARE(read.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("total_count")).toInt(), 0);
        QCOMPARE(read.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("love_count")).toInt(), 0);
    }

    void profileCarriesEveryKey()
    {
        const qint64 me = user(QStringLiteral("me"));
        const qint64 other = user(QStringLiteral("other"));
        const qint64 picture = photo(other);
        // other has a profile picture and me follows other, so the followed flag and the picture
        // fields are filled.
        m_api->setProfilePicture(other, picture);
        m_api->follow(me, other, 1500);
        const ApiResult result = call("user_select", "&user_id=" + QByteArray::number(other), me);
        const QJsonObject profile = result.body;
        // Each key is checked for its JSON type, and the message names the key that fails.
        for (const char *key : {"user_id", "photo_cnt", "follower_cnt", "following_cnt"})
            QVERIFY2(profile.value(QLatin1String(key)).isDouble(), key);
        for (const char *key : {"followed", "follow_requested", "use_twitter", "use_facebook", "use_tumblr",
                                "use_flickr", "use_weibo", "use_vk", "use_dropbox", "use_gdrive", "use_picasa",
                                "blocked", "protected", "success"})
            QVERIFY2(profile.value(QLatin1String(key)).isBool(), key);
        for (const char *key : {"username", "description", "email", "profile_picture_code"})
            QVERIFY2(profile.value(QLatin1String(key)).isString(), key);
        QVERIFY(profile.value(QStringLiteral("profile_picture_info")).isObject());
        QCOMPARE(profile.value(QStringLiteral("recent_photos")).toArray().size(), 1);
        QVERIFY(profile.value(QStringLiteral("badge")).isArray());
        QVERIFY(profile.value(QStringLiteral("followed")).toBool());
        // Another user's e-mail is answered empty. With no user named, user_select answers for the
        // caller and includes the caller's own address.
        QCOMPARE(profile.value(QStringLiteral("email")).toString(), QString());
        QCOMPARE(call("user_select", "", me).body.value(QStringLiteral("email")).toString(), QStringLiteral("me@example.org"));
        // me has no profile picture, so its code is JSON null rather than a string.
        QVERIFY(call("user_select", "&username=me", me).body.value(QStringLiteral("profile_picture_code")).isNull());
        QCOMPARE(call("user_select", "&username=nobody", me).status, 404);
    }

    void friendListRows()
    {
        const qint64 star = user(QStringLiteral("star"));
        const qint64 open = user(QStringLiteral("open"));
        const qint64 shy = user(QStringLiteral("shy"), true);
        // Follows at 1500, 1600 and 1700: open and shy follow star, and open follows the protected
        // shy, which stays a request.
        m_api->follow(open, star, 1500);
        m_api->follow(shy, star, 1600);
        m_api->follow(open, shy, 1700);
        // Followers come newest first, so count=1 gives shy.
        ApiResult result = call("follower_list", "&username=star&count=1", open);
        QJsonArray rows = result.body.value(QStringLiteral("data")).toArray();
        QCOMPARE(rows.size(), 1);
        QJsonObject row = rows.first().toObject();
        QCOMPARE(row.value(QStringLiteral("username")).toString(), QStringLiteral("shy"));
        // protected here is the number 1, not a bool as in user_select.
        QCOMPARE(row.value(QStringLiteral("protected")).toInt(), 1);
        QVERIFY(row.value(QStringLiteral("protected")).isDouble());
        QVERIFY(!row.value(QStringLiteral("follow")).toBool());
        QVERIFY(row.value(QStringLiteral("follow_requested")).toBool());
        for (const char *key : {"user_id", "photo_cnt", "follower_cnt", "following_cnt", "follow_id", "id"})
            QVERIFY2(row.value(QLatin1String(key)).isDouble(), key);
        QVERIFY(row.value(QStringLiteral("blocked")).isBool());

        // before_id with that row's id pages on to the older follower, open.
        result = call("follower_list", "&username=star&count=5&before_id=" + QByteArray::number(row.value(QStringLiteral("id")).toVariant().toLongLong()), open);
        rows = result.body.value(QStringLiteral("data")).toArray();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().toObject().value(QStringLiteral("username")).toString(), QStringLiteral("open"));

        // "s" matches star and shy but not open; "%" is taken literally and matches no name.
        result = call("user_search", "&username=s&count=10", open);
        QCOMPARE(result.body.value(QStringLiteral("data")).toArray().size(), 2);
        result = call("user_search", "&username=%25&count=10", open);
        QCOMPARE(result.body.value(QStringLiteral("data")).toArray().size(), 0);
    }

    // Search texts are bound, never spliced into the SQL: quotes,
    // backslashes and LIKE's own characters match only themselves.
    void searchTexts_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("quote") << QByteArray("%27") << QStringList{QStringLiteral("o'brien")};
        QTest::newRow("backslash") << QByteArray("%5C") << QStringList{QStringLiteral("back\\slash")};
        QTest::newRow("percent") << QByteArray("%25") << QStringList{QStringLiteral("per%cent")};
        QTest::newRow("underscore") << QByteArray("_") << QStringList{QStringLiteral("under_score")};
        QTest::newRow("injection") << QByteArray("x%27%20OR%201%3D1%20--") << QStringList();
        QTest::newRow("quote and semicolon") << QByteArray("%27%3B%20DROP%20TABLE%20users%3B%20--") << QStringList();
    }

    void searchTexts()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, found);
        // init() empties the store before each row, so every row creates these names again.
        for (const char *name : {"o'brien", "back\\slash", "per%cent", "under_score", "plainname"})
            QVERIFY(user(QLatin1String(name)));
        const qint64 viewer = user(QStringLiteral("viewer"));
        const ApiResult result = call("user_search", "&count=20&username=" + text, viewer);
        QCOMPARE(result.status, 200);
        QStringList names;
        for (const QJsonValue &row : result.body.value(QStringLiteral("data")).toArray())
            names << row.toObject().value(QStringLiteral("username")).toString();
        QCOMPARE(names, found);
        // "plain" finds only plainname, so ordinary searches still work next to the special names.
        QVERIFY(call("user_search", "&count=20&username=plain", viewer).body.value(QStringLiteral("data")).toArray().size() == 1);
    }

    void userUpdateForms()
    {
        const qint64 me = user(QStringLiteral("me"));
        const qint64 picture = photo(me);
        // protected together with change_access_level also moves the existing public photo to
        // level 1.
        ApiResult result = call("user_update", "&email=new%40example.org&description=hi%20there&protected=true&change_access_level=true", me);
        QCOMPARE(result.status, 200);
        QVERIFY(result.body.value(QStringLiteral("protected")).toBool());
        QCOMPARE(result.body.value(QStringLiteral("description")).toString(), QStringLiteral("hi there"));
        QCOMPARE(result.body.value(QStringLiteral("recent_photos")).toArray().first().toObject()
                     .value(QStringLiteral("access_level")).toString(), QStringLiteral("1"));

        // The sharing account turns on only with its name, token and secret; a name alone gives
        // 400.
        result = call("user_update", "&twitter_on=true&twitter_username=me_tw&twitter_token=t&twitter_token_secret=s&twitter_follow_taviro=false", me);
        QVERIFY(result.body.value(QStringLiteral("use_twitter")).toBool());
        result = call("user_update", "&twitter_on=false", me);
        QVERIFY(!result.body.value(QStringLiteral("use_twitter")).toBool());
        QCOMPARE(call("user_update", "&twitter_on=true&twitter_username=x", me).status, 400);

        // A password change needs the current password: a wrong one gives 403, "secret1" succeeds,
        // and the new password then signs in.
        QCOMPARE(call("user_update", "&old_password=wrong1&password=another1", me).status, 403);
        QCOMPARE(call("user_update", "&old_password=secret1&password=another1", me).status, 200);
        QCOMPARE(m_api->signIn(*FormBody::parse("x_auth_mode=client_auth&x_auth_username=me&x_auth_password=another1")).status, 200);

        // An unknown picture code gives 404, a malformed e-mail 400, and an update with no field
        // 400.
        result = call("user_update", "&profile_picture_code=nosuch", me);
        QCOMPARE(result.status, 404);
        QCOMPARE(call("user_update", "&email=broken", me).status, 400);
        QCOMPARE(call("user_update", "", me).status, 400);
        // picture only makes sure me has a photo when protected changes the access levels.
        Q_UNUSED(picture)
    }

    void wrongTypesAreRefused_data()
    {
        // Each row is a call name, its body, and the expected status and reason; every refusal
        // also has a positive error_code and success false.
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::newRow("page as text") << QByteArray("home_timeline") << QByteArray("&page=one") << 400
                                      << QStringLiteral("page must be a whole number");
        QTest::newRow("negative per page") << QByteArray("picture_select") << QByteArray("&username=me&picture_per_page=-3")
                                           << 400 << QStringLiteral("picture_per_page must be between 1 and 1000");
        QTest::newRow("accept as word") << QByteArray("answer_friend_request") << QByteArray("&follower_user_id=2&accept=maybe")
                                        << 400 << QStringLiteral("accept must be true or false");
        QTest::newRow("missing picture") << QByteArray("love_insert") << QByteArray("") << 400
                                         << QStringLiteral("picture_id is missing");
        QTest::newRow("follow yourself") << QByteArray("follow_insert") << QByteArray("&following_username=me") << 400
                                         << QStringLiteral("You cannot follow yourself");
        // An unknown call name gives 404 with its own reason.
        QTest::newRow("unknown call") << QByteArray("nonsense") << QByteArray("") << 404 << QStringLiteral("Unknown call");
        QTest::newRow("unknown photo") << QByteArray("comment_select") << QByteArray("&picture_id=42") << 404
                                       << QStringLiteral("No such photo");
    }

    void wrongTypesAreRefused()
    {
        QFETCH(QByteArray, call);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, reason);
        const qint64 me = user(QStringLiteral("me"));
        // this-> is needed because the fetched QByteArray named call hides the member function.
        const ApiResult result = this->call(call.constData(), body, me);
        QCOMPARE(result.status, status);
        QCOMPARE(result.body.value(QStringLiteral("reason")).toString(), reason);
        QVERIFY(result.body.value(QStringLiteral("error_code")).toInt() > 0);
        QVERIFY(!result.body.value(QStringLiteral("success")).toBool());
    }

    void dataSurvivesReopening()
    {
        const qint64 me = user(QStringLiteral("keeper"));
        const qint64 picture = photo(me);
        // open() opens the store again over the same folder, and the photo must still be listed.
        QVERIFY(open());
        const ApiResult result = call("picture_select", "&username=keeper&page=1&picture_per_page=5", me);
        QCOMPARE(ids(result.body.value(QStringLiteral("data")).toArray(), "picture_id"), QList<qint64>{picture});
    }

    void demoSeedBuildsTheCommunity()
    {
        // Seeds the whole demo community; the folder path given to the seeder does not exist.
        DemoSeeder(*m_api, m_dir.filePath(QStringLiteral("no-photos-here"))).seed();
        const auto signIn = FormBody::parse("x_auth_mode=client_auth&x_auth_username=demo&x_auth_password=taviro-demo");
        const ApiResult account = m_api->signIn(*signIn);
        QCOMPARE(account.status, 200);
        const qint64 demo = account.body.value(QStringLiteral("user_id")).toVariant().toLongLong();
        const ApiResult timeline = call("home_timeline", "&user_id=" + QByteArray::number(demo) + "&page=1&picture_per_page=50", demo);
        QVERIFY(timeline.body.value(QStringLiteral("data")).toArray().size() >= 10);
        const ApiResult notes = call("notifications_all", "&count=100", demo);
        QSet<int> types;
        for (const QJsonValue &row : notificationList(notes, "all"))
            types.insert(row.toObject().value(QStringLiteral("notification_type")).toInt());
        // Every notification type from 1 to 9 except 5 must appear among demo's notifications.
        for (int type : {1, 2, 3, 4, 6, 7, 8, 9})
            QVERIFY2(types.contains(type), QByteArray::number(type));
        // demo has two follow requests waiting, and its own request to follow lena is pending.
        QCOMPARE(notes.body.value(QStringLiteral("stats")).toObject().value(QStringLiteral("follow_request_count")).toInt(), 2);
        const ApiResult lena = call("user_select", "&username=lena", demo);
        QVERIFY(lena.body.value(QStringLiteral("follow_requested")).toBool());
        // demo's profile carries at least one badge.
        QVERIFY(!call("user_select", "&username=demo", demo).body.value(QStringLiteral("badge")).toArray().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestApiService)
#include "tst_apiservice.moc"
