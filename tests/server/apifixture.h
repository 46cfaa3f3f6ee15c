#pragma once

#include "server/apiservice.h"
#include "server/database.h"
#include "server/photostore.h"

#include <QJsonArray>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

/** A fresh catalogue over its own SQLite store and photo folder, for the tests of its rules. */
class ApiFixture : public QObject
{
protected:
    // An empty store for the next test.
    bool resetStore();
    bool open();
    ApiResult call(const char *name, const QByteArray &body, qint64 user);
    qint64 user(const QString &name, bool isProtected = false);
    qint64 photo(qint64 owner, int accessLevel = 0);

    static QList<qint64> ids(const QJsonArray &rows, const char *key);
    static QJsonArray notificationList(const ApiResult &result, const char *list);

    QTemporaryDir m_dir;
    std::unique_ptr<Database> m_db;
    std::unique_ptr<PhotoStore> m_photos;
    std::unique_ptr<ApiService> m_api;
};
