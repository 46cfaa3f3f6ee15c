/*
 * Implements a loopback HTTP/1.1 test server. Each accepted connection becomes a QSslSocket,
 * encrypted at once when setTls gave a certificate, and is read either on readyRead or on a timer
 * throttled to m_readRate. readFrom collects bytes per socket in m_buffers, cuts out complete
 * requests, records them, and answers each with the next scripted Reply. That reply may be sent
 * whole, cut off, stalled, or held. A CONNECT request switches the socket to TLS with the capture
 * certificate. A socket's buffer is dropped when it disconnects.
 */
#include "captureserver.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QtTest>

#include <sys/socket.h>

namespace {

// Timer period of throttled reads; readChunk turns the rate into bytes per tick.
constexpr int kReadTickMs = 100;
// Receive buffer of a slow reader: big buffers would take a whole upload at once.
constexpr int kSlowReceiveBuffer = 16 * 1024;

// Returns an empty array when the file cannot be opened, which leaves a null certificate or key.
QByteArray readFixture(const char *name)
{
    QFile file(QStringLiteral(TAVIRO_TEST_DATA "/service/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CaptureServer::CaptureServer(QObject *parent)
    : QTcpServer(parent)
{
}

// Runs openssl req -x509 with a new P-256 key and no passphrase, valid 2 days, with a CN and an IP
// subjectAltName of 127.0.0.1. Any non-zero exit code, including a failed start, returns false.
bool CaptureServer::makeCertificate(const QString &folder, QSslCertificate *certificate, QSslKey *key)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        return false;
    const QString keyPath = QDir(folder).filePath(QStringLiteral("key.pem"));
    const QString certificatePath = QDir(folder).filePath(QStringLiteral("cert.pem"));
    const int rc = QProcess::execute(
        openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                  QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                  QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath, QStringLiteral("-days"),
                  QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                  QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (rc != 0)
        return false;
    *certificate = QSslCertificate::fromPath(certificatePath).value(0);
    QFile keyFile(keyPath);
    if (!keyFile.open(QIODevice::ReadOnly))
        return false;
    *key = QSslKey(&keyFile, QSsl::Ec);
    return !certificate->isNull() && !key->isNull();
}

QSslCertificate CaptureServer::tunnelCertificate()
{
    return QSslCertificate(readFixture("capture-cert.pem"));
}

bool CaptureServer::listenOnLoopback()
{
    // Port 0 lets the system pick a free port, which url() reports through serverPort.
    if (!listen(QHostAddress::LocalHost, 0))
        return false;
    if (m_readRate > 0) {
        // Accepted sockets take the listener's buffer size.
        const int size = kSlowReceiveBuffer;
        // Set on the listening socket before any accept; the result of setsockopt is not checked.
        setsockopt(int(socketDescriptor()), SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    }
    return true;
}

int CaptureServer::readChunk() const
{
    // For example, 1000 bytes/s gives 1000*100/1000 = 100 bytes per tick. At 5 bytes/s this
    // computes 0, which is raised to 1.
    return qMax(1, m_readRate * kReadTickMs / 1000);
}

QString CaptureServer::url(const QString &path) const
{
    const QString scheme = m_certificate.isNull() ? QStringLiteral("http") : QStringLiteral("https");
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(serverPort()).arg(path);
}

void CaptureServer::setTls(const QSslCertificate &certificate, const QSslKey &key)
{
    m_certificate = certificate;
    m_key = key;
}

void CaptureServer::expect(int status, const QByteArray &body, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    reply.headers = headers;
    expect(reply);
}

void CaptureServer::incomingConnection(qintptr socketDescriptor)
{
    // Plain until a CONNECT or a certificate asks for TLS.
    auto *socket = new QSslSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    // No client certificate is asked for or checked.
    socket->setPeerVerifyMode(QSslSocket::VerifyNone);
    if (!m_certificate.isNull()) {
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->startServerEncryption();
    }
    if (m_readRate > 0) {
        // The read buffer is capped at one chunk so Qt stops draining the kernel buffer, and the
        // small SO_RCVBUF then holds back the client. The timer is a child of the socket and dies
        // with it.
        socket->setReadBufferSize(readChunk());
        auto *tick = new QTimer(socket);
        connect(tick, &QTimer::timeout, this, [this, socket] { readFrom(socket); });
        tick->start(kReadTickMs);
    } else {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
    }
    // The buffer is removed and the socket deleted later, since this runs inside its own signal.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        socket->deleteLater();
        emit connectionClosed();
    });
}

void CaptureServer::readFrom(QSslSocket *socket)
{
    QByteArray &buffer = m_buffers[socket];
    buffer += m_readRate > 0 ? socket->read(readChunk()) : socket->readAll();
    // Loops so that several requests already in the buffer are all answered.
    for (;;) {
        const int headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        // Lines still end in \r, which trimmed() removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines.at(i).indexOf(':');
            // Lines without a name before the colon are skipped, and a repeated header keeps its
            // last value.
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        if (request.method == "CONNECT") {
            // The client waits for this answer before its handshake: nothing follows yet.
            buffer.clear();
            socket->write("HTTP/1.1 200 Connection established\r\n\r\n");
            socket->setLocalCertificate(tunnelCertificate());
            socket->setPrivateKey(QSslKey(readFixture("capture-key.pem"), QSsl::Rsa));
            socket->startServerEncryption();
            return;
        }
        // A request without Content-Length is taken as having an empty body. For example,
        // headerEnd 40 and length 10 need 54 buffered bytes before the request is taken.
        const int length = request.headers.value("content-length", "0").toInt();
        if (buffer.size() < headerEnd + 4 + length)
            return;
        request.body = buffer.mid(headerEnd + 4, length);
        buffer.remove(0, headerEnd + 4 + length);
        m_requests.append(request);

        Reply reply;
        // With no scripted reply left, the running test is failed and the client still gets a 500.
        if (m_replies.isEmpty()) {
            const QByteArray what = request.method + ' ' + request.path;
            m_unexpected.append(QString::fromLatin1(what));
            QTest::qFail(("unexpected request: " + what).constData(), __FILE__, __LINE__);
            reply.status = 500;
        } else {
            reply = m_replies.takeFirst();
        }
        // A held reply consumes its request and sends nothing.
        if (reply.hold)
            continue;

        // The reason phrase is always Status, and Content-Length always announces the full body,
        // even for a stalled or truncated reply.
        QByteArray answer = "HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\n";
        for (const auto &header : qAsConst(reply.headers))
            answer += header.first + ": " + header.second + "\r\n";
        answer += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
        // A stalled reply sends part of its body and keeps reading the connection.
        if (reply.stallAt >= 0) {
            socket->write(answer + reply.body.left(reply.stallAt));
            continue;
        }
        if (reply.truncateAt >= 0) {
            socket->write(answer + reply.body.left(reply.truncateAt));
            // The partial body is flushed before closing so the client sees a short body, not an
            // empty one.
            socket->flush();
            socket->disconnectFromHost();
            return;
        }
        socket->write(answer + reply.body);
    }
}
