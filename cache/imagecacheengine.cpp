#include "cache/imagecacheengine.h"

#include "app/writeaside.h"
#include "cache/cachelog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

// Written whole or not at all: a crash never leaves half a picture that
// would then be "cached" for good. Nothing waits for the disk: pictures are
// written as they arrive, on the thread that shows them, and can be fetched
// again.
bool writeWhole(const QString &path, const QByteArray &data)
{
    return WriteAside::replace(path, [&data](QIODevice &file) { return file.write(data) == data.size(); });
}

bool isEntryName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{32}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

ImageCacheEngine::ImageCacheEngine(QObject *parent)
    : QObject(parent)
{
}

ImageCacheEngine::~ImageCacheEngine()
{
    saveIndex();
}

QString ImageCacheEngine::entryName(const QString &url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString ImageCacheEngine::filePath(const QString &url) const
{
    return m_path + QLatin1Char('\\') + entryName(url);
}

QString ImageCacheEngine::indexPath() const
{
    return m_path + QLatin1String("\\index");
}

QString ImageCacheEngine::keptPath() const
{
    return m_path + QLatin1String("\\kept");
}

QStringList ImageCacheEngine::readNames(const QString &path)
{
    QStringList names;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return names;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString name = in.readLine();
        // Names become file names that are deleted: anything but a digest
        // (an edited or damaged index) could point outside the cache.
        if (isEntryName(name) && !names.contains(name))
            names.append(name);
    }
    return names;
}

void ImageCacheEngine::writeNames(const QString &path, const QStringList &names)
{
    QByteArray text;
    for (const QString &name : names)
        text += name.toLatin1() + '\n';
    if (!writeWhole(path, text))
        qCDebug(lcCache) << "names not written:" << path;
}

void ImageCacheEngine::loadIndex()
{
    QDir().mkpath(m_path);
    m_index = readNames(indexPath());
    m_kept = m_maxKept > 0 ? readNames(keptPath()).mid(0, m_maxKept) : QStringList();
}

void ImageCacheEngine::saveIndex()
{
    if (m_path.isEmpty())
        return;
    writeNames(indexPath(), m_index);
    if (m_maxKept > 0)
        writeNames(keptPath(), m_kept);
}

bool ImageCacheEngine::contains(const QString &url) const
{
    return QFileInfo::exists(filePath(url));
}

void ImageCacheEngine::moveToFront(const QString &name)
{
    m_index.removeAll(name);
    m_index.prepend(name);
}

void ImageCacheEngine::touch(const QString &url)
{
    const QString name = entryName(url);
    if (m_index.contains(name))
        moveToFront(name);
    saveIndex();
}

void ImageCacheEngine::store(const QString &url, const QByteArray &data)
{
    QDir().mkpath(m_path);
    const QString name = entryName(url);
    const bool known = m_index.contains(name);
    // A name whose file went missing is written again: otherwise the picture
    // would be fetched on every request until its name aged out.
    if (!known || !contains(url)) {
        if (!writeWhole(filePath(url), data))
            qCDebug(lcCache) << "entry not written:" << filePath(url);
    }
    moveToFront(name);
    // The least recently used name that no offline start needs goes first.
    int unkept = 0;
    for (const QString &candidate : qAsConst(m_index))
        unkept += m_kept.contains(candidate) ? 0 : 1;
    for (int i = m_index.size() - 1; i >= 0 && unkept > m_maxFiles; --i) {
        if (m_kept.contains(m_index.at(i)))
            continue;
        // QFile::remove on a link removes the link, not what it points to.
        QFile::remove(m_path + QLatin1Char('\\') + m_index.takeAt(i));
        --unkept;
    }
    saveIndex();
}

void ImageCacheEngine::keep(const QString &url)
{
    if (m_maxKept <= 0)
        return;
    const QString name = entryName(url);
    if (m_kept.value(0) == name)
        return;
    m_kept.removeAll(name);
    m_kept.prepend(name);
    // A name that leaves the kept list is an ordinary entry again, evicted
    // in its turn by the next store.
    while (m_kept.size() > m_maxKept)
        m_kept.removeLast();
    saveIndex();
}
