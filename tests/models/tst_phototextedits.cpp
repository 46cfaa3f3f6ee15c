// A title or caption edited on one screen reaches every list that holds the
// photo, and the views redraw those rows in place.
#include "models/frontpagemodel.h"
#include "models/notificationsmodel.h"
#include "models/popularmodel.h"
#include "models/profileviewmanager.h"
#include "models/timelinemodel.h"
#include "models/usertimelinemodel.h"
#include "tests/models/modelstesthelpers.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <type_traits>
#include <memory>

namespace {

constexpr int kPictureInfo = 33;

// One list under test, whoever owns it, with its two text setters; a list
// without a title setter leaves it empty.
struct Subject {
    std::shared_ptr<QObject> owner;
    QAbstractItemModel *model = nullptr;
    std::function<void(int, const QString &)> setTitle;
    std::function<void(int, const QString &)> setCaption;
};

template <typename Model>
Subject photoList(const QString &answer)
{
    auto model = std::make_shared<Model>();
    model->parseJSON(fixture(answer));
    Model *list = model.get();
    Subject subject{model, list, nullptr,
                    [list](int id, const QString &text) { list->setPhotoDescription(id, text); }};
    if constexpr (!std::is_same_v<Model, FrontPageModel>)
        subject.setTitle = [list](int id, const QString &text) { list->setPhotoName(id, text); };
    return subject;
}

Subject makeSubject(const QString &kind)
{
    if (kind == QLatin1String("home timeline"))
        return photoList<TimelineModel>(QStringLiteral("timeline_duplicate.json"));
    if (kind == QLatin1String("popular"))
        return photoList<PopularModel>(QStringLiteral("timeline_duplicate.json"));
    if (kind == QLatin1String("front page"))
        return photoList<FrontPageModel>(QStringLiteral("timeline_duplicate.json"));
    if (kind == QLatin1String("user photos"))
        return photoList<UserTimelineModel>(QStringLiteral("user_timeline_1.json"));
    if (kind == QLatin1String("profile")) {
        auto manager = std::make_shared<ProfileViewManager>();
        manager->parseJSON(fixture(QStringLiteral("profile.json")));
        ProfileViewManager *profile = manager.get();
        return {manager, profile->recentImagesModel(),
                [profile](int id, const QString &text) { profile->setPhotoName(id, text); },
                [profile](int id, const QString &text) { profile->setPhotoDescription(id, text); }};
    }
    auto model = std::make_shared<NotificationsModel>();
    model->parseJSON(fixture(QStringLiteral("notifications.json")));
    NotificationsModel *list = model.get();
    return {model, list, [list](int id, const QString &text) { list->setPhotoName(id, text); },
            [list](int id, const QString &text) { list->setPhotoDescription(id, text); }};
}

QVariantMap recordAt(const QAbstractItemModel &model, int row)
{
    return model.data(model.index(row, 0), kPictureInfo).toMap();
}

// Every row whose record is the photo, in row order.
QList<int> rowsOf(const QAbstractItemModel &model, int pictureId)
{
    QList<int> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        if (recordAt(model, row).value(QStringLiteral("picture_id")).toInt() == pictureId)
            rows.append(row);
    }
    return rows;
}

// True when one of the recorded dataChanged signals covers the row and names
// the record's role (or every role).
bool announced(const QSignalSpy &changes, int row)
{
    for (const QList<QVariant> &change : changes) {
        const auto top = change.at(0).value<QModelIndex>();
        const auto bottom = change.at(1).value<QModelIndex>();
        const auto roles = change.at(2).value<QVector<int>>();
        if (top.row() <= row && row <= bottom.row() && (roles.isEmpty() || roles.contains(kPictureInfo)))
            return true;
    }
    return false;
}

} // namespace

class TestPhotoTextEdits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void edit_data();
    void edit();

private:
    std::unique_ptr<ScopedWorkingDir> m_home;
};

void TestPhotoTextEdits::initTestCase()
{
    registerModelSignalTypes();
    qRegisterMetaType<QVector<int>>();
}

// The home timeline starts from, and writes, its save file here.
void TestPhotoTextEdits::init()
{
    m_home = std::make_unique<ScopedWorkingDir>();
}

void TestPhotoTextEdits::cleanup()
{
    m_home.reset();
}

void TestPhotoTextEdits::edit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("pictureId");
    QTest::addColumn<int>("rows");

    // Photo 7 is listed twice in the photo-list fixture; photo 5 is in three
    // rows of the notifications' list of all.
    const struct {
        const char *kind;
        int pictureId;
        int rows;
    } lists[] = {{"home timeline", 7, 2}, {"popular", 7, 2}, {"front page", 7, 2},
                 {"user photos", 7, 1},   {"profile", 7, 1}, {"notifications", 5, 3}};
    for (const auto &list : lists) {
        QTest::addRow("%s: caption", list.kind) << list.kind << "description" << list.pictureId << list.rows;
        if (QLatin1String(list.kind) != QLatin1String("front page"))
            QTest::addRow("%s: title", list.kind) << list.kind << "name" << list.pictureId << list.rows;
    }
}

void TestPhotoTextEdits::edit()
{
    QFETCH(QString, kind);
    QFETCH(QString, key);
    QFETCH(int, pictureId);
    QFETCH(int, rows);

    Subject subject = makeSubject(kind);
    QAbstractItemModel &model = *subject.model;
    attachTester(&model);
    const auto set = key == QLatin1String("name") ? subject.setTitle : subject.setCaption;
    const QList<int> photoRows = rowsOf(model, pictureId);
    QCOMPARE(photoRows.size(), rows);
    QVariantList before;
    for (int row = 0; row < model.rowCount(); ++row)
        before.append(recordAt(model, row));

    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    const QString text = QStringLiteral("Cold water, warm sun \U0001F30A");
    set(pictureId, text);

    QCOMPARE(model.rowCount(), before.size());
    for (int row = 0; row < model.rowCount(); ++row) {
        QVariantMap expected = before.at(row).toMap();
        if (photoRows.contains(row)) {
            expected.insert(key, text);
            QVERIFY2(announced(changes, row), qPrintable(QStringLiteral("row %1 not announced").arg(row)));
        }
        QCOMPARE(recordAt(model, row), expected);
    }
    // In place: the views keep their delegates and scroll position.
    QCOMPARE(layouts.count(), 0);
    QCOMPARE(resets.count(), 0);

    // The same text again, or a photo no row holds, redraws nothing.
    const int announcements = changes.count();
    set(pictureId, text);
    set(999, text);
    QCOMPARE(changes.count(), announcements);
    QCOMPARE(layouts.count(), 0);
}

QTEST_MAIN(TestPhotoTextEdits)
#include "tst_phototextedits.moc"
