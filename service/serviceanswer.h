#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/**
 * Reads one answer of the service natively: UTF-8 decoding and JSON parsing
 * happen once, here, never in QML. An answer is readable when it is a JSON
 * object whose "success" is the boolean true; anything else is a refusal,
 * told by a code QML puts into words. Answers above MaxAnswerBytes are
 * refused unread: parsing them on the GUI thread would stall it for
 * seconds and take hundreds of megabytes.
 */
class ServiceAnswer
{
public:
    // Largest answer read, after gzip decoding: one that size takes about
    // half a second and 40 MB to become model rows (bench_answers). A page
    // of the timeline is some tens of kilobytes.
    static constexpr int MaxAnswerBytes = 4 * 1024 * 1024;

    enum Refusal { None, TooLarge, Unreadable, Refused };

    // {"ok", "refusal" (a Refusal name in lower case, "" when ok),
    // "errorCode", "reason"}; with withAnswer also "answer", the whole object.
    static QVariantMap read(const QVariant &data, bool withAnswer);
    // The answer as text (answers of the external networks are not JSON);
    // empty above MaxAnswerBytes.
    static QString text(const QVariant &data);
    static QString refusalName(Refusal refusal);
};
