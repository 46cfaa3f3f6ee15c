/*
 * Keeps each queued photo in a folder of its own under a relative root, named by a numeric code
 * and holding the photo, a details file with one field per line, an upload key, two thumbnails
 * and, after a refusal, a failure note. create writes all of these into a dot-prefixed incoming
 * folder and renames it to its code only when every write succeeded, so listOldestFirst and read
 * see only whole entries. removeLeftovers deletes incoming folders that an interrupted create left
 * behind. read parses the details back by the line positions that detailsText writes, and
 * uploadKey makes and stores a key for a folder that has none.
 */
#include "upload/queuefolder.h"

#include "app/common.h"
#include "app/qtcompat.h"
#include "upload/uploadlog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

namespace {

// Marks a folder that create is still filling; uniqueCode also steers clear of codes these folders
// hold.
const QLatin1String kIncomingPrefix(".incoming-");
const QLatin1String kUploadKeyFile("uploadkey.txt");
const QLatin1String kFailedFile("failed.txt");

QString oneLine(QString text)
{
    // A line break would shift every later line of the details file.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    // The pair was replaced first, so a CRLF becomes one space rather than two; these catch lone
    // breaks.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// A write that failed because the disk is full (Qt reports ENOSPC as a
// resource error) is noted in `full`.
bool writeWhole(const QString &path, const QByteArray &bytes, bool *full = nullptr)
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write (fewer bytes than given) leaves any earlier file at path as it was.
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!written && full)
        *full = *full || file.error() == QFileDevice::ResourceError;
    return written;
}

// Unlike writeWhole, full is dereferenced on any failure, so callers must pass it.
bool saveJpeg(const QImage &image, const QString &path, bool *full)
{
    QSaveFile file(path);
    const bool saved = file.open(QIODevice::WriteOnly) && image.save(&file, "JPEG") && file.commit();
    if (!saved)
        *full = *full || file.error() == QFileDevice::ResourceError;
    return saved;
}

QString tr(const char *text)
{
    // Looked up in the UploaderQueueModel context, so these messages share that class's
    // translations.
    return QCoreApplication::translate("UploaderQueueModel", text);
}

} // namespace

QString QueueFolder::root()
{
    // A relative path, resolved against the process's current directory.
    return QStringLiteral(".TAVIRO/") + QStringLiteral("queues");
}

QString QueueFolder::path(const QString &code)
{
    // Ends in a slash so callers append file names directly.
    return root() + QLatin1Char('/') + code + QLatin1Char('/');
}

QString QueueFolder::photoPath(const QString &code)
{
    return path(code) + QStringLiteral("save.jpg");
}

QString QueueFolder::uniqueCode()
{
    // Seconds since 1970; a photo queued in a second already taken gets the
    // next free number, so two photos never share a folder.
    qint64 code = QDateTime::currentSecsSinceEpoch();
    // If code N is taken, whether as a finished folder or an incoming one, N + 1 is tried, and so
    // on.
    while (QFileInfo::exists(root() + QLatin1Char('/') + QString::number(code))
           || QFileInfo::exists(root() + QLatin1Char('/') + kIncomingPrefix + QString::number(code)))
        ++code;
    return QString::number(code);
}

QString QueueFolder::newUploadKey()
{
    // 128 bits from the system generator, written as 32 lowercase hex characters.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof(words)).toHex());
}

QString QueueFolder::uploadKey(const QString &code)
{
    QFile file(path(code) + kUploadKeyFile);
    if (file.open(QIODevice::ReadOnly)) {
        // At most 64 bytes are read; a key is kept only if it is non-empty and wholly lowercase
        // hex, so uppercase or any other character leads to a fresh key.
        const QString key = QString::fromLatin1(file.read(64)).trimmed();
        bool plain = !key.isEmpty();
        for (const QChar c : key)
            plain = plain && ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')));
        if (plain)
            return key;
    }
    // Queued by an earlier version, or the key was lost: from now on every
    // try of this photo carries this one.
    const QString key = newUploadKey();
    // On a failed write the new key is still returned and only logged, and a later call with no
    // file on disk makes another one.
    if (!writeWhole(path(code) + kUploadKeyFile, key.toLatin1() + '\n'))
        qCDebug(lcUpload) << "upload key not kept for" << code;
    return key;
}

bool QueueFolder::markFailed(const QString &code, const QString &reason)
{
    // An empty reason still marks the folder failed; failure then reports a default message.
    return writeWhole(path(code) + kFailedFile, reason.toUtf8());
}

void QueueFolder::clearFailed(const QString &code)
{
    QFile::remove(path(code) + kFailedFile);
}

bool QueueFolder::failure(const QString &code, QString *reason)
{
    // No failure file means the photo is not marked failed and reason is left untouched.
    QFile file(path(code) + kFailedFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *reason = QString::fromUtf8(file.read(4096));
    if (reason->isEmpty())
        *reason = tr("The service did not accept the photo.");
    return true;
}

QString QueueFolder::photoProblem(const QString &photoPath)
{
    const QFileInfo info(photoPath);
    // A symbolic link counts as missing, so only a regular file at the folder's path is sent.
    if (info.isSymLink() || !info.isFile())
        return tr("The photo file is missing: %1").arg(photoPath);
    QFile file(photoPath);
    if (!file.open(QIODevice::ReadOnly))
        return tr("The photo file cannot be read: %1").arg(photoPath);
    if (file.size() == 0)
        return tr("The photo file is empty: %1").arg(photoPath);
    return QString();
}

QByteArray QueueFolder::detailsText(const TavoImageInfo &entry)
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    QtCompat::setUtf8(out);
    // The order here fixes the line numbers read uses: path 0, name 1, description 2, latitude 3,
    // longitude 4, filter 5, time 6, Twitter 7, Facebook 8, source 9, then Tumblr to Picasa 10 to
    // 16 and access level 17; changing one side alone shifts every later field.
    out << entry.imagePath << '\n'
        << oneLine(entry.imageName) << '\n'
        << oneLine(entry.imageDescription) << '\n'
        << entry.geoLocationLat << '\n'
        << entry.geoLocationLong << '\n'
        << entry.effectFilterType << '\n'
        << quint64(entry.createdTime.toSecsSinceEpoch()) << '\n'
        << int(entry.shareToTwitter) << '\n'
        << int(entry.shareToFacebook) << '\n'
        << entry.imageSource << '\n'
        << int(entry.shareToTumblr) << '\n'
        << int(entry.shareToWeibo) << '\n'
        << int(entry.shareToFlickr) << '\n'
        << int(entry.shareToVk) << '\n'
        << int(entry.shareToDropBox) << '\n'
        << int(entry.shareToGDrive) << '\n'
        << int(entry.shareToPicasa) << '\n'
        << entry.accessLevel << '\n';
    out.flush();
    return bytes;
}

bool QueueFolder::create(const QString &source, const QVariantMap &imageInfo, TavoImageInfo *entry, QString *error)
{
    QFile sourceFile(source);
    // An unreadable source and an empty one give the same error.
    const QByteArray photo = sourceFile.open(QIODevice::ReadOnly) ? sourceFile.readAll() : QByteArray();
    if (photo.isEmpty()) {
        *error = tr("The photo file cannot be read: %1").arg(source);
        return false;
    }

    const QString code = uniqueCode();
    TavoImageInfo info;
    info.folderCode = code;
    info.imagePath = photoPath(code);
    info.imageName = imageInfo.value(QStringLiteral("imageName")).toString();
    info.imageDescription = imageInfo.value(QStringLiteral("imageDescription")).toString();
    info.geoLocationLat = imageInfo.value(QStringLiteral("geoLocationLat")).toFloat();
    info.geoLocationLong = imageInfo.value(QStringLiteral("geoLocationLong")).toFloat();
    info.effectFilterType = imageInfo.value(QStringLiteral("effectFilterType")).toInt();
    info.imageSource = imageInfo.value(QStringLiteral("imageSource")).toInt();
    info.shareToTwitter = imageInfo.value(QStringLiteral("shareToTwitter")).toBool();
    info.shareToFacebook = imageInfo.value(QStringLiteral("shareToFacebook")).toBool();
    info.shareToTumblr = imageInfo.value(QStringLiteral("shareToTumblr")).toBool();
    info.shareToFlickr = imageInfo.value(QStringLiteral("shareToFlickr")).toBool();
    info.shareToWeibo = imageInfo.value(QStringLiteral("shareToWeibo")).toBool();
    info.shareToVk = imageInfo.value(QStringLiteral("shareToVk")).toBool();
    info.shareToDropBox = imageInfo.value(QStringLiteral("shareToDropBox")).toBool();
    info.shareToGDrive = imageInfo.value(QStringLiteral("shareToGDrive")).toBool();
    info.shareToPicasa = imageInfo.value(QStringLiteral("shareToPicasa")).toBool();
    info.accessLevel = imageInfo.value(QStringLiteral("accessLevel")).toInt();
    info.createdTime = QDateTime::currentDateTime();
    // Flattened here too, so the entry handed back matches what read would later give for it.
    info.imageName = oneLine(info.imageName);
    info.imageDescription = oneLine(info.imageDescription);
    info.uploadKey = newUploadKey();

    // A photo that Qt cannot decode gives a null image; it is still queued, only without
    // thumbnails.
    const QImage picture = QImage::fromData(photo);
    // A 1600 x 1200 photo gives a 130 x 97 thumbnail and, from that, a 36 x 26 mini image, since
    // Qt truncates the scaled side.
    info.thumbImage = picture.scaled(130, 130, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    info.miniImage = info.thumbImage.scaled(36, 36, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    const QString incoming = root() + QLatin1Char('/') + kIncomingPrefix + code + QLatin1Char('/');
    bool full = false;
    // The chain stops at the first failing step; the rename comes last, so an entry appears under
    // its code only once complete.
    const bool written = QDir().mkpath(incoming)
        && writeWhole(incoming + QStringLiteral("details.txt"), detailsText(info), &full)
        && writeWhole(incoming + QStringLiteral("save.jpg"), photo, &full)
        && writeWhole(incoming + kUploadKeyFile, info.uploadKey.toLatin1() + '\n', &full)
        && (picture.isNull()
            || (saveJpeg(info.thumbImage, incoming + QStringLiteral("thumb.jpg"), &full)
                && saveJpeg(info.miniImage, incoming + QStringLiteral("mini.jpg"), &full)))
        && QDir().rename(incoming, root() + QLatin1Char('/') + code);
    if (!written) {
        // Reached also when the rename itself failed, in which case the incoming folder still
        // holds all the files.
        Common().removeDir(incoming);
        *error = full ? tr("The photo could not be stored in the upload queue: not enough free space.")
                      : tr("The photo could not be stored in the upload queue.");
        return false;
    }
    *entry = info;
    return true;
}

bool QueueFolder::read(const QString &code, TavoImageInfo *entry)
{
    const QString folder = path(code);
    QFile details(folder + QStringLiteral("details.txt"));
    // A missing, linked or empty photo makes the whole folder unreadable, not just the photo.
    if (!photoProblem(photoPath(code)).isEmpty() || !details.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;

    TavoImageInfo info;
    info.folderCode = code;
    info.miniImage.load(folder + QStringLiteral("mini.jpg"));
    info.thumbImage.load(folder + QStringLiteral("thumb.jpg"));
    // A stored thumbnail of another width is rescaled to the 130-pixel box create uses.
    if (!info.thumbImage.isNull() && info.thumbImage.width() != 130)
        info.thumbImage = info.thumbImage.scaled(130, 130, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QTextStream in(&details);
    QtCompat::setUtf8(in);
    QStringList lines;
    while (lines.size() < 18 && !in.atEnd())
        lines << in.readLine();
    // Missing lines are padded with empty text, which the conversions below read as 0 or false.
    while (lines.size() < 18)
        lines << QString();
    // Line 1 names the photo; it is always this folder's own, so an edited
    // file cannot make the queue send some other file.
    info.imagePath = photoPath(code);
    info.imageName = lines.at(1);
    info.imageDescription = lines.at(2);
    info.geoLocationLat = lines.at(3).toFloat();
    info.geoLocationLong = lines.at(4).toFloat();
    info.effectFilterType = lines.at(5).toInt();
    // A time that is no date (a hand edit, a torn write) would not survive
    // being written again: the folder's code, the second it was queued, stands in.
    bool timeRead = false;
    const qint64 created = lines.at(6).toLongLong(&timeRead);
    info.createdTime = QDateTime::fromSecsSinceEpoch(created);
    // The round trip rejects values QDateTime cannot hold; text such as "abc" fails to parse and
    // the code's seconds are used instead.
    if (!timeRead || created < 0 || info.createdTime.toSecsSinceEpoch() != created)
        info.createdTime = QDateTime::fromSecsSinceEpoch(code.toLongLong());
    info.shareToTwitter = lines.at(7).toInt() != 0;
    info.shareToFacebook = lines.at(8).toInt() != 0;
    info.imageSource = lines.at(9).toInt();
    info.shareToTumblr = lines.at(10).toInt() != 0;
    info.shareToWeibo = lines.at(11).toInt() != 0;
    info.shareToFlickr = lines.at(12).toInt() != 0;
    info.shareToVk = lines.at(13).toInt() != 0;
    info.shareToDropBox = lines.at(14).toInt() != 0;
    info.shareToGDrive = lines.at(15).toInt() != 0;
    info.shareToPicasa = lines.at(16).toInt() != 0;
    info.accessLevel = lines.at(17).toInt();
    // May write a new key file into the folder as a side effect.
    info.uploadKey = uploadKey(code);
    *entry = info;
    return true;
}

QStringList QueueFolder::listOldestFirst()
{
    // Without QDir::Hidden, dot-named incoming folders stay out of the list where a leading dot
    // marks a file hidden.
    QFileInfoList folders = QDir(root()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // Same modification time (two photos in one burst): the lower code first.
    std::stable_sort(folders.begin(), folders.end(), [](const QFileInfo &a, const QFileInfo &b) {
        if (a.lastModified() != b.lastModified())
            return a.lastModified() < b.lastModified();
        // Codes compare as numbers, so folder 99 comes before folder 100.
        return a.fileName().toLongLong() < b.fileName().toLongLong();
    });
    QStringList codes;
    for (const QFileInfo &folder : qAsConst(folders))
        codes << folder.fileName();
    return codes;
}

bool QueueFolder::remove(const QString &code)
{
    return Common().removeDir(root() + QLatin1Char('/') + code);
}

void QueueFolder::removeLeftovers()
{
    // QDir::Hidden is needed here because the incoming names begin with a dot.
    const QStringList incoming = QDir(root()).entryList(QStringList{kIncomingPrefix + QLatin1Char('*')},
                                                        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : incoming) {
        qCDebug(lcUpload) << "removing a half-written entry:" << name;
        Common().removeDir(root() + QLatin1Char('/') + name);
    }
}
