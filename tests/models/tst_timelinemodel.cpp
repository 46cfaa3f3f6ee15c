/*
 * Drives TimelineModel through its public calls and checks its rows, its signals and the save file
 * it writes. Each test runs in a fresh working directory that init creates and cleanup drops.
 * Pages go in through parseJSON from named fixtures, and the second argument picks whether a page
 * goes on top (refresh) or below (load more). Saves land asynchronously, so every read of the file
 * first calls SaveFileWriter::waitForWrites. Restoring is checked by building a second model in
 * the same directory: it shows rows without any load call, so a new model reads the save file when
 * it is built.
 */
#include "app/globalservices.h"
#include "models/timelinemodel.h"
#include "tests/models/modelstesthelpers.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {

// Role numbers as the model reports them in roleNames, which roles() checks. The tests read single
// fields through data() with these.
enum Role { PictureInfo = 33, PictureId = 34, Name = 35, Username = 38, PictureCode = 43, LoveCount = 45,
            CommentCount = 46, CreateTime = 48, DoneLove = 51, AccessLevel = 53, Salt = 54 };

// A relative path, so it resolves inside the per-test working directory.
const QString kSaveFile = QStringLiteral("sav/timeline.sav");

// Returns the saved rows, or an empty list when the file can't be opened.
QVariantList savedRows()
{
    // Without this wait, a read could see the file before the model's latest save has landed.
    SaveFileWriter::waitForWrites();
    QFile file(kSaveFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).toVariant().toList();
}

// Raw bytes, used where a test must prove the file was not rewritten at all.
QByteArray savedBytes()
{
    SaveFileWriter::waitForWrites();
    QFile file(kSaveFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// For example, descending(100, 3) gives {100, 99, 98}, and a count of 0 gives an empty list.
QList<int> descending(int from, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids.append(from - i);
    return ids;
}

} // namespace

class TestTimelineModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerModelSignalTypes(); }
    // A new directory per test keeps one test's sav folder from reaching the next, which lets
    // unreadableSaveFile require its mkdir to succeed.
    void init() { m_dir = std::make_unique<ScopedWorkingDir>(); }
    void cleanup() { m_dir.reset(); }

    void merge_data();
    void merge();
    void saveAndRestore_data();
    void saveAndRestore();
    void unreadableSaveFile_data();
    void unreadableSaveFile();
    void saveReplacesFileWhole();
    void failedSaveLeavesNoTrace();
    void clear();
    void fieldUpdates_data();
    void fieldUpdates();
    void removePictureById();
    void photoSummary();
    void roles();

private:
    std::unique_ptr<ScopedWorkingDir> m_dir;
};

void TestTimelineModel::merge_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("lastResult");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("lastParsedRowCount");
    // Where the last step's rows went in, -1 for nowhere: rows are inserted,
    // never reset, so a view keeps its place.
    QTest::addColumn<int>("insertedAt");

    // Each step is "refresh:" or "more:" followed by a fixture name. The ids column is the
    // expected PictureId column from top to bottom after the last step.
    QTest::newRow("first page") << QStringList{"refresh:timeline_5_4.json"} << true << QList<int>{5, 4} << 2 << 0;
    // After the first refresh the page 7,6 is inserted at row 0, above 5,4.
    QTest::newRow("refresh goes on top")
        << QStringList{"refresh:timeline_5_4.json", "refresh:timeline_7_6.json"} << true << QList<int>{7, 6, 5, 4} << 2 << 0;
    // Load more appends after the four rows already present, so its rows go in at 4.
    QTest::newRow("then load more goes below")
        << QStringList{"refresh:timeline_5_4.json", "refresh:timeline_7_6.json", "more:timeline_3_2.json"} << true
        << QList<int>{7, 6, 5, 4, 3, 2} << 2 << 4;
    // An empty page still succeeds but parses 0 rows and inserts nothing.
    QTest::newRow("empty refresh") << QStringList{"refresh:timeline_5_4.json", "refresh:timeline_empty.json"} << true
                                   << QList<int>{5, 4} << 0 << -1;
    QTest::newRow("empty load more") << QStringList{"refresh:timeline_5_4.json", "more:timeline_empty.json"} << true
                                     << QList<int>{5, 4} << 0 << -1;
    // A failed answer returns false and leaves the rows alone. The last parsed count stays at 2
    // from the step before.
    QTest::newRow("failed answer") << QStringList{"refresh:timeline_5_4.json", "refresh:timeline_failed.json"} << false
                                   << QList<int>{5, 4} << 2 << -1;
    QTest::newRow("truncated answer") << QStringList{"refresh:timeline_5_4.json", "more:wrong_truncated.json"} << false
                                      << QList<int>{5, 4} << 2 << -1;
    // The same page twice is inserted twice: ids are not checked against rows already held.
    QTest::newRow("no de-duplication") << QStringList{"refresh:timeline_7_6.json", "refresh:timeline_7_6.json"} << true
                                       << QList<int>{7, 6, 7, 6} << 2 << 0;
    QTest::newRow("failed first answer") << QStringList{"refresh:timeline_failed.json"} << false << QList<int>{} << 0 << -1;
}

// The insertion spy is cleared before each step, so only the last step's rowsInserted is counted,
// and result keeps only the last parseJSON return. No step may reset the model. In "then load more
// goes below", the 2 rows land at 4, so the signal's first row is 4 and its last is 5.
void TestTimelineModel::merge()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, lastResult);
    QFETCH(QList<int>, ids);
    QFETCH(int, lastParsedRowCount);
    QFETCH(int, insertedAt);

    TimelineModel model;
    attachTester(&model);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    bool result = false;
    for (const QString &step : steps) {
        inserted.clear();
        const QStringList parts = step.split(QLatin1Char(':'));
        result = model.parseJSON(fixture(parts.at(1)), parts.at(0) == QLatin1String("more"));
    }
    QCOMPARE(result, lastResult);
    QCOMPARE(resets.count(), 0);
    QCOMPARE(inserted.count(), insertedAt < 0 ? 0 : 1);
    if (insertedAt >= 0) {
        // rowsInserted carries (parent, first, last), so at(1) and at(2) are the first and last
        // inserted rows.
        QCOMPARE(inserted.first().at(1).toInt(), insertedAt);
        QCOMPARE(inserted.first().at(2).toInt(), insertedAt + lastParsedRowCount - 1);
    }
    QCOMPARE(intColumn(model, PictureId), ids);
    QCOMPARE(model.getCount(), ids.size());
    QCOMPARE(model.getLastParsedRowCount(), lastParsedRowCount);
    // The newest id is the top row's and the oldest id is the bottom row's. Both are 0 on an empty
    // model.
    QCOMPARE(model.getNewestId(), ids.isEmpty() ? 0 : ids.first());
    QCOMPARE(model.getOldestId(), ids.isEmpty() ? 0 : ids.last());
    QStringList codes;
    for (const QVariant &code : column(model, PictureCode))
        codes.append(code.toString());
    // getPictureIds is the PictureCode column joined by commas, in row order.
    QCOMPARE(model.getPictureIds(), codes.join(QLatin1Char(',')));
    // After the last step, even a failed one, the save file holds the same ids in the same order
    // as the model.
    QCOMPARE(idsOf(savedRows(), QStringLiteral("picture_id")), ids);
}

void TestTimelineModel::saveAndRestore_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("savedRows");

    // The save keeps at most the top 30 rows: 45 and 31 rows save 30, 10 rows save 10, and no rows
    // save an empty list.
    QTest::newRow("45 rows") << 45 << 30;
    QTest::newRow("31 rows") << 31 << 30;
    QTest::newRow("30 rows") << 30 << 30;
    QTest::newRow("10 rows") << 10 << 10;
    QTest::newRow("none") << 0 << 0;
}

void TestTimelineModel::saveAndRestore()
{
    QFETCH(int, rows);
    QFETCH(int, savedRows);

    // The first model is gone before the second is built, so the restored rows can only come from
    // the file.
    const QList<int> ids = descending(100, rows);
    {
        TimelineModel model;
        attachTester(&model);
        QVERIFY(model.parseJSON(photoPage(ids)));
        QCOMPARE(model.getCount(), rows);
    }
    // The leading :: reaches the helper, since the local int savedRows hides it.
    QCOMPARE(::savedRows().size(), savedRows);

    TimelineModel restored;
    attachTester(&restored);
    // The restored model holds the top savedRows ids, and its last parsed count equals the number
    // of rows restored.
    QCOMPARE(intColumn(restored, PictureId), ids.mid(0, savedRows));
    QCOMPARE(restored.getLastParsedRowCount(), savedRows);
    // Every field of a saved record comes back.
    if (savedRows > 0) {
        // The key set of restored row 0 must equal that of the fixture's first record, and its
        // salt must match.
        const QVariantMap original = fixtureObject(QStringLiteral("timeline_5_4.json"))
                                         .value(QStringLiteral("data")).toList().first().toMap();
        const QVariantMap back = restored.data(restored.index(0, 0), PictureInfo).toMap();
        QCOMPARE(back.keys(), original.keys());
        QCOMPARE(back.value(QStringLiteral("salt")), original.value(QStringLiteral("salt")));
    }

    // loadJSON on a model that is already filled swaps its rows through a single reset.
    QSignalSpy resets(&restored, &QAbstractItemModel::modelReset);
    restored.loadJSON();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(restored.getCount(), savedRows);
}

void TestTimelineModel::unreadableSaveFile_data()
{
    QTest::addColumn<QByteArray>("content");

    // Each row is save file content the model can't use: cut-off JSON, an empty file, an object,
    // text that isn't JSON, and an array with no objects.
    QTest::newRow("cut short") << fixture(QStringLiteral("timeline_5_4.json")).left(200);
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("object instead of list") << QByteArray(R"({"success":true,"data":[]})");
    QTest::newRow("not JSON") << QByteArray("timeline");
    QTest::newRow("list of non-objects") << QByteArray(R"([5, "x", null, [1]])");
}

void TestTimelineModel::unreadableSaveFile()
{
    QFETCH(QByteArray, content);

    // This mkdir succeeds only because init gave the test an empty directory.
    QVERIFY(QDir().mkdir(QStringLiteral("sav")));
    QFile file(kSaveFile);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    TimelineModel model;
    attachTester(&model);
    // A bad save file gives an empty model with a last parsed count of 0, not a failure.
    QCOMPARE(model.getCount(), 0);
    QCOMPARE(model.getLastParsedRowCount(), 0);

    // The next good parse overwrites the bad file, as the second model's restored 5 and 4 show.
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_5_4.json"))));
    TimelineModel restored;
    QCOMPARE(intColumn(restored, PictureId), (QList<int>{5, 4}));
}

// The save file is replaced, never rewritten in place: a reader (or a crash)
// sees the old content or the new one, never a mix or an empty file.
void TestTimelineModel::saveReplacesFileWhole()
{
    TimelineModel model;
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_5_4.json"))));
    const QByteArray before = savedBytes();
    QVERIFY(!before.isEmpty());
    // The hard link keeps the first save's data under a second name. If the next save wrote into
    // the same file, previous.sav would change with it.
    QCOMPARE(::link(qPrintable(kSaveFile), "sav/previous.sav"), 0);

    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_7_6.json"))));
    SaveFileWriter::waitForWrites();

    QFile previous(QStringLiteral("sav/previous.sav"));
    QVERIFY(previous.open(QIODevice::ReadOnly));
    // Unchanged bytes under the old name prove that the new content went into a new file, which
    // then replaced timeline.sav.
    QCOMPARE(previous.readAll(), before);
    QCOMPARE(idsOf(savedRows(), QStringLiteral("picture_id")), (QList<int>{7, 6, 5, 4}));
    // Only these two names remain, so no temporary file is left behind.
    QCOMPARE(QDir(QStringLiteral("sav")).entryList(QDir::Files), (QStringList{"previous.sav", "timeline.sav"}));
}

void TestTimelineModel::failedSaveLeavesNoTrace()
{
    // A folder in the save file's place makes every save fail.
    QVERIFY(QDir().mkpath(kSaveFile));
    TimelineModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_5_4.json"))));
    // The parse still succeeds and keeps its rows even though the save can't be written.
    QCOMPARE(model.getCount(), 2);
    SaveFileWriter::waitForWrites();
    // Once writes have finished, only the folder squatting on the save path is there: no temporary
    // file is left.
    QCOMPARE(QDir(QStringLiteral("sav")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"timeline.sav"});
}

void TestTimelineModel::clear()
{
    // clear empties the model with one reset, writes an empty list to the save file, zeroes the
    // newest and oldest ids and empties the picture ids.
    TimelineModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_5_4.json"))));
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.clear();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model.getCount(), 0);
    QCOMPARE(savedBytes(), QByteArray("[]"));
    QCOMPARE(model.getNewestId(), 0);
    QCOMPARE(model.getOldestId(), 0);
    QCOMPARE(model.getPictureIds(), QString());
}

void TestTimelineModel::fieldUpdates_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("pictureId");
    QTest::addColumn<QVariantMap>("expected");
    QTest::addColumn<int>("layoutChanges");

    // Photo 7's record as the fixture gives it. It builds an access level update that changes
    // nothing.
    const QVariantMap seven = fixtureObject(QStringLiteral("timeline_duplicate.json"))
                                  .value(QStringLiteral("data")).toList().first().toMap();
    // The last column is how many layoutChanged signals the call must emit. For photo 55, which
    // the fixture doesn't list, a love update still emits one, but an access level update emits
    // none.
    QTest::newRow("loved") << "setLovedData" << 7
                           << QVariantMap{{"love_count", 40}, {"done_love", true}} << 1;
    QTest::newRow("commented") << "setCommentedData" << 7
                               << QVariantMap{{"comment_count", 9}, {"done_comment", true}} << 1;
    QTest::newRow("loved and commented")
        << "setLovedCommentedData" << 7
        << QVariantMap{{"love_count", 41}, {"done_love", true}, {"comment_count", 10}, {"done_comment", true}} << 1;
    QTest::newRow("caption") << "setPhotoName" << 7 << QVariantMap{{"name", "Night market, Bangkok"}} << 0;
    QTest::newRow("access level") << "setAccessLevelSalt" << 7 << QVariantMap{{"access_level", "2"}, {"salt", "s9"}} << 1;
    QTest::newRow("same access level")
        << "setAccessLevelSalt" << 7
        << QVariantMap{{"access_level", seven.value("access_level")}, {"salt", seven.value("salt")}} << 0;
    QTest::newRow("loved, photo not listed") << "setLovedData" << 55
                                             << QVariantMap{{"love_count", 1}, {"done_love", true}} << 1;
    QTest::newRow("access level, photo not listed")
        << "setAccessLevelSalt" << 55 << QVariantMap{{"access_level", "2"}, {"salt", "s9"}} << 0;
}

void TestTimelineModel::fieldUpdates()
{
    QFETCH(QString, operation);
    QFETCH(int, pictureId);
    QFETCH(QVariantMap, expected);
    QFETCH(int, layoutChanges);

    TimelineModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_duplicate.json"))));
    // Every row's map after the call must equal its map before, with expected merged in only for
    // the row whose picture_id matches. An id that isn't listed leaves every row as it was.
    const QVariantList before = model.rows();
    const QByteArray saved = savedBytes();
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    const auto value = [&expected](const char *key) { return expected.value(QLatin1String(key)); };
    if (operation == QLatin1String("setLovedData"))
        model.setLovedData(pictureId, value("love_count").toInt(), value("done_love").toBool());
    else if (operation == QLatin1String("setCommentedData"))
        model.setCommentedData(pictureId, value("comment_count").toInt(), value("done_comment").toBool());
    else if (operation == QLatin1String("setLovedCommentedData"))
        model.setLovedCommentedData(pictureId, value("love_count").toInt(), value("done_love").toBool(),
                                    value("comment_count").toInt(), value("done_comment").toBool());
    else if (operation == QLatin1String("setPhotoName"))
        model.setPhotoName(pictureId, value("name").toString());
    else
        model.setAccessLevelSalt(pictureId, value("access_level").toString(), value("salt").toString());

    QCOMPARE(layouts.count(), layoutChanges);
    QCOMPARE(model.getCount(), before.size());
    for (int row = 0; row < model.getCount(); ++row) {
        QVariantMap expectedRow = before.at(row).toMap();
        if (expectedRow.value(QStringLiteral("picture_id")).toInt() == pictureId)
            expectedRow.insert(expected);
        QCOMPARE(model.rows().at(row).toMap(), expectedRow);
    }
    // None of these setters rewrites the save file.
    QCOMPARE(savedBytes(), saved);
}

void TestTimelineModel::removePictureById()
{
    TimelineModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_duplicate.json"))));
    const QByteArray saved = savedBytes();
    // A persistent index on photo 6's row must follow it up to row 0 when photo 7 above it is
    // removed.
    QPersistentModelIndex six(model.index(1, 0));
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    // The removal is announced with exactly one layoutChanged, and the save file stays byte for
    // byte the same.
    model.removePictureById(7);
    QCOMPARE(layouts.count(), 1);
    QCOMPARE(intColumn(model, PictureId), QList<int>{6});
    QCOMPARE(six.row(), 0);
    QCOMPARE(savedBytes(), saved);

    // An id that isn't listed leaves the model as it was.
    model.removePictureById(55);
    QCOMPARE(model.getCount(), 1);
}

void TestTimelineModel::photoSummary()
{
    GlobalServices hub;
    GlobalServices::setInstance(&hub);
    // The guard clears the global instance on any exit, including a failed check that returns
    // early, so no later code sees the destroyed local hub.
    const auto forgetHub = qScopeGuard([] { GlobalServices::setInstance(nullptr); });
    QSignalSpy accessChanges(&hub, &GlobalServices::accessLevelSaltChanged);

    TimelineModel model;
    attachTester(&model);
    QVERIFY(model.parseJSON(fixture(QStringLiteral("timeline_7_6.json"))));
    const QVariantList before = model.rows();
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);

    QVERIFY(model.parsePhotoSummaryJSON(fixture(QStringLiteral("photo_summary.json"))));

    // Photo 7: counters equal, salt differs; photo 6: counters differ only.
    QCOMPARE(accessChanges.count(), 1);
    // The signal carries the picture id, its unchanged access level and the new salt.
    QCOMPARE(accessChanges.first(), (QVariantList{7, before.at(0).toMap().value("access_level").toString(), "s7new"}));
    // The whole summary produces one layoutChanged, although both rows changed.
    QCOMPARE(layouts.count(), 1);
    const QModelIndex seven = model.index(0, 0);
    const QModelIndex six = model.index(1, 0);
    QCOMPARE(model.data(seven, Salt).toString(), QStringLiteral("s7new"));
    QCOMPARE(model.data(seven, LoveCount), before.at(0).toMap().value("love_count").toInt());
    // Photo 6's love count goes up by 4 and its comment count by 1. Its salt stays as it was.
    QCOMPARE(model.data(six, LoveCount).toInt(), before.at(1).toMap().value("love_count").toInt() + 4);
    QCOMPARE(model.data(six, CommentCount).toInt(), before.at(1).toMap().value("comment_count").toInt() + 1);
    QCOMPARE(model.data(six, DoneLove).toBool(), true);
    QCOMPARE(model.data(six, Salt), before.at(1).toMap().value("salt"));
    // Unlike the setters, a summary's changes reach the save file: the saved first row has the new
    // salt.
    QCOMPARE(savedRows().first().toMap().value("salt").toString(), QStringLiteral("s7new"));

    // A failed or truncated summary returns false and emits no further access change.
    QVERIFY(!model.parsePhotoSummaryJSON(fixture(QStringLiteral("timeline_failed.json"))));
    QVERIFY(!model.parsePhotoSummaryJSON(fixture(QStringLiteral("wrong_truncated.json"))));
    QCOMPARE(accessChanges.count(), 1);
}

void TestTimelineModel::roles()
{
    TimelineModel model;
    attachTester(&model);
    // Hand-written records that leave most fields out show the values the model gives for missing
    // fields.
    QVERIFY(model.parseJSON(R"({"success":true,"data":[{"picture_id":9,"name":"Harbour"},
                                                       {"picture_id":8,"name":"Pier","username":"mira"}]})"));

    const QHash<int, QByteArray> names{{33, "picture_info"}, {34, "picture_id"}, {35, "name"}, {38, "username"},
                                       {43, "picture_code"}, {45, "love_count"}, {46, "comment_count"},
                                       {48, "create_time"}, {51, "done_love"}, {53, "access_level"}, {54, "salt"}};
    QCOMPARE(model.roleNames(), names);

    const QModelIndex second = model.index(1, 0);
    QCOMPARE(model.data(second, Name), QVariant(1));
    QCOMPARE(model.data(second, 99), QVariant(1));
    QCOMPARE(model.data(second, Username), QVariant(QStringLiteral("mira")));
    // A missing username reads as an empty string, a missing love_count as 0 and a missing
    // done_love as false.
    QCOMPARE(model.data(model.index(0, 0), Username), QVariant(QString()));
    QCOMPARE(model.data(model.index(0, 0), LoveCount), QVariant(0));
    QCOMPARE(model.data(model.index(0, 0), DoneLove), QVariant(false));
    QCOMPARE(model.data(second, PictureInfo).toMap().value("name"), QVariant("Pier"));
    // DisplayRole and a row past the end both give an invalid QVariant.
    QCOMPARE(model.data(second, Qt::DisplayRole), QVariant());
    QCOMPARE(model.data(model.index(2, 0), PictureId), QVariant());
}

QTEST_MAIN(TestTimelineModel)
#include "tst_timelinemodel.moc"
