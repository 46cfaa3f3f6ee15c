// The real app, started as the executable starts it, against a fresh demo
// service, driven through its items with mouse and key events. The steps
// run in order and build on each other, as a person would use the app.
#include "tests/ui/uiharness.h"

#include "models/timelinemodel.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

// Each private slot is one step, and QtTest runs them in the order declared. Every step starts
// from the account, screen and service data the previous one left, so one failing step can make
// later ones fail too.
class TestUiEndToEnd : public QObject
{
    Q_OBJECT

    UiHarness m_ui;
    // Typed into the composer and later matched by suffix in the comment list, so other text shown
    // before it in the same item does not stop the match.
    QString m_comment = QStringLiteral("Lovely light");

    // Polls through the harness until a visible item with that objectName exists and returns it,
    // or null once the harness's default wait runs out.
    QQuickItem *waitFind(const QString &objectName)
    {
        QQuickItem *item = nullptr;
        m_ui.waitFor([&] { return (item = m_ui.find(objectName)) != nullptr; });
        return item;
    }
    QQuickItem *waitText(const QString &text)
    {
        QQuickItem *item = nullptr;
        m_ui.waitFor([&] { return (item = m_ui.findText(text)) != nullptr; });
        return item;
    }
    // Matches by class-name prefix because a type defined in QML gets a generated class name that
    // begins with the type's name and carries a suffix.
    QList<QQuickItem *> ofType(const char *qmlType)
    {
        return m_ui.findAll([qmlType](QQuickItem *item) {
            return QByteArray(item->metaObject()->className()).startsWith(qmlType);
        });
    }
    // Polls until a visible row carries exactly this message; with several matches, the last one
    // in tree order is kept.
    QQuickItem *notificationRow(const QString &message)
    {
        QQuickItem *row = nullptr;
        m_ui.waitFor([&] {
            for (QQuickItem *candidate : ofType("NotificationRow")) {
                if (candidate->property("message").toString() == message)
                    row = candidate;
            }
            return row != nullptr;
        });
        return row;
    }
    // Does not wait: returns the first visible item inside parent whose text equals text, or null.
    QQuickItem *inside(QQuickItem *parent, const QString &text)
    {
        const auto found = m_ui.findAll([&](QQuickItem *item) {
            return item->property("text").toString() == text && parent->isAncestorOf(item);
        });
        return found.isEmpty() ? nullptr : found.first();
    }
    // Only cards the list has created are found, so both callers poll this until the card comes
    // into range.
    QQuickItem *cardOf(int photoId)
    {
        for (QQuickItem *candidate : ofType("PhotoCard")) {
            if (candidate->property("photoId").toInt() == photoId)
                return candidate;
        }
        return nullptr;
    }
    void back() { m_ui.key(Qt::Key_Escape); }
    // Tabs are found by objectName, e.g. tab(4) clicks the item named tab4.
    void tab(int index) { m_ui.click(waitFind(QStringLiteral("tab%1").arg(index))); }

    void signIn(const QString &name, const QString &password) { QVERIFY(m_ui.signIn(name, password)); }
    // Opens settings from tab 4, picks Sign out and confirms with OK. It passes only once the
    // sign-in page shows.
    void signOut()
    {
        tab(4);
        QQuickItem *settings = waitFind(QStringLiteral("settingsButton"));
        QVERIFY(settings);
        m_ui.click(settings);
        QQuickItem *item = waitText(QStringLiteral("Sign out"));
        QVERIFY(item);
        m_ui.click(item);
        QQuickItem *ok = waitText(QStringLiteral("OK"));
        QVERIFY(ok);
        m_ui.click(ok);
        QVERIFY(waitFind(QStringLiteral("signInPage")));
    }
    // Searches from tab 1, opens the result row whose username equals name and returns the
    // profile's follow button. Returns null when there is no search button or no such row.
    QQuickItem *openProfileBySearch(const QString &name)
    {
        tab(1);
        QQuickItem *search = waitFind(QStringLiteral("searchButton"));
        if (!search)
            return nullptr;
        m_ui.click(search);
        m_ui.type(waitFind(QStringLiteral("searchField")), name);
        m_ui.key(Qt::Key_Return);
        QQuickItem *row = nullptr;
        m_ui.waitFor([&] {
            for (QQuickItem *candidate : ofType("UserRow")) {
                if (candidate->property("username").toString() == name)
                    row = candidate;
            }
            return row != nullptr;
        });
        if (!row)
            return nullptr;
        m_ui.click(row);
        QQuickItem *follow = nullptr;
        m_ui.waitFor([&] {
            follow = m_ui.find(QStringLiteral("followButton"));
            // Waits for both a non-empty label and the page's loaded flag, so the label is read
            // only after the profile has loaded.
            return follow && !follow->property("text").toString().isEmpty()
                && m_ui.find(QStringLiteral("profilePage"))->property("loaded").toBool();
        });
        return follow;
    }

private slots:
    void initTestCase()
    {
        QString error;
        // The service must run before the app starts, because startApp points the app's network
        // managers at the service's proxy.
        QVERIFY2(m_ui.startService(&error), qPrintable(error));
        m_ui.startApp();
        m_ui.window()->showNormal();
        m_ui.window()->resize(480, 854);
    }

    void signInWithTheDemoAccount()
    {
        signIn(QStringLiteral("demo"), QStringLiteral("taviro-demo"));
        QQuickItem *timeline = waitFind(QStringLiteral("timeline"));
        // Sign-in counts only once the timeline holds a row. The trash file must exist while
        // signed in, and the last step checks that it is gone.
        QVERIFY(m_ui.waitFor([&] { return timeline->property("count").toInt() > 0; }));
        QVERIFY(QFile::exists(QStringLiteral(".TAVIRO/trash")));
    }

    void timelineShowsPictures()
    {
        QVERIFY(m_ui.waitFor([&] {
            const auto pictures = m_ui.findAll([](QQuickItem *item) {
                return item->objectName() == QLatin1String("cardPicture") && item->property("ready").toBool();
            });
            return !pictures.isEmpty();
        }));
    }

    void loveAPhotoAndCommentOnIt()
    {
        // The first photo demo has not loved yet, scrolled to the top.
        TimelineModel *rows = TimelineModel::getInstance();
        int row = 0;
        // Takes the first row whose role 51 is false. E.g. if rows 0 and 1 are true and row 2 is
        // false, row is 2; role 34 of that row gives the photo id.
        while (row < rows->rowCount() && rows->data(rows->index(row), 51).toBool())
            ++row;
        QVERIFY2(row < rows->rowCount(), "a photo not loved yet");
        const int photoId = rows->data(rows->index(row), 34).toInt();
        QQuickItem *timeline = m_ui.find(QStringLiteral("timeline"));
        QMetaObject::invokeMethod(timeline, "positionViewAtIndex", Q_ARG(int, row), Q_ARG(int, 1));
        // Near the end the list asks for older photos and is made anew.
        QTest::qWait(100);
        // The first pause lets a load of older photos begin before isLoadingMore is checked; the
        // second lets the rebuilt list settle.
        QVERIFY(m_ui.waitFor([&] { return !rows->isLoadingMore(); }));
        QTest::qWait(100);
        QQuickItem *card = nullptr;
        QVERIFY(m_ui.waitFor([&] {
            card = cardOf(photoId);
            // Waits until the card exists and its bottom edge maps above the window's bottom, so
            // its buttons are on screen for a real click.
            return card && card->mapToScene(QPointF(0, card->height())).y() < m_ui.window()->height();
        }));
        // Read before the click, to check that the count rises by exactly one.
        const int loves = card->property("loveCount").toInt();
        const auto love = m_ui.findAll([&](QQuickItem *item) {
            return item->objectName() == QLatin1String("loveButton") && card->isAncestorOf(item);
        });
        QVERIFY(!love.isEmpty());
        m_ui.click(love.first());
        // The list may make its cards anew when a row changes: find it again.
        QVERIFY(m_ui.waitFor([&] {
            card = cardOf(photoId);
            return card && card->property("doneLove").toBool();
        }));
        QCOMPARE(card->property("loveCount").toInt(), loves + 1);

        const auto comments = m_ui.findAll([&](QQuickItem *item) {
            return item->objectName() == QLatin1String("commentsButton") && card->isAncestorOf(item);
        });
        QVERIFY(!comments.isEmpty());
        m_ui.click(comments.first());
        QQuickItem *composer = waitFind(QStringLiteral("composer"));
        QVERIFY(composer);
        m_ui.type(composer, m_comment);
        m_ui.click(m_ui.find(QStringLiteral("send")));
        QQuickItem *list = waitFind(QStringLiteral("commentList"));
        QVERIFY(m_ui.waitFor([&] {
            return !m_ui.findAll([&](QQuickItem *item) {
                return item->property("text").toString().endsWith(m_comment) && list->isAncestorOf(item);
            }).isEmpty();
        }));
        // A successful send empties the composer.
        QCOMPARE(composer->property("text").toString(), QString());

        // The comment list's counters come from the service: the love and
        // the comment are stored there, and the timeline shows them.
        QCOMPARE(rows->data(rows->index(row), 34).toInt(), photoId);
        // The row is first checked to still hold the same photo. QTRY_ then retries while the
        // model updates, and role 45 must reach the count read before the click plus one.
        QTRY_VERIFY(rows->data(rows->index(row), 51).toBool());
        QTRY_COMPARE(rows->data(rows->index(row), 45).toInt(), loves + 1);
        back();
        back();
    }

    void searchAndFollowAPrivateUser()
    {
        // demo asked lena before: take the request back, then ask again.
        QQuickItem *follow = openProfileBySearch(QStringLiteral("lena"));
        QVERIFY(follow);
        // The label is compared right after each click with no wait, so it has to change before
        // any service reply.
        QCOMPARE(follow->property("text").toString(), QStringLiteral("Requested"));
        m_ui.click(follow);
        QCOMPARE(follow->property("text").toString(), QStringLiteral("Ask to follow"));
        back();
        back();
        back();
        // Reopening the profile checks the label after a fresh load, not only the one changed on
        // screen.
        follow = openProfileBySearch(QStringLiteral("lena"));
        QVERIFY(follow);
        QCOMPARE(follow->property("text").toString(), QStringLiteral("Ask to follow"));
        m_ui.click(follow);
        QCOMPARE(follow->property("text").toString(), QStringLiteral("Requested"));
        back();
        back();
        back();
        follow = openProfileBySearch(QStringLiteral("lena"));
        QVERIFY(follow);
        QCOMPARE(follow->property("text").toString(), QStringLiteral("Requested"));
        back();
        back();
        back();
    }

    void answerTheRequestAsThatUser()
    {
        signOut();
        signIn(QStringLiteral("lena"), QStringLiteral("lena-pass"));
        tab(3);
        // Tab 3 holds the notification rows of the account that received the request.
        QQuickItem *request = notificationRow(QStringLiteral("demo wants to follow you"));
        QVERIFY(request);
        // Accept is looked up inside the request row, so another row's button is never clicked.
        QQuickItem *accept = inside(request, QStringLiteral("Accept"));
        QVERIFY(accept);
        m_ui.click(accept);
        QVERIFY(notificationRow(QStringLiteral("demo is now following you")));
    }

    void theFollowerSeesTheNotification()
    {
        signOut();
        signIn(QStringLiteral("demo"), QStringLiteral("taviro-demo"));
        tab(3);
        QVERIFY(notificationRow(QStringLiteral("lena accepted your follow request")));
    }

    void signOutLeavesNoAccount()
    {
        signOut();
        // Signing out removes the trash file and empties the shared timeline model.
        QVERIFY(!QFile::exists(QStringLiteral(".TAVIRO/trash")));
        QCOMPARE(TimelineModel::getInstance()->rowCount(), 0);
    }
};

QTEST_MAIN(TestUiEndToEnd)

#include "tst_uiendtoend.moc"
