/*
 * Drives the friend, comment and follow-request list models with JSON fixture pages and checks the
 * rows, counters and signals they expose. Each case builds a fresh model, mostly attaches the
 * helpers' tester, feeds answers through parseJSON in order and reads the result back through role
 * numbers. The role numbers are spelled out in local enums and checked against each model's
 * roleNames(), so a renumbering in a model fails those comparisons. In friendPages the data tables
 * name pages as fixture files, with the word "clear" standing for a call to clear().
 */
#include "models/commentlistmodel.h"
#include "models/followrequestlistmodel.h"
#include "models/friendlistmodel.h"
#include "tests/models/modelstesthelpers.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Plain int role ids, the same numbers the roleNames table in friendRoles pairs with names;
// intColumn and data() take them directly.
enum FriendRole { UserId = 37, Username = 38, Blocked = 39, ProfilePictureCode = 40, ErrorCode = 55, IsFollow = 67,
                  IsFollowRequested = 68, PhotoCount = 76, FollowerCount = 77, FollowingCount = 78, FollowId = 79,
                  IsProtected = 80 };
// Comment roles; UserId, Username and ProfilePictureCode from the friend enum are reused for
// comments because commentRoles maps 37, 38 and 40 to the same names.
enum CommentRole { Timestamp = 62, CommentText = 81, CommentId = 82, CommentSource = 83, CommentUserId = 84,
                   CannotAccessProfile = 85 };
// Role 75, named "has_more" in the follow-request roleNames table.
constexpr int kHasMore = 75;

// Linear scan that returns the first row with a matching username, or an empty map when none
// matches, so the "unknown user" case reads false and 0 from it.
QVariantMap rowOf(const RecordListModel &model, const QString &username)
{
    for (const QVariant &row : model.rows()) {
        if (row.toMap().value(QStringLiteral("username")).toString() == username)
            return row.toMap();
    }
    return {};
}

} // namespace

class TestPeopleLists : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first case, so every spy below starts after the helpers' signal types
    // are registered.
    void initTestCase() { registerModelSignalTypes(); }

    void friendPages_data();
    void friendPages();
    void friendRoles();
    void setFollowStatus_data();
    void setFollowStatus();
    void setBlockedStatus();

    void commentPages();
    void commentFailures_data();
    void commentFailures();
    void deleteComment();
    void commentRoles();

    void followRequests_data();
    void followRequests();
};

// pages are applied in order; lastResult is what the final parseJSON returned, and
// lastParsedRowCount and errorCode are read after the final page.
void TestPeopleLists::friendPages_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("lastResult");
    QTest::addColumn<QList<int>>("userIds");
    QTest::addColumn<int>("lastParsedRowCount");
    QTest::addColumn<int>("errorCode");

    // After one page the four followers appear in fixture order, and the page's row count is 4.
    QTest::newRow("one page") << QStringList{"followers.json"} << true << QList<int>{1203, 1204, 1202, 1205} << 4 << 0;
    // A second page appends 77 and 42 after the first four, and the count of the last page drops
    // to 2.
    QTest::newRow("pages append") << QStringList{"followers.json", "followers_more.json"} << true
                                  << QList<int>{1203, 1204, 1202, 1205, 77, 42} << 2 << 0;
    // A failed answer returns false but keeps the rows and the count of 4 from the earlier page,
    // and the error code stays 0.
    QTest::newRow("failed page") << QStringList{"followers.json", "followers_failed.json"} << false
                                 << QList<int>{1203, 1204, 1202, 1205} << 4 << 0;
    // An empty answer keeps the rows and sets the last-page count to 0.
    QTest::newRow("empty page") << QStringList{"followers.json", "timeline_empty.json"} << true
                                << QList<int>{1203, 1204, 1202, 1205} << 0 << 0;
    // clear() empties the rows but keeps lastParsedRowCount at 4 from the page before it.
    QTest::newRow("clear") << QStringList{"followers.json", "clear"} << true << QList<int>{} << 4 << 0;
}

void TestPeopleLists::friendPages()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, lastResult);
    QFETCH(QList<int>, userIds);
    QFETCH(int, lastParsedRowCount);
    QFETCH(int, errorCode);

    FriendListModel model;
    attachTester(&model);
    bool result = true;
    // Only parseJSON updates result, so a trailing "clear" leaves the previous page's true.
    for (const QString &page : pages) {
        if (page == QLatin1String("clear"))
            model.clear();
        else
            result = model.parseJSON(fixture(page));
    }
    QCOMPARE(result, lastResult);
    QCOMPARE(intColumn(model, UserId), userIds);
    QCOMPARE(model.getCount(), userIds.size());
    QCOMPARE(model.getLastParsedRowCount(), lastParsedRowCount);
    QCOMPARE(model.getErrorCode(), errorCode);
    // The oldest id is the "id" field of the last row, not its user_id, and it is 0 for an empty
    // list.
    QCOMPARE(model.getOldestId(), userIds.isEmpty() ? 0 : idsOf(model.rows(), QStringLiteral("id")).last());
}

void TestPeopleLists::friendRoles()
{
    FriendListModel model;
    QVERIFY(model.parseJSON(fixture(QStringLiteral("followers.json"))));
    const QHash<int, QByteArray> names{{37, "user_id"}, {38, "username"}, {39, "blocked"}, {40, "profile_picture_code"},
                                       {55, "error_code"}, {67, "is_follow"}, {68, "is_follow_requested"},
                                       {76, "photo_cnt"}, {77, "follower_cnt"}, {78, "following_cnt"},
                                       {79, "follow_id"}, {80, "is_protected"}};
    QCOMPARE(model.roleNames(), names);

    // Some roles are checked against the raw row map, and others against fixed values the fixture
    // gives this row.
    const QModelIndex pablo = model.index(3, 0);
    const QVariantMap row = model.rows().at(3).toMap();
    QCOMPARE(model.data(pablo, Username), row.value("username"));
    QCOMPARE(model.data(pablo, Blocked), QVariant(false));
    QCOMPARE(model.data(pablo, ProfilePictureCode), QVariant(QString()));
    QCOMPARE(model.data(pablo, ErrorCode), QVariant(0));
    QCOMPARE(model.data(pablo, IsFollow), QVariant(false));
    // A pending request shows as IsFollowRequested true while IsFollow stays false.
    QCOMPARE(model.data(pablo, IsFollowRequested), QVariant(true));
    QCOMPARE(model.data(pablo, PhotoCount), QVariant(row.value("photo_cnt").toInt()));
    QCOMPARE(model.data(pablo, FollowerCount), QVariant(row.value("follower_cnt").toInt()));
    QCOMPARE(model.data(pablo, FollowingCount), QVariant(row.value("following_cnt").toInt()));
    QCOMPARE(model.data(pablo, FollowId), QVariant(4990));
    // IsProtected comes back as an int (1 or 0), not a bool.
    QCOMPARE(model.data(pablo, IsProtected), QVariant(1));
    QCOMPARE(model.data(model.index(1, 0), IsProtected), QVariant(0));
    // Roles outside the table, above or below it, answer QVariant(0) rather than an invalid
    // QVariant.
    QCOMPARE(model.data(pablo, 99), QVariant(0));
    QCOMPARE(model.data(pablo, 35), QVariant(0));
}

void TestPeopleLists::setFollowStatus_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<bool>("followed");
    QTest::addColumn<bool>("follow");
    QTest::addColumn<bool>("followRequested");
    QTest::addColumn<int>("followers");
    // layoutChanges is how many layoutChanged signals the single setFollowStatus call must emit; 0
    // means the call changed nothing.
    QTest::addColumn<int>("layoutChanges");

    // The follower counts follow only a change of "follow" itself.
    QTest::newRow("protected user: a request") << "lena.h" << true << false << true << 3 << 1;
    // Following an open user sets follow and raises the follower count from 4, as seen in "no
    // change", to 5.
    QTest::newRow("open user: followed") << "tanaka" << true << true << false << 5 << 1;
    // Following an already followed user emits nothing and keeps the count at 2; unfollowing that
    // user in the next row lowers it to 1.
    QTest::newRow("followed user followed again") << "kofi_b" << true << true << false << 2 << 0;
    QTest::newRow("unfollow clears both") << "pablo" << false << false << false << 5 << 1;
    QTest::newRow("unfollow a followed user") << "kofi_b" << false << false << false << 1 << 1;
    QTest::newRow("no change") << "tanaka" << false << false << false << 4 << 0;
    // The username matches no row, so rowOf yields an empty map, and every row must stay as it
    // was.
    QTest::newRow("unknown user") << "nobody" << true << false << false << 0 << 0;
}

void TestPeopleLists::setFollowStatus()
{
    QFETCH(QString, username);
    QFETCH(bool, followed);
    QFETCH(bool, follow);
    QFETCH(bool, followRequested);
    QFETCH(int, followers);
    QFETCH(int, layoutChanges);

    FriendListModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("followers.json"))));
    // Snapshot taken after parsing, so that the loop below can prove that only the named user's
    // row changed.
    const QVariantList before = model.rows();
    // The spy is created after parseJSON, so signals from the parse itself aren't counted.
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    model.setFollowStatus(username, followed);
    QCOMPARE(layouts.count(), layoutChanges);
    const QVariantMap row = rowOf(model, username);
    QCOMPARE(row.value("follow").toBool(), follow);
    QCOMPARE(row.value("follow_requested").toBool(), followRequested);
    QCOMPARE(row.value("follower_cnt").toInt(), followers);
    for (int i = 0; i < before.size(); ++i) {
        if (before.at(i).toMap().value("username").toString() != username)
            QCOMPARE(model.rows().at(i), before.at(i));
    }
}

// Looks users up by user id; 1204 is row 1 and 42 is row 5, after the second page is appended.
void TestPeopleLists::setBlockedStatus()
{
    FriendListModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("followers.json"))));
    QVERIFY(model.parseJSON(fixture(QStringLiteral("followers_more.json"))));
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    model.setBlockedStatus(1204, true);
    QCOMPARE(model.data(model.index(1, 0), Blocked), QVariant(true));
    model.setBlockedStatus(42, false);
    QCOMPARE(model.data(model.index(5, 0), Blocked), QVariant(false));
    model.setBlockedStatus(42, false);
    model.setBlockedStatus(9999, true);
    // Only the first two calls count: 1204 becomes blocked, and 42 goes from blocked to unblocked.
    // The repeated unblock of 42 and the unknown id 9999 emit nothing.
    QCOMPARE(layouts.count(), 2);
}

void TestPeopleLists::commentPages()
{
    CommentListModel model;
    attachTester(&model);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // hasMore starts true before any page is parsed.
    QCOMPARE(model.getHasMore(), true);

    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_1.json"))));
    QCOMPARE(inserted.count(), 1);
    // Arguments after the parent index are first and last row, so {0, 2} means the three comments
    // arrived in one insert.
    QCOMPARE(inserted.takeFirst().mid(1), (QVariantList{0, 2}));
    QCOMPARE(model.getLastParsedRowCount(), 3);
    QCOMPARE(model.getLoveCountFromStats(), 14);
    QCOMPARE(model.getCommentCountFromStats(), 5);
    QCOMPARE(model.getIsLoveFromStats(), true);
    QCOMPARE(model.getHasMore(), true);
    // The oldest id is the last row's comment id, with rows kept newest first (9005, 9004, 9003).
    QCOMPARE(model.getOldestId(), 9003);

    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_2.json"))));
    QCOMPARE(inserted.count(), 1);
    // The second page lands as rows 3 and 4, after the older rows, and its has_more false replaces
    // the earlier true.
    QCOMPARE(inserted.takeFirst().mid(1), (QVariantList{3, 4}));
    QCOMPARE(intColumn(model, CommentId), (QList<int>{9005, 9004, 9003, 9002, 9001}));
    QCOMPARE(model.getLastParsedRowCount(), 2);
    QCOMPARE(model.getLoveCountFromStats(), 15);
    QCOMPARE(model.getHasMore(), false);
    QCOMPARE(model.getOldestId(), 9001);

    // An empty page announces nothing but still takes the stats.
    QVERIFY(model.parseJSON(R"({"success":true,"has_more":false,"stats":{"love_count":16,"comment_count":5}})"));
    QCOMPARE(inserted.count(), 0);
    QCOMPARE(model.getLastParsedRowCount(), 0);
    QCOMPARE(model.getLoveCountFromStats(), 16);
    // The answer has no is_love key, so the flag falls back to false instead of keeping true.
    QCOMPARE(model.getIsLoveFromStats(), false);
    // Parsing only inserts rows; no page resets the model.
    QCOMPARE(resets.count(), 0);

    model.clear();
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.getOldestId(), 0);
    // clear() drops rows and the oldest id but keeps the stats from the last answer.
    QCOMPARE(model.getLoveCountFromStats(), 16);
}

void TestPeopleLists::commentFailures_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("errorCode");

    // 12 is the error code the failed fixture carries; an answer without a code, or one that can't
    // be read, leaves 0.
    QTest::newRow("failed answer") << fixture(QStringLiteral("comments_failed.json")) << 12;
    QTest::newRow("failed without code") << QByteArray(R"({"success":false})") << 0;
    QTest::newRow("unreadable answer") << fixture(QStringLiteral("wrong_truncated.json")) << 0;
}

void TestPeopleLists::commentFailures()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, errorCode);

    CommentListModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_1.json"))));
    // Each failure returns false but leaves the three rows, their count and hasMore from the first
    // page untouched.
    QVERIFY(!model.parseJSON(answer));
    QCOMPARE(model.getErrorCode(), errorCode);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.getLastParsedRowCount(), 3);
    QCOMPARE(model.getHasMore(), true);

    // A later good page leaves the error code as it was.
    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_2.json"))));
    QCOMPARE(model.getErrorCode(), errorCode);
}

void TestPeopleLists::deleteComment()
{
    CommentListModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_1.json"))));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    // An id no row holds emits nothing and removes nothing.
    model.deleteComment(4242);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(model.rowCount(), 3);

    model.deleteComment(9004);
    // A delete resets the whole model rather than emitting rowsRemoved. The comment count from the
    // stats stays 5, because deleting doesn't adjust it.
    QCOMPARE(resets.count(), 1);
    QCOMPARE(intColumn(model, CommentId), (QList<int>{9005, 9003}));
    QCOMPARE(model.getCommentCountFromStats(), 5);
}

void TestPeopleLists::commentRoles()
{
    CommentListModel model;
    QVERIFY(model.parseJSON(fixture(QStringLiteral("comments_1.json"))));
    const QHash<int, QByteArray> names{{37, "user_id"}, {38, "username"}, {40, "profile_picture_code"},
                                       {62, "timestamp"}, {81, "comment_text"}, {82, "comment_id"},
                                       {83, "comment_source"}, {84, "comment_user_id"}, {85, "cannot_access_profile"}};
    QCOMPARE(model.roleNames(), names);

    const QModelIndex second = model.index(1, 0);
    QCOMPARE(model.data(second, UserId), QVariant(1203));
    QCOMPARE(model.data(second, Username), QVariant("lena.h"));
    QCOMPARE(model.data(second, ProfilePictureCode), QVariant("u5e2b1203"));
    QCOMPARE(model.data(second, Timestamp), QVariant("2012-03-06 09:40:00"));
    QCOMPARE(model.data(second, CommentText), QVariant("so good!"));
    QCOMPARE(model.data(second, CommentId), QVariant(9004));
    QCOMPARE(model.data(second, CommentSource), QVariant("web"));
    QCOMPARE(model.data(second, CommentUserId), QVariant(1203));
    QCOMPARE(model.data(second, CannotAccessProfile), QVariant(true));
    // Unknown roles answer QVariant(0), as in the friend model.
    QCOMPARE(model.data(second, 99), QVariant(0));
}

void TestPeopleLists::followRequests_data()
{
    QTest::addColumn<QStringList>("pages");
    QTest::addColumn<bool>("lastResult");
    QTest::addColumn<QList<int>>("userIds");
    QTest::addColumn<bool>("hasMore");
    QTest::addColumn<int>("oldestId");

    // With no page parsed, hasMore starts false, unlike CommentListModel, which starts true.
    QTest::newRow("nothing yet") << QStringList{} << true << QList<int>{} << false << 0;
    QTest::newRow("has more") << QStringList{"follow_requests.json"} << true << QList<int>{42, 1205} << true << 321;
    QTest::newRow("last page") << QStringList{"follow_requests.json", "follow_requests_last.json"} << true
                               << QList<int>{42, 1205, 77} << false << 305;
    QTest::newRow("has-more kept when absent")
        << QStringList{"follow_requests.json", "follow_requests_no_has_more.json"} << true
        << QList<int>{42, 1205, 1204} << true << 300;
    // A failed answer from another fixture returns false and keeps the rows, hasMore and the
    // oldest id of 321.
    QTest::newRow("failed answer") << QStringList{"follow_requests.json", "followers_failed.json"} << false
                                   << QList<int>{42, 1205} << true << 321;
}

void TestPeopleLists::followRequests()
{
    QFETCH(QStringList, pages);
    QFETCH(bool, lastResult);
    QFETCH(QList<int>, userIds);
    QFETCH(bool, hasMore);
    QFETCH(int, oldestId);

    FollowRequestListModel model;
    attachTester(&model);
    bool result = true;
    // With an empty page list, result stays at its initial true.
    for (const QString &page : pages)
        result = model.parseJSON(fixture(page));
    QCOMPARE(result, lastResult);
    QCOMPARE(intColumn(model, UserId), userIds);
    QCOMPARE(model.getCount(), userIds.size());
    QCOMPARE(model.getHasMore(), hasMore);
    QCOMPARE(model.getOldestId(), oldestId);

    const QHash<int, QByteArray> names{{37, "user_id"}, {38, "username"}, {40, "profile_picture_code"},
                                       {67, "follow"}, {75, "has_more"}};
    QCOMPARE(model.roleNames(), names);
    if (!userIds.isEmpty()) {
        const QModelIndex first = model.index(0, 0);
        // The HasMore role on a row reports the model-wide flag.
        QCOMPARE(model.data(first, kHasMore), QVariant(hasMore));
        QCOMPARE(model.data(first, Username), QVariant("sunny_42"));
        QCOMPARE(model.data(first, ProfilePictureCode), QVariant("u4242abcd"));
        QCOMPARE(model.data(first, IsFollow), QVariant(false));
        QCOMPARE(model.data(first, 99), QVariant(0));
    }
    model.clear();
    QCOMPARE(model.getCount(), 0);
    // clear() empties the rows but keeps hasMore.
    QCOMPARE(model.getHasMore(), hasMore);
}

QTEST_MAIN(TestPeopleLists)
#include "tst_peoplelists.moc"
