/*
 * Runs the app in-process against a seeded service fixture and lets a test find scene items and
 * drive them with synthesized input. startService must come before startApp: it starts the fixture
 * with the demo-photos folder beside the executable and builds the proxying factory that startApp
 * gives the QML engine. Lookups walk the window's content item depth-first and skip invisible
 * subtrees. Input waits for page transitions to settle, and every wait goes through waitFor, which
 * keeps the event loop running between checks.
 */
#include "tests/ui/uiharness.h"

#include "app/appshell.h"
#include "app/globalservices.h"
#include "cache/imagecachemanager.h"
#include "service/networkaccessmanagerfactory.h"
#include "service/taviroservicecontroller.h"
#include "tests/support/servicefixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QTest>

namespace {

// Qt never asks a proxy factory about loopback hosts, so every manager the
// app makes gets the proxy set on it.
class ProxiedManagerFactory : public NetworkAccessManagerFactory
{
public:
    explicit ProxiedManagerFactory(quint16 port) : m_port(port) { }
    QNetworkAccessManager *create(QObject *parent) override
    {
        QNetworkAccessManager *manager = NetworkAccessManagerFactory::create(parent);
        manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_port));
        return manager;
    }

private:
    quint16 m_port;
};

void collect(QQuickItem *item, const std::function<bool(QQuickItem *)> &match, QList<QQuickItem *> &found)
{
    // An invisible item ends the walk for its whole subtree before it is matched.
    if (!item->isVisible())
        return;
    if (match(item))
        found.append(item);
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, match, found);
}

} // namespace

UiHarness::UiHarness()
    : m_fixture(std::make_unique<ServiceFixture>())
{
}

UiHarness::~UiHarness()
{
    // The app goes before the fixture it talks to.
    stopApp();
    m_fixture.reset();
}

QString UiHarness::home() const
{
    return m_fixture->home();
}

bool UiHarness::startService(QString *error)
{
    // On failure the fixture fills error and no manager factory is made.
    if (!m_fixture->start(error, QCoreApplication::applicationDirPath() + QStringLiteral("/../demo-photos")))
        return false;
    m_managerFactory = std::make_unique<ProxiedManagerFactory>(m_fixture->proxy().serverPort());
    return true;
}

void UiHarness::startApp()
{
    m_shell = std::make_unique<AppShell>();
    m_shell->start();
    // Before the first request: the app starts signed out.
    m_shell->view().engine()->setNetworkAccessManagerFactory(m_managerFactory.get());
    m_fixture->route(TAVIROServiceController::getInstance());
    m_fixture->route(ImageCacheManager::getInstance());
    // Only a warning: start-up goes on if the window is never exposed.
    if (!QTest::qWaitForWindowExposed(window()))
        qWarning("the main view was not shown");
}

void UiHarness::stopApp()
{
    m_shell.reset();
    // The app's QML ends the services on the way out; a test that starts
    // the app again ends them here, after the view that used them.
    delete GlobalServices::getInstance();
}

bool UiHarness::setServiceReachable(bool reachable)
{
    return m_fixture->setServiceReachable(reachable);
}

ForwardingProxy *UiHarness::proxy() const
{
    return &m_fixture->proxy();
}

bool UiHarness::signIn(const QString &name, const QString &password)
{
    QQuickItem *user = nullptr;
    if (!waitFor([&] { return (user = find(QStringLiteral("username"))) != nullptr; }))
        return false;
    type(user, name);
    type(find(QStringLiteral("password")), password);
    click(find(QStringLiteral("signIn")));
    // False when the sign-in field or the home page does not appear within the default wait.
    return waitFor([this] { return find(QStringLiteral("homePage")) != nullptr; });
}

QQuickWindow *UiHarness::window() const
{
    return m_shell ? &m_shell->view() : nullptr;
}

QQuickItem *UiHarness::root() const
{
    return window() ? window()->contentItem() : nullptr;
}

QList<QQuickItem *> UiHarness::findAll(const std::function<bool(QQuickItem *)> &match) const
{
    QList<QQuickItem *> found;
    if (root())
        collect(root(), match, found);
    return found;
}

QQuickItem *UiHarness::find(const QString &objectName) const
{
    const auto found = findAll([&](QQuickItem *item) { return item->objectName() == objectName; });
    // The last match in depth-first order wins, so with duplicate names the item visited later is
    // returned.
    return found.isEmpty() ? nullptr : found.last();
}

QQuickItem *UiHarness::findText(const QString &text) const
{
    const auto found = findAll([&](QQuickItem *item) {
        // Disabled items are skipped, so a greyed-out button with the same text is never returned.
        return item->property("text").toString() == text && item->isEnabled();
    });
    return found.isEmpty() ? nullptr : found.last();
}

void UiHarness::click(QQuickItem *item)
{
    // Pages slide in: a tap lands where the item is once they stand still.
    waitFor([this] {
        return findAll([](QQuickItem *candidate) {
            return candidate->inherits("QQuickStackView") && candidate->property("busy").toBool();
        }).isEmpty();
    });
    // E.g. a 100 by 40 item is clicked at its local (50, 20), mapped to window coordinates.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void UiHarness::type(QQuickItem *field, const QString &text)
{
    click(field);
    field->forceActiveFocus();
    // Clearing first leaves the field with just the typed text; each character is sent as its
    // Latin-1 key.
    field->setProperty("text", QString());
    for (const QChar c : text)
        QTest::keyClick(window(), c.toLatin1());
}

void UiHarness::key(int key)
{
    QTest::keyClick(window(), Qt::Key(key));
}

bool UiHarness::waitFor(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Checks first, then again after each 20 ms pause; false only when a check fails after
    // timeoutMs has passed.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

QImage UiHarness::grab()
{
    // The software renderer cannot read its window back: render the scene.
    QSharedPointer<QQuickItemGrabResult> result = root()->grabToImage();
    if (!result)
        return QImage();
    bool ready = false;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    // Waits up to 5 s for the ready signal, then returns whatever image the result holds.
    waitFor([&ready] { return ready; }, 5000);
    return result->image();
}
