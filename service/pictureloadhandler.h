#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

/**
 * The handler of one picture fetched through the service: a picture that
 * arrives is announced on the signal hub, so only a failure is heard here.
 */
class PictureLoadHandler : public QObject
{
    Q_OBJECT
public:
    PictureLoadHandler(const QString &url, QObject *parent);

    Q_INVOKABLE void onTaviroServiceDataReceived(QVariant success, QVariant data);
    Q_INVOKABLE void onTaviroServiceError(QVariant statusCode, QVariant message);

signals:
    void failed(QString url);

private:
    QString m_url;
};
