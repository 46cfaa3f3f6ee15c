#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class AppShell;
class ForwardingProxy;
class NetworkAccessManagerFactory;
class QQuickItem;
class QQuickWindow;
class ServiceFixture;

/**
 * The app's real start-up against a fresh seeded stand-in service on free
 * ports, in a temporary home folder, for driving the interface by hand from
 * a test: every request the app makes (service calls and pictures) goes
 * through a loopback proxy to the service.
 */
class UiHarness
{
public:
    UiHarness();
    ~UiHarness();

    // Starts the service; the app starts with startApp(), so a test can put
    // files in home() first.
    bool startService(QString *error);
    void startApp();
    void stopApp();
    QString home() const;
    // The service stopped (connections refused) and started again.
    bool setServiceReachable(bool reachable);
    // Signs in on the sign-in page and waits for the home page.
    bool signIn(const QString &name, const QString &password);
    // The proxy every request goes through, to script faults on it.
    ForwardingProxy *proxy() const;
    QQuickWindow *window() const;
    QQuickItem *root() const;

    // Items of the scene (popups included) by objectName, or by the text
    // they show, among the visible ones.
    QQuickItem *find(const QString &objectName) const;
    QQuickItem *findText(const QString &text) const;
    QList<QQuickItem *> findAll(const std::function<bool(QQuickItem *)> &match) const;

    void click(QQuickItem *item);
    // Focuses the field by a tap, replaces its text and types new text.
    void type(QQuickItem *field, const QString &text);
    void key(int key);

    // Waits for the condition, letting the app and the service run.
    bool waitFor(const std::function<bool()> &condition, int timeoutMs = 15000);
    // The whole window as it is now.
    QImage grab();

private:
    std::unique_ptr<ServiceFixture> m_fixture;
    std::unique_ptr<NetworkAccessManagerFactory> m_managerFactory;
    std::unique_ptr<AppShell> m_shell;
};
