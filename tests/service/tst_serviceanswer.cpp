/*
 * Checks ServiceAnswer::read, which turns a service answer given as bytes or text into a map with
 * ok, refusal, errorCode and reason, adding the parsed answer only when its second argument is
 * true. It also checks ServiceAnswer::text, which returns answer bytes as text. The table rows
 * cover each refusal word: refused, unreadable and toolarge.
 */
#include "service/serviceanswer.h"

#include <QtTest>

/**
 * The native reader of answers that QML asks: what is readable, and the
 * refusal each wrong answer gets.
 */
class TestServiceAnswer : public QObject
{
    Q_OBJECT

private slots:
    void read_data()
    {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<QString>("reason");
        // The name alone is MaxAnswerBytes long, so the whole answer is over the limit.
        const QByteArray padded = "{\"success\":true,\"name\":\"" + QByteArray(ServiceAnswer::MaxAnswerBytes, 'a') + "\"}";
        QTest::newRow("success") << QVariant(QByteArray("{\"success\":true,\"name\":\"Zoë\"}")) << true << "" << 0 << "";
        QTest::newRow("text from QML") << QVariant(QStringLiteral("{\"success\":true}")) << true << "" << 0 << "";
        QTest::newRow("refused with reason")
            << QVariant(QByteArray("{\"success\":false,\"error_code\":7,\"reason\":\"private\"}")) << false << "refused" << 7
            << "private";
        // success must be a JSON boolean in a top-level object; a string value, a missing key or a
        // top-level list makes the answer unreadable.
        QTest::newRow("success a string") << QVariant(QByteArray("{\"success\":\"true\"}")) << false << "unreadable" << 0
                                          << "";
        QTest::newRow("no success") << QVariant(QByteArray("{\"data\":[]}")) << false << "unreadable" << 0 << "";
        QTest::newRow("list at the top") << QVariant(QByteArray("[{\"success\":true}]")) << false << "unreadable" << 0
                                         << "";
        QTest::newRow("no JSON") << QVariant(QByteArray("<html>busy</html>")) << false << "unreadable" << 0 << "";
        QTest::newRow("empty") << QVariant(QByteArray()) << false << "unreadable" << 0 << "";
        QTest::newRow("too large") << QVariant(padded) << false << "toolarge" << 0 << "";
    }

    void read()
    {
        QFETCH(QVariant, data);
        QFETCH(bool, ok);
        QFETCH(QString, refusal);
        QFETCH(int, errorCode);
        QFETCH(QString, reason);
        // With the second argument false, no answer key appears, even for a good answer.
        const QVariantMap checked = ServiceAnswer::read(data, false);
        QCOMPARE(checked.value(QStringLiteral("ok")).toBool(), ok);
        QCOMPARE(checked.value(QStringLiteral("refusal")).toString(), refusal);
        QCOMPARE(checked.value(QStringLiteral("errorCode")).toInt(), errorCode);
        QCOMPARE(checked.value(QStringLiteral("reason")).toString(), reason);
        QVERIFY(!checked.contains(QStringLiteral("answer")));

        const QVariantMap whole = ServiceAnswer::read(data, true);
        QCOMPARE(whole.contains(QStringLiteral("answer")), ok);
        if (ok)
            QCOMPARE(whole.value(QStringLiteral("answer")).toMap().value(QStringLiteral("success")), QVariant(true));
    }

    void answerIsDecodedOnce()
    {
        // Non-ASCII text comes back as written, so the bytes are decoded as UTF-8 exactly once.
        const QVariantMap whole = ServiceAnswer::read(QByteArray("{\"success\":true,\"name\":\"Zoë ✓\"}"), true);
        QCOMPARE(whole.value(QStringLiteral("answer")).toMap().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Zoë ✓"));
    }

    void text()
    {
        // Text is returned as it is, with percent escapes left in place; one byte past
        // MaxAnswerBytes yields a null QString.
        QCOMPARE(ServiceAnswer::text(QByteArray("oauth_token=a%20b&x=Zoë")), QStringLiteral("oauth_token=a%20b&x=Zoë"));
        QCOMPARE(ServiceAnswer::text(QByteArray(ServiceAnswer::MaxAnswerBytes + 1, 'a')), QString());
    }
};

QTEST_MAIN(TestServiceAnswer)
#include "tst_serviceanswer.moc"
