/*
 * Fills the working directory with a signed-in person's home: the .TAVIRO folder, an account
 * logged in through UserManager, and sav/timeline.sav holding thirty compact-JSON picture rows for
 * picture ids 30 down to 1.
 */
#include "bench/app/benchhome.h"

#include "app/usermanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void prepareSignedInHome()
{
    QDir().mkdir(QStringLiteral(".TAVIRO"));
    UserManager account;
    account.setLoggedUserInformation(5, QStringLiteral("demo"), QStringLiteral("token"), QStringLiteral("secret"));
    QJsonArray rows;
    for (int id = 30; id > 0; --id) {
        const QString code = QStringLiteral("code%1").arg(id);
        // Port 9 answers nothing: pictures fail at once, as offline.
        const QString base = QStringLiteral("http://127.0.0.1:9/photos/") + code;
        // The counts derive from the id: id 12 gives love_count 5, done_love true and
        // comment_count 0.
        rows.append(QJsonObject{{"picture_id", id}, {"picture_code", code}, {"username", "anna_k"},
                                {"name", QStringLiteral("Photo number %1").arg(id)}, {"love_count", id % 7},
                                {"done_love", id % 3 == 0}, {"comment_count", id % 4},
                                {"create_time", "2026-12-9 14:05:00"}, {"access_level", "0"}, {"salt", "00"},
                                {"image_url_thumb", base + "/thumb"}, {"image_url_medium", base + "/medium"},
                                {"image_url_large", base + "/large"}});
    }
    QDir().mkdir(QStringLiteral("sav"));
    QFile file(QStringLiteral("sav/timeline.sav"));
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(rows).toJson(QJsonDocument::Compact));
}
