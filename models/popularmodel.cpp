/*
 * Serves the popular-photos grid: each well-formed answer's "data" list replaces all rows through
 * a model reset, and no file is written. A single registered pointer gives other code the model,
 * and the invokable setters forward a view's edits to the shared photo-row updates.
 */
#include "models/popularmodel.h"

#include "models/jsonrows.h"

namespace {

// Null until setInstance runs and again after that instance is destroyed, so callers of
// getInstance must check it.
PopularModel *s_instance = nullptr;

} // namespace

PopularModel::PopularModel(QObject *parent)
    : PhotoListModel(parent)
{
}

PopularModel::~PopularModel()
{
    // Clears only its own registration, so destroying an unregistered model leaves another one
    // reachable.
    if (s_instance == this)
        s_instance = nullptr;
}

PopularModel *PopularModel::getInstance()
{
    return s_instance;
}

void PopularModel::setInstance(PopularModel *instance)
{
    s_instance = instance;
}

void PopularModel::setIsRefreshing(bool isRefreshing)
{
    // Repeated writes of the same value emit nothing.
    if (m_isRefreshing == isRefreshing)
        return;
    m_isRefreshing = isRefreshing;
    emit isRefreshingChanged(isRefreshing);
}

bool PopularModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    QVariantList rows;
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)
        || !JsonRows::listOf(answer, QStringLiteral("data"), &rows))
        return false;
    replaceRows(rows);
    return true;
}

void PopularModel::clear()
{
    replaceRows({});
}

int PopularModel::getCount()
{
    return m_rows.size();
}

void PopularModel::removePictureById(int pictureId)
{
    removePicture(pictureId);
}

void PopularModel::setLovedData(int picture_id, int count, bool done_love)
{
    updateLovedData(picture_id, count, done_love);
}

void PopularModel::setCommentedData(int picture_id, int count, bool done_comment)
{
    updateCommentedData(picture_id, count, done_comment);
}

void PopularModel::setLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                         bool done_comment)
{
    updateLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment);
}

void PopularModel::setPhotoName(int picture_id, QString name)
{
    updatePhotoName(picture_id, name);
}

void PopularModel::setPhotoDescription(int picture_id, QString description)
{
    updatePhotoDescription(picture_id, description);
}
