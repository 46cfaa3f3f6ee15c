#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

/**
 * Reading the service's JSON answers into the variant rows of the feed
 * models. An answer that is no object, whose "success" is not the boolean
 * true, whose list is no list, or that is larger than ServiceAnswer reads,
 * is refused; inside a list, elements that are not objects are skipped.
 */
namespace JsonRows {

// The answer's top-level object; false when the bytes are no JSON object
// or too large to read.
bool parseObject(const QByteArray &data, QVariantMap *answer);

// The answer's "success" is the boolean true.
bool succeeded(const QVariantMap &answer);

// The objects of the list under key; a missing key gives an empty list,
// a value that is not a list gives false.
bool listOf(const QVariantMap &answer, const QString &key, QVariantList *rows);

// The elements of a JSON array that are objects, in order; anything else is
// skipped, and a value that is not an array gives an empty list.
QVariantList objects(const QVariant &list);

// The first element of an array as an object; empty when there is none.
QVariantMap firstObject(const QVariant &list);

// An id field of a row, read as a 64-bit integer.
qint64 idOf(const QVariant &row, const QString &key);

} // namespace JsonRows
