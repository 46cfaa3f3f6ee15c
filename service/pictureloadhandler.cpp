/*
 * Each handler holds one url and acts only on the service's error callback, turning it into
 * failed(url).
 */
#include "service/pictureloadhandler.h"

PictureLoadHandler::PictureLoadHandler(const QString &url, QObject *parent)
    : QObject(parent)
    , m_url(url)
{
}

void PictureLoadHandler::onTaviroServiceDataReceived(QVariant success, QVariant data)
{
    Q_UNUSED(success)
    Q_UNUSED(data)
}

void PictureLoadHandler::onTaviroServiceError(QVariant statusCode, QVariant message)
{
    Q_UNUSED(statusCode)
    Q_UNUSED(message)
    emit failed(m_url);
}
