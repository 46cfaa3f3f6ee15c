#pragma once

#include <QString>

#include <functional>

class QIODevice;

/**
 * Replaces a file whole: the contents go to a temporary file beside it,
 * which is then renamed into place, so readers and a crash never meet half a
 * file and a link in its place is replaced, never written through. Nothing
 * waits for the disk: for files that can be made again (pictures fetched or
 * rendered), where a flush to the device on every write would stall the
 * thread that writes on a busy disk.
 */
namespace WriteAside {

bool replace(const QString &path, const std::function<bool(QIODevice &)> &write);

} // namespace WriteAside
