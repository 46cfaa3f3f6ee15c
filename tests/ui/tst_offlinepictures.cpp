#include "cache/imagecacheengine.h"
#include "cache/imagecachemanager.h"
#include "cache/imagecachemode.h"
#include "models/timelinemodel.h"
#include "tests/ui/uiharness.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {

constexpr int kSavedRows = 30;
constexpr int kPictureIdRole = 34;
constexpr int kPictureInfoRole = 33;
constexpr int kListViewBeginning = 0;

} // namespace

/**
 * The home timeline's pictures on a phone that goes offline: seen once
 * online, every saved row shows its photo and its owner's picture at an
 * offline start; a picture that failed offline comes back after a refresh
 * once the service is there again, without a restart.
 */
class TestOfflinePictures : public QObject
{
    Q_OBJECT

    UiHarness m_ui;
    QString m_firstPicture;
    int m_savedRows = 0;

    QQuickItem *cardOf(int photoId)
    {
        const auto cards = m_ui.findAll([photoId](QQuickItem *item) {
            return QByteArray(item->metaObject()->className()).startsWith("PhotoCard")
                && item->property("photoId").toInt() == photoId;
        });
        return cards.isEmpty() ? nullptr : cards.first();
    }

    // The card's pictures that show: its photo, and its owner's when they have one.
    QList<QQuickItem *> pictures(QQuickItem *card)
    {
        return m_ui.findAll([card](QQuickItem *item) {
            const QString kind = item->property("kind").toString();
            return (kind == QLatin1String("large") || kind == QLatin1String("profile")) && card->isAncestorOf(item);
        });
    }

    static int expectedPictures(int row)
    {
        TimelineModel *rows = TimelineModel::getInstance();
        const QVariantMap photo = rows->data(rows->index(row), kPictureInfoRole).toMap();
        const QString owner = photo.value(QStringLiteral("profile_picture_code")).toString();
        return owner.isEmpty() || owner == QLatin1String("null") ? 1 : 2;
    }

    // Scrolls row into view and waits until its pictures are ready.
    bool rowShowsItsPictures(int row, int timeoutMs = 15000)
    {
        TimelineModel *rows = TimelineModel::getInstance();
        const int photoId = rows->data(rows->index(row), kPictureIdRole).toInt();
        QQuickItem *timeline = m_ui.find(QStringLiteral("timeline"));
        QMetaObject::invokeMethod(timeline, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, kListViewBeginning));
        const int expected = expectedPictures(row);
        return m_ui.waitFor(
            [&] {
                QQuickItem *card = cardOf(photoId);
                if (!card)
                    return false;
                int ready = 0;
                for (QQuickItem *picture : pictures(card))
                    ready += picture->property("ready").toBool() ? 1 : 0;
                return ready == expected;
            },
            timeoutMs);
    }

    // The same window size every start: the photo's address depends on it.
    void startApp()
    {
        m_ui.startApp();
        m_ui.window()->showNormal();
        m_ui.window()->resize(480, 854);
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_ui.startService(&error), qPrintable(error));
        startApp();
    }

    void onlineStartScrollsTheWholeTimeline()
    {
        QVERIFY(m_ui.signIn(QStringLiteral("demo"), QStringLiteral("taviro-demo")));
        TimelineModel *rows = TimelineModel::getInstance();
        QVERIFY(m_ui.waitFor([&] { return rows->rowCount() > 0 && !rows->isRefreshing(); }));
        // Down to the oldest photo, older pages included.
        int seen = 0;
        for (int row = 0; row < rows->rowCount(); ++row) {
            QVERIFY2(rowShowsItsPictures(row), qPrintable(QStringLiteral("row %1").arg(row)));
            QVERIFY(m_ui.waitFor([&] { return !rows->isLoadingMore(); }));
            seen = row + 1;
        }
        // More rows than the large-picture cache's own limit holds.
        QVERIFY2(seen > ImageCacheManager::getInstance()->engine(ImageCacheMode::CacheLargeImage)->maxFiles(),
                 "a timeline longer than the cache's limit");
        m_savedRows = qMin(seen, kSavedRows);
        QQuickItem *first = cardOf(rows->data(rows->index(0), kPictureIdRole).toInt());
        QMetaObject::invokeMethod(m_ui.find(QStringLiteral("timeline")), "positionViewAtIndex", Q_ARG(int, 0),
                                  Q_ARG(int, kListViewBeginning));
        QVERIFY(m_ui.waitFor([&] { return (first = cardOf(rows->data(rows->index(0), kPictureIdRole).toInt())); }));
        const auto firstPictures = m_ui.findAll([first](QQuickItem *item) {
            return item->objectName() == QLatin1String("cardPicture") && first->isAncestorOf(item);
        });
        QVERIFY(!firstPictures.isEmpty());
        m_firstPicture = firstPictures.first()->property("source").toUrl().toString();
    }

    void offlineStartShowsEverySavedRow()
    {
        m_ui.stopApp();
        QVERIFY(m_ui.setServiceReachable(false));
        // One saved photo lost its disk copy: it fails offline.
        QVERIFY(QFile::remove(QStringLiteral(".TAVIRO/cache/large\\") + ImageCacheEngine::entryName(m_firstPicture)));
        startApp();
        TimelineModel *rows = TimelineModel::getInstance();
        QCOMPARE(rows->rowCount(), m_savedRows);
        // The refresh at start fails (at the latest after the stall bound): the saved rows stay.
        QVERIFY(m_ui.waitFor([&] { return !rows->isRefreshing(); }, 30000));
        int shown = 0;
        for (int row = 1; row < rows->rowCount(); ++row)
            shown += rowShowsItsPictures(row, 5000) ? 1 : 0;
        QCOMPARE(shown, m_savedRows - 1);
        QVERIFY(!rowShowsItsPictures(0, 1000));
    }

    void failedPictureShowsAfterARefresh()
    {
        QVERIFY(m_ui.setServiceReachable(true));
        QVERIFY(QMetaObject::invokeMethod(m_ui.find(QStringLiteral("homePage")), "refresh"));
        // The picture's own load may still wait for its stall bound before it fails and is tried again.
        QVERIFY(rowShowsItsPictures(0, 60000));
    }
};

QTEST_MAIN(TestOfflinePictures)
#include "tst_offlinepictures.moc"
