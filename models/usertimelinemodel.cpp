/*
 * Feeds one user's photo pages into the inherited photo list. parseJSON checks the server's
 * answer, keeps its error code and appends the page's rows. getErrorCode and getLastParsedRowCount
 * report on the latest parse, and getOldestPictureId gives the picture id of the last row held.
 * The setters forward single-photo edits by picture id to PhotoListModel.
 */
#include "models/usertimelinemodel.h"

#include "models/jsonrows.h"

UserTimelineModel::UserTimelineModel(QObject *parent)
    : PhotoListModel(parent)
{
}

bool UserTimelineModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    if (!JsonRows::parseObject(data, &answer))
        return false;
    // A refused answer keeps its error_code and leaves the rows and the last count untouched.
    if (!JsonRows::succeeded(answer)) {
        m_errorCode = answer.value(QStringLiteral("error_code")).toInt();
        return false;
    }
    // This is reset before "data" is read, so a successful answer with a bad "data" list returns
    // false with code 0 and the previous page's count.
    m_errorCode = 0;
    QVariantList page;
    if (!JsonRows::listOf(answer, QStringLiteral("data"), &page))
        return false;
    // An empty page records 0 and appends nothing.
    m_lastParsedRowCount = page.size();
    appendRows(page);
    return true;
}

int UserTimelineModel::getOldestPictureId()
{
    // Gives 0 when there are no rows; otherwise the id at the last index, narrowed to int.
    return m_rows.isEmpty() ? 0 : int(pictureIdAt(m_rows.size() - 1));
}

void UserTimelineModel::removePictureById(int pictureId)
{
    removePicture(pictureId);
}

int UserTimelineModel::getLastParsedRowCount()
{
    return m_lastParsedRowCount;
}

int UserTimelineModel::getErrorCode()
{
    return m_errorCode;
}

void UserTimelineModel::setLovedData(int picture_id, int count, bool done_love)
{
    updateLovedData(picture_id, count, done_love);
}

void UserTimelineModel::setCommentedData(int picture_id, int count, bool done_comment)
{
    updateCommentedData(picture_id, count, done_comment);
}

void UserTimelineModel::setLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                              bool done_comment)
{
    updateLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment);
}

void UserTimelineModel::setPhotoName(int picture_id, QString name)
{
    updatePhotoName(picture_id, name);
}

void UserTimelineModel::setAccessLevelSalt(int picture_id, QString access_level, QString salt)
{
    updateAccessLevelSalt(picture_id, access_level, salt);
}

void UserTimelineModel::setPhotoDescription(int picture_id, QString description)
{
    updatePhotoDescription(picture_id, description);
}
