/*
 * Checks PictureUploadRequest, which turns a TavoImageInfo into a multipart/form-data body plus a
 * separate percent-encoded parameter string that the OAuth signature covers, and then checks the
 * controller sending that request. The unit tests build their requests from baseInfo(), a fixed
 * photo that initTestCase() writes into a temporary working directory, so initTestCase() must run
 * first. Expected texts carry @NAME@ placeholders, which withDeviceValues() and
 * withEncodedDeviceValues() fill from the live QSystemInfoManager because device values differ per
 * machine. The end-to-end tests hand the engine's QNetworkAccessManager to ProxyCaptureServer and
 * compare each captured request with one built locally from the same info.
 */
#include "proxycaptureserver.h"

#include "app/common.h"
#include "app/qsysteminfomanager.h"
#include "app/usermanager.h"
#include "service/oauthencrypt.h"
#include "service/pictureuploadrequest.h"
#include "service/taviroservicecontroller.h"
#include "service/taviroserviceengine.h"
#include "taviroconfig.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The explicit length of 30 is needed because the literal holds a NUL byte, where the char-pointer
// constructor would stop. The bytes also hold CRLF followed by "--AaB03x ", so the tests show that
// the picture is copied byte for byte and takes no part in choosing the boundary.
const QByteArray kPicture = QByteArray("\xFF\xD8\xFF\xE0 picture \r\n--AaB03x \x00 bytes \xFF\xD9", 30);

// Device values as the multipart body carries them.
QByteArray withDeviceValues(QByteArray text)
{
    // Cell id and area code go through scrambledCellValue, network and country codes become Base64
    // of their Latin-1 bytes, and model and manufacturer are raw UTF-8. The expected text adds the
    // '_' prefix before the codes itself.
    const QSystemInfoManager *device = QSystemInfoManager::getInstance();
    return text.replace("@CELLID@", TAVIROServiceEngine::scrambledCellValue(device->getCellId()).toLatin1())
        .replace("@LAC@", TAVIROServiceEngine::scrambledCellValue(device->getLocationAreaCode()).toLatin1())
        .replace("@MNC@", device->getCurrentMobileNetworkCode().toLatin1().toBase64())
        .replace("@MCC@", device->getCurrentMobileCountryCode().toLatin1().toBase64())
        .replace("@MODEL@", device->getModel().toUtf8())
        .replace("@MANUFACTURER@", device->getManufacturer().toUtf8());
}

// The same values as the signed parameters carry them.
QString withEncodedDeviceValues(QString text)
{
    const QSystemInfoManager *device = QSystemInfoManager::getInstance();
    // The signed form differs from the body only by percent-encoding. The Base64 codes, the model
    // and the manufacturer pass through OAuthEncrypt::percentEncode, while the scrambled cell
    // values go in as they are.
    const auto base64 = [](const QString &code) { return QString::fromLatin1(code.toLatin1().toBase64()); };
    return text.replace(QLatin1String("@CELLID@"), TAVIROServiceEngine::scrambledCellValue(device->getCellId()))
        .replace(QLatin1String("@LAC@"), TAVIROServiceEngine::scrambledCellValue(device->getLocationAreaCode()))
        .replace(QLatin1String("@MNC@"), OAuthEncrypt::percentEncode(base64(device->getCurrentMobileNetworkCode())))
        .replace(QLatin1String("@MCC@"), OAuthEncrypt::percentEncode(base64(device->getCurrentMobileCountryCode())))
        .replace(QLatin1String("@MODEL@"), OAuthEncrypt::percentEncode(device->getModel()))
        .replace(QLatin1String("@MANUFACTURER@"), OAuthEncrypt::percentEncode(device->getManufacturer()));
}

// The value line of one text part.
QByteArray partValue(const QByteArray &body, const QByteArray &name)
{
    // Matches the quoted name followed by the blank line that ends a part header. The file part's
    // header is followed by a Content-Type line, so it is never matched here. Only the first match
    // counts, and "<missing>" makes an absent part fail the comparison visibly.
    const QByteArray head = "name=\"" + name + "\"\r\n\r\n";
    const int start = body.indexOf(head);
    if (start < 0)
        return "<missing>";
    const int valueStart = start + head.size();
    // The value runs up to the next CRLF. For example, a head of size 20 found at 40, with a CRLF
    // at 66, gives mid(60, 6).
    return body.mid(valueStart, body.indexOf("\r\n", valueStart) - valueStart);
}

// Splits an OAuth Authorization header into attribute names and values. mid(6) drops the leading
// "OAuth " scheme, and each comma-separated item is trimmed. Names are appended to *names in
// header order, so callers can check an order that the QMap's key sorting hides. The value slice
// drops the '=' and both quotes: for oauth_token="tok", size 17 and '=' at 11 give mid(13, 3),
// which is tok.
QMap<QString, QString> authorization(const QByteArray &header, QStringList *names)
{
    QMap<QString, QString> attributes;
    for (QByteArray part : header.mid(6).split(',')) {
        part = part.trimmed();
        const int equals = part.indexOf('=');
        const QString name = QString::fromLatin1(part.left(equals));
        *names << name;
        attributes.insert(name, QString::fromLatin1(part.mid(equals + 2, part.size() - equals - 3)));
    }
    return attributes;
}

// One bit per network, listed in the order the request writes its share parts, so a single
// unsigned value in a test row can select any set of networks.
enum Share : unsigned {
    Twitter = 1,
    Facebook = 2,
    Tumblr = 4,
    Flickr = 8,
    Weibo = 16,
    Vk = 32,
    DropBox = 64,
    GDrive = 128,
    Picasa = 256,
};

} // namespace

/**
 * The multipart photo upload: body bytes, the parameters signed in its
 * place, and the request as it reaches the service.
 */
class TestPictureUploadRequest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void body();
    void signedParameters();
    void shareParts_data();
    void shareParts();
    void uploadKeyPart();
    void textValues_data();
    void textValues();
    void boundary_data();
    void boundary();
    void unreadablePicture();
    void unreadablePictureFailsLocally();
    void uploadRequest();
    void uploadSignatureKnownAnswer();

private:
    // Fixed photo description that every expected body and signed string in this file is written
    // against; changing a field here changes those texts. The expected timestamp 1355097600 equals
    // both folderCode and createdTime's epoch seconds.
    TavoImageInfo baseInfo() const;

    // Lives as long as the test object, so the photo and the working directory stay in place
    // across all test functions.
    QTemporaryDir m_home;
    QString m_picturePath;
};

void TestPictureUploadRequest::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(QDir::setCurrent(m_home.path()));
    m_picturePath = m_home.filePath(QStringLiteral("save.jpg"));
    QFile picture(m_picturePath);
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(kPicture);
}

TavoImageInfo TestPictureUploadRequest::baseInfo() const
{
    TavoImageInfo info;
    info.folderCode = QStringLiteral("1355097600");
    info.imagePath = m_picturePath;
    info.imageName = QStringLiteral("Sunset");
    info.imageDescription = QStringLiteral("at the pier");
    info.geoLocationLat = 13.75f;
    info.geoLocationLong = 100.5f;
    info.effectFilterType = 3;
    info.imageSource = 1;
    info.createdTime = QDateTime::fromSecsSinceEpoch(1355097600, Qt::UTC);
    info.accessLevel = 2;
    return info;
}

void TestPictureUploadRequest::body()
{
    // The expected body fixes the part order, a CRLF before each following delimiter, the '_'
    // prefix on the network and country codes, and the absence of any share or upload_key part for
    // the base info.
    const QByteArray expected = withDeviceValues(
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"name\"\r\n\r\nSunset\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"description\"\r\n\r\nat the pier\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"geo_location_lat\"\r\n\r\n13.75\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"geo_location_long\"\r\n\r\n100.5\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"effect_filter_type\"\r\n\r\n3\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"image_source\"\r\n\r\n1\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"timestamp\"\r\n\r\n1355097600\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"v\"\r\n\r\n1.0\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"appv\"\r\n\r\n2.5.1\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"pf\"\r\n\r\nmeego\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"cellid\"\r\n\r\n@CELLID@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"lac\"\r\n\r\n@LAC@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"mnc\"\r\n\r\n_@MNC@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"mcc\"\r\n\r\n_@MCC@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"model\"\r\n\r\n@MODEL@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"manufacturer\"\r\n\r\n@MANUFACTURER@\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"access_level\"\r\n\r\n2\r\n"
        "--AaB03x\r\n"
        "Content-Disposition: form-data; name=\"picture_file\"; filename=\"save.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n");
    const QByteArray body = PictureUploadRequest(baseInfo()).body();
    // The picture part closes with CRLF and the final delimiter, with nothing after it.
    QCOMPARE(body, expected + kPicture + "\r\n--AaB03x--");
}

void TestPictureUploadRequest::signedParameters()
{
    // The signed string lists the same text fields in the same order as the body, unsorted, and
    // leaves out the picture file. Spaces become %20, as in at%20the%20pier.
    QCOMPARE(PictureUploadRequest(baseInfo()).signedParameters(),
             withEncodedDeviceValues(QStringLiteral(
                 "name=Sunset&description=at%20the%20pier&geo_location_lat=13.75&geo_location_long=100.5"
                 "&effect_filter_type=3&image_source=1&timestamp=1355097600&v=1.0&appv=2.5.1&pf=meego"
                 "&cellid=@CELLID@&lac=@LAC@&mnc=_@MNC@&mcc=_@MCC@&model=@MODEL@&manufacturer=@MANUFACTURER@"
                 "&access_level=2")));
}

void TestPictureUploadRequest::shareParts_data()
{
    // Each row gives a set of share bits, the exact bytes expected between the access_level part
    // and the file part, and how the signed string must end.
    QTest::addColumn<unsigned>("shares");
    QTest::addColumn<QByteArray>("parts");
    QTest::addColumn<QString>("signedTail");

    const auto part = [](const char *network) {
        return QByteArray("--AaB03x\r\nContent-Disposition: form-data; name=\"share_on_") + network
            + "\"\r\n\r\ntrue\r\n";
    };
    // With no bits set, no part appears and the signed string still ends at access_level. The full
    // row shows the parts coming out in the fixed order from twitter to picasa, in both the body
    // and the signed string.
    QTest::newRow("none") << 0u << QByteArray() << QStringLiteral("&access_level=2");
    QTest::newRow("weibo only") << unsigned(Weibo) << part("weibo") << QStringLiteral("&share_on_weibo=true");
    QTest::newRow("all nine in network order")
        << unsigned(Twitter | Facebook | Tumblr | Flickr | Weibo | Vk | DropBox | GDrive | Picasa)
        << part("twitter") + part("facebook") + part("tumblr") + part("flickr") + part("weibo") + part("vk")
            + part("dropbox") + part("gdrive") + part("picasa")
        << QStringLiteral("&access_level=2&share_on_twitter=true&share_on_facebook=true&share_on_tumblr=true"
                          "&share_on_flickr=true&share_on_weibo=true&share_on_vk=true&share_on_dropbox=true"
                          "&share_on_gdrive=true&share_on_picasa=true");
}

void TestPictureUploadRequest::shareParts()
{
    QFETCH(unsigned, shares);
    QFETCH(QByteArray, parts);
    QFETCH(QString, signedTail);

    TavoImageInfo info = baseInfo();
    info.shareToTwitter = shares & Twitter;
    info.shareToFacebook = shares & Facebook;
    info.shareToTumblr = shares & Tumblr;
    info.shareToFlickr = shares & Flickr;
    info.shareToWeibo = shares & Weibo;
    info.shareToVk = shares & Vk;
    info.shareToDropBox = shares & DropBox;
    info.shareToGDrive = shares & GDrive;
    info.shareToPicasa = shares & Picasa;
    const PictureUploadRequest request(info);

    // The share parts sit between the access level's value line and the file part.
    const QByteArray before = "name=\"access_level\"\r\n\r\n2\r\n";
    const QByteArray after = "--AaB03x\r\nContent-Disposition: form-data; name=\"picture_file\"";
    const QByteArray body = request.body();
    // The slice runs from just after the access_level value line to the start of the file part, so
    // an empty slice means no share part was written.
    const int start = body.indexOf(before) + before.size();
    QCOMPARE(body.mid(start, body.indexOf(after) - start), parts);
    QVERIFY(request.signedParameters().endsWith(signedTail));
    // Share parts must leave the picture bytes and the closing delimiter at the end of the body.
    QVERIFY(body.endsWith(kPicture + "\r\n--AaB03x--"));
}

// The key rides as one more part before the file, outside the signed
// parameters, so a service that does not know it still verifies the rest.
void TestPictureUploadRequest::uploadKeyPart()
{
    TavoImageInfo info = baseInfo();
    info.shareToWeibo = true;
    // Built before uploadKey is set, so the two requests differ only by the key.
    const PictureUploadRequest keyless(info);
    info.uploadKey = QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f0");
    const PictureUploadRequest request(info);

    const QByteArray weibo = "--AaB03x\r\nContent-Disposition: form-data; name=\"share_on_weibo\"\r\n\r\ntrue\r\n";
    const QByteArray key = "--AaB03x\r\nContent-Disposition: form-data; name=\"upload_key\"\r\n\r\n"
                           "0f1e2d3c4b5a69788796a5b4c3d2e1f0\r\n";
    const QByteArray file = "--AaB03x\r\nContent-Disposition: form-data; name=\"picture_file\"";
    QVERIFY(request.body().contains(weibo + key + file));
    // The size difference shows that the key adds exactly one part and changes nothing else.
    QCOMPARE(request.body().size(), keyless.body().size() + key.size());
    QCOMPARE(request.signedParameters(), keyless.signedParameters());
}

void TestPictureUploadRequest::textValues_data()
{
    // Rows pair input texts and floats with their exact body bytes and the expected start of the
    // signed string.
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("latitude");
    QTest::addColumn<float>("longitude");
    QTest::addColumn<QByteArray>("namePart");
    QTest::addColumn<QByteArray>("latitudePart");
    QTest::addColumn<QByteArray>("longitudePart");
    QTest::addColumn<QString>("signedHead");

    // The name goes into the body as UTF-8 and into the signed string as percent-encoded UTF-8
    // bytes, so é becomes %C3%A9.
    QTest::newRow("non-ASCII name") << QStringLiteral("Café ñ") << 13.75f << 100.5f << QByteArray("Caf\xC3\xA9 \xC3\xB1")
                                    << QByteArray("13.75") << QByteArray("100.5")
                                    << QStringLiteral("name=Caf%C3%A9%20%C3%B1&description=");
    // Coordinates are written with six significant digits in their shortest form, so 0.00001
    // becomes 1e-05, -33.868820 becomes -33.8688 and 151.209290 becomes 151.209.
    QTest::newRow("tiny latitude in exponent form") << QStringLiteral("x") << 0.00001f << -0.5f << QByteArray("x")
                                                    << QByteArray("1e-05") << QByteArray("-0.5")
                                                    << QStringLiteral("name=x&description=");
    QTest::newRow("six significant digits") << QStringLiteral("x") << -33.868820f << 151.209290f << QByteArray("x")
                                            << QByteArray("-33.8688") << QByteArray("151.209")
                                            << QStringLiteral("name=x&description=");
    // The explicit length keeps the NUL inside the QString. Both the body and the signed string
    // stop the name at that NUL, giving ab.
    QTest::newRow("name cut at a NUL, signed the same")
        << QString::fromUtf8("ab\0cd", 5) << 0.0f << 0.0f << QByteArray("ab") << QByteArray("0") << QByteArray("0")
        << QStringLiteral("name=ab&description=");
}

void TestPictureUploadRequest::textValues()
{
    QFETCH(QString, name);
    QFETCH(float, latitude);
    QFETCH(float, longitude);
    QFETCH(QByteArray, namePart);
    QFETCH(QByteArray, latitudePart);
    QFETCH(QByteArray, longitudePart);
    QFETCH(QString, signedHead);

    TavoImageInfo info = baseInfo();
    info.imageName = name;
    info.geoLocationLat = latitude;
    info.geoLocationLong = longitude;
    const PictureUploadRequest request(info);
    QCOMPARE(partValue(request.body(), "name"), namePart);
    QCOMPARE(partValue(request.body(), "geo_location_lat"), latitudePart);
    QCOMPARE(partValue(request.body(), "geo_location_long"), longitudePart);
    // On failure, the message prints the actual signed string.
    QVERIFY2(request.signedParameters().startsWith(signedHead), qPrintable(request.signedParameters()));
    // The coordinate texts in the signed string must match those in the body, with '&' on both
    // sides so that a longer number cannot pass.
    QVERIFY(request.signedParameters().contains(QStringLiteral("&geo_location_lat=") + QString::fromLatin1(latitudePart)
                                                + QStringLiteral("&geo_location_long=")
                                                + QString::fromLatin1(longitudePart) + QLatin1Char('&')));
}

// A text holding the boundary would end its part early: another boundary
// is chosen, and only then.
void TestPictureUploadRequest::boundary_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QByteArray>("boundary");
    QTest::newRow("plain texts") << QStringLiteral("Sunset") << QStringLiteral("at the pier") << QByteArray("AaB03x");
    // Candidates are tried as AaB03x, then AaB03x1, then AaB03x2, and so on; the first one not
    // contained in the name or description is used.
    QTest::newRow("title holds the boundary line")
        << QStringLiteral("a\r\n--AaB03x--") << QStringLiteral("at the pier") << QByteArray("AaB03x1");
    QTest::newRow("caption holds the boundary") << QStringLiteral("Sunset") << QStringLiteral("xAaB03xy")
                                                << QByteArray("AaB03x1");
    QTest::newRow("both hold a candidate") << QStringLiteral("AaB03x") << QStringLiteral("AaB03x1 too")
                                           << QByteArray("AaB03x2");
    // Matching is case-sensitive. As the plain row shows, the picture's own "--AaB03x " bytes do
    // not force a new boundary.
    QTest::newRow("other case is no match") << QStringLiteral("aab03x") << QString() << QByteArray("AaB03x");
}

void TestPictureUploadRequest::boundary()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QByteArray, boundary);
    TavoImageInfo info = baseInfo();
    info.imageName = name;
    info.imageDescription = description;
    const PictureUploadRequest request(info);
    QCOMPARE(request.boundary(), boundary);
    // The content type must name the same boundary the body uses, or the service could not split
    // the parts.
    QCOMPARE(request.contentType(), "multipart/form-data; boundary=" + boundary);
    const QByteArray body = request.body();
    QVERIFY(body.startsWith("--" + boundary + "\r\n"));
    QVERIFY(body.endsWith("\r\n--" + boundary + "--"));
    // 17 text parts and the picture, whose own bytes hold "--AaB03x ".
    QCOMPARE(body.count("\r\n--" + boundary + "\r\n"), 17);
    // The name's UTF-8 bytes must be followed directly by CRLF and the chosen delimiter, so a name
    // holding the old boundary stays inside its own part.
    QVERIFY(body.contains("name=\"name\"\r\n\r\n" + name.toUtf8() + "\r\n--" + boundary + "\r\n"));
}

void TestPictureUploadRequest::unreadablePicture()
{
    // A path with no file makes the request invalid as soon as it is constructed. Its error names
    // the path, and body() is then empty.
    TavoImageInfo info = baseInfo();
    info.imagePath = m_home.filePath(QStringLiteral("gone.jpg"));
    const PictureUploadRequest request(info);
    QVERIFY(!request.isValid());
    QVERIFY2(request.errorString().startsWith(QStringLiteral("The photo ") + info.imagePath + QStringLiteral(" cannot be read")),
             qPrintable(request.errorString()));
    QVERIFY(request.body().isEmpty());
    // The same base info with the real path stays valid, so the failure comes from the path alone.
    QVERIFY(PictureUploadRequest(baseInfo()).isValid());
}

void TestPictureUploadRequest::unreadablePictureFailsLocally()
{
    TAVIROServiceController controller;
    // The engine is found as a child of the controller, and its QNetworkAccessManager as a child
    // of the engine. ProxyCaptureServer is given both before the first upload.
    auto *engine = controller.findChild<TAVIROServiceEngine *>();
    ProxyCaptureServer::trustIn(engine);
    ProxyCaptureServer server;
    QVERIFY(server.start(engine->findChild<QNetworkAccessManager *>()));
    QSignalSpy errored(engine, &TAVIROServiceEngine::dataErrored);
    QSignalSpy received(engine, &TAVIROServiceEngine::dataReceived);

    TavoImageInfo info = baseInfo();
    info.imagePath = m_home.filePath(QStringLiteral("gone.jpg"));
    // A transaction number comes back even though the photo cannot be read.
    const int transactionId = controller.uploadTavoImage(info);
    QVERIFY(transactionId > 0);
    QCOMPARE(errored.size(), 0); // reported from the event loop, after the number is known
    QVERIFY(errored.wait());
    const auto item = errored.first().at(0).value<TAVIROServiceDownloadingQueueItem>();
    QCOMPARE(item.transactionId, transactionId);
    // The item carries request type 11, as a sent upload does in uploadRequest, and the status is
    // 0.
    QCOMPARE(item.requestType, 11);
    QCOMPARE(errored.first().at(1).toInt(), 0);
    QVERIFY(errored.first().at(2).toString().contains(QStringLiteral("cannot be read")));

    // Nothing went out: the next (readable) upload is the first request the service sees.
    QVERIFY(QDir().mkpath(QStringLiteral(".TAVIRO")));
    // The login is stored only after the .TAVIRO directory exists, and only now, because the
    // readable upload below is sent and signed with that user's token.
    UserManager().setLoggedUserInformation(5, QStringLiteral("bo"), QStringLiteral("tok"), QStringLiteral("sec"));
    controller.uploadTavoImage(baseInfo());
    QVERIFY(received.wait());
    QCOMPARE(server.requests().size(), 1);
    // The earlier error is not reported a second time when the queue moves on.
    QCOMPARE(errored.size(), 1);

    // A cancelled local failure is never reported.
    const int cancelled = controller.uploadTavoImage(info);
    // The cancel comes before control returns to the event loop. Waiting for the next readable
    // upload's answer gives the loop time to deliver any report, so a single error afterwards
    // shows that none was sent.
    engine->cancelTransactionByTransactionID(cancelled);
    controller.uploadTavoImage(baseInfo());
    QVERIFY(received.wait());
    QCOMPARE(errored.size(), 1);
}

void TestPictureUploadRequest::uploadRequest()
{
    QVERIFY(QDir().mkpath(QStringLiteral(".TAVIRO")));
    UserManager().setLoggedUserInformation(5, QStringLiteral("bo"), QStringLiteral("tok"), QStringLiteral("sec"));
    // Confirms that the stored login is visible through the shared instance before any request is
    // signed.
    QCOMPARE(UserManager::getInstance()->getToken(), QStringLiteral("tok"));

    TAVIROServiceController controller;
    auto *engine = controller.findChild<TAVIROServiceEngine *>();
    ProxyCaptureServer::trustIn(engine);
    ProxyCaptureServer server;
    QVERIFY(server.start(engine->findChild<QNetworkAccessManager *>()));
    QSignalSpy received(engine, &TAVIROServiceEngine::dataReceived);

    TavoImageInfo info = baseInfo();
    info.shareToWeibo = true;
    info.uploadKey = QStringLiteral("00112233445566778899aabbccddeeff");
    const int transactionId = controller.uploadTavoImage(info);
    QVERIFY(received.wait());
    QCOMPARE(server.requests().size(), 1);
    // dataReceived carries the queue item first. Its transaction number must match the one
    // uploadTavoImage returned, and the upload answer is not marked as gzip-encoded.
    const auto item = received.first().first().value<TAVIROServiceDownloadingQueueItem>();
    QCOMPARE(item.transactionId, transactionId);
    QCOMPARE(item.requestType, 11);
    QVERIFY(!item.gzipEncoded);

    const ProxyCaptureServer::Request request = server.requests().first();
    // Built from the same info as the upload, so the captured body must equal it byte for byte,
    // upload key and Weibo part included.
    const PictureUploadRequest expected(info);
    const QString url = QLatin1String(TaviroConfig::kApiBasePlain) + QStringLiteral("/picture_insert");
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.url, url);
    QCOMPARE(request.header("Content-Type"), QByteArray("multipart/form-data; boundary=AaB03x"));
    QCOMPARE(request.header("Content-Length").toInt(), expected.body().size());
    QCOMPARE(request.body, expected.body());

    QStringList names;
    const QMap<QString, QString> attributes = authorization(request.header("Authorization"), &names);
    QCOMPARE(names, QStringList({QStringLiteral("oauth_nonce"), QStringLiteral("oauth_timestamp"),
                                 QStringLiteral("oauth_consumer_key"), QStringLiteral("oauth_signature_method"),
                                 QStringLiteral("oauth_version"), QStringLiteral("oauth_token"),
                                 QStringLiteral("oauth_signature")}));
    QCOMPARE(attributes.value(QStringLiteral("oauth_token")), QStringLiteral("tok"));
    Common common;
    // The signature is recomputed from the nonce and timestamp read back from the header, the
    // stored consumer key and secret, the user's token and secret, and the signed parameters
    // rather than the body. The upload key part is therefore not covered by the signature.
    QCOMPARE(attributes.value(QStringLiteral("oauth_signature")),
             OAuthEncrypt::generateSignature(QStringLiteral("POST"), url, common.getConsumerKey(),
                                             common.getConsumerSecret(),
                                             attributes.value(QStringLiteral("oauth_nonce")),
                                             attributes.value(QStringLiteral("oauth_timestamp")).toUInt(),
                                             QStringLiteral("tok"), QStringLiteral("sec"),
                                             expected.signedParameters()));

    // The next try of the same photo: the same body, signed afresh.
    controller.uploadTavoImage(info);
    QVERIFY(received.wait());
    QCOMPARE(server.requests().size(), 2);
    const ProxyCaptureServer::Request again = server.requests().at(1);
    QCOMPARE(again.body, request.body);
    const QMap<QString, QString> retried = authorization(again.header("Authorization"), &names);
    // A fresh nonce for the retry changes the signature even though the signed parameters are the
    // same.
    QVERIFY(retried.value(QStringLiteral("oauth_nonce")) != attributes.value(QStringLiteral("oauth_nonce")));
    QVERIFY(retried.value(QStringLiteral("oauth_signature")) != attributes.value(QStringLiteral("oauth_signature")));
}

// The signature an upload carries for its signed parameters (Weibo shared),
// with fixed keys, nonce and time: worked out once outside OAuthEncrypt (by
// the signing rules; for these texts the same as RFC 5849), written out here.
void TestPictureUploadRequest::uploadSignatureKnownAnswer()
{
    const QString signedParameters = QStringLiteral(
        "name=Sunset&description=at%20the%20pier&geo_location_lat=13.75&geo_location_long=100.5&effect_filter_type=3"
        "&image_source=1&timestamp=1355097600&v=1.0&appv=2.5.1&pf=meego&cellid=E0&lac=E0&mnc=_&mcc=_&model=N9"
        "&manufacturer=Nokia&access_level=2&share_on_weibo=true");
    // Every input is fixed here, including device values such as cellid and model, so the result
    // does not depend on the machine. The expected value is percent-encoded, as it appears in the
    // header.
    QCOMPARE(OAuthEncrypt::generateSignature(QStringLiteral("POST"), QStringLiteral("http://127.0.0.1:8480/v1/picture_insert"),
                                             QStringLiteral("tvr2x51-8808-meego"), QStringLiteral("ts7e1-40213-c9d0f2-2012"),
                                             QStringLiteral("K2Zy8QhA3x"), 1355097600, QStringLiteral("tok"),
                                             QStringLiteral("sec"), signedParameters),
             QStringLiteral("lnaRo7e%2BYAI0qs93vPeinVpvars%3D"));
}

// Runs the tests under a core application without a GUI, since only files and networking are used.
QTEST_GUILESS_MAIN(TestPictureUploadRequest)
#include "tst_pictureuploadrequest.moc"
