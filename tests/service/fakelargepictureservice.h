#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QStringList>

// Stands in for the service controller's large-picture calls.
class FakeLargePictureService : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE int getLargePicture(QString url, QObject *handler)
    {
        handlers << handler;
        requested << url;
        return ++m_lastTransaction;
    }
    Q_INVOKABLE void cancelTransactionByTransactionID(int uid) { cancelled << uid; }

    // Forgets every call; the next transaction is 101 again.
    void reset()
    {
        requested.clear();
        handlers.clear();
        cancelled.clear();
        m_lastTransaction = 100;
    }

    // Fails the last load of url the way the controller reports it.
    void fail(const QString &url)
    {
        const int index = requested.lastIndexOf(url);
        if (index >= 0 && handlers.at(index))
            QMetaObject::invokeMethod(handlers.at(index), "onTaviroServiceError", Q_ARG(QVariant, 0),
                                      Q_ARG(QVariant, QStringLiteral("Connection refused")));
    }

    QStringList requested;
    QList<QPointer<QObject>> handlers;
    QList<int> cancelled;

signals:
    void serviceAnswered();

private:
    int m_lastTransaction = 100;
};
