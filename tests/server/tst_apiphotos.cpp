/*
 * Tests the catalogue's photo rules against a fresh store by calling ApiService directly. init()
 * empties the store before each test, the fixture helpers make users and photos, and answers from
 * call() or uploadPicture() are checked against the files pictureFile() returns for a picture
 * code, size and salt. The tests cover the salt that gates non-public pictures, title and caption
 * edits, upload validation and upload keys, and rollback of a call whose statement fails partway.
 * They also cover photo store write failures and image work done while another thread holds the
 * database mutex.
 */
#include "server/demoseeder.h"
#include "server/formbody.h"
#include "tests/server/apifixture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QTest>

#include <atomic>
#include <mutex>
#include <thread>

/** The catalogue's rules for photos: who sees them, uploads and their storage, without HTTP. */
class TestApiPhotos : public ApiFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test, so rows and photo folders never carry over from one test to the next.
    void init()
    {
        QVERIFY(resetStore());
    }

    // A public photo's large file loads with no salt; at access level 2, only the salt returned by
    // set_picture_privacy opens it.
    void accessLevelGuardsPictures()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 picture = photo(owner);
        // photo() returns only the id, so the picture code is read from the owner's recent_photos.
        ApiResult record = call("user_select", "&username=owner", owner);
        const QString code = record.body.value(QStringLiteral("recent_photos")).toArray().first().toObject()
                                 .value(QStringLiteral("picture_code")).toString();
        QVERIFY(!m_api->pictureFile(code, QStringLiteral("large"), QString()).isEmpty());

        const ApiResult changed = call("set_picture_privacy", "&picture_id=" + QByteArray::number(picture) + "&access_level=2", owner);
        QCOMPARE(changed.body.value(QStringLiteral("access_level")).toString(), QStringLiteral("2"));
        const QString salt = changed.body.value(QStringLiteral("salt")).toString();
        QVERIFY(m_api->pictureFile(code, QStringLiteral("large"), QString()).isEmpty());
        QVERIFY(m_api->pictureFile(code, QStringLiteral("large"), QStringLiteral("wrong")).isEmpty());
        QVERIFY(!m_api->pictureFile(code, QStringLiteral("large"), salt).isEmpty());

        const qint64 other = user(QStringLiteral("other"));
        // A user who cannot see a photo gets it answered as missing (404) when loving it. Changing
        // someone else's privacy is forbidden (403), and level 7 is out of range (400).
        QCOMPARE(call("love_insert", "&picture_id=" + QByteArray::number(picture), other).status, 404);
        QCOMPARE(call("set_picture_privacy", "&picture_id=" + QByteArray::number(picture) + "&access_level=0", other).status, 403);
        QCOMPARE(call("set_picture_privacy", "&picture_id=" + QByteArray::number(picture) + "&access_level=7", owner).status, 400);
    }

    // The title ("name") and the caption ("description") change apart.
    void pictureUpdateTitleAndCaption_data()
    {
        // Each row gives an update body and the title and caption expected afterwards. The photo
        // starts titled "caption" with the caption "Morning swim", so a field left out keeps that
        // value, and the "neither" row is refused with both unchanged.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("title only") << QByteArray("&name=Lake") << 200 << "Lake" << "Morning swim";
        QTest::newRow("caption only") << QByteArray("&description=Cold%20water") << 200 << "caption" << "Cold water";
        // An empty description clears the caption rather than being ignored.
        QTest::newRow("both") << QByteArray("&name=Lake&description=") << 200 << "Lake" << "";
        QTest::newRow("neither") << QByteArray() << 400 << "caption" << "Morning swim";
    }

    void pictureUpdateTitleAndCaption()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, name);
        QFETCH(QString, description);
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 picture = m_api->insertPhoto(owner, DemoSeeder::drawnPicture(1, 64), QStringLiteral("caption"),
                                                  QStringLiteral("Morning swim"), 0, 2000);
        const QByteArray id = "&picture_id=" + QByteArray::number(picture);
        QCOMPARE(call("picture_update", id + body, owner).status, status);
        // The owner has only this photo, so it is first in recent_photos.
        const QJsonObject shown = call("user_select", "&username=owner", owner).body.value(QStringLiteral("recent_photos"))
                                      .toArray().first().toObject();
        QCOMPARE(shown.value(QStringLiteral("name")).toString(), name);
        QCOMPARE(shown.value(QStringLiteral("description")).toString(), description);

        const qint64 other = user(QStringLiteral("other"));
        // In every row, another user's update is refused, even after the owner's change.
        QCOMPARE(call("picture_update", id + "&description=mine", other).status, 403);
    }

    void privateOwnersPhotoAddressesCarryTheSalt()
    {
        // A public photo of a private account is not open to everyone: the
        // addresses its owner's client receives must still load.
        const qint64 owner = user(QStringLiteral("shy"), true);
        photo(owner);
        const ApiResult record = call("user_select", "&username=shy", owner);
        const QJsonObject shown = record.body.value(QStringLiteral("recent_photos")).toArray().first().toObject();
        const QString code = shown.value(QStringLiteral("picture_code")).toString();
        const QString large = shown.value(QStringLiteral("image_url_large")).toString();
        const QString salt = shown.value(QStringLiteral("salt")).toString();

        // The salt travels as a query on the address, so the client can load the file without
        // handling salts itself.
        QVERIFY(large.endsWith(QStringLiteral("?salt=") + salt));
        QVERIFY(!m_api->pictureFile(code, QStringLiteral("large"), salt).isEmpty());
        // The photo's own level is public, yet the empty salt is refused because the owner's
        // account is protected.
        QVERIFY(m_api->pictureFile(code, QStringLiteral("large"), QString()).isEmpty());
    }

    void uploadStoresEverySize()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // A 900 by 600 JPEG is uploaded; its large file comes back 800 by 800.
        DemoSeeder::drawnPicture(3, 900).copy(0, 0, 900, 600).save(&buffer, "JPEG");
        // The fields arrive as form text: access_level 1 is echoed as the string "1", and the
        // sharing flag shows up in shared_to.
        const auto fields = FormBody::parse("name=Lake&access_level=1&geo_location_lat=13.75&share_on_weibo=true");
        const ApiResult result = m_api->uploadPicture(owner, *fields, jpeg);
        QCOMPARE(result.status, 200);
        QCOMPARE(result.body.value(QStringLiteral("name")).toString(), QStringLiteral("Lake"));
        QCOMPARE(result.body.value(QStringLiteral("access_level")).toString(), QStringLiteral("1"));
        QCOMPARE(result.body.value(QStringLiteral("shared_to")).toArray().first().toString(), QStringLiteral("weibo"));
        const QString large = result.body.value(QStringLiteral("image_url_large")).toString();
        // Access level 1 puts the salt on the addresses, so pictureFile needs it.
        QVERIFY(large.contains(QLatin1String("?salt=")));
        const QString code = result.body.value(QStringLiteral("picture_code")).toString();
        const QImage stored(m_api->pictureFile(code, QStringLiteral("large"), result.body.value(QStringLiteral("salt")).toString()));
        QCOMPARE(stored.size(), QSize(800, 800));

        // An empty body gives 400 and bytes that do not decode give 415. A latitude that is not a
        // number, or is 123, gives 400.
        QCOMPARE(m_api->uploadPicture(owner, *fields, QByteArray()).status, 400);
        QCOMPARE(m_api->uploadPicture(owner, *fields, QByteArray("not a picture")).status, 415);
        QCOMPARE(m_api->uploadPicture(owner, *FormBody::parse("geo_location_lat=north"), jpeg).status, 400);
        QCOMPARE(m_api->uploadPicture(owner, *FormBody::parse("geo_location_lat=123"), jpeg).status, 400);
    }

    // A repeated upload key is answered with the first answer and stores
    // nothing; keys are the user's own; a key outside the plain alphabet is refused.
    void uploadKeysAnswerRepeatsOnce()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 other = user(QStringLiteral("other"));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        DemoSeeder::drawnPicture(4, 300).save(&buffer, "JPEG");
        // Each stored photo has its own folder under photos/, so this count shows whether a call
        // wrote files.
        const auto photoFolders = [this] {
            return QDir(m_dir.filePath(QStringLiteral("photos"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
        };
        // Lists up to 50 of the user's photos to count their rows.
        const auto countRows = [this](qint64 userId) {
            return call("picture_select", "user_id=" + QByteArray::number(userId) + "&page=1&picture_per_page=50", userId)
                .body.value(QStringLiteral("data")).toArray().size();
        };
        const auto first = m_api->uploadPicture(owner, *FormBody::parse("name=Once&upload_key=3f2a-B_9"), jpeg);
        QCOMPARE(first.status, 200);
        const int folders = photoFolders();

        // The repeat carries another name but returns the first body unchanged (name "Once"), and
        // it adds neither a row nor a folder.
        const auto again = m_api->uploadPicture(owner, *FormBody::parse("name=Twice&upload_key=3f2a-B_9"), jpeg);
        QCOMPARE(again.status, 200);
        QCOMPARE(again.body, first.body);
        QCOMPARE(countRows(owner), 1);
        QCOMPARE(photoFolders(), folders);

        // The same key from another user is a separate upload.
        const auto others = m_api->uploadPicture(other, *FormBody::parse("name=Theirs&upload_key=3f2a-B_9"), jpeg);
        QCOMPARE(others.status, 200);
        QVERIFY(others.body.value(QStringLiteral("picture_id")) != first.body.value(QStringLiteral("picture_id")));
        QCOMPARE(countRows(other), 1);

        // Without a key, two identical uploads both store, which gives the owner 3 rows.
        const auto keyless = m_api->uploadPicture(owner, *FormBody::parse("name=Keyless"), jpeg);
        QCOMPARE(keyless.status, 200);
        QCOMPARE(m_api->uploadPicture(owner, *FormBody::parse("name=Keyless"), jpeg).status, 200);
        QCOMPARE(countRows(owner), 3);

        // %27 decodes to a quote, which is outside the accepted alphabet; a 65-character key is
        // also refused, and neither refusal stores a row.
        QCOMPARE(m_api->uploadPicture(owner, *FormBody::parse("upload_key=a%27b"), jpeg).status, 400);
        QCOMPARE(m_api->uploadPicture(owner, *FormBody::parse("upload_key=" + std::string(65, 'k')), jpeg).status, 400);
        QCOMPARE(countRows(owner), 3);
    }

    // A failing statement in the middle of a call keeps none of its writes
    // and is answered as the server's failure.
    void storeFailureRollsTheCallBack()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        const qint64 fan = user(QStringLiteral("fan"));
        const qint64 picture = photo(owner);
        // The profile picture and a fan's love give the delete more rows to change, including a
        // notification.
        m_api->setProfilePicture(owner, picture);
        QCOMPARE(call("love_insert", "&picture_id=" + QByteArray::number(picture), fan).status, 200);

        // With the notifications table renamed away, picture_delete fails partway. The name is
        // restored right after, so the checks and later calls see the normal schema.
        QVERIFY(m_db->exec("ALTER TABLE notifications RENAME TO notifications_away"));
        const ApiResult failed = call("picture_delete", "&picture_id=" + QByteArray::number(picture), owner);
        QVERIFY(m_db->exec("ALTER TABLE notifications_away RENAME TO notifications"));
        QCOMPARE(failed.status, 500);
        QCOMPARE(failed.body.value(QStringLiteral("error_code")).toInt(), int(ApiService::ServerError));

        // The profile picture was cleared before the failure: that is undone too.
        const ApiResult profile = call("user_select", "&username=owner", owner);
        // The profile still points at the photo, and its thumbnail file still loads.
        QCOMPARE(profile.body.value(QStringLiteral("profile_picture_info")).toObject()
                     .value(QStringLiteral("picture_id")).toVariant().toLongLong(), picture);
        const QString code = profile.body.value(QStringLiteral("profile_picture_code")).toString();
        QVERIFY(!m_api->pictureFile(code, QStringLiteral("thumb"), QString()).isEmpty());

        // With the table back, the same delete succeeds and removes the file.
        QCOMPARE(call("picture_delete", "&picture_id=" + QByteArray::number(picture), owner).status, 200);
        QVERIFY(m_api->pictureFile(code, QStringLiteral("thumb"), QString()).isEmpty());
    }

    void photoStoreFailures()
    {
        const QImage picture = DemoSeeder::drawnPicture(1, 400);
        // A size that cannot be written: the sizes before it go as well.
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("photos/Blocked1/medium.jpg"))));
        QCOMPARE(m_photos->store(QStringLiteral("Blocked1"), picture), PhotoStore::WriteFailed);
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("photos/Blocked1"))));
        QCOMPARE(m_photos->store(QStringLiteral("Fine1"), picture), PhotoStore::Stored);
        // Bytes that do not decode are reported as NotAPicture, kept apart from WriteFailed.
        QCOMPARE(m_photos->store(QStringLiteral("Junk1"), QByteArray("no picture")), PhotoStore::NotAPicture);

        // A disk failure is the server's (500), not a bad picture (415).
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        // A plain file named photos stands where the folder should be, so every write under it
        // fails; the file is removed right after the upload.
        QVERIFY(QDir(m_dir.filePath(QStringLiteral("photos"))).removeRecursively());
        QFile blocker(m_dir.filePath(QStringLiteral("photos")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ApiResult result = m_api->uploadPicture(user(QStringLiteral("owner")), FormBody(), jpeg);
        QVERIFY(blocker.remove());
        QCOMPARE(result.status, 500);
        QCOMPARE(result.body.value(QStringLiteral("error_code")).toInt(), int(ApiService::ServerError));
    }

    // The picture is decoded, resized and written while another request
    // holds the database; only its rows wait for it.
    void uploadWorksOutsideTheDatabaseLock()
    {
        const qint64 owner = user(QStringLiteral("owner"));
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        DemoSeeder::drawnPicture(2, 600).save(&buffer, "JPEG");
        const QDir photos(m_dir.filePath(QStringLiteral("photos")));
        const QStringList before = photos.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // True once a folder that was not there before holds a .jpg for every size name, that is,
        // once the upload has finished writing its files.
        const auto newPhotoWritten = [&] {
            for (const QString &folder : photos.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                if (!before.contains(folder)
                    && QDir(photos.filePath(folder)).entryList({QStringLiteral("*.jpg")}, QDir::Files).size()
                           == PhotoStore::sizeNames().size())
                    return true;
            }
            return false;
        };
        std::atomic<bool> done{false};
        ApiResult result;
        // The test thread takes the database's recursive mutex first, so the uploader can do no
        // database work until the mutex is released.
        std::unique_lock<std::recursive_mutex> held(m_db->mutex());
        std::thread uploader([&] {
            result = m_api->uploadPicture(owner, FormBody(), jpeg);
            done = true;
        });
        // Waits up to 20 s for the files. If done is still false at that point, the upload is
        // blocked only on its rows.
        QTRY_VERIFY_WITH_TIMEOUT(newPhotoWritten(), 20000);
        QVERIFY(!done);
        // Releasing the mutex lets the rows be written. join() must come before result is read,
        // because the thread writes it.
        held.unlock();
        uploader.join();
        QCOMPARE(result.status, 200);
    }
};

QTEST_GUILESS_MAIN(TestApiPhotos)
#include "tst_apiphotos.moc"
