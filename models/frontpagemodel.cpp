/*
 * A photo grid model for the front page. It is a PhotoListModel built with its own role table,
 * which is photoRoles() without access_level and salt. parseJSON passes an answer through the
 * three JsonRows checks and gives the objects under "data" to replaceRows. The photo setters
 * forward to the PhotoListModel updaters, which find rows by picture_id.
 */
#include "models/frontpagemodel.h"

#include "models/jsonrows.h"

namespace {

const RoleTable &frontPageRoles()
{
    // Roles 33 and 35 carry no JSON key; their kinds, Record and RowNumber, decide what they
    // return instead of a field lookup.
    static const RoleTable roles{
        {33, "picture_info", nullptr, RoleKind::Record},
        {34, "picture_id", "picture_id", RoleKind::Integer},
        {35, "name", nullptr, RoleKind::RowNumber},
        {38, "username", "username", RoleKind::Text},
        {43, "picture_code", "picture_code", RoleKind::Text},
        {45, "love_count", "love_count", RoleKind::Integer},
        {46, "comment_count", "comment_count", RoleKind::Integer},
        {48, "create_time", "create_time", RoleKind::Text},
        {51, "done_love", "done_love", RoleKind::Flag},
    };
    return roles;
}

} // namespace

FrontPageModel::FrontPageModel(QObject *parent)
    : PhotoListModel(parent, frontPageRoles())
{
}

void FrontPageModel::setIsRefreshing(bool isRefreshing)
{
    // Emits only on a real change, so writing the current value from QML raises no notification.
    if (m_isRefreshing == isRefreshing)
        return;
    m_isRefreshing = isRefreshing;
    emit isRefreshingChanged(isRefreshing);
}

bool FrontPageModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    QVariantList rows;
    // The checks short-circuit: a failure at any step returns before replaceRows, so the grid
    // keeps its rows. An answer with success true but no "data" key still passes and gives an
    // empty list, which empties the grid.
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)
        || !JsonRows::listOf(answer, QStringLiteral("data"), &rows))
        return false;
    replaceRows(rows);
    return true;
}

void FrontPageModel::clear()
{
    // Uses the same path as a parsed answer, with an empty row list.
    replaceRows({});
}

int FrontPageModel::getCount()
{
    return m_rows.size();
}

void FrontPageModel::setLovedData(int picture_id, int count, bool done_love)
{
    updateLovedData(picture_id, count, done_love);
}

void FrontPageModel::setCommentedData(int picture_id, int count, bool done_comment)
{
    updateCommentedData(picture_id, count, done_comment);
}

void FrontPageModel::setLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                           bool done_comment)
{
    updateLovedCommentedData(picture_id, love_count, done_love, comment_count, done_comment);
}

void FrontPageModel::setPhotoDescription(int picture_id, QString description)
{
    updatePhotoDescription(picture_id, description);
}
