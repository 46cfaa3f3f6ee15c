/*
 * Tests the profile view manager, its child lists of recent photos and badges, and the user
 * timeline model, all fed from JSON fixtures through parseJSON. Getters are called by name through
 * Qt's meta-object system, so one data table can list them as strings together with their expected
 * values. recentPhotosAndBadges installs a GlobalServices instance for the length of the case to
 * watch the access data the manager publishes. Edits are checked through the children's roles and
 * through how many layoutChanged signals each edit emits.
 */
#include "app/globalservices.h"
#include "app/qtcompat.h"
#include "models/profileviewmanager.h"
#include "models/usertimelinemodel.h"
#include "tests/models/modelstesthelpers.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Role ids of recent-photo and user-timeline rows, passed to data() and intColumn.
constexpr int kPictureId = 34;
constexpr int kLoveCount = 45;
constexpr int kCommentCount = 46;
constexpr int kDoneLove = 51;
constexpr int kAccessLevel = 53;
constexpr int kSalt = 54;

// Calls a getter by its QML name.
QVariant get(ProfileViewManager &manager, const char *getter)
{
    const QMetaObject *meta = manager.metaObject();
    // Looks up the method by its signature "name()". qFatal ends the whole run, not just the case,
    // when no such method exists.
    const QMetaMethod method = meta->method(meta->indexOfMethod(QByteArray(getter) + "()"));
    if (!method.isValid())
        qFatal("no getter %s", getter);
    QVariant result;
    if (method.returnType() == QMetaType::QVariant) {
        method.invoke(&manager, Qt::DirectConnection, Q_RETURN_ARG(QVariant, result));
    } else {
        // A non-QVariant getter needs storage of its own return type, so a default value of that
        // type is made first, and invoke writes through its data() pointer. The result keeps the
        // getter's type, such as bool or int, for QCOMPARE.
        result = QtCompat::defaultValue(method.returnType());
        method.invoke(&manager, Qt::DirectConnection, QGenericReturnArgument(method.typeName(), result.data()));
    }
    return result;
}

} // namespace

class TestProfileView : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerModelSignalTypes(); }

    void getters_data();
    void getters();
    void recentPhotosAndBadges();
    void failedProfileKeepsPhotos();
    void photoEdits();
    void userTimeline_data();
    void userTimeline();
    void userTimelineEdits();
};

void TestProfileView::getters_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("getter");
    QTest::addColumn<QVariant>("value");

    const QVariantMap full = fixtureObject(QStringLiteral("profile.json"));
    const std::pair<const char *, const char *> keys[] = {
        {"getErrorCode", "error_code"}, {"getUserId", "user_id"}, {"getUsername", "username"},
        {"getNumOfPhoto", "photo_cnt"}, {"getNumOfFollower", "follower_cnt"}, {"getNumOfFollowing", "following_cnt"},
        {"getBio", "description"}, {"getProfilePictureCode", "profile_picture_code"},
        {"getProfilePictureInfo", "profile_picture_info"}, {"getFollowed", "followed"},
        {"getFollowRequested", "follow_requested"}, {"getUseTwitter", "use_twitter"},
        {"getUseFacebook", "use_facebook"}, {"getUseTumblr", "use_tumblr"}, {"getUseFlickr", "use_flickr"},
        {"getUseWeibo", "use_weibo"}, {"getUseVk", "use_vk"}, {"getUseDropBox", "use_dropbox"},
        {"getUseGDrive", "use_gdrive"}, {"getUsePicasa", "use_picasa"}, {"getBlocked", "blocked"},
        {"getEmail", "email"}, {"getProtected", "protected"}};
    // The expected value of each getter is read from the same profile.json key it reports.
    for (const auto &[getter, key] : keys) {
        QVariant value = full.value(QLatin1String(key));
        if (qstrcmp(key, "error_code") == 0)
            value = 0;
        QTest::addRow("full profile: %s", getter) << "profile.json" << QByteArray(getter) << value;
    }

    // Absent values.
    QTest::newRow("no error code") << "profile_sparse.json" << QByteArray("getErrorCode") << QVariant(0);
    // An empty bio and a missing bio both read as "-".
    QTest::newRow("empty bio") << "profile_sparse.json" << QByteArray("getBio") << QVariant("-");
    QTest::newRow("no bio") << "profile_failed.json" << QByteArray("getBio") << QVariant("-");
    // A missing picture code and a JSON null one both come back as the text "null".
    QTest::newRow("no picture code") << "profile_sparse.json" << QByteArray("getProfilePictureCode") << QVariant("null");
    QTest::newRow("null picture code") << "profile_null_picture.json" << QByteArray("getProfilePictureCode")
                                       << QVariant("null");
    QTest::newRow("null picture info") << "profile_sparse.json" << QByteArray("getProfilePictureInfo")
                                       << QVariant(QVariantMap());
    QTest::newRow("no e-mail") << "profile_sparse.json" << QByteArray("getEmail") << QVariant(QString());
    QTest::newRow("no flags") << "profile_sparse.json" << QByteArray("getUseVk") << QVariant(false);
    QTest::newRow("no counter") << "profile_null_picture.json" << QByteArray("getNumOfPhoto") << QVariant(0);
    // An unreadable answer leaves the username an empty string.
    QTest::newRow("unreadable answer") << "wrong_truncated.json" << QByteArray("getUsername") << QVariant(QString());
    // A failed answer is kept: its error code tells the page why.
    QTest::newRow("failed answer's error code") << "profile_failed.json" << QByteArray("getErrorCode") << QVariant(7);
}

void TestProfileView::getters()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, getter);
    QFETCH(QVariant, value);

    ProfileViewManager manager;
    // The return value is ignored, because failed and unreadable answers are among the rows.
    manager.parseJSON(fixture(answer));
    QCOMPARE(get(manager, getter), value);
}

void TestProfileView::recentPhotosAndBadges()
{
    ScopedWorkingDir dir;
    GlobalServices hub;
    GlobalServices::setInstance(&hub);
    // The guard clears the global instance on every exit, including an early return from a failed
    // QCOMPARE, so hub isn't left installed after it is destroyed.
    const auto forgetHub = qScopeGuard([] { GlobalServices::setInstance(nullptr); });

    ProfileViewManager manager;
    ProfileRecentImagesModel *recent = manager.recentImagesModel();
    ProfileBadgeModel *badges = manager.badgeModel();
    QCOMPARE(recent->parent(), &manager);
    QCOMPARE(badges->parent(), &manager);
    attachTester(recent);
    attachTester(badges);
    QSignalSpy accessChanges(&hub, &GlobalServices::accessLevelSaltChanged);

    QVERIFY(manager.parseJSON(fixture(QStringLiteral("profile.json"))));
    QCOMPARE(intColumn(*recent, kPictureId), (QList<int>{7, 4, 3}));
    // Other screens take over the access data of every recent photo.
    QCOMPARE(accessChanges.count(), 3);
    for (int row = 0; row < 3; ++row) {
        const QModelIndex index = recent->index(row, 0);
        QCOMPARE(accessChanges.at(row), (QVariantList{recent->data(index, kPictureId), recent->data(index, kAccessLevel),
                                                       recent->data(index, kSalt)}));
    }

    const QHash<int, QByteArray> badgeRoles{{56, "_badgeSource"}, {57, "_badge_id"}, {58, "_badgeName"},
                                            {59, "_description"}, {60, "_bigBadgeSource"}, {61, "_smallBadgeSource"}};
    QCOMPARE(badges->roleNames(), badgeRoles);
    QCOMPARE(badges->rowCount(), 2);
    const QModelIndex second = badges->index(1, 0);
    QCOMPARE(badges->data(second, 56), QVariant("http://127.0.0.1/badges/7_96.png"));
    QCOMPARE(badges->data(second, 60), QVariant("http://127.0.0.1/badges/7_96.png"));
    QCOMPARE(badges->data(second, 61), QVariant("http://127.0.0.1/badges/7.png"));
    QCOMPARE(badges->data(second, 57), QVariant(7));
    QCOMPARE(badges->data(second, 58), QVariant("Globetrotter"));
    QCOMPARE(badges->data(second, 59), QVariant("Posted from five countries"));
    // Unknown badge roles answer QVariant(1), unlike the list models, which answer 0.
    QCOMPARE(badges->data(second, 99), QVariant(1));

    // The next profile replaces both lists.
    QVERIFY(manager.parseJSON(fixture(QStringLiteral("profile_sparse.json"))));
    QCOMPARE(recent->rowCount(), 0);
    QCOMPARE(badges->rowCount(), 0);
}

void TestProfileView::failedProfileKeepsPhotos()
{
    ProfileViewManager manager;
    attachTester(manager.recentImagesModel());
    attachTester(manager.badgeModel());
    QVERIFY(manager.parseJSON(fixture(QStringLiteral("profile.json"))));

    // A failed answer and an unreadable one both return false and keep the 3 photos and 2 badges.
    for (const char *answer : {"profile_failed.json", "wrong_truncated.json"}) {
        QVERIFY(!manager.parseJSON(fixture(answer)));
        QCOMPARE(manager.recentImagesModel()->rowCount(), 3);
        QCOMPARE(manager.badgeModel()->rowCount(), 2);
    }
    QVERIFY(!manager.parseJSON(fixture(QStringLiteral("profile_failed.json"))));
    QCOMPARE(manager.getErrorCode(), 7);
    // The lists survive, but the profile fields take the failed answer: error code 7 and an empty
    // username.
    QCOMPARE(manager.getUsername(), QString());
}

void TestProfileView::photoEdits()
{
    ProfileViewManager manager;
    ProfileRecentImagesModel *recent = manager.recentImagesModel();
    attachTester(recent);
    QVERIFY(manager.parseJSON(fixture(QStringLiteral("profile.json"))));
    QSignalSpy layouts(recent, &QAbstractItemModel::layoutChanged);

    // Photo 4 is row 1 of the recent list (7, 4, 3). One combined edit of loves and comments emits
    // a single layoutChanged.
    manager.setLovedCommentedData(4, 20, true, 6, true);
    QCOMPARE(layouts.count(), 1);
    const QModelIndex four = recent->index(1, 0);
    QCOMPARE(recent->data(four, kLoveCount), QVariant(20));
    QCOMPARE(recent->data(four, kDoneLove), QVariant(true));
    QCOMPARE(recent->data(four, kCommentCount), QVariant(6));

    manager.setPhotoName(4, QStringLiteral("Old tram, 1962"));
    // A title edit emits no layoutChanged; the count stays at 1.
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(recent->rows().at(1).toMap().value("name").toString(), QStringLiteral("Old tram, 1962"));

    manager.setAccessLevelSalt(4, QStringLiteral("2"), QStringLiteral("snew"));
    QCOMPARE(layouts.count(), 2);
    QCOMPARE(recent->data(four, kSalt), QVariant("snew"));

    manager.setBio(QStringLiteral("Trams and trains."));
    QCOMPARE(manager.getBio(), QStringLiteral("Trams and trains."));
    manager.setBio(QString());
    // Setting an empty bio reads back as "-", as an absent one does.
    QCOMPARE(manager.getBio(), QStringLiteral("-"));
}

void TestProfileView::userTimeline_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("lastParsedRowCount");
    QTest::addColumn<int>("errorCode");

    QTest::newRow("one page") << QStringList{"user_timeline_1.json"} << QList<int>{31, 7, 4} << 3 << 0;
    QTest::newRow("two pages") << QStringList{"user_timeline_1.json", "user_timeline_2.json"}
                               << QList<int>{31, 7, 4, 3, 2} << 2 << 0;
    // A failed page keeps the earlier rows and their count of 3, and sets error code 7.
    QTest::newRow("failed page") << QStringList{"user_timeline_1.json", "user_timeline_failed.json"}
                                 << QList<int>{31, 7, 4} << 3 << 7;
    // A good page after a failure sets the error code back to 0.
    QTest::newRow("failed, then a page") << QStringList{"user_timeline_failed.json", "user_timeline_2.json"}
                                         << QList<int>{3, 2} << 2 << 0;
    // An unreadable page leaves the earlier error code of 7 and sets the last count to 0.
    QTest::newRow("unreadable page keeps the error code")
        << QStringList{"user_timeline_failed.json", "wrong_truncated.json"} << QList<int>{} << 0 << 7;
    QTest::newRow("empty page") << QStringList{"user_timeline_1.json", "timeline_empty.json"} << QList<int>{31, 7, 4}
                                << 0 << 0;
}

void TestProfileView::userTimeline()
{
    QFETCH(QStringList, pages);
    QFETCH(QList<int>, ids);
    QFETCH(int, lastParsedRowCount);
    QFETCH(int, errorCode);

    UserTimelineModel model;
    attachTester(&model);
    for (const QString &page : pages)
        model.parseJSON(fixture(page));
    QCOMPARE(intColumn(model, kPictureId), ids);
    QCOMPARE(model.getLastParsedRowCount(), lastParsedRowCount);
    QCOMPARE(model.getErrorCode(), errorCode);
    // The oldest picture id is the last row's id, and 0 when the list is empty.
    QCOMPARE(model.getOldestPictureId(), ids.isEmpty() ? 0 : ids.last());
}

void TestProfileView::userTimelineEdits()
{
    UserTimelineModel model;
    attachTester(&model);
    model.parseJSON(fixture(QStringLiteral("user_timeline_1.json")));
    model.parseJSON(fixture(QStringLiteral("user_timeline_2.json")));
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    model.setLovedData(7, 11, true);
    model.setCommentedData(7, 2, true);
    QCOMPARE(model.data(model.index(1, 0), kLoveCount), QVariant(11));
    QCOMPARE(model.data(model.index(1, 0), kCommentCount), QVariant(2));
    model.setAccessLevelSalt(3, QStringLiteral("1"), QStringLiteral("s3"));
    QCOMPARE(model.data(model.index(3, 0), kAccessLevel), QVariant("1"));
    // Each of the three edits emits its own layoutChanged, including the two on photo 7.
    QCOMPARE(layouts.count(), 3);

    model.removePictureById(2);
    QCOMPARE(intColumn(model, kPictureId), (QList<int>{31, 7, 4, 3}));
    // Removing photo 2, the last row, moves the oldest picture id back to 3.
    QCOMPARE(model.getOldestPictureId(), 3);
}

QTEST_MAIN(TestProfileView)
#include "tst_profileview.moc"
