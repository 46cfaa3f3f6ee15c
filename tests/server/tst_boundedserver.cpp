/*
 * Runs the bounded HTTP and HTTPS servers on a loopback port in a background thread and drives
 * them with raw Qt sockets and an httplib client. The tests check that slow, malformed, idle and
 * silent connections get closed, and that upload bodies reach handlers unparsed. Each test builds
 * a Running holder and passes it to start, which registers the routes, binds a port and listens on
 * a new thread. The holder's destructor ends connections, stops the server and joins the thread,
 * so teardown still happens when a QVERIFY returns early.
 */
#include "server/boundedserver.h"

#include "taviroconfig.h"

#include <QFileInfo>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>
#include <thread>

/**
 * The service's HTTP servers: each request bounded as a whole, idle
 * connections closed, stalled TLS handshakes cut, every connection ended at
 * once on the way out, uploads read raw.
 */
class TestBoundedServer : public QObject
{
    Q_OBJECT

    template <class Server>
    struct Running
    {
        // Takes ownership of the server; thread and port stay empty until start fills them.
        explicit Running(std::unique_ptr<Server> made)
            : server(std::move(made))
        {
        }

        std::unique_ptr<Server> server;
        std::thread thread;
        int port = 0;

        // endConnections comes first so open client sockets are dropped before stopping. The yield
        // loop waits for the listen loop to report running before stop is called, since join
        // follows it; when start never launched the thread, the wait is skipped.
        ~Running()
        {
            server->endConnections();
            while (thread.joinable() && !server->is_running())
                std::this_thread::yield();
            server->stop();
            if (thread.joinable())
                thread.join();
        }
    };

    // A whole request must finish within 800 ms, and a kept-alive connection may sit idle for 300
    // ms. The 100 ms trickle keeps each gap under the idle limit but crosses the request bound
    // after about eight lines.
    static ConnectionBounds shortBounds()
    {
        ConnectionBounds bounds;
        bounds.request = std::chrono::milliseconds(800);
        bounds.idle = std::chrono::milliseconds(300);
        return bounds;
    }

    template <class Server>
    static void start(Running<Server> &running)
    {
        Server &server = *running.server;
        // The body "hi" is what the tests wait for as the end of a full answer.
        server.Get("/hello", [](const httplib::Request &, httplib::Response &res) { res.set_content("hi", "text/plain"); });
        // Echoes requestContentType, the raw Content-Type header and the body, joined by '|', so
        // one string shows what each reported.
        server.Post("/raw", [](const httplib::Request &req, httplib::Response &res, const httplib::ContentReader &reader) {
            std::string body;
            reader([&body](const char *data, size_t length) {
                body.append(data, length);
                return true;
            });
            res.set_content(requestContentType(req) + "|" + req.get_header_value("Content-Type") + "|" + body,
                            "text/plain");
        });
        // The port is bound on the test thread so it is known before listening starts on the
        // worker; a result not above zero fails the test.
        running.port = server.bind_to_any_port("127.0.0.1");
        QVERIFY(running.port > 0);
        // The server is captured by reference; the holder owns it and joins this thread in its
        // destructor, so the server outlives the thread.
        running.thread = std::thread([&server] { server.listen_after_bind(); });
    }

    // A client that sends the start of a request and then one header line
    // every 100 ms, for as long as the server keeps the connection.
    static void trickle(QTcpSocket &socket, QTimer &timer)
    {
        // No blank line ever ends the header, so this request never completes.
        socket.write("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        connect(&timer, &QTimer::timeout, &socket, [&socket] { socket.write("X-Slow: 1\r\n"); });
        timer.start(100);
    }

private Q_SLOTS:
    void tricklingRequestIsCut()
    {
        Running<BoundedServer<httplib::Server>> running(std::make_unique<BoundedServer<httplib::Server>>(shortBounds()));
        start(running);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(socket.waitForConnected(5000));
        QTimer timer;
        trickle(socket, timer);
        // Each line comes well within any per-read limit; the whole request
        // does not. It is answered once at most, and the connection closed:
        // the lines after the bound are never read as requests of their own.
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);
        const QByteArray answers = socket.readAll();
        // At most one status line may come back, and never a 200, since the request was never
        // finished.
        QVERIFY2(answers.count("HTTP/1.1 ") <= 1, answers.constData());
        QVERIFY(!answers.contains("200 OK"));
    }

    // A malformed request gets one 400 and the connection ends, whatever
    // the client sends after it.
    void malformedRequestIsAnsweredOnceAndClosed()
    {
        // Ten-minute bounds keep timeouts out of the picture, so any close here has to follow the
        // 400.
        ConnectionBounds bounds;
        bounds.request = std::chrono::minutes(10);
        bounds.idle = std::chrono::minutes(10);
        Running<BoundedServer<httplib::Server>> running(std::make_unique<BoundedServer<httplib::Server>>(bounds));
        start(running);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(socket.waitForConnected(5000));
        // The bad line and the blank line make one malformed request. The header lines after it,
        // and those the timer adds every 50 ms, would be read as further requests if the
        // connection stayed open.
        socket.write("NOT A REQUEST\r\n\r\nX-Slow: 1\r\nX-Slow: 1\r\n");
        QTimer timer;
        connect(&timer, &QTimer::timeout, &socket, [&socket] { socket.write("X-Slow: 1\r\n"); });
        timer.start(50);
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);
        const QByteArray answers = socket.readAll();
        QCOMPARE(answers.count("HTTP/1.1 "), 1);
        QVERIFY2(answers.startsWith("HTTP/1.1 400"), answers.constData());
    }

    void keptAliveConnectionIsClosedWhenIdle()
    {
        Running<BoundedServer<httplib::Server>> running(std::make_unique<BoundedServer<httplib::Server>>(shortBounds()));
        start(running);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(socket.waitForConnected(5000));
        socket.write("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QByteArray answer;
        // Reads accumulate until the body ends in "hi". After that no further request is sent, so
        // the 300 ms idle bound is what closes the socket.
        QTRY_VERIFY((answer += socket.readAll()).endsWith("hi"));
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 10000);
    }

    void stalledTlsHandshakeIsCut()
    {
        // Certificate and key are taken from the directory that holds the extra CA certificate
        // named in the config.
        const QString certs = QFileInfo(QString::fromLatin1(TaviroConfig::kExtraCaCert)).absolutePath();
        Running<BoundedServer<httplib::SSLServer>> running(std::make_unique<BoundedServer<httplib::SSLServer>>(
            shortBounds(), QFile::encodeName(certs + QStringLiteral("/taviro-service.pem")).constData(),
            QFile::encodeName(certs + QStringLiteral("/taviro-service.key")).constData()));
        // Fails early if the server could not be set up from those files.
        QVERIFY(running.server->is_valid());
        start(running);
        // Connected, and then silent: no ClientHello ever comes.
        QTcpSocket silent;
        silent.connectToHost(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(silent.waitForConnected(5000));
        QTRY_COMPARE_WITH_TIMEOUT(silent.state(), QAbstractSocket::UnconnectedState, 10000);

        // A real client is served.
        QSslSocket tls;
        // Peer verification is off because only a completed handshake is needed, not a trusted
        // chain.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        tls.connectToHostEncrypted(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(tls.waitForEncrypted(10000));
        tls.write("GET /hello HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        QTRY_VERIFY((answer += tls.readAll()).endsWith("hi"));
    }

    void endConnectionsEndsThemAtOnce()
    {
        ConnectionBounds bounds;
        // Only the request bound is raised, so the trickle is not cut by it; the close within 5 s
        // is expected from endConnections. The holder's destructor calls endConnections a second
        // time.
        bounds.request = std::chrono::minutes(10);
        Running<BoundedServer<httplib::Server>> running(std::make_unique<BoundedServer<httplib::Server>>(bounds));
        start(running);
        QTcpSocket socket;
        socket.connectToHost(QStringLiteral("127.0.0.1"), quint16(running.port));
        QVERIFY(socket.waitForConnected(5000));
        QTimer timer;
        trickle(socket, timer);
        running.server->endConnections();
        QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, 5000);
    }

    // Multipart bodies reach the handler raw, with the type they were sent with.
    void multipartBodyArrivesRaw()
    {
        Running<BoundedServer<httplib::Server>> running(std::make_unique<BoundedServer<httplib::Server>>(shortBounds()));
        start(running);
        const std::string type = "multipart/form-data; boundary=AaB03x";
        const std::string body = "--AaB03x\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\nv\r\n--AaB03x--";
        httplib::Client client("127.0.0.1", running.port);
        const auto reply = client.Post("/raw", body, type.c_str());
        QVERIFY(reply);
        QCOMPARE(reply->status, 200);
        QCOMPARE(QByteArray::fromStdString(reply->body),
                 QByteArray::fromStdString(type + "|application/octet-stream|" + body));
        // For a urlencoded form both fields report the sent type; only the multipart header is
        // expected to read as application/octet-stream.
        const auto form = client.Post("/raw", "a=1", "application/x-www-form-urlencoded");
        QVERIFY(form);
        QCOMPARE(QByteArray::fromStdString(form->body),
                 QByteArray("application/x-www-form-urlencoded|application/x-www-form-urlencoded|a=1"));
    }
};

// The GUI-less main gives a core application whose event loop the QTRY waits run, so timers and
// socket reads progress.
QTEST_GUILESS_MAIN(TestBoundedServer)
#include "tst_boundedserver.moc"
