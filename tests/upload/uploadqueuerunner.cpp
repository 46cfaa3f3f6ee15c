// Runs the app's upload queue in a process of its own, so a test can kill
// it in the middle of an upload and start it again:
//   uploadqueuerunner <proxy port, 0 for none> [<photos to queue> <name prefix>]
// Without an account it first signs in as the stand-in service's demo
// account. It queues the photos (or loads the queue left on disk), prints
// "sending" when an upload first reports progress, one line per uploaded
// photo, and exits 0 once the queue is empty.
#include "app/globalservices.h"
#include "app/usermanager.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "tests/support/servicefixture.h"
#include "upload/uploaderqueuemodel.h"

#include <QApplication>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPainter>
#include <QTextStream>

namespace {

// Large enough that the service takes a while over it.
void writePhoto(const QString &path)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int y = 0; y < 1200; y += 30) {
        for (int x = 0; x < 1600; x += 30)
            painter.fillRect(x, y, 30, 30, QColor::fromHsv((x * 3 + y) % 360, 150, 210));
    }
    painter.end();
    image.save(path, "JPEG", 92);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && args.size() != 4)
        return 2;

    GlobalServices hub;
    GlobalServices::setInstance(&hub);
    auto *controller = TAVIROServiceController::getInstance();
    if (const int proxyPort = args.at(1).toInt()) {
        controller->findChild<TAVIROServiceEngine *>()->findChild<QNetworkAccessManager *>()->setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(proxyPort)));
    }
    if (!UserManager::getInstance()->isLoggedIn()
        && ServiceFixture::signIn(controller, QStringLiteral("demo"), QStringLiteral("taviro-demo")).isEmpty())
        return 3;

    UploaderQueueModel *queue = UploaderQueueModel::getInstance();
    QTextStream out(stdout);
    int sending = 0;
    QObject::connect(controller, &TAVIROServiceController::uploadProgressUpdated, [&](int transactionId) {
        if (transactionId == sending)
            return;
        sending = transactionId;
        out << "sending" << Qt::endl;
    });
    QObject::connect(&hub, &GlobalServices::imageUploaded, [&] {
        out << "uploaded, " << queue->getQueueCount() << " left" << Qt::endl;
        if (queue->getQueueCount() == 0)
            app.quit();
    });

    if (args.size() == 4) {
        writePhoto(QStringLiteral("runner.jpg"));
        for (int i = 0; i < args.at(2).toInt(); ++i)
            queue->appendImageFileToQueue(QStringLiteral("runner.jpg"),
                                          QVariantMap{{"imageName", args.at(3) + QString::number(i)}});
    } else {
        queue->loadQueues();
    }
    out << "queued " << queue->getQueueCount() << Qt::endl;
    return queue->getQueueCount() == 0 ? 0 : app.exec();
}
