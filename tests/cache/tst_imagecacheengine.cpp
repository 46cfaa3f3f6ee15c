/*
 * Tests ImageCacheEngine in a temporary working folder: init makes that folder current and cleanup
 * removes .TAVIRO and restores the previous folder. Each engine comes from makeEngine with the
 * thumbnail path, a file limit and the index already loaded from disk. Results are checked by
 * reading the written files back, so a restart is simply a second engine over the same folder. The
 * path is relative, so init must run before any engine is made.
 */
#include "cache/imagecacheengine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

/**
 * One mode's disk cache: the names phones already hold, the index order,
 * the file limit, and files that are not what they should be.
 */
class TestImageCacheEngine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;
    QString m_previousDir;
    // Relative, so it resolves inside the temporary folder that init makes current.
    const QString m_path = QStringLiteral(".TAVIRO/cache/thumb");

    // Each n gives a distinct URL and so a distinct entry name; the tests never fetch these URLs.
    static QString url(int n) { return QStringLiteral("http://127.0.0.1:8480/photos/p%1/thumb").arg(n); }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty, so the comparison fails instead of the test
        // aborting.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // A failed QVERIFY here returns from this helper only; the calling test goes on and fails
        // at its later checks.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    std::unique_ptr<ImageCacheEngine> makeEngine(int maxFiles = 30)
    {
        auto engine = std::make_unique<ImageCacheEngine>();
        engine->setPath(m_path);
        engine->setMaxFiles(maxFiles);
        // loadIndex picks up whatever index an earlier engine left on disk, which the restart
        // checks rely on.
        engine->loadIndex();
        return engine;
    }

private slots:
    void init()
    {
        // Saved so cleanup can return to it; until then the engines' relative paths land in the
        // temporary folder.
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(m_folder.path());
    }
    void cleanup()
    {
        // Removing .TAVIRO gives each test an empty cache, while the temporary folder itself lasts
        // for the whole run.
        QDir(QStringLiteral(".TAVIRO")).removeRecursively();
        QDir::setCurrent(m_previousDir);
    }

    void namesAreTheUrlDigestAfterABackslash();
    void indexIsMostRecentFirstAndSurvivesARestart();
    void thirtyFirstThumbnailDropsTheLeastRecent();
    void missingEntryIsWrittenAgain();
    void keptEntriesOutliveTheLimitAndARestart();
    void damagedIndexNeverNamesFilesOutsideTheCache();
    void linkInAnEntrysPlaceIsReplacedNotWrittenThrough();
};

void TestImageCacheEngine::namesAreTheUrlDigestAfterABackslash()
{
    const QString url = QStringLiteral("http://127.0.0.1:8480/photos/Rw9typUyRF/thumb");
    auto engine = makeEngine();
    // Expected name: the mode path, a backslash, then a 32-character lowercase hex name fixed for
    // this URL.
    QCOMPARE(engine->filePath(url), QStringLiteral(".TAVIRO/cache/thumb\\ac85434ab471b3a915495d38fb4598b2"));
    QVERIFY(!engine->contains(url));

    engine->store(url, QByteArrayLiteral("bytes as sent"));
    // Everything lies in the folder above the mode's own, which stays empty.
    QCOMPARE(readAll(QStringLiteral(".TAVIRO/cache/thumb\\ac85434ab471b3a915495d38fb4598b2")),
             QByteArrayLiteral("bytes as sent"));
    QCOMPARE(readAll(QStringLiteral(".TAVIRO/cache/thumb\\index")),
             QByteArrayLiteral("ac85434ab471b3a915495d38fb4598b2\n"));
    QVERIFY(QFileInfo(m_path).isDir());
    // The mode folder exists but holds nothing, hidden entries included.
    QVERIFY(QDir(m_path).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    QVERIFY(engine->contains(url));
}

void TestImageCacheEngine::indexIsMostRecentFirstAndSurvivesARestart()
{
    {
        auto engine = makeEngine();
        engine->store(url(1), "1");
        engine->store(url(2), "2");
        engine->store(url(3), "3");
        // Stores leave 3, 2, 1 (most recent first); touching 1 gives 1, 3, 2, and re-storing 2
        // then gives 2, 1, 3.
        engine->touch(url(1));
        // Storing a known name only moves it; the file is not rewritten.
        engine->store(url(2), "changed");
        QCOMPARE(readAll(engine->filePath(url(2))), QByteArrayLiteral("2"));
    }
    const QStringList expected = {ImageCacheEngine::entryName(url(2)), ImageCacheEngine::entryName(url(1)),
                                  ImageCacheEngine::entryName(url(3))};
    // One name per line, each line ending in a newline, most recent first.
    QCOMPARE(QString::fromLatin1(readAll(m_path + QStringLiteral("\\index"))),
             expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // A fresh engine reads the same order back from the index file.
    QCOMPARE(makeEngine()->index(), expected);
}

void TestImageCacheEngine::thirtyFirstThumbnailDropsTheLeastRecent()
{
    auto engine = makeEngine();
    for (int n = 0; n < 30; ++n)
        engine->store(url(n), QByteArray::number(n));
    // After thirty stores the order is 29 down to 0; touching 0 moves it to the front, so url(1)
    // is the least recent and the thirty-first store drops it.
    engine->touch(url(0));
    engine->store(url(30), "30");

    QCOMPARE(engine->index().size(), 30);
    QVERIFY(!engine->index().contains(ImageCacheEngine::entryName(url(1))));
    QVERIFY(!QFile::exists(engine->filePath(url(1))));
    QVERIFY(engine->contains(url(0)));
    QVERIFY(engine->contains(url(30)));
    // Counted in the parent folder, where both the entries and the index lie.
    QCOMPARE(QDir(QStringLiteral(".TAVIRO/cache")).entryList(QDir::Files).size(), 31); // 30 entries, the index
}

// A whole timeline scrolled after the saved rows' photos: those stay.
void TestImageCacheEngine::keptEntriesOutliveTheLimitAndARestart()
{
    // Five ordinary entries at most, and at most three kept names.
    auto engine = makeEngine(5);
    engine->setMaxKept(3);
    for (int n = 0; n < 4; ++n) {
        // Four kept names against a limit of three.
        engine->keep(url(n));
        engine->store(url(n), QByteArray::number(n));
    }
    // Thirty ordinary stores, far past the limit of five, leave only 35 to 39 among the ordinary
    // entries.
    for (int n = 10; n < 40; ++n)
        engine->store(url(n), QByteArray::number(n));

    // The first kept name left the list of three; the other three stay
    // besides the five most recent ordinary entries.
    QCOMPARE(engine->index().size(), 8);
    QVERIFY(!engine->contains(url(0)));
    for (int n = 1; n < 4; ++n)
        QVERIFY2(engine->contains(url(n)), qPrintable(url(n)));
    for (int n = 35; n < 40; ++n)
        QVERIFY(engine->contains(url(n)));
    QVERIFY(!engine->contains(url(34)));

    engine.reset();
    auto next = makeEngine(5);
    next->setMaxKept(3);
    // Read again with the kept limit already set.
    next->loadIndex();
    // Most recent first: url(3) was kept last.
    QCOMPARE(next->kept(), QStringList({ImageCacheEngine::entryName(url(3)), ImageCacheEngine::entryName(url(2)),
                                        ImageCacheEngine::entryName(url(1))}));
    // With five ordinary entries loaded (35 to 39), this store drops url(35), the least recent
    // ordinary one, and no kept name.
    next->store(url(50), "50");
    for (int n = 1; n < 4; ++n)
        QVERIFY(next->contains(url(n)));
    QVERIFY(!next->contains(url(35)));
}

void TestImageCacheEngine::missingEntryIsWrittenAgain()
{
    auto engine = makeEngine();
    engine->store(url(1), "first");
    // The file vanishes behind the engine's back; contains then reports false even though the
    // index still names it.
    QVERIFY(QFile::remove(engine->filePath(url(1))));
    QVERIFY(!engine->contains(url(1)));
    engine->store(url(1), "again");
    QCOMPARE(readAll(engine->filePath(url(1))), QByteArrayLiteral("again"));
    // Rewriting does not add a second index line for the same name.
    QCOMPARE(engine->index().size(), 1);
}

void TestImageCacheEngine::damagedIndexNeverNamesFilesOutsideTheCache()
{
    QVERIFY(QDir().mkpath(m_path));
    writeFile(QStringLiteral("victim"), "keep me");
    const QString good = ImageCacheEngine::entryName(url(1));
    // A line climbing out of the folder, a blank line, a duplicate and a line that is not a
    // digest, around one valid name.
    writeFile(m_path + QStringLiteral("\\index"),
              ("/../../../victim\n\n" + good + "\n" + good + "\nnot-a-digest\n").toUtf8());

    auto engine = makeEngine(1);
    // Only the valid name survives loading, and only once.
    QCOMPARE(engine->index(), QStringList{good});
    engine->store(url(2), "2");
    // With a limit of one, these stores evict the loaded name and then url(2); neither eviction
    // may touch victim.
    engine->store(url(3), "3");
    QCOMPARE(readAll(QStringLiteral("victim")), QByteArrayLiteral("keep me"));
    QCOMPARE(engine->index(), QStringList{ImageCacheEngine::entryName(url(3))});
}

void TestImageCacheEngine::linkInAnEntrysPlaceIsReplacedNotWrittenThrough()
{
    auto engine = makeEngine();
    writeFile(QStringLiteral("outside"), "outside the cache");
    // A symbolic link to a file outside the cache sits where url(1)'s entry is about to be
    // written.
    QVERIFY(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("outside")), engine->filePath(url(1))));

    engine->store(url(1), "picture");
    QCOMPARE(readAll(QStringLiteral("outside")), QByteArrayLiteral("outside the cache"));
    // The link itself is replaced by a regular file holding the stored bytes.
    QVERIFY(!QFileInfo(engine->filePath(url(1))).isSymLink());
    QCOMPARE(readAll(engine->filePath(url(1))), QByteArrayLiteral("picture"));

    // Dropping an entry whose file became a link removes the link only.
    engine->store(url(2), "2");
    // url(2)'s written entry is swapped for a link; lowering the limit to one and storing url(3)
    // then evicts url(2).
    QVERIFY(QFile::remove(engine->filePath(url(2))));
    QVERIFY(QFile::link(QDir::current().absoluteFilePath(QStringLiteral("outside")), engine->filePath(url(2))));
    engine->setMaxFiles(1);
    engine->store(url(3), "3");
    // The link is gone after the eviction, and its target still holds its text.
    QVERIFY(!QFileInfo(engine->filePath(url(2))).isSymLink());
    QCOMPARE(readAll(QStringLiteral("outside")), QByteArrayLiteral("outside the cache"));
}

QTEST_MAIN(TestImageCacheEngine)
#include "tst_imagecacheengine.moc"
