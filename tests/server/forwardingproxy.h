#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class QNetworkAccessManager;

/**
 * Loopback HTTP proxy that forwards the app's requests to a service on
 * other ports: the app's hosts are fixed at build time, the test service
 * listens on free ports. Plain requests are rewritten to origin form; a
 * CONNECT tunnel is opened with the service's own certificate (which the
 * app trusts through the development CA) and its requests are forwarded
 * over TLS, so the proxy reads both kinds. One request per connection.
 * The raw bytes of the last request are kept so a test can send them
 * again. A test may script faults for requests to a path: a canned answer,
 * a connection dropped without one, a request held unanswered, or a
 * request forwarded whose answer is dropped (the service acted on it, the
 * app never hears so).
 */
class ForwardingProxy : public QTcpServer
{
    Q_OBJECT
public:
    // `ports` maps a port the app uses to the port that answers it.
    explicit ForwardingProxy(const QHash<int, int> &ports, QObject *parent = nullptr);

    struct Fault
    {
        enum Kind { Answer, Drop, Hold, DropAnswer };
        QByteArray path; // the request path ends with this
        Kind kind = Answer;
        int status = 500;
        QByteArray body;
        int after = 0; // matching requests let through before this one
    };

    // Listens and becomes the proxy of `manager`.
    bool start(QNetworkAccessManager *manager);
    // Becomes the proxy of one more manager (the picture loader has its own).
    void route(QNetworkAccessManager *manager);
    QByteArray lastRequest() const { return m_lastRequest; }
    // Applied once each, in order, to the next requests that match.
    void addFault(const Fault &fault) { m_faults.append(fault); }
    // The path of every request so far, and of those that came unencrypted.
    QList<QByteArray> paths() const { return m_paths; }
    QList<QByteArray> plainPaths() const { return m_plainPaths; }

signals:
    // A request met its fault, its whole body read.
    void faultApplied(QByteArray path);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class ProxyTunnel;
    bool takeFault(const QByteArray &path, Fault *fault);

    QHash<int, int> m_ports;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<QSslCertificate> m_authorities;
    QByteArray m_lastRequest;
    QList<Fault> m_faults;
    QList<QByteArray> m_paths;
    QList<QByteArray> m_plainPaths;
};
