/*
 * Writes through the caller's function into a temporary sibling file, then renames it over the
 * target; any failure leaves the target untouched and the temporary removed.
 */
#include "app/writeaside.h"

#include <QFile>
#include <QTemporaryFile>

#include <cstdio>

bool WriteAside::replace(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || !write(file) || !file.flush())
        return false;
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}
