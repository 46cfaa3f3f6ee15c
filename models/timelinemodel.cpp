/*
 * Backs the home timeline: parseJSON adds a page of photos above or below the current rows, then
 * writes the first kSavedRows rows to a save file that the constructor reads back, so a new start
 * shows the last rows before any answer. parsePhotoSummaryJSON refreshes the counters and access
 * data of rows already held and passes access changes on to other screens through GlobalServices.
 * The newest and oldest ids and the last page size guide the caller's next requests.
 */
#include "models/timelinemodel.h"

#include "app/globalservices.h"
#include "models/jsonrows.h"
#include "models/modelslog.h"
#include "models/savefilewriter.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>

namespace {

TimelineModel *s_instance = nullptr;

// Both paths are relative, so they resolve against the process's working directory.
const QString kSaveFolder = QStringLiteral("sav");
const QString kSaveFile = QStringLiteral("sav/timeline.sav");

} // namespace

TimelineModel::TimelineModel(QObject *parent)
    : PhotoListModel(parent)
{
    loadJSON();
}

TimelineModel::~TimelineModel()
{
    if (s_instance == this)
        s_instance = nullptr;
}

TimelineModel *TimelineModel::getInstance()
{
    return s_instance;
}

void TimelineModel::setInstance(TimelineModel *instance)
{
    s_instance = instance;
}

void TimelineModel::setIsRefreshing(bool isRefreshing)
{
    if (m_isRefreshing == isRefreshing)
        return;
    m_isRefreshing = isRefreshing;
    emit isRefreshingChanged(isRefreshing);
}

void TimelineModel::setIsLoadingMore(bool isLoadingMore)
{
    if (m_isLoadingMore == isLoadingMore)
        return;
    m_isLoadingMore = isLoadingMore;
    emit isLoadingMoreChanged(isLoadingMore);
}

bool TimelineModel::parseJSON(QByteArray data, bool loadMore)
{
    QVariantMap answer;
    QVariantList page;
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)
        || !JsonRows::listOf(answer, QStringLiteral("data"), &page))
        return false;
    // Counted before the rows are added; an empty but well-formed page gives 0, still returns true
    // and still rewrites the save file.
    m_lastParsedRowCount = page.size();
    // No de-duplication: callers ask only for photos newer than the newest
    // row on refresh and older than the oldest on load-more.
    if (loadMore)
        appendRows(page);
    else
        prependRows(page);
    saveJSON();
    return true;
}

bool TimelineModel::parseJSON(QByteArray data)
{
    return parseJSON(data, false);
}

bool TimelineModel::parsePhotoSummaryJSON(QByteArray data)
{
    QVariantMap answer;
    QVariantList summaries;
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)
        || !JsonRows::listOf(answer, QStringLiteral("data"), &summaries))
        return false;
    for (const QVariant &element : summaries) {
        const QVariantMap summary = element.toMap();
        const qint64 pictureId = summary.value(QStringLiteral("picture_id")).toLongLong();
        // Only the first row with the id is updated; summaries for ids no longer listed are
        // skipped.
        const auto row = std::find_if(m_rows.begin(), m_rows.end(), [pictureId](const QVariant &candidate) {
            return JsonRows::idOf(candidate, QStringLiteral("picture_id")) == pictureId;
        });
        if (row == m_rows.end())
            continue;

        QVariantMap photo = row->toMap();
        const int loveCount = summary.value(QStringLiteral("love_count")).toInt();
        const int commentCount = summary.value(QStringLiteral("comment_count")).toInt();
        const bool doneLove = summary.value(QStringLiteral("done_love")).toBool();
        // The three counters are written together, and only when one differs, so an unchanged
        // summary leaves the row as it was.
        if (photo.value(QStringLiteral("love_count")).toInt() != loveCount
            || photo.value(QStringLiteral("comment_count")).toInt() != commentCount
            || photo.value(QStringLiteral("done_love")).toBool() != doneLove) {
            photo.insert(QStringLiteral("love_count"), loveCount);
            photo.insert(QStringLiteral("comment_count"), commentCount);
            photo.insert(QStringLiteral("done_love"), doneLove);
            *row = photo;
        }

        const QString accessLevel = summary.value(QStringLiteral("access_level")).toString();
        const QString salt = summary.value(QStringLiteral("salt")).toString();
        if (photo.value(QStringLiteral("access_level")).toString() != accessLevel
            || photo.value(QStringLiteral("salt")).toString() != salt) {
            // photo already carries any counter change above, so this second write keeps both.
            photo.insert(accessFields(accessLevel, salt));
            *row = photo;
            // Other screens hear only of access data that actually changed here.
            if (GlobalServices *hub = GlobalServices::getInstance())
                emit hub->accessLevelSaltChanged(int(pictureId), accessLevel, salt);
        }
    }
    // Saved and announced once after all summaries, even when none changed; the rows were
    // rewritten without per-row signals, so the layout change makes the views redraw them.
    saveJSON();
    announceLayoutChange();
    return true;
}

void TimelineModel::saveJSON()
{
    // mkdir returns false when the folder already exists; that result is ignored.
    QDir().mkdir(kSaveFolder);
    // Example: with 45 rows only rows 0 to 29, the newest, are written; with 10 rows all 10.
    const QVariantList saved = m_rows.mid(0, kSavedRows);
    SaveFileWriter::write(kSaveFile, QJsonDocument::fromVariant(saved).toJson(QJsonDocument::Compact));
}

void TimelineModel::loadJSON()
{
    SaveFileWriter::waitForWrites();
    QFile file(kSaveFile);
    // A missing file leaves the rows as they are.
    if (!file.open(QIODevice::ReadOnly))
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Anything but a JSON array is logged and ignored, so a damaged file never empties the list.
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        qCDebug(lcModels) << "ignoring unreadable" << kSaveFile << error.errorString();
        return;
    }
    const QVariantList rows = JsonRows::objects(document.toVariant());
    m_lastParsedRowCount = rows.size();
    // Replaces rather than merges, so rows held before an explicit loadJSON call are dropped.
    replaceRows(rows);
}

void TimelineModel::clear()
{
    replaceRows({});
    // Saving the empty list means a new start also shows no rows.
    saveJSON();
}

int TimelineModel::getNewestId()
{
    // Row 0 is the newest since refresh pages are prepended; an empty list gives 0.
    return m_rows.isEmpty() ? 0 : int(pictureIdAt(0));
}

int TimelineModel::getOldestId()
{
    return m_rows.isEmpty() ? 0 : int(pictureIdAt(m_rows.size() - 1));
}

int TimelineModel::getCount()
{
    return m_rows.size();
}

int TimelineModel::getLastParsedRowCount()
{
    return m_lastParsedRowCount;
}

QString TimelineModel::getPictureIds()
{
    return pictureCodes().join(QLatin1Char(','));
}

void TimelineModel::removePictureById(int pictureId)
{
    removePicture(pictureId);
}

void TimelineModel::setLovedData(int picture_id, int count, bool done_love)
{
    updateLovedData(picture_id, count, done_love);
}

void TimelineModel::setCommentedData(int picture_id, int count, bool done_comment)
{
    updateCommentedData(picture_id, count, done_comment);
}

void TimelineModel::setLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                          bool done_comment)
{
    updateLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment);
}

void TimelineModel::setPhotoName(int picture_id, QString name)
{
    updatePhotoName(picture_id, name);
}

void TimelineModel::setAccessLevelSalt(int picture_id, QString access_level, QString salt)
{
    updateAccessLevelSalt(picture_id, access_level, salt);
}

void TimelineModel::setPhotoDescription(int picture_id, QString description)
{
    updatePhotoDescription(picture_id, description);
}
