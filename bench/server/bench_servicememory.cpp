// Starts taviro-service as its own process on free ports, signs in and
// posts photos from eight clients at once (so that many of the service's
// workers decode pictures), and reports the service's resident memory
// after sign-in (the floor) and after every 50 uploads:
//   bench_servicememory [uploads, default 300]
#include "tests/server/signedclient.h"

#include "taviroconfig.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Reads the VmRSS line of /proc/<pid>/status, which the kernel gives in kB: "VmRSS:   123456 kB"
// yields 123456. Returns -1 when the file cannot be opened or has no such line.
qint64 residentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

QByteArray photo(int seed)
{
    // 1600×1200 pixels in 40-pixel tiles gives 40×30 = 1200 squares. Their hue (x + y + seed·7)
    // mod 360 shifts with seed, so the four photos are different full-size JPEGs that the service
    // must decode.
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 1200; y += 40) {
        for (int x = 0; x < 1600; x += 40)
            painter.fillRect(x, y, 40, 40, QColor::fromHsv((x + y + seed * 7) % 360, 160, 200));
    }
    // Painting is finished before the image is encoded.
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return jpeg;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives 0, which skips every round. Only whole rounds of 50 run, so 120
    // reports after 50 and 100 uploads.
    const int uploads = argc > 1 ? QByteArray(argv[1]).toInt() : 300;
    QTextStream out(stdout);
    QTemporaryDir data;
    const QString caFile = QString::fromLatin1(TaviroConfig::kExtraCaCert);

    QProcess service;
    service.setProcessChannelMode(QProcess::SeparateChannels);
    // The service announces its chosen ports on stderr, so that channel is the one read.
    service.setReadChannel(QProcess::StandardError);
    // Port 0 lets the service pick free ports, which are then parsed from its log.
    service.start(QStringLiteral(TAVIRO_SERVICE_EXE),
                  {QStringLiteral("--data"), data.path(), QStringLiteral("--certs"), QFileInfo(caFile).absolutePath(),
                   QStringLiteral("--http-port"), QStringLiteral("0"), QStringLiteral("--https-port"), QStringLiteral("0")});
    QString log;
    const QRegularExpression serving(QStringLiteral("http://127\\.0\\.0\\.1:(\\d+) and https://127\\.0\\.0\\.1:(\\d+)"));
    QRegularExpressionMatch ports;
    // Collects stderr until one line names both ports. Ten seconds of silence before that ends the
    // bench, printing the log so far.
    while (!(ports = serving.match(log)).hasMatch()) {
        if (!service.waitForReadyRead(10000)) {
            out << "the service did not start: " << log << Qt::endl;
            return 1;
        }
        log += QString::fromLocal8Bit(service.readAllStandardError());
    }
    const int httpPort = ports.captured(1).toInt();
    const int httpsPort = ports.captured(2).toInt();

    // Registration goes over HTTPS, checked against the CA file whose folder was given to the
    // service. The returned token pair then signs the plain-HTTP uploads.
    SignedClient secure(QStringLiteral("https"), httpsPort, caFile);
    const SignedClient::Reply account = secure.send(secure.bodySignedRequest(
        QStringLiteral("/api/oauth/user_register"),
        QStringLiteral("&x_auth_mode=client_auth&x_auth_username=bench&x_auth_password=secret1&x_auth_email=b%40example.org")));
    if (account.status != 200) {
        out << "sign-in failed: " << account.status << Qt::endl;
        return 1;
    }
    SignedClient client(QStringLiteral("http"), httpPort);
    client.setToken(account.json.value(QStringLiteral("oauth_token")).toString(),
                    account.json.value(QStringLiteral("oauth_token_secret")).toString());

    const QList<QByteArray> photos{photo(1), photo(2), photo(3), photo(4)};
    // The floor is taken after sign-in and before any upload.
    const qint64 floor = residentKiB(service.processId());
    out << "uploads  RSS MiB  above floor MiB" << Qt::endl;
    out << QStringLiteral("%1  %2  %3").arg(0, 7).arg(floor / 1024.0, 7, 'f', 1).arg(0.0, 15, 'f', 1) << Qt::endl;
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    for (int reported = 50; reported <= uploads; reported += 50) {
        std::vector<std::thread> clients;
        for (int c = 0; c < 8; ++c) {
            clients.emplace_back([&] {
                while (true) {
                    // Each thread takes the next upload number. A thread that overshoots the
                    // round's target gives its number back. If done is 50 when A takes 50 and B
                    // takes 51, both decrements leave 50, so the next round continues from exactly
                    // reported.
                    const int n = done++;
                    if (n >= reported) {
                        --done;
                        return;
                    }
                    const auto reply = client.send(client.uploadRequest(photos.at(n % photos.size()),
                                                                        QStringLiteral("bench %1").arg(n), 0));
                    if (reply.status != 200)
                        ++failed;
                }
            });
        }
        // Memory is sampled only after every upload of the round has returned.
        for (std::thread &thread : clients)
            thread.join();
        const qint64 rss = residentKiB(service.processId());
        out << QStringLiteral("%1  %2  %3").arg(reported, 7).arg(rss / 1024.0, 7, 'f', 1).arg((rss - floor) / 1024.0, 15, 'f', 1)
            << Qt::endl;
    }
    out << "failed uploads: " << failed << Qt::endl;
    service.terminate();
    service.waitForFinished(10000);
    // Any failed upload makes the exit status 1.
    return failed == 0 ? 0 : 1;
}
