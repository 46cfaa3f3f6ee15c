/*
 * Holds pages of follow requests for QML through RecordListModel and the role table below.
 * parseJSON appends each successful page. modelData answers m_hasMore for every row and role.
 */
#include "models/followrequestlistmodel.h"

#include "models/jsonrows.h"

namespace {

const RoleTable &followRequestRoles()
{
    static const RoleTable roles{
        {37, "user_id", "user_id", RoleKind::Integer},
        {38, "username", "username", RoleKind::Text},
        {40, "profile_picture_code", "profile_picture_code", RoleKind::Text},
        {67, "follow", "follow", RoleKind::Flag},
        {75, "has_more", nullptr, RoleKind::Model},
    };
    return roles;
}

} // namespace

FollowRequestListModel::FollowRequestListModel(QObject *parent)
    : RecordListModel(followRequestRoles(), OtherRoles::Zero, parent)
{
}

QVariant FollowRequestListModel::modelData(int, int) const
{
    return m_hasMore;
}

bool FollowRequestListModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    // Failure leaves every field as it was; unlike the comment model, no error code is kept.
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer))
        return false;
    QVariantList page;
    if (!JsonRows::listOf(answer, QStringLiteral("data"), &page))
        return false;
    m_lastParsedRowCount = page.size();
    // has_more changes only when the answer carries it, so a page without it keeps the last known
    // value.
    const auto hasMore = answer.constFind(QStringLiteral("has_more"));
    if (hasMore != answer.cend())
        m_hasMore = hasMore->toBool();
    appendRows(page);
    return true;
}

void FollowRequestListModel::clear()
{
    replaceRows({});
}

int FollowRequestListModel::getCount()
{
    return m_rows.size();
}

int FollowRequestListModel::getLastParsedRowCount()
{
    return m_lastParsedRowCount;
}

int FollowRequestListModel::getOldestId()
{
    // Reads follow_request_id, which is not a role, from the last row; returns 0 when there are no
    // rows.
    return m_rows.isEmpty() ? 0 : int(JsonRows::idOf(m_rows.last(), QStringLiteral("follow_request_id")));
}

bool FollowRequestListModel::getHasMore()
{
    return m_hasMore;
}
