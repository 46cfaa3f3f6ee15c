#include "app/qtcompat.h"

#include <QSslCertificate>
#include <QSslSocket>
#include <QTextStream>

namespace QtCompat {

void setUtf8(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}

QVariant defaultValue(int metaTypeId)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QVariant(QMetaType(metaTypeId));
#else
    return QVariant(metaTypeId, nullptr);
#endif
}

QSslConfiguration trustingAlsoCaCertificates(const QList<QSslCertificate> &extra)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 has no process-wide addition that keeps the lookup by issuer: the
    // system store is read whole (a tenth of a second).
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
    return configuration;
#else
    // Added to the process's defaults, the extra certificates leave the
    // system roots to OpenSSL's lookup by issuer when a handshake needs one;
    // a configuration's own list would have Qt parse the whole system store
    // first (a tenth of a second).
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QSslSocket::addDefaultCaCertificates(extra);
    QT_WARNING_POP
    return QSslConfiguration::defaultConfiguration();
#endif
}

} // namespace QtCompat
