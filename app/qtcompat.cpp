#include "app/qtcompat.h"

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

} // namespace QtCompat
