#pragma once

#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/**
 * QML element that receives the results of service calls. QML documents
 * declare onTaviroServiceDataReceived(success, data) and
 * onTaviroServiceError(statusCode, message) as functions on it; the
 * controller calls them by name. It reads answers natively for QML
 * (ServiceAnswer) and, when it goes away, cancels the calls still
 * waiting for it.
 */
class TaviroServiceHandler : public QQuickItem
{
    Q_OBJECT
    // The message of a call that heard nothing for its bound (status 0).
    Q_PROPERTY(QString timeoutMessage READ timeoutMessage CONSTANT)
public:
    explicit TaviroServiceHandler(QQuickItem *parent = nullptr);
    ~TaviroServiceHandler() override;

    // The answer parsed once: {"ok", "refusal", "errorCode", "reason", "answer"}.
    Q_INVOKABLE QVariantMap readAnswer(const QVariant &data) const;
    // The same without "answer", for answers a model reads itself.
    Q_INVOKABLE QVariantMap checkAnswer(const QVariant &data) const;
    // An answer that is not JSON, as text.
    Q_INVOKABLE QString answerText(const QVariant &data) const;
    QString timeoutMessage() const;

    // Cancels every call whose result would come here.
    Q_INVOKABLE void cancelCalls();
};
