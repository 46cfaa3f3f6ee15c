// Visits every screen of the app against a seeded stand-in service and
// saves a picture of each: uitour <folder> <width> <height>.
#include "app/startup.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "tests/server/forwardingproxy.h"
#include "tests/ui/uiharness.h"

#include <QApplication>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>

namespace {

// Drives the app much as the test does, but mostly through QML functions on the root page and
// fixed pauses instead of checks. It saves one PNG per screen into the given folder.
class Tour
{
public:
    Tour(UiHarness &ui, const QString &folder) : m_ui(ui), m_folder(folder) { }

    // Parks the pointer, pauses, then waits up to 8 s for pictures still loading before grabbing.
    // The saved path goes to stdout and a failure only to stderr, so one failed shot never stops
    // the tour.
    void shoot(const QString &name)
    {
        // The pointer rests where nothing shows a hover shade.
        QTest::mouseMove(m_ui.window(), QPoint(m_ui.window()->width() - 2, m_ui.window()->height() - 2));
        QTest::qWait(400);
        m_ui.waitFor([this] { return !busyImages(); }, 8000);
        const QImage image = m_ui.grab();
        const QString file = QDir(m_folder).filePath(name + QStringLiteral(".png"));
        if (image.isNull() || !image.save(file))
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
        else
            std::printf("%s\n", qPrintable(file));
    }

    // Calls openPage on the first child of the content item with a QML file name and its initial
    // properties, then pauses 500 ms.
    void open(const QString &page, const QVariantMap &properties = {})
    {
        QMetaObject::invokeMethod(m_ui.root()->childItems().first(), "openPage", Q_ARG(QVariant, page),
                                  Q_ARG(QVariant, properties));
        QTest::qWait(500);
    }
    // Switches tab through showTab rather than a click on the tab item.
    void tab(int index)
    {
        QMetaObject::invokeMethod(m_ui.root()->childItems().first(), "showTab", Q_ARG(QVariant, index));
        QTest::qWait(300);
    }
    void back()
    {
        m_ui.key(Qt::Key_Escape);
        QTest::qWait(400);
    }
    bool waitText(const QString &text) { return m_ui.waitFor([&] { return m_ui.findText(text) != nullptr; }); }

    // Same steps as the harness's signIn but without its result: the tour goes on even if the home
    // page never appears.
    void signIn(const QString &name, const QString &password)
    {
        m_ui.waitFor([this] { return m_ui.find(QStringLiteral("username")); });
        m_ui.type(m_ui.find(QStringLiteral("username")), name);
        m_ui.type(m_ui.find(QStringLiteral("password")), password);
        m_ui.click(m_ui.find(QStringLiteral("signIn")));
        m_ui.waitFor([this] { return m_ui.find(QStringLiteral("homePage")); });
    }

private:
    // Pictures still on their way, so a shot does not catch grey squares.
    bool busyImages()
    {
        // Counts two kinds as busy: a plain Image item whose status is 2, and a RemoteImage item
        // with a source that is neither ready nor failed. A RemoteImage without a source never
        // holds up a shot.
        return !m_ui.findAll([](QQuickItem *item) {
            if (item->inherits("QQuickImage"))
                return item->property("status").toInt() == 2;
            return QByteArray(item->metaObject()->className()).startsWith("RemoteImage")
                && !item->property("source").toUrl().isEmpty() && !item->property("ready").toBool()
                && !item->property("failed").toBool();
        }).isEmpty();
    }

    // Held by reference, so the harness must outlive the tour.
    UiHarness &m_ui;
    QString m_folder;
};

} // namespace

int main(int argc, char *argv[])
{
    // Called before QApplication is built, since application attributes must be set before then.
    setApplicationAttributes();
    QApplication app(argc, argv);
    // Checked after QApplication is built, which strips the Qt options it recognises from argc and
    // argv, so e.g. -platform offscreen does not count.
    if (argc != 4) {
        std::fprintf(stderr, "usage: uitour <folder> <width> <height>\n");
        return 2;
    }
    // Absolute: the harness works in a home folder of its own.
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(folder);
    UiHarness ui;
    QString error;
    if (!ui.startService(&error)) {
        std::fprintf(stderr, "service: %s\n", qPrintable(error));
        return 1;
    }
    ui.startApp();
    ui.window()->showNormal();
    // Width and height come from the arguments; text that is not a number gives 0.
    ui.window()->resize(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    Tour tour(ui, folder);

    tour.shoot(QStringLiteral("01-sign-in"));
    tour.open(QStringLiteral("RegisterPage.qml"));
    tour.shoot(QStringLiteral("02-register"));
    tour.open(QStringLiteral("TermsPage.qml"));
    tour.shoot(QStringLiteral("03-terms"));
    // Two presses return from the terms and register pages to sign-in.
    tour.back();
    tour.back();
    tour.open(QStringLiteral("ForgotPasswordPage.qml"));
    tour.shoot(QStringLiteral("04-password-reminder"));
    tour.back();

    tour.signIn(QStringLiteral("demo"), QStringLiteral("taviro-demo"));
    ui.waitFor([&] { return ui.find(QStringLiteral("timeline")) && ui.find(QStringLiteral("timeline"))->property("count").toInt() > 0; });
    tour.shoot(QStringLiteral("05-home"));
    const auto cards = ui.findAll([](QQuickItem *item) {
        return QByteArray(item->metaObject()->className()).startsWith("PhotoCard");
    });
    // One of the person's own photos, so that its menu has every entry.
    QVariantMap photo = cards.isEmpty() ? QVariantMap() : cards.first()->property("photo").toMap();
    for (QQuickItem *card : cards) {
        if (card->property("username").toString() == QLatin1String("demo")) {
            photo = card->property("photo").toMap();
            break;
        }
    }
    tour.open(QStringLiteral("PhotoPage.qml"), {{QStringLiteral("photo"), photo}});
    tour.shoot(QStringLiteral("06-photo"));
    ui.click(ui.find(QStringLiteral("photoMenu")));
    tour.shoot(QStringLiteral("06a-photo-menu"));
    // The caption steps and the three dialogs below run only when the menu offers Edit caption.
    if (QQuickItem *entry = ui.findText(QStringLiteral("Edit caption"))) {
        ui.click(entry);
        ui.waitFor([&] { return ui.find(QStringLiteral("captionField")); });
        // The dialog fills its field once it has opened.
        QTest::qWait(500);
        // Typed keys are Latin-1 only: the emoji goes in as text.
        ui.type(ui.find(QStringLiteral("captionField")), QStringLiteral("x"));
        // type() gives the field focus and leaves an x, which this assignment overwrites.
        ui.find(QStringLiteral("captionField"))->setProperty(
            "text", QStringLiteral("First light over the harbour \U0001F305 with a long caption that wraps"));
        tour.shoot(QStringLiteral("06b-edit-caption"));
        ui.click(ui.findText(QStringLiteral("Save")));
        // Waits for the dialog's field to disappear after Save.
        ui.waitFor([&] { return !ui.find(QStringLiteral("captionField")); });
        tour.shoot(QStringLiteral("06c-photo-with-caption"));
        const QStringList dialogs{QStringLiteral("Share to other networks"), QStringLiteral("Use as profile picture"),
                                  QStringLiteral("Delete")};
        // Each pass opens the menu, picks one entry and shoots its dialog as 06d, 06e and 06f ('d'
        // plus the index), then presses Escape instead of confirming.
        for (int i = 0; i < dialogs.size(); ++i) {
            ui.click(ui.find(QStringLiteral("photoMenu")));
            QTest::qWait(300);
            ui.click(ui.findText(dialogs.at(i)));
            tour.shoot(QStringLiteral("06%1-dialog").arg(QChar('d' + i)));
            ui.key(Qt::Key_Escape);
            QTest::qWait(300);
        }
        // Back home, the photo's card shows the caption just saved.
        tour.back();
        QQuickItem *timeline = ui.find(QStringLiteral("timeline"));
        for (QQuickItem *card : ui.findAll([](QQuickItem *item) {
                 return QByteArray(item->metaObject()->className()).startsWith("PhotoCard");
             })) {
            // Matches the card's photoId against the chosen photo's picture_id and scrolls the
            // timeline to that card's y.
            if (timeline && card->property("photoId") == photo.value(QStringLiteral("picture_id"))) {
                timeline->setProperty("contentY", card->y());
                break;
            }
        }
        tour.shoot(QStringLiteral("06h-home-after-caption-edit"));
    }
    // Opens the comments page for the same photo chosen earlier.
    tour.open(QStringLiteral("CommentsPage.qml"), {{QStringLiteral("photo"), photo}});
    tour.shoot(QStringLiteral("07-comments"));
    // Same focus-then-replace step as for the caption; the shot waits until the sent comment
    // shows.
    ui.type(ui.find(QStringLiteral("composer")), QStringLiteral("x"));
    ui.find(QStringLiteral("composer"))->setProperty("text", QStringLiteral("Lovely colours \U0001F60D\U0001F30A\U0001F44D"));
    ui.click(ui.find(QStringLiteral("send")));
    ui.waitFor([&] { return ui.findText(QStringLiteral("Lovely colours \U0001F60D\U0001F30A\U0001F44D")); });
    tour.shoot(QStringLiteral("07a-comment-emoji"));

    tour.tab(1);
    tour.shoot(QStringLiteral("08-popular"));
    tour.tab(3);
    tour.shoot(QStringLiteral("09-notifications"));
    tour.open(QStringLiteral("FollowRequestsPage.qml"));
    tour.shoot(QStringLiteral("10-follow-requests"));
    tour.tab(4);
    tour.shoot(QStringLiteral("11-own-profile"));
    tour.open(QStringLiteral("ProfilePage.qml"), {{QStringLiteral("username"), QStringLiteral("anna_k")}});
    tour.shoot(QStringLiteral("12-profile"));
    tour.open(QStringLiteral("UserPhotosPage.qml"), {{QStringLiteral("username"), QStringLiteral("anna_k")}});
    tour.shoot(QStringLiteral("13-user-photos"));
    tour.open(QStringLiteral("PeoplePage.qml"), {{QStringLiteral("kind"), QStringLiteral("followers")},
                                                 {QStringLiteral("username"), QStringLiteral("anna_k")}});
    tour.shoot(QStringLiteral("14-followers"));
    tour.open(QStringLiteral("ProfilePage.qml"), {{QStringLiteral("username"), QStringLiteral("hiro")}});
    tour.shoot(QStringLiteral("15-private-profile"));
    tour.open(QStringLiteral("PeoplePage.qml"), {{QStringLiteral("kind"), QStringLiteral("search")}});
    // Types a two-letter query and waits for at least one result row before the shot.
    ui.type(ui.find(QStringLiteral("searchField")), QStringLiteral("an"));
    ui.waitFor([&] {
        return !ui.findAll([](QQuickItem *item) {
            return QByteArray(item->metaObject()->className()).startsWith("UserRow");
        }).isEmpty();
    });
    tour.shoot(QStringLiteral("16-search"));
    tour.open(QStringLiteral("PeoplePage.qml"), {{QStringLiteral("kind"), QStringLiteral("suggestions")}});
    tour.shoot(QStringLiteral("17-suggestions"));
    {
        // Following from the list counts the person at once; undone after,
        // so that the later screens show the seeded service.
        const auto shownRow = [&ui](const QString &name, const QString &action) {
            const auto rows = ui.findAll([&](QQuickItem *item) {
                return item->isVisible() && QByteArray(item->metaObject()->className()).startsWith("UserRow")
                    && (name.isEmpty() || item->property("username").toString() == name)
                    && item->property("actionText").toString() == action;
            });
            return rows.isEmpty() ? nullptr : rows.first();
        };
        if (QQuickItem *row = shownRow(QString(), QStringLiteral("Follow"))) {
            const QString name = row->property("username").toString();
            // actionTriggered is invoked on the row directly instead of clicking its button.
            QMetaObject::invokeMethod(row, "actionTriggered");
            ui.waitFor([&] { return shownRow(name, QStringLiteral("Following")); });
            tour.shoot(QStringLiteral("17a-suggestions-after-follow"));
            if (QQuickItem *followed = shownRow(name, QStringLiteral("Following")))
                QMetaObject::invokeMethod(followed, "actionTriggered");
            ui.waitFor([&] { return shownRow(name, QStringLiteral("Follow")); });
        }
    }
    tour.open(QStringLiteral("SettingsPage.qml"));
    tour.shoot(QStringLiteral("18-settings"));
    tour.open(QStringLiteral("ProfileDetailsPage.qml"));
    tour.shoot(QStringLiteral("19-profile-details"));
    tour.open(QStringLiteral("ChangePasswordPage.qml"));
    tour.shoot(QStringLiteral("20-change-password"));
    {
        // Text fields are filled in tree order, at most one per value. The second and third values
        // differ, which matches the shot's name.
        const auto fields = ui.findAll([](QQuickItem *item) { return item->inherits("QQuickTextField"); });
        const QStringList values{QStringLiteral("taviro-demo"), QStringLiteral("another1"), QStringLiteral("another2")};
        for (int i = 0; i < fields.size() && i < values.size(); ++i)
            ui.type(fields.at(i), values.at(i));
        // The shot is taken right after changeButton is pressed.
        ui.click(ui.find(QStringLiteral("changeButton")));
        tour.shoot(QStringLiteral("20a-change-password-differ"));
    }
    tour.open(QStringLiteral("LinkedNetworksPage.qml"));
    tour.shoot(QStringLiteral("21-linked-networks"));
    // No browser under Xvfb: the page gives the address to open by hand.
    if (QQuickItem *link = ui.findText(QStringLiteral("Link"))) {
        ui.click(link);
        ui.waitFor([&] { return ui.find(QStringLiteral("authorizeAddress")); }, 5000);
        tour.shoot(QStringLiteral("21a-link-without-browser"));
    }
    tour.open(QStringLiteral("PeoplePage.qml"), {{QStringLiteral("kind"), QStringLiteral("blocked")}});
    tour.shoot(QStringLiteral("22-blocked"));
    tour.open(QStringLiteral("AboutPage.qml"));
    tour.shoot(QStringLiteral("23-about"));
    tour.tab(2);
    tour.shoot(QStringLiteral("24-post"));

    // A new member: the empty states.
    QMetaObject::invokeMethod(ui.root()->childItems().first(), "leaveApp");
    QTest::qWait(300);
    tour.open(QStringLiteral("RegisterPage.qml"));
    ui.waitFor([&] { return ui.findText(QStringLiteral("Create the account")); });
    // Values go to the text fields in tree order; any values beyond the number of fields are left
    // unused.
    const auto fields = ui.findAll([](QQuickItem *item) { return item->inherits("QQuickTextField"); });
    const QStringList values{QStringLiteral("newcomer"), QStringLiteral("newcomer-pass"),
                             QStringLiteral("newcomer-pass"), QStringLiteral("newcomer@example.org")};
    for (int i = 0; i < fields.size() && i < values.size(); ++i)
        ui.type(fields.at(i), values.at(i));
    // The terms item is clicked before the create button.
    ui.click(ui.findText(QStringLiteral("I accept the terms of use")));
    ui.click(ui.findText(QStringLiteral("Create the account")));
    ui.waitFor([&] { return ui.find(QStringLiteral("homePage")); });
    tour.shoot(QStringLiteral("25-home-empty"));
    tour.tab(3);
    tour.shoot(QStringLiteral("26-notifications-empty"));
    tour.tab(4);
    tour.shoot(QStringLiteral("27-own-profile-empty"));

    // The demo member's next start without the service, then a service that never answers.
    QMetaObject::invokeMethod(ui.root()->childItems().first(), "leaveApp");
    QTest::qWait(300);
    tour.signIn(QStringLiteral("demo"), QStringLiteral("taviro-demo"));
    ui.waitFor([&] { return ui.find(QStringLiteral("timeline")) && ui.find(QStringLiteral("timeline"))->property("count").toInt() > 0; });
    tour.shoot(QStringLiteral("28-home-online-again"));
    // The app is stopped before the service is made unreachable; the new instance gets a new
    // window, so it is shown and sized again.
    ui.stopApp();
    ui.setServiceReachable(false);
    ui.startApp();
    ui.window()->showNormal();
    ui.window()->resize(QString::fromLatin1(argv[2]).toInt(), QString::fromLatin1(argv[3]).toInt());
    // Without the service the calls end at the latest after their stall bound.
    ui.waitFor([&] { return ui.find(QStringLiteral("homePage")) && !ui.find(QStringLiteral("homePage"))->property("error").toString().isEmpty(); }, 30000);
    tour.shoot(QStringLiteral("29-home-offline"));
    tour.tab(1);
    ui.waitFor([&] { return ui.find(QStringLiteral("popularPage")) && !ui.find(QStringLiteral("popularPage"))->property("error").toString().isEmpty(); }, 30000);
    tour.shoot(QStringLiteral("30-popular-offline"));
    tour.tab(4);
    ui.waitFor([&] { return ui.find(QStringLiteral("profilePage")) && !ui.find(QStringLiteral("profilePage"))->property("error").toString().isEmpty(); }, 30000);
    tour.shoot(QStringLiteral("31-own-profile-offline"));

    ui.setServiceReachable(true);
    // With the service back, a Hold fault on this path and both stall timeouts set to 3000 let the
    // refreshed page report an error containing "in time" within the 15 s wait.
    ForwardingProxy::Fault hold;
    hold.path = "/popular_timeline";
    hold.kind = ForwardingProxy::Fault::Hold;
    ui.proxy()->addFault(hold);
    TAVIROServiceController::getInstance()->findChild<TAVIROServiceEngine *>()->setStallTimeouts(3000, 3000);
    tour.tab(1);
    QMetaObject::invokeMethod(ui.find(QStringLiteral("popularPage")), "refresh");
    ui.waitFor([&] { return ui.find(QStringLiteral("popularPage"))->property("error").toString().contains(QStringLiteral("in time")); }, 15000);
    tour.shoot(QStringLiteral("32-popular-timed-out"));
    // Returns 0 even when shots failed; failures show only on stderr.
    return 0;
}
