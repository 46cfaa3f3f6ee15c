/*
 * Feeds each of the nine model kinds in kKinds malformed or oddly typed service answers. It checks
 * the parse result and the row count left behind, then checks that every role of every row, and of
 * an index one row past the end, can still be read. makeSubject puts each kind behind a Subject,
 * so the one data-driven test wrongShapes runs the same rows against all of them. For "profile",
 * the manager parses while its recent-images model is counted and read. wrongNotifications
 * separately drives a notifications answer with wrongly typed fields through list switching, photo
 * edits and follow-request calls.
 */
#include "models/commentlistmodel.h"
#include "models/followrequestlistmodel.h"
#include "models/friendlistmodel.h"
#include "models/frontpagemodel.h"
#include "models/notificationsmodel.h"
#include "models/popularmodel.h"
#include "models/profileviewmanager.h"
#include "models/timelinemodel.h"
#include "models/usertimelinemodel.h"
#include "service/serviceanswer.h"
#include "tests/models/modelstesthelpers.h"

#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One model behind a uniform face: its owner, the list it shows, and its parse.
struct Subject {
    // For the profile kind this owns the manager rather than the list, so model points into the
    // object held here and must not be used after owner is reset.
    std::unique_ptr<QObject> owner;
    QAbstractItemModel *model = nullptr;
    // Bound to the same object as model, so each case expects a call here to change what model
    // reports.
    std::function<bool(const QByteArray &)> parse;
};

// Moving the unique_ptr into the returned Subject does not move the T it owns, so the raw pointer
// captured by the lambda stays valid for as long as owner lives.
template<typename T>
Subject subjectOf(std::function<bool(T *, const QByteArray &)> parse)
{
    auto owner = std::make_unique<T>();
    T *model = owner.get();
    return {std::move(owner), model, [model, parse](const QByteArray &data) { return parse(model, data); }};
}

Subject makeSubject(const QString &kind)
{
    if (kind == QLatin1String("timeline"))
        return subjectOf<TimelineModel>([](TimelineModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("popular"))
        return subjectOf<PopularModel>([](PopularModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("front page"))
        return subjectOf<FrontPageModel>([](FrontPageModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("user timeline"))
        return subjectOf<UserTimelineModel>([](UserTimelineModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("friends"))
        return subjectOf<FriendListModel>([](FriendListModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("comments"))
        return subjectOf<CommentListModel>([](CommentListModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("follow requests"))
        return subjectOf<FollowRequestListModel>([](FollowRequestListModel *m, const QByteArray &d) { return m->parseJSON(d); });
    if (kind == QLatin1String("notifications"))
        return subjectOf<NotificationsModel>([](NotificationsModel *m, const QByteArray &d) { return m->parseJSON(d); });
    // Any kind not matched above lands here, so "profile" is the fall-through case rather than a
    // named one.
    auto manager = std::make_unique<ProfileViewManager>();
    ProfileViewManager *profile = manager.get();
    return {std::move(manager), profile->recentImagesModel(),
            [profile](const QByteArray &data) { return profile->parseJSON(data); }};
}

// Each entry produces seven rows in wrongShapes_data, in this order, and must be a string
// makeSubject matches before its final branch.
const QStringList kKinds{"timeline", "popular", "front page", "user timeline", "friends", "comments",
                         "follow requests", "notifications", "profile"};

// QHash::key returns the default -1 when no role has this name, so a misnamed role reaches data()
// as an unknown role number.
int roleId(const QAbstractItemModel &model, const QByteArray &name)
{
    return model.roleNames().key(name, -1);
}

// Reads every role of every row, and of a row past the end.
void readEverything(const QAbstractItemModel &model)
{
    const QList<int> roles = model.roleNames().keys();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int role : roles)
            model.data(model.index(row, 0), role);
    }
    // An item model cannot hand out an index for a row it lacks, so a one-column model one row
    // longer supplies a valid index whose row equals rowCount, and that index is used to probe
    // data() out of range.
    QStandardItemModel longer(model.rowCount() + 1, 1);
    const QModelIndex pastTheEnd = longer.index(model.rowCount(), 0);
    for (int role : roles) {
        const QVariant value = model.data(pastTheEnd, role);
        // Passes when there is no value, an empty text, or a true value; a value such as 0, whose
        // text is "0" and whose bool is false, fails and is reported under the role's name.
        QVERIFY2(!value.isValid() || value.toString().isEmpty() || value.toBool(), model.roleNames().value(role));
    }
}

} // namespace

class TestModelsRobustness : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerModelSignalTypes(); }
    // Each test function gets a new ScopedWorkingDir from init, and cleanup destroys it before the
    // next one starts.
    void init() { m_dir = std::make_unique<ScopedWorkingDir>(); }
    void cleanup() { m_dir.reset(); }

    void wrongShapes_data();
    void wrongShapes();
    void wrongNotifications();

private:
    std::unique_ptr<ScopedWorkingDir> m_dir;
};

// Each row gives a kind, an answer (a fixture file, or one of two names built inline by
// wrongShapes), the expected parse result and row count, and optionally a role and value to
// compare on row 0.
void TestModelsRobustness::wrongShapes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QVariant>("value");

    for (const QString &kind : kKinds) {
        // For notifications and profile, a page of records that are not objects is expected to
        // leave no rows, while the other seven kinds keep one.
        const bool lists = kind != QLatin1String("notifications") && kind != QLatin1String("profile");
        // The profile reads no "data"; every other model refuses a page that is no list.
        const bool readsData = kind != QLatin1String("profile");
        const QByteArray name = kind.toUtf8();
        QTest::addRow("%s: \"data\" not a list", name.constData())
            << kind << "wrong_data_not_list.json" << !readsData << 0 << QByteArray() << QVariant();
        QTest::addRow("%s: records not objects", name.constData())
            << kind << "wrong_records.json" << true << (lists ? 1 : 0) << QByteArray() << QVariant();
        QTest::addRow("%s: \"success\" not the boolean true", name.constData())
            << kind << "wrong_success_not_true.json" << false << 0 << QByteArray() << QVariant();
        QTest::addRow("%s: cut short", name.constData())
            << kind << "wrong_truncated.json" << false << 0 << QByteArray() << QVariant();
        // These two answer names carry no ".json" because wrongShapes builds their bytes itself
        // instead of loading a fixture.
        QTest::addRow("%s: not an object", name.constData())
            << kind << "wrong_not_object" << false << 0 << QByteArray() << QVariant();
        QTest::addRow("%s: too large to read", name.constData())
            << kind << "wrong_too_large" << false << 0 << QByteArray() << QVariant();
        // The later value of a repeated key counts (the earlier one is what
        // Qt's parser leaks; see tests/data/lsan.supp).
        QTest::addRow("%s: keys repeated", name.constData())
            << kind << "wrong_repeated_key.json" << true << 0 << QByteArray() << QVariant();
    }

    // Strings where numbers are expected read as numbers, or 0 when they are none.
    const std::tuple<const char *, const char *, QVariant> typed[] = {
        {"timeline", "picture_id", 8}, {"timeline", "love_count", 12}, {"timeline", "comment_count", 0},
        {"timeline", "done_love", true}, {"timeline", "salt", "77"}, {"popular", "picture_id", 8},
        {"front page", "love_count", 12}, {"user timeline", "picture_id", 8}, {"friends", "user_id", 1201},
        {"comments", "comment_id", 9010}, {"comments", "user_id", 1201}, {"follow requests", "user_id", 1201}};
    // Each typed row expects one row and compares one role on row 0. For example, timeline's
    // love_count is expected as the number 12, while salt keeps the text "77".
    for (const auto &[kind, role, value] : typed) {
        QTest::addRow("%s: %s from a string", kind, role)
            << kind << "wrong_types.json" << true << 1 << QByteArray(role) << value;
    }
}

void TestModelsRobustness::wrongShapes()
{
    QFETCH(QString, kind);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    QFETCH(int, rows);
    QFETCH(QByteArray, role);
    QFETCH(QVariant, value);

    Subject subject = makeSubject(kind);
    attachTester(subject.model);
    QByteArray data;
    // A top-level JSON array wrapping an otherwise valid object.
    if (answer == QLatin1String("wrong_not_object")) {
        data = R"([{"success":true}])";
    } else if (answer == QLatin1String("wrong_too_large")) {
        // A well-formed page padded past what is read.
        data = R"({"success":true,"data":[{"picture_id":5,"name":")";
        // The padding alone is MaxAnswerBytes long, so the whole answer is larger than that by the
        // JSON around it; every kind is expected to return false and keep zero rows.
        data += QByteArray(ServiceAnswer::MaxAnswerBytes, 'a') + R"("}]})";
    } else {
        data = fixture(answer);
    }
    QCOMPARE(subject.parse(data), result);
    QCOMPARE(subject.model->rowCount(), rows);
    // Runs even after a failed parse, so reading a model that refused its answer must hold up as
    // well.
    readEverything(*subject.model);
    // The role is empty in every row except the typed ones, which alone compare a value on row 0.
    if (!role.isEmpty())
        QCOMPARE(subject.model->data(subject.model->index(0, 0), roleId(*subject.model, role)), value);
}

void TestModelsRobustness::wrongNotifications()
{
    NotificationsModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("wrong_notifications.json"))));
    QCOMPARE(model.getStats(QStringLiteral("total_count")), 0);
    // Indexes follow the order used with switchListIndex: this fixture is expected to leave list 0
    // empty and one row in each other list.
    const QList<int> expectedRows{0, 1, 1, 1, 1};
    for (int list = 0; list < NotificationsModel::kListCount; ++list) {
        model.switchListIndex(list);
        QCOMPARE(model.rowCount(), expectedRows.at(list));
        readEverything(model);
    }

    // Photo edits pass over rows whose "picture_info" is no list of photos.
    model.setLovedData(5, 3, true);
    // List 3's picture_info is the bare number 3, so renaming photo 3 must leave that value as it
    // is instead of treating it as a photo.
    model.setPhotoName(3, QStringLiteral("x"));
    // Lists 2 and 3 hold a string and a list of a number as picture_info. Both are expected
    // untouched, while list 4, holding a real photo map, takes the love count 3 passed above.
    QCOMPARE(model.list(2).first().toMap().value("picture_info"), QVariant("p0005xk"));
    QCOMPARE(model.list(3).first().toMap().value("picture_info"), QVariant(QVariantList{3.0}));
    const QVariantMap photo = model.list(4).first().toMap().value("picture_info").toList().first().toMap();
    QCOMPARE(photo.value("love_count"), QVariant(3));

    // Numbers sent as strings still count.
    model.setLastReadNotificationId(100);
    // After the loop the shown list is the last one switched to, so index(0, 0) is its single row,
    // a pending request of type 7.
    const QModelIndex request = model.index(0, 0);
    QCOMPARE(model.data(request, roleId(model, "is_new")), QVariant(true));
    QCOMPARE(model.data(request, roleId(model, "notificationType")), QVariant(7));
    QCOMPARE(model.getNewestId(QStringLiteral("followed")), 120);
    model.answerFollowRequest(42, true);
    QCOMPARE(model.data(model.index(0, 0), roleId(model, "notificationText")),
             QVariant("sunny_42 is now following you"));
    // The count taken from this answer is expected to give 0 after one decrease, never a negative
    // number.
    QCOMPARE(model.decreaseFollowRequestCount(), 0);
}

QTEST_MAIN(TestModelsRobustness)
#include "tst_modelsrobustness.moc"
