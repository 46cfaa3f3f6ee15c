/*
 * Implements ApiService's photo calls: storing a picture with its row, uploads that can be retried
 * under an upload key, flags, deletion, title and caption edits, access levels with their salts,
 * and shares. Files live in m_photos under a random 10-character code and rows in m_db.
 * insertPhoto and uploadPicture remove the new file again when its rows cannot be written, and
 * pictureDelete removes the file only after the rows are gone. uploadPicture takes the database
 * mutex itself, after writing the file, and then writes the photo, share and key rows in one
 * transaction.
 */
#include "server/apiservice.h"

#include "server/apicommon.h"
#include "server/credentials.h"
#include "server/database.h"
#include "server/paramreader.h"
#include "server/photostore.h"

#include <QJsonDocument>

#include <mutex>

using namespace apicommon;

namespace {

// The most characters an upload_key may have.
constexpr int kMaxUploadKey = 64;

// Allows only ASCII letters, digits, '-' and '_'. An empty key passes because the loop never runs,
// which is how a missing key gets through.
bool isPlainKey(const QString &key)
{
    for (const QChar c : key) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
              || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

} // namespace

// Photos: upload, flags, deletion, captions, privacy and sharing.

qint64 ApiService::insertPhoto(qint64 userId, const QImage &image, const QString &name, const QString &description,
                               int accessLevel, qint64 when)
{
    // The file is written first; when the row insert fails, the file is removed so that no file is
    // left without a row.
    const QString code = Credentials::randomCode(10);
    if (m_photos.store(code, image) != PhotoStore::Stored)
        return 0;
    Statement st(m_db, "INSERT INTO photos(code, user_id, name, description, access_level, salt, taken, created) "
                                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7)");
    st.bind(code).bind(userId).bind(name).bind(description).bind(accessLevel).bind(Credentials::randomHex(4)).bind(when);
    if (!st.exec()) {
        m_photos.remove(code);
        return 0;
    }
    // Gives 0 when either the file or the row could not be stored.
    return m_db.lastInsertId();
}

std::optional<ApiResult> ApiService::earlierUpload(qint64 userId, const QString &uploadKey)
{
    // An empty key never matches a stored one.
    if (uploadKey.isEmpty())
        return std::nullopt;
    Statement st(m_db, "SELECT answer FROM upload_keys WHERE user_id = ?1 AND upload_key = ?2");
    st.bind(userId).bind(uploadKey);
    if (!st.next())
        return std::nullopt;
    // Replays the compact JSON stored with the first upload, always with status 200.
    return ApiResult{200, QJsonDocument::fromJson(st.text(0).toUtf8()).object()};
}

ApiResult ApiService::uploadPicture(qint64 userId, const FormBody &fields, const QByteArray &picture)
{
    ParamReader in(fields);
    // The key is read and checked before anything else, so a bad key stores nothing.
    const QString uploadKey = in.text("upload_key", kMaxUploadKey);
    if (!in.ok())
        return badParameter(in);
    if (!isPlainKey(uploadKey))
        return error(400, InvalidParameter, QStringLiteral("upload_key may hold only letters, digits, - and _"));
    const QString name = in.text("name", 200);
    const QString description = in.text("description", kMaxText);
    const double latitude = in.real("geo_location_lat", 0);
    const double longitude = in.real("geo_location_long", 0);
    const qint64 filter = in.integer("effect_filter_type", 0, 0, 100000);
    const qint64 source = in.integer("image_source", 0, 0, 100000);
    // A missing timestamp means the time taken is now.
    const qint64 taken = in.integer("timestamp", now(), 0, kMaxId);
    const int accessLevel = static_cast<int>(in.integer("access_level", 0, 0, 2));
    if (!in.ok())
        return badParameter(in);
    if (latitude < -90 || latitude > 90 || longitude < -180 || longitude > 180)
        return error(400, InvalidParameter, QStringLiteral("The location is outside the globe"));
    if (picture.isEmpty())
        return error(400, InvalidParameter, QStringLiteral("picture_file is missing or empty"));
    // The file is decoded and written before the mutex is taken, so that slow work does not hold
    // the database.
    const QString code = Credentials::randomCode(10);
    switch (m_photos.store(code, picture)) {
    case PhotoStore::Stored:
        break;
    // Undecodable bytes give 415, while a write failure gives 500.
    case PhotoStore::NotAPicture:
        return error(415, InvalidParameter, QStringLiteral("picture_file is not a picture that can be read"));
    case PhotoStore::WriteFailed:
        return error(500, ServerError, QStringLiteral("The photo could not be stored"));
    }
    QStringList shared;
    // Each network is shared to when its "share_on_<network>" flag is true.
    for (const char *network : kNetworks) {
        if (in.boolean((std::string("share_on_") + network).c_str(), false))
            shared << QLatin1String(network);
    }
    // A recursive mutex lets code further down on the same thread lock it again.
    std::lock_guard<std::recursive_mutex> lock(m_db.mutex());
    // A try whose answer was lost (or two tries at once): the photo the
    // first one made is answered again and nothing is stored twice.
    if (const auto earlier = earlierUpload(userId, uploadKey)) {
        // The file just written is dropped because the earlier upload's photo stands.
        m_photos.remove(code);
        return *earlier;
    }
    // Per inTransaction, the photo, share and key rows are all written or none are.
    const ApiResult result = inTransaction([&]() -> ApiResult {
        Statement st(m_db, "INSERT INTO photos(code, user_id, name, description, latitude, longitude, "
                           "effect_filter_type, image_source, access_level, salt, taken, created) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
        st.bind(code).bind(userId).bind(name).bind(description).bind(latitude).bind(longitude).bind(filter).bind(source);
        // The photo keeps the client's taken time, while created is always the server's now().
        st.bind(accessLevel).bind(Credentials::randomHex(4)).bind(taken).bind(now());
        if (!st.exec())
            return error(500, ServerError, QStringLiteral("The photo could not be stored"));
        const qint64 photoId = m_db.lastInsertId();
        if (!shared.isEmpty()) {
            Statement share(m_db, "INSERT INTO shares(photo_id, user_id, caption, networks, created) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5)");
            share.bind(photoId).bind(userId).bind(name).bind(shared.join(QLatin1Char(','))).bind(now());
            share.exec();
        }
        // The answer is built before the key row, so a retry gets back exactly the JSON returned
        // here.
        QJsonObject answer = photoRecord(userId, photoId);
        answer.insert(QStringLiteral("success"), true);
        answer.insert(QStringLiteral("shared_to"), QJsonArray::fromStringList(shared));
        // Only keyed uploads are recorded for replay.
        if (!uploadKey.isEmpty()) {
            Statement key(m_db, "INSERT INTO upload_keys(user_id, upload_key, photo_id, answer, created) "
                                "VALUES(?1, ?2, ?3, ?4, ?5)");
            key.bind(userId).bind(uploadKey).bind(photoId);
            key.bind(QString::fromUtf8(QJsonDocument(answer).toJson(QJsonDocument::Compact))).bind(now());
            key.exec();
        }
        return {200, answer};
    });
    // Any non-200, whether a refusal or a rolled-back failure, deletes the file written before the
    // lock.
    if (result.status != 200)
        m_photos.remove(code);
    return result;
}

ApiResult ApiService::flag(ParamReader &in, qint64 viewer)
{
    const qint64 photoId = in.requiredInteger("picture_id", 1, kMaxId);
    const QString reason = in.text("reason", kMaxText);
    if (!in.ok())
        return badParameter(in);
    // A photo the viewer may not see answers 404 like a missing one, without saying that it
    // exists.
    if (!canSeePhoto(viewer, photoId))
        return error(404, NotFound, QStringLiteral("No such photo"));
    Statement st(m_db, "INSERT INTO flags(photo_id, user_id, reason, created) VALUES(?1, ?2, ?3, ?4)");
    st.bind(photoId).bind(viewer).bind(reason).bind(now());
    st.exec();
    return success();
}

ApiResult ApiService::pictureDelete(ParamReader &in, qint64 viewer)
{
    const qint64 photoId = in.requiredInteger("picture_id", 1, kMaxId);
    if (!in.ok())
        return badParameter(in);
    Statement st(m_db, "SELECT user_id, code FROM photos WHERE id = ?1");
    st.bind(photoId);
    if (!st.next())
        return error(404, NotFound, QStringLiteral("No such photo"));
    if (st.integer(0) != viewer)
        return error(403, NotPermitted, QStringLiteral("Only the owner may delete a photo"));
    const QString code = st.text(1);
    // Profile pictures and notifications that point at the photo are cleared before its row is
    // deleted.
    Statement clear(m_db, "UPDATE users SET profile_picture_id = NULL WHERE profile_picture_id = ?1");
    clear.bind(photoId);
    Statement notes(m_db, "DELETE FROM notifications WHERE photo_id = ?1");
    notes.bind(photoId);
    Statement remove(m_db, "DELETE FROM photos WHERE id = ?1");
    remove.bind(photoId);
    // The files go only with the rows; otherwise the call is rolled back.
    if (!clear.exec() || !notes.exec() || !remove.exec())
        return error(500, ServerError, QStringLiteral("The photo could not be deleted"));
    // The file goes only after all three statements have succeeded.
    m_photos.remove(code);
    return success({{QStringLiteral("picture_id"), photoId}});
}

ApiResult ApiService::pictureUpdate(ParamReader &in, qint64 viewer)
{
    const qint64 photoId = in.requiredInteger("picture_id", 1, kMaxId);
    // The title ("name") and the caption ("description") change one at a time or together.
    const QString name = in.text("name", 200);
    const QString description = in.text("description", kMaxText);
    if (!in.ok())
        return badParameter(in);
    // A name or description that is present but empty still counts and stores empty text.
    if (!in.has("name") && !in.has("description"))
        return error(400, InvalidParameter, QStringLiteral("Nothing to update"));
    const qint64 owner = photoOwner(photoId);
    // A photoOwner result of 0 is taken to mean there is no such photo.
    if (!owner)
        return error(404, NotFound, QStringLiteral("No such photo"));
    if (owner != viewer)
        return error(403, NotPermitted, QStringLiteral("Only the owner may change a caption"));
    // The answer echoes only the fields that were changed.
    QJsonObject answer{{QStringLiteral("picture_id"), photoId}};
    if (in.has("name")) {
        Statement st(m_db, "UPDATE photos SET name = ?2 WHERE id = ?1");
        st.bind(photoId).bind(name);
        st.exec();
        answer.insert(QStringLiteral("name"), name);
    }
    if (in.has("description")) {
        Statement st(m_db, "UPDATE photos SET description = ?2 WHERE id = ?1");
        st.bind(photoId).bind(description);
        st.exec();
        answer.insert(QStringLiteral("description"), description);
    }
    return success(answer);
}

ApiResult ApiService::pictureAccess(ParamReader &in, qint64 viewer)
{
    const qint64 photoId = in.requiredInteger("picture_id", 1, kMaxId);
    // The level is required and must lie between 0 and 2.
    const int level = static_cast<int>(in.requiredInteger("access_level", 0, 2));
    if (!in.ok())
        return badParameter(in);
    const qint64 owner = photoOwner(photoId);
    if (!owner)
        return error(404, NotFound, QStringLiteral("No such photo"));
    if (owner != viewer)
        return error(403, NotPermitted, QStringLiteral("Only the owner may change who sees a photo"));
    // A new salt retires the addresses handed out under the old level.
    const QString salt = Credentials::randomHex(4);
    Statement st(m_db, "UPDATE photos SET access_level = ?2, salt = ?3 WHERE id = ?1");
    st.bind(photoId).bind(level).bind(salt);
    st.exec();
    // The level is returned as a string, together with the new salt.
    return success({{QStringLiteral("picture_id"), photoId},
                    {QStringLiteral("access_level"), QString::number(level)},
                    {QStringLiteral("salt"), salt}});
}

void ApiService::setAllAccessLevels(qint64 userId, int accessLevel)
{
    // Skips photos already at the target level and photos at level 2 or above.
    Statement ids(m_db, "SELECT id FROM photos WHERE user_id = ?1 AND access_level <> ?2 AND access_level < 2");
    ids.bind(userId).bind(accessLevel);
    QList<qint64> photoIds;
    while (ids.next())
        photoIds << ids.integer(0);
    // All ids are collected before any update, so no update runs while the select is still
    // stepping through photos. Each photo gets its own new salt.
    for (qint64 id : photoIds) {
        Statement st(m_db, "UPDATE photos SET access_level = ?2, salt = ?3 WHERE id = ?1");
        st.bind(id).bind(accessLevel).bind(Credentials::randomHex(4));
        st.exec();
    }
}

ApiResult ApiService::share(ParamReader &in, qint64 viewer)
{
    const qint64 photoId = in.requiredInteger("picture_id", 1, kMaxId);
    const QString caption = in.text("caption", kMaxText);
    QStringList networks;
    // Uses a fixed list of five networks, read as plain boolean parameters named after each
    // network rather than "share_on_".
    for (const char *network : {"twitter", "facebook", "tumblr", "vk", "weibo"}) {
        if (in.boolean(network, false))
            networks << QLatin1String(network);
    }
    if (!in.ok())
        return badParameter(in);
    if (!canSeePhoto(viewer, photoId))
        return error(404, NotFound, QStringLiteral("No such photo"));
    // A share row is written even when no network was chosen; networks is then empty.
    Statement st(m_db, "INSERT INTO shares(photo_id, user_id, caption, networks, created) VALUES(?1, ?2, ?3, ?4, ?5)");
    st.bind(photoId).bind(viewer).bind(caption).bind(networks.join(QLatin1Char(','))).bind(now());
    st.exec();
    return success({{QStringLiteral("picture_id"), photoId},
                    {QStringLiteral("shared_to"), QJsonArray::fromStringList(networks)}});
}
