/*
 * Builds an ApiService over a Database file and a PhotoStore inside a directory the fixture owns,
 * and offers helpers that create users and photos and pull ids or notification lists out of JSON
 * answers. The service borrows references to the database and the store, so each teardown drops
 * the service first.
 */
#include "tests/server/apifixture.h"

#include "server/demoseeder.h"
#include "server/formbody.h"

#include <QFile>
#include <QJsonObject>

bool ApiFixture::resetStore()
{
    if (!m_dir.isValid())
        return false;
    m_api.reset();
    m_db.reset();
    QFile::remove(m_dir.filePath(QStringLiteral("taviro.db")));
    return open();
}

bool ApiFixture::open()
{
    // The service goes first, since it holds references to the store and the database that are
    // replaced next.
    m_api.reset();
    m_photos.reset();
    m_db = std::make_unique<Database>();
    if (!m_db->open(m_dir.filePath(QStringLiteral("taviro.db"))))
        return false;
    m_photos = std::make_unique<PhotoStore>(m_dir.path());
    m_api = std::make_unique<ApiService>(*m_db, *m_photos, QStringLiteral("http://web.test"));
    return true;
}

ApiResult ApiFixture::call(const char *name, const QByteArray &body, qint64 user)
{
    // A test body that won't parse stops the run with qFatal.
    const auto form = FormBody::parse(body.toStdString());
    if (!form)
        qFatal("bad test body %s", body.constData());
    return m_api->call(name, *form, user);
}

qint64 ApiFixture::user(const QString &name, bool isProtected)
{
    return m_api->createUser(name, QStringLiteral("secret1"), name + QStringLiteral("@example.org"), QString(),
                             isProtected, 1000);
}

qint64 ApiFixture::photo(qint64 owner, int accessLevel)
{
    return m_api->insertPhoto(owner, DemoSeeder::drawnPicture(int(owner), 64), QStringLiteral("caption"), QString(),
                              accessLevel, 2000);
}

QList<qint64> ApiFixture::ids(const QJsonArray &rows, const char *key)
{
    QList<qint64> list;
    for (const QJsonValue &row : rows)
        list << row.toObject().value(QLatin1String(key)).toVariant().toLongLong();
    return list;
}

QJsonArray ApiFixture::notificationList(const ApiResult &result, const char *list)
{
    // Returns the result array of the first entry whose type matches, or an empty array when none
    // does.
    for (const QJsonValue &entry : result.body.value(QStringLiteral("data")).toArray()) {
        if (entry.toObject().value(QStringLiteral("type")).toString() == QLatin1String(list))
            return entry.toObject().value(QStringLiteral("result")).toArray();
    }
    return {};
}
