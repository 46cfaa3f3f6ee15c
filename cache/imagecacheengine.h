#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

/**
 * The disk side of one cache mode: at most a fixed number of downloaded
 * pictures, named by the MD5 of their URL, with an index of names, most
 * recently used first. Entry and index files are named path + "\" + name,
 * so on disk they all lie in the folder above path (that is how phones
 * already hold them). Pictures kept for an offline start (the saved
 * timeline's, the last profile grid and notifications) are not evicted and
 * do not count against the limit; the most recently kept maxKept names are
 * listed in the file path + "\kept".
 */
class ImageCacheEngine : public QObject
{
    Q_OBJECT
public:
    explicit ImageCacheEngine(QObject *parent = nullptr);
    ~ImageCacheEngine() override;

    void setPath(const QString &path) { m_path = path; }
    QString path() const { return m_path; }
    void setMaxFiles(int maxFiles) { m_maxFiles = maxFiles; }
    int maxFiles() const { return m_maxFiles; }
    QStringList index() const { return m_index; }
    void setMaxKept(int maxKept) { m_maxKept = maxKept; }
    QStringList kept() const { return m_kept; }

    void loadIndex();
    void saveIndex();
    bool contains(const QString &url) const;
    QString filePath(const QString &url) const;
    void touch(const QString &url);
    void store(const QString &url, const QByteArray &data);
    // Marks url's picture as one an offline start needs.
    void keep(const QString &url);

    static QString entryName(const QString &url);

private:
    QString indexPath() const;
    QString keptPath() const;
    void moveToFront(const QString &name);
    static QStringList readNames(const QString &path);
    static void writeNames(const QString &path, const QStringList &names);

    QString m_path;
    int m_maxFiles = 0;
    int m_maxKept = 0;
    QStringList m_index;
    QStringList m_kept;
};
