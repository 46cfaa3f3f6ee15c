/*
 * Turns one raw service reply, given as a QString or a byte array, into a flat QVariantMap, or
 * returns it as plain text. read applies three checks in order: size, then JSON object shape, then
 * a boolean "success". The refusal it reports names the first check that failed. text shares only
 * the size cap.
 */
#include "service/serviceanswer.h"

#include "service/servicelog.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// A QString is re-encoded as UTF-8, so read and text measure and parse the same bytes whichever
// variant type arrives. Any other type goes through toByteArray.
QByteArray bytesOf(const QVariant &data)
{
    return data.userType() == QMetaType::QString ? data.toString().toUtf8() : data.toByteArray();
}

// Builds the same four keys as a successful read, so callers can read any field without knowing
// which path made the map. errorCode and reason keep their defaults of 0 and empty except for
// Refused.
QVariantMap refusal(ServiceAnswer::Refusal code, int errorCode = 0, const QString &reason = QString())
{
    return {{QStringLiteral("ok"), false},
            {QStringLiteral("refusal"), ServiceAnswer::refusalName(code)},
            {QStringLiteral("errorCode"), errorCode},
            {QStringLiteral("reason"), reason}};
}

} // namespace

QString ServiceAnswer::refusalName(Refusal refusal)
{
    switch (refusal) {
    case None:
        return QString();
    case TooLarge:
        return QStringLiteral("toolarge");
    case Unreadable:
        return QStringLiteral("unreadable");
    case Refused:
        return QStringLiteral("refused");
    }
    return QString();
}

QVariantMap ServiceAnswer::read(const QVariant &data, bool withAnswer)
{
    const QByteArray bytes = bytesOf(data);
    // The limit is inclusive: exactly MaxAnswerBytes is parsed, one byte more is refused without
    // parsing.
    if (bytes.size() > MaxAnswerBytes) {
        qCDebug(lcService) << "answer of" << bytes.size() << "bytes not read";
        return refusal(TooLarge);
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refusal(Unreadable);
    const QJsonObject object = document.object();
    const QJsonValue success = object.value(QLatin1String("success"));
    // Only an explicit boolean false is a service refusal. Its error_code and reason are copied,
    // and each becomes 0 or empty when absent. A missing or non-boolean success, such as 1 or
    // "true", falls through to the Unreadable check below.
    if (success.isBool() && !success.toBool())
        return refusal(Refused, object.value(QLatin1String("error_code")).toInt(),
                       object.value(QLatin1String("reason")).toString());
    if (!success.isBool())
        return refusal(Unreadable);
    QVariantMap result{{QStringLiteral("ok"), true},
                       {QStringLiteral("refusal"), QString()},
                       {QStringLiteral("errorCode"), 0},
                       {QStringLiteral("reason"), QString()}};
    if (withAnswer)
        result.insert(QStringLiteral("answer"), object.toVariantMap());
    return result;
}

QString ServiceAnswer::text(const QVariant &data)
{
    const QByteArray bytes = bytesOf(data);
    return bytes.size() > MaxAnswerBytes ? QString() : QString::fromUtf8(bytes);
}
