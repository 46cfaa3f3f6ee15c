/*
 * Tests the upload queue's disk layout and model without sending anything. Each test runs in a
 * temporary working directory with a fresh GlobalServices hub, and the queue model singleton is
 * wrapped in a QAbstractItemModelTester. Helpers write JPEG photos, build queue folders by hand
 * with a chosen modification time, and read back model rows and folder names. init points the
 * service engine's network manager at a capture server used as its HTTP proxy, and cleanup
 * requires that server to have received no request, so any upload the queue starts fails the test.
 * init and cleanup work as a pair: cleanup drops the tester before the hub, deletes .TAVIRO and
 * restores the previous working directory.
 */
#include "app/globalservices.h"
#include "app/usermanager.h"
#include "captureserver.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "upload/queuefolder.h"
#include "upload/uploaderqueuemodel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/time.h>

/**
 * The queue on disk and in the model, without uploading: the details file,
 * the folders, loading what an earlier run left. Every request the app
 * makes goes to a capture server that has no answer for it, so an upload
 * started by mistake fails the test.
 */
class TestUploaderQueueModel : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    // Working directory from before init; cleanup restores it so every test starts and ends from
    // the same place.
    QString m_previousDir;
    // Owns the hub for one test. init registers it with GlobalServices::setInstance, and cleanup
    // destroys it and then clears the registration.
    std::unique_ptr<GlobalServices> m_hub;
    // Singleton returned by getInstance; it is not owned here, so this class never deletes it.
    UploaderQueueModel *m_queue = nullptr;
    // Stays up for the whole run. Its port becomes the proxy in init, and cleanup requires its
    // request list to be empty.
    CaptureServer m_noUploads;
    // Checks the model's invariants on every change; cleanup resets it before the hub.
    std::unique_ptr<QAbstractItemModelTester> m_tester;

    // Writes a solid-colour JPEG of the given size into the temporary folder and returns its
    // absolute path, so the source photo lives outside the .TAVIRO tree that cleanup removes.
    QString photo(const QString &name, int width = 640, int height = 480)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(200, 90, 40));
        const QString path = m_folder.filePath(name);
        image.save(path, "JPEG");
        return path;
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // Returns an empty array when the file cannot be opened, so a missing file compares equal
        // to an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        // Creates the parent folders first so a queue folder can be built file by file. QVERIFY
        // returns only from this helper, so a failure here is recorded while the caller carries
        // on.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A folder as any version of the app leaves it, last changed `age` ago.
    void oldFolder(const QString &code, qint64 ageSeconds, const QByteArray &name)
    {
        // Relative to the working directory, which init set to the temporary folder.
        const QString folder = QStringLiteral(".TAVIRO/queues/") + code + QLatin1Char('/');
        // save.jpg is a byte copy of a freshly written photo named after the title.
        writeFile(folder + QStringLiteral("save.jpg"), readAll(photo(QString::fromLatin1(name) + ".jpg")));
        writeFile(folder + QStringLiteral("details.txt"),
                  "/etc/passwd\n" + name + "\ncaption\n13.75\n100.5\n3\n1354000000\n0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n2\n");
        // Thumbnail and mini widths match what the queue itself writes; see the width checks in
        // detailsFileHoldsTheDesignedLines.
        QImage(130, 97, QImage::Format_RGB32).save(folder + QStringLiteral("thumb.jpg"));
        QImage(36, 27, QImage::Format_RGB32).save(folder + QStringLiteral("mini.jpg"));
        QVERIFY(QDir(folder).exists());
        // Set last, after every file is written, because creating files inside the folder would
        // move its modification time back to now.
        utime(folder, ageSeconds);
    }

    // Sets both access and modification time of path to ageSeconds before now. For example, 600
    // makes the folder ten minutes old; loadQueues orders entries by this time, not by folder
    // name.
    static void utime(const QString &path, qint64 ageSeconds)
    {
        const struct timeval when[2] = {{time(nullptr) - ageSeconds, 0}, {time(nullptr) - ageSeconds, 0}};
        QCOMPARE(::utimes(QFile::encodeName(path).constData(), when), 0);
    }

    // Returns the folder code of each model row, in row order, read through FolderCodeRole.
    QStringList codes() const
    {
        QStringList list;
        for (int row = 0; row < m_queue->rowCount(); ++row)
            list << m_queue->data(m_queue->index(row), UploaderQueueModel::FolderCodeRole).toString();
        return list;
    }

    // Lists the folders on disk under .TAVIRO/queues, sorted by name. Hidden ones are included, so
    // a dot-named folder counts too.
    static QStringList folders()
    {
        return QDir(QStringLiteral(".TAVIRO/queues"))
            .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Stores a logged-in user through UserManager. Without one, loadQueues leaves the disk queue
    // unloaded, as loadQueuesWithoutAccountChangesNothing shows.
    void signIn() { UserManager().setLoggedUserInformation(5, QStringLiteral("demo"), QStringLiteral("t"), QStringLiteral("s")); }

private slots:
    // Fails the whole run if the capture server cannot listen on loopback, since every init needs
    // its port.
    void initTestCase() { QVERIFY(m_noUploads.listenOnLoopback()); }

    void init()
    {
        m_previousDir = QDir::currentPath();
        // From here on, every relative .TAVIRO path the queue uses resolves inside the temporary
        // folder.
        QDir::setCurrent(m_folder.path());
        QVERIFY(QDir().mkpath(QStringLiteral(".TAVIRO")));
        // A fresh hub per test, registered before anything that emits through the global instance
        // is used.
        m_hub = std::make_unique<GlobalServices>();
        GlobalServices::setInstance(m_hub.get());
        m_queue = UploaderQueueModel::getInstance();
        m_tester = std::make_unique<QAbstractItemModelTester>(m_queue);
        // The engine and its network manager are found as children by type. The proxy then sends
        // every request to the capture server, which answers none.
        auto *engine = TAVIROServiceController::getInstance()->findChild<TAVIROServiceEngine *>();
        engine->findChild<QNetworkAccessManager *>()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_noUploads.serverPort()));
    }

    void cleanup()
    {
        // The tester observes the model, so it goes first; then the hub and its registration.
        m_tester.reset();
        m_hub.reset();
        GlobalServices::setInstance(nullptr);
        // Removes every queue folder the test made, so the next init starts with an empty .TAVIRO.
        QDir(QStringLiteral(".TAVIRO")).removeRecursively();
        QDir::setCurrent(m_previousDir);
        // Checked last: any request at all means the queue tried to upload.
        QVERIFY(m_noUploads.requests().isEmpty());
    }

    void detailsFileHoldsTheDesignedLines_data();
    void detailsFileHoldsTheDesignedLines();
    void queuedTimeThatIsNoDate_data();
    void queuedTimeThatIsNoDate();
    void photosQueuedInOneSecondGetFoldersOfTheirOwn();
    void unreadablePhotoIsNotQueued();
    void loadQueuesOldestFirstAndLeavesIncompleteFoldersAlone();
    void loadQueuesWithoutAccountChangesNothing();
    void removingEntriesRemovesTheirFolders();
    void pathsAndRoles();
};

void TestUploaderQueueModel::detailsFileHoldsTheDesignedLines_data()
{
    QTest::addColumn<QVariantMap>("info");
    QTest::addColumn<QStringList>("lines"); // from line 2; line 1 and 7 are checked apart
    // Only the given keys are set; missing ones are written as 0 or empty. For example, with no
    // location, latitude and longitude both come out as 0.
    QTest::newRow("no location") << QVariantMap{{"imageName", "Sunset"}, {"imageDescription", "à l'été"},
                                                {"effectFilterType", 7}, {"imageSource", 2},
                                                {"shareToFacebook", true}, {"shareToWeibo", true},
                                                {"accessLevel", 1}}
                                 << QStringList{"Sunset", "à l'été", "0", "0", "7", "", "0", "1", "2", "0", "1",
                                                "0", "0", "0", "0", "0", "1"};
    // A longitude of 0.00001 is written in its shortest form, 1e-05, not in fixed notation.
    QTest::newRow("location, every network")
        << QVariantMap{{"imageName", "Bangkok"}, {"geoLocationLat", 13.75}, {"geoLocationLong", 0.00001},
                       {"shareToTwitter", true}, {"shareToFacebook", true}, {"shareToTumblr", true},
                       {"shareToWeibo", true}, {"shareToFlickr", true}, {"shareToVk", true},
                       {"shareToDropBox", true}, {"shareToGDrive", true}, {"shareToPicasa", true}}
        << QStringList{"Bangkok", "", "13.75", "1e-05", "0", "", "1", "1", "0", "1", "1", "1", "1", "1", "1", "1",
                       "0"};
    // Line breaks of any kind (\n, \r\n or \r) become single spaces, so a title or caption can
    // never shift the lines that follow it.
    QTest::newRow("line breaks in texts")
        << QVariantMap{{"imageName", "two\nlines"}, {"imageDescription", "a\r\nb\rc"}}
        << QStringList{"two lines", "a b c", "0", "0", "0", "", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
}

void TestUploaderQueueModel::detailsFileHoldsTheDesignedLines()
{
    QFETCH(QVariantMap, info);
    QFETCH(QStringList, lines);
    const QString source = photo(QStringLiteral("source.jpg"));
    // The queued time must fall between these two readings, since the clock can tick during the
    // append.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    m_queue->appendImageFileToQueue(source, info);
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(m_queue->getQueueCount(), 1);
    // The single row's code names its folder.
    const QString code = codes().value(0);
    const QString folder = QStringLiteral(".TAVIRO/queues/") + code + QLatin1Char('/');

    const QByteArray details = readAll(folder + QStringLiteral("details.txt"));
    // The file ends in a newline, so splitting leaves an empty last item. That item is taken off
    // before the 18 lines are counted.
    QVERIFY(details.endsWith('\n'));
    QStringList written = QString::fromUtf8(details).split(QLatin1Char('\n'));
    QCOMPARE(written.takeLast(), QString());
    QCOMPARE(written.size(), 18);
    QCOMPARE(written.at(0), folder + QStringLiteral("save.jpg"));
    const qint64 created = written.at(6).toLongLong();
    QVERIFY(created >= before && created <= after);
    written[6].clear();
    QCOMPARE(written.mid(1), lines);

    // save.jpg must equal the source byte for byte, not be a re-encoded image.
    QCOMPARE(readAll(folder + QStringLiteral("save.jpg")), readAll(source));
    const QImage thumb(folder + QStringLiteral("thumb.jpg"));
    const QImage mini(folder + QStringLiteral("mini.jpg"));
    QCOMPARE(thumb.width(), 130);
    // Scaling 640x480 to width 130 gives 480*130/640 = 97.5, so the height may round either way.
    QVERIFY(qAbs(thumb.height() - 97) <= 1);
    QCOMPARE(mini.width(), 36);
    // Beside the designed files: the photo's upload key, random hex.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
    const QByteArray key = readAll(folder + QStringLiteral("uploadkey.txt"));
    // The key must be 32 lowercase hex digits followed by a newline; the key's own bytes serve as
    // the failure message.
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}\n$")).match(QString::fromLatin1(key)).hasMatch(),
             key.constData());
}

void TestUploaderQueueModel::queuedTimeThatIsNoDate_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<qint64>("seconds");
    QTest::newRow("a date") << QByteArray("1354000050") << qint64(1354000050);
    // An overlong number, a negative time, a word and an empty line all fall back to the folder
    // code, 1354000200, as the time.
    QTest::newRow("past the last date") << QByteArray("13588888888840000") << qint64(1354000200);
    QTest::newRow("before 1970") << QByteArray("-5") << qint64(1354000200);
    QTest::newRow("no number") << QByteArray("yesterday") << qint64(1354000200);
    QTest::newRow("empty") << QByteArray() << qint64(1354000200);
}

// The time falls back to the folder's code, and what the queue writes for
// the entry reads back the same.
void TestUploaderQueueModel::queuedTimeThatIsNoDate()
{
    QFETCH(QByteArray, line);
    QFETCH(qint64, seconds);
    const QString code = QStringLiteral("1354000200");
    // Sixty seconds old; its details file is then rewritten with the line under test in position
    // 7.
    oldFolder(code, 60, "older");
    const QString details = QStringLiteral(".TAVIRO/queues/1354000200/details.txt");
    writeFile(details, "/etc/passwd\nolder\ncaption\n13.75\n100.5\n3\n" + line + "\n0\n0\n1\n0\n0\n0\n0\n0\n0\n0\n2\n");

    TavoImageInfo first;
    // read fills the info from the folder's files; the time is compared in whole seconds.
    QVERIFY(QueueFolder::read(code, &first));
    QCOMPARE(first.createdTime.toSecsSinceEpoch(), seconds);
    // Round trip: writing the info that was read and reading it again must give the same text, so
    // a bad line is settled on the first read and stays settled.
    const QByteArray written = QueueFolder::detailsText(first);
    writeFile(details, written);
    TavoImageInfo second;
    QVERIFY(QueueFolder::read(code, &second));
    QCOMPARE(QueueFolder::detailsText(second), written);
}

void TestUploaderQueueModel::photosQueuedInOneSecondGetFoldersOfTheirOwn()
{
    const QString source = photo(QStringLiteral("burst.jpg"));
    const QStringList names = {"one", "two", "three"};
    // All three appends likely fall within one second, yet each must still get its own folder
    // code.
    for (const QString &name : names)
        m_queue->appendImageFileToQueue(source, QVariantMap{{"imageName", name}});
    const QStringList queued = codes();
    QCOMPARE(queued.size(), 3);
    // A set of size 3 means no two rows share a code.
    QCOMPARE(QSet<QString>(queued.begin(), queued.end()).size(), 3);
    // folders() sorts by name, so this also proves the row order equals the code order.
    QCOMPARE(folders(), QStringList(queued));
    QSet<QByteArray> keys;
    for (int i = 0; i < 3; ++i) {
        const QString details = QString::fromUtf8(readAll(QStringLiteral(".TAVIRO/queues/") + queued.at(i)
                                                          + QStringLiteral("/details.txt")));
        // Section 1 is the second line, the title.
        QCOMPARE(details.section(QLatin1Char('\n'), 1, 1), names.at(i));
        keys << readAll(QStringLiteral(".TAVIRO/queues/") + queued.at(i) + QStringLiteral("/uploadkey.txt"));
    }
    // Each entry got its own random upload key.
    QCOMPARE(keys.size(), 3);
}

void TestUploaderQueueModel::unreadablePhotoIsNotQueued()
{
    QSignalSpy refused(m_queue, &UploaderQueueModel::queueingFailed);
    QSignalSpy changed(m_hub.get(), &GlobalServices::uploadingQueueChanged);
    // A path that does not exist in the temporary folder.
    m_queue->appendImageFileToQueue(m_folder.filePath(QStringLiteral("missing.jpg")), QVariantMap());
    writeFile(QStringLiteral("empty.jpg"), QByteArray());
    // A zero-byte file, given relative to the working directory.
    m_queue->appendImageFileToQueue(QStringLiteral("empty.jpg"), QVariantMap());
    // Both refusals are signalled, the first naming the missing path. Nothing reaches the model,
    // the hub or the disk.
    QCOMPARE(refused.count(), 2);
    QVERIFY(refused.at(0).at(0).toString().contains(QStringLiteral("missing.jpg")));
    QCOMPARE(m_queue->getQueueCount(), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(folders(), QStringList());
}

void TestUploaderQueueModel::loadQueuesOldestFirstAndLeavesIncompleteFoldersAlone()
{
    // The name is no order: the older folder goes first.
    oldFolder(QStringLiteral("1354000200"), 600, "older");
    // Newer by modification time (60 s against 600 s), although its code sorts first by name.
    oldFolder(QStringLiteral("1354000100"), 60, "newer");
    // No details; an empty photo; a photo that is a link; a half-written entry.
    oldFolder(QStringLiteral("1354000300"), 30, "x");
    QVERIFY(QFile::remove(QStringLiteral(".TAVIRO/queues/1354000300/details.txt")));
    oldFolder(QStringLiteral("1354000400"), 30, "x");
    writeFile(QStringLiteral(".TAVIRO/queues/1354000400/save.jpg"), QByteArray());
    oldFolder(QStringLiteral("1354000600"), 30, "x");
    QVERIFY(QFile::remove(QStringLiteral(".TAVIRO/queues/1354000600/save.jpg")));
    // save.jpg becomes a symbolic link to a photo outside the folder.
    QVERIFY(QFile::link(photo(QStringLiteral("elsewhere.jpg")), QStringLiteral(".TAVIRO/queues/1354000600/save.jpg")));
    // A dot-named folder holding only a partial details file.
    writeFile(QStringLiteral(".TAVIRO/queues/.incoming-1354000500/details.txt"), "half");
    // Needed here: without a signed-in user, loadQueues loads nothing.
    signIn();

    QSignalSpy changed(m_hub.get(), &GlobalServices::uploadingQueueChanged);
    m_queue->loadQueues();
    // Only the two complete folders load, ordered by age: the 600 s folder before the 60 s one.
    QCOMPARE(codes(), (QStringList{"1354000200", "1354000100"}));
    // One change signal for the whole load, not one per row.
    QCOMPARE(changed.count(), 1);
    // Each row shows the title its details file holds.
    QCOMPARE(m_queue->index(0).data(UploaderQueueModel::ImageNameRole).toString(), QStringLiteral("older"));
    QCOMPARE(m_queue->index(1).data(UploaderQueueModel::ImageNameRole).toString(), QStringLiteral("newer"));
    // The incomplete folders stay on disk, but the .incoming- folder is no longer listed, although
    // folders() includes hidden names.
    QCOMPARE(folders(), (QStringList{"1354000100", "1354000200", "1354000300", "1354000400", "1354000600"}));

    // A second load lists nothing twice.
    m_queue->loadQueues();
    QCOMPARE(codes(), (QStringList{"1354000200", "1354000100"}));

    // A folder of an earlier version got an upload key, kept for its later tries.
    TavoImageInfo again;
    QVERIFY(QueueFolder::read(QStringLiteral("1354000200"), &again));
    // The key is 32 characters, stored in uploadkey.txt with a trailing newline.
    QCOMPARE(again.uploadKey.size(), 32);
    QCOMPARE(readAll(QStringLiteral(".TAVIRO/queues/1354000200/uploadkey.txt")), again.uploadKey.toLatin1() + '\n');
}

void TestUploaderQueueModel::loadQueuesWithoutAccountChangesNothing()
{
    // A complete folder, but this time no signIn before the load.
    oldFolder(QStringLiteral("1354000100"), 60, "waiting");
    QSignalSpy changed(m_hub.get(), &GlobalServices::uploadingQueueChanged);
    m_queue->loadQueues();
    QCOMPARE(m_queue->getQueueCount(), 0);
    QCOMPARE(changed.count(), 0);
    // The folder is left on disk exactly as it was.
    QCOMPARE(folders(), QStringList{"1354000100"});
}

void TestUploaderQueueModel::removingEntriesRemovesTheirFolders()
{
    const QString source = photo(QStringLiteral("source.jpg"));
    for (const char *name : {"a", "b", "c", "d"})
        m_queue->appendImageFileToQueue(source, QVariantMap{{"imageName", name}});
    const QStringList queued = codes();
    QStringList events;
    connect(m_hub.get(), &GlobalServices::uploadingQueueCanceled, this,
            [&events](const QString &code) { events << QStringLiteral("canceled ") + code; });
    connect(m_hub.get(), &GlobalServices::uploadingQueueChanged, this, [&events] { events << QStringLiteral("changed"); });

    // Rows 4 and -1 are out of range for four entries and do nothing, not even emit a signal.
    m_queue->removeQueue(4);
    m_queue->removeQueue(-1);
    QVERIFY(events.isEmpty());
    // Removes b, the entry at row 1.
    m_queue->removeQueue(1);
    // Removes d by its code; the unknown code that follows is ignored.
    m_queue->removeQueueFromFolderCode(queued.at(3));
    m_queue->removeQueueFromFolderCode(QStringLiteral("no such code"));
    QCOMPARE(codes(), (QStringList{queued.at(0), queued.at(2)}));
    QCOMPARE(folders(), (QStringList{queued.at(0), queued.at(2)}));

    m_queue->removeAllQueues();
    QCOMPARE(m_queue->getQueueCount(), 0);
    QCOMPARE(folders(), QStringList());
    // Each removal emits cancel with its code, then changed. removeAllQueues goes from the top row
    // down, so a before c.
    const QStringList expected = {"canceled " + queued.at(1), "changed", "canceled " + queued.at(3), "changed",
                                  "canceled " + queued.at(0), "changed", "canceled " + queued.at(2), "changed"};
    QCOMPARE(events, expected);
}

void TestUploaderQueueModel::pathsAndRoles()
{
    // These paths are built from the code alone, so no folder needs to exist for them.
    QCOMPARE(m_queue->getQueueThumbImagePath(QStringLiteral("1354000100")),
             QStringLiteral("image://imageprovider/.TAVIRO/queues/1354000100/thumb.jpg"));
    QCOMPARE(m_queue->getQueueMiniImagePath(QStringLiteral("1354000100")),
             QStringLiteral("image://imageprovider/.TAVIRO/queues/1354000100/mini.jpg"));

    const QHash<int, QByteArray> roles = m_queue->roleNames();
    // Role numbers 86 to 91 map to these names for views.
    QCOMPARE(roles.value(86), QByteArray("folder_code"));
    QCOMPARE(roles.value(87), QByteArray("upload_state"));
    QCOMPARE(roles.value(88), QByteArray("failure_reason"));
    QCOMPARE(roles.value(89), QByteArray("bytes_sent"));
    QCOMPARE(roles.value(90), QByteArray("bytes_total"));
    QCOMPARE(roles.value(91), QByteArray("image_name"));

    m_queue->appendImageFileToQueue(photo(QStringLiteral("source.jpg")), QVariantMap());
    m_queue->appendImageFileToQueue(photo(QStringLiteral("titled.jpg")),
                                    QVariantMap{{QStringLiteral("imageName"), QStringLiteral("Harbour at dawn")}});
    const QModelIndex first = m_queue->index(0);
    QCOMPARE(m_queue->data(first, 86).toString(), codes().value(0));
    // A fresh entry reports the state queued through role 87.
    QCOMPARE(m_queue->data(first, 87).toString(), QStringLiteral("queued"));
    // A photo posted without a title has an empty one, not 0.
    QCOMPARE(m_queue->data(first, 91), QVariant(QString()));
    QCOMPARE(m_queue->data(m_queue->index(1), 91).toString(), QStringLiteral("Harbour at dawn"));
    QCOMPARE(m_queue->getQueueState(0), QStringLiteral("queued"));
    // Row 2 is past the end: the result is an empty state, not a failure.
    QCOMPARE(m_queue->getQueueState(2), QString());
    // Only the custom roles carry data; DisplayRole is invalid.
    QVERIFY(!m_queue->data(first, Qt::DisplayRole).isValid());
    // Role 92 has no name in roleNames, yet data still returns 0 for it.
    QCOMPARE(m_queue->data(first, 92), QVariant(0));
}

QTEST_MAIN(TestUploaderQueueModel)
#include "tst_uploaderqueuemodel.moc"
