#pragma once

// What moved between Qt 5.15 and Qt 6 and cannot be spelled the same way
// on both: the one place that knows which Qt it is built against.

#include <QList>
#include <QSslConfiguration>
#include <QVariant>

class QSslCertificate;

class QTextStream;

namespace QtCompat {

// Makes the stream read and write UTF-8 (Qt 6's default; Qt 5 follows the
// locale otherwise).
void setUtf8(QTextStream &stream);

// A default-constructed value of the meta type.
QVariant defaultValue(int metaTypeId);

// The default TLS configuration, trusting the extra certificates besides the
// system's roots.
QSslConfiguration trustingAlsoCaCertificates(const QList<QSslCertificate> &extra);

} // namespace QtCompat
