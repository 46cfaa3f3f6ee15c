/*
 * Forwards a test app's HTTP and HTTPS traffic to a local service on remapped ports. Each accepted
 * connection becomes a ProxyTunnel, which gathers the request head, records its path on the proxy
 * and checks it against the scripted faults. It then either answers itself or rewrites the head
 * and sends it to 127.0.0.1. A CONNECT is answered with 200; if the service certificate loaded,
 * the client side is then encrypted and the inner request is parsed like a plain one, otherwise
 * its bytes pass through unread. Tunnels reach the proxy's private state through friendship and
 * delete themselves once the client side is unconnected.
 */
#include "tests/server/forwardingproxy.h"

#include "taviroconfig.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QUrl>

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

/** One client connection and its upstream socket. */
class ProxyTunnel : public QObject
{
public:
    // The proxy is the parent, so a tunnel not yet deleted is destroyed with it; the client socket
    // adopts the accepted descriptor.
    ProxyTunnel(ForwardingProxy *proxy, qintptr descriptor)
        : QObject(proxy)
        , m_proxy(proxy)
    {
        m_client.setSocketDescriptor(descriptor);
        connect(&m_client, &QSslSocket::readyRead, this, &ProxyTunnel::clientData);
        connect(&m_client, &QSslSocket::disconnected, this, &ProxyTunnel::finish);
        // The answer is always read, even when it is dropped, so nothing is left over for finish()
        // to pass on.
        connect(&m_upstream, &QSslSocket::readyRead, this, [this] {
            const QByteArray answer = m_upstream.readAll();
            if (!m_dropAnswer)
                m_client.write(answer);
        });
        connect(&m_upstream, &QSslSocket::disconnected, this, &ProxyTunnel::finish);
        // A plain upstream is ready as soon as it connects; a TLS one waits for encrypted()
        // instead.
        connect(&m_upstream, &QSslSocket::connected, this, [this] {
            if (!m_tls)
                upstreamReady();
        });
        connect(&m_upstream, &QSslSocket::encrypted, this, &ProxyTunnel::upstreamReady);
        // A service that is not there: the client hears the connection close,
        // as through a real proxy, instead of waiting for its time-out.
        connect(&m_upstream, &QSslSocket::errorOccurred, this, [this] {
            if (!m_upstreamReady)
                finish();
        });
    }

    // The sockets are members: destroying them signals disconnected(), which
    // must not reach a tunnel that is half destroyed.
    ~ProxyTunnel() override
    {
        m_client.disconnect(this);
        m_upstream.disconnect(this);
    }

private:
    // Sends the bytes queued while connecting. Only a parsed request replaces lastRequest, so a
    // pass-through tunnel leaves it as it was.
    void upstreamReady()
    {
        m_upstreamReady = true;
        m_upstream.write(m_pending);
        if (m_readable)
            m_proxy->m_lastRequest = m_pending;
        m_pending.clear();
    }

    void clientData()
    {
        const QByteArray data = m_client.readAll();
        // Once a fault has been chosen, no byte goes upstream; the body is only collected and
        // measured against its Content-Length.
        if (m_faulted) {
            m_faultBody += data;
            applyFaultWhenComplete();
            return;
        }
        if (m_started) {
            if (!m_upstreamReady) {
                m_pending += data;
                return;
            }
            m_upstream.write(data);
            if (m_readable)
                m_proxy->m_lastRequest += data;
            return;
        }
        m_head += data;
        // The head ends at the first empty line; splitting on '\n' leaves each '\r' in place, and
        // trimmed() removes it below.
        const int end = m_head.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        m_started = true;
        const QByteArray rest = m_head.mid(end + 4);
        QList<QByteArray> lines = m_head.left(end).split('\n');
        const QList<QByteArray> requestLine = lines.takeFirst().trimmed().split(' ');
        if (requestLine.size() != 3)
            return finish();
        if (requestLine[0] == "CONNECT") {
            // The CONNECT target is host:port, so "web.test:443" gives 443, which m_ports may map
            // to the service's port; an unmapped port is used as it is.
            const int port = requestLine[1].split(':').value(1).toInt();
            m_upstreamPort = m_proxy->m_ports.value(port, port);
            m_client.write("HTTP/1.1 200 Connection established\r\n\r\n");
            if (m_proxy->m_certificate.isNull()) {
                // No certificate to answer with: bytes pass through unread.
                m_pending = rest;
                m_upstream.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_upstreamPort));
                return;
            }
            // The request inside the tunnel is read like a plain one.
            m_tls = true;
            // Clearing the head makes the next readyRead, now decrypted, start a fresh request.
            m_started = false;
            m_head.clear();
            m_client.setLocalCertificate(m_proxy->m_certificate);
            m_client.setPrivateKey(m_proxy->m_key);
            m_client.startServerEncryption();
            return;
        }
        m_readable = true;
        const QUrl url(QString::fromLatin1(requestLine[1]));
        const QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
        m_proxy->m_paths.append(path);
        if (!m_tls)
            m_proxy->m_plainPaths.append(path);
        // A Hold fault also takes the faulted branch: it collects the body and writes nothing
        // back.
        const bool faulted = m_proxy->takeFault(path, &m_fault);
        m_dropAnswer = faulted && m_fault.kind == ForwardingProxy::Fault::DropAnswer;
        if (faulted && !m_dropAnswer) {
            m_faulted = true;
            for (const QByteArray &line : lines) {
                // Without a Content-Length the expected length stays 0, and the fault applies at
                // once.
                if (line.trimmed().toLower().startsWith("content-length:"))
                    m_faultLength = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
            m_faultBody = rest;
            applyFaultWhenComplete();
            return;
        }
        QByteArray head = requestLine[0] + ' ' + url.path(QUrl::FullyEncoded).toLatin1();
        if (url.hasQuery())
            head += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        head += " HTTP/1.1\r\n";
        for (const QByteArray &line : lines) {
            const QByteArray lower = line.trimmed().toLower();
            // The client's connection headers are dropped and Connection: close is added, so the
            // service closes after its answer and that close drives finish().
            if (lower.startsWith("connection:") || lower.startsWith("proxy-connection:") || lower.startsWith("keep-alive:"))
                continue;
            head += line.trimmed() + "\r\n";
        }
        head += "Connection: close\r\n\r\n";
        m_pending = head + rest;
        if (m_tls) {
            QSslConfiguration tls = m_upstream.sslConfiguration();
            // The development CA is added to the default authorities so that the service's
            // certificate verifies.
            tls.setCaCertificates(tls.caCertificates() + m_proxy->m_authorities);
            m_upstream.setSslConfiguration(tls);
            m_upstream.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(m_upstreamPort));
        } else {
            // A plain request names its port in the URL, 80 when absent, and that port is remapped
            // the same way as a CONNECT port.
            const int port = url.port(80);
            m_upstream.connectToHost(QStringLiteral("127.0.0.1"), quint16(m_proxy->m_ports.value(port, port)));
        }
    }

    void applyFaultWhenComplete()
    {
        // Waits for the whole body, so the client is not answered mid-upload; m_faultDone keeps
        // later reads from applying the fault twice. A Hold fault matches neither branch and
        // leaves the client waiting, but faultApplied is still emitted.
        if (m_faultBody.size() < m_faultLength || m_faultDone)
            return;
        m_faultDone = true;
        if (m_fault.kind == ForwardingProxy::Fault::Answer) {
            m_client.write("HTTP/1.1 " + QByteArray::number(m_fault.status) + " Scripted\r\n"
                           "Content-Type: application/json\r\nContent-Length: "
                           + QByteArray::number(m_fault.body.size()) + "\r\nConnection: close\r\n\r\n" + m_fault.body);
            m_client.disconnectFromHost();
        } else if (m_fault.kind == ForwardingProxy::Fault::Drop) {
            m_client.abort();
        }
        emit m_proxy->faultApplied(m_fault.path);
    }

    // Closes both sides; the tunnel goes once the client side has flushed.
    void finish()
    {
        // Reached from either socket's disconnect or from an upstream error before it was ready.
        if (m_dropAnswer) {
            // The service has answered and closed: the app never hears it.
            m_dropAnswer = false;
            m_upstream.readAll();
            m_client.abort();
            emit m_proxy->faultApplied(m_fault.path);
        }
        if (m_upstream.bytesAvailable() > 0)
            m_client.write(m_upstream.readAll());
        m_upstream.disconnectFromHost();
        m_client.disconnectFromHost();
        // If the client still has bytes to flush, it stays connected; its disconnected() later
        // calls finish() again, and that call deletes the tunnel.
        if (m_client.state() == QAbstractSocket::UnconnectedState)
            deleteLater();
    }

    ForwardingProxy *m_proxy;
    QSslSocket m_client;
    QSslSocket m_upstream;
    QByteArray m_head;
    QByteArray m_pending;
    int m_upstreamPort = 0;
    bool m_started = false;
    bool m_tls = false;
    bool m_readable = false;
    bool m_upstreamReady = false;
    ForwardingProxy::Fault m_fault;
    bool m_faulted = false;
    bool m_faultDone = false;
    bool m_dropAnswer = false;
    qint64 m_faultLength = 0;
    QByteArray m_faultBody;
};

ForwardingProxy::ForwardingProxy(const QHash<int, int> &ports, QObject *parent)
    : QTcpServer(parent)
    , m_ports(ports)
{
    // The service's certificate and key, made by the build beside the CA.
    const QString certs = QFileInfo(QString::fromLatin1(TaviroConfig::kExtraCaCert)).absolutePath();
    // A missing file leaves m_certificate null, which makes CONNECT tunnels pass through unread.
    m_certificate = QSslCertificate(readFile(certs + QStringLiteral("/taviro-service.pem")));
    m_key = QSslKey(readFile(certs + QStringLiteral("/taviro-service.key")), QSsl::Rsa);
    m_authorities = QSslCertificate::fromPath(QString::fromLatin1(TaviroConfig::kExtraCaCert));
}

bool ForwardingProxy::start(QNetworkAccessManager *manager)
{
    if (!listen(QHostAddress::LocalHost))
        return false;
    route(manager);
    return true;
}

void ForwardingProxy::route(QNetworkAccessManager *manager)
{
    manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), serverPort()));
    // Connections cached before the proxy was set would otherwise be reused and bypass it.
    manager->clearConnectionCache();
}

bool ForwardingProxy::takeFault(const QByteArray &path, Fault *fault)
{
    // The first fault whose path ends the request path decides. While its after count is above
    // zero, the request passes and the count drops. So after = 1 lets one match through and faults
    // the second, which removes the fault from the list.
    for (int i = 0; i < m_faults.size(); ++i) {
        if (!path.endsWith(m_faults.at(i).path))
            continue;
        if (m_faults.at(i).after > 0) {
            --m_faults[i].after;
            return false;
        }
        *fault = m_faults.takeAt(i);
        return true;
    }
    return false;
}

void ForwardingProxy::incomingConnection(qintptr socketDescriptor)
{
    // The tunnel is parented to the proxy and deletes itself when done.
    new ProxyTunnel(this, socketDescriptor);
}
