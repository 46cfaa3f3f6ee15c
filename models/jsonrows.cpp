/*
 * Turns the service's raw answer bytes into the QVariantMap and QVariantList rows that the models
 * store. A caller runs parseObject, then succeeded, then listOf on the parsed map. objects,
 * firstObject and idOf read nested arrays and id fields of rows that were already parsed.
 */
#include "models/jsonrows.h"

#include "models/modelslog.h"
#include "service/serviceanswer.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <iterator>

namespace JsonRows {

bool parseObject(const QByteArray &data, QVariantMap *answer)
{
    // The size limit is checked before any parsing. On failure the output map is cleared, so a
    // caller never sees an earlier answer's fields.
    if (data.size() > ServiceAnswer::MaxAnswerBytes) {
        qCDebug(lcModels) << "answer of" << data.size() << "bytes not read";
        answer->clear();
        return false;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Valid JSON whose top level is an array or a scalar is refused just like malformed text.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCDebug(lcModels) << "answer is no JSON object:" << error.errorString();
        answer->clear();
        return false;
    }
    *answer = document.toVariant().toMap();
    return true;
}

bool succeeded(const QVariantMap &answer)
{
    const QVariant success = answer.value(QStringLiteral("success"));
    // Only a JSON boolean passes. A string "true" or the number 1 gives false.
    return success.userType() == QMetaType::Bool && success.toBool();
}

bool listOf(const QVariantMap &answer, const QString &key, QVariantList *rows)
{
    const auto found = answer.constFind(key);
    // A key that is present but holds no list returns false and leaves the output list untouched.
    if (found != answer.cend() && found->userType() != QMetaType::QVariantList) {
        qCDebug(lcModels) << "answer's" << key << "is no list";
        return false;
    }
    *rows = found == answer.cend() ? QVariantList() : objects(*found);
    return true;
}

QVariantList objects(const QVariant &list)
{
    if (list.userType() != QMetaType::QVariantList)
        return {};
    const QVariantList elements = list.toList();
    const auto isObject = [](const QVariant &element) { return element.userType() == QMetaType::QVariantMap; };
    // When every element is an object, the list is returned as is. Otherwise only the objects are
    // copied, in order. For example, [{a}, 3, {b}] gives [{a}, {b}].
    if (std::all_of(elements.cbegin(), elements.cend(), isObject))
        return elements;
    QVariantList result;
    std::copy_if(elements.cbegin(), elements.cend(), std::back_inserter(result), isObject);
    return result;
}

QVariantMap firstObject(const QVariant &list)
{
    if (list.userType() != QMetaType::QVariantList)
        return {};
    // An empty array gives a null value from value(0), and a first element that is not an object
    // also converts to an empty map.
    return list.toList().value(0).toMap();
}

qint64 idOf(const QVariant &row, const QString &key)
{
    // A missing key or a non-numeric value reads as 0.
    return row.toMap().value(key).toLongLong();
}

} // namespace JsonRows
