/*
 * Holds pages of users for QML through RecordListModel and the role table below. parseJSON appends
 * each successful page. setFollowStatus and setBlockedStatus edit the held rows in place after a
 * user's own action, and announce one layout change only when some row was written.
 */
#include "models/friendlistmodel.h"

#include "models/jsonrows.h"

#include <algorithm>
#include <limits>

namespace {

const RoleTable &friendRoles()
{
    static const RoleTable roles{
        {37, "user_id", "user_id", RoleKind::Integer},
        {38, "username", "username", RoleKind::Text},
        {39, "blocked", "blocked", RoleKind::Flag},
        {40, "profile_picture_code", "profile_picture_code", RoleKind::Text},
        {55, "error_code", "error_code", RoleKind::Integer},
        {67, "is_follow", "follow", RoleKind::Flag},
        {68, "is_follow_requested", "follow_requested", RoleKind::Flag},
        {76, "photo_cnt", "photo_cnt", RoleKind::Integer},
        {77, "follower_cnt", "follower_cnt", RoleKind::Integer},
        {78, "following_cnt", "following_cnt", RoleKind::Integer},
        {79, "follow_id", "follow_id", RoleKind::Integer},
        {80, "is_protected", "protected", RoleKind::Integer},
    };
    return roles;
}

} // namespace

FriendListModel::FriendListModel(QObject *parent)
    : RecordListModel(friendRoles(), OtherRoles::Zero, parent)
{
}

bool FriendListModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer))
        return false;
    // This is read only after the success check, so a failed answer leaves the previous code.
    m_errorCode = answer.value(QStringLiteral("error_code")).toInt();
    QVariantList page;
    if (!JsonRows::listOf(answer, QStringLiteral("data"), &page))
        return false;
    m_lastParsedRowCount = page.size();
    appendRows(page);
    return true;
}

void FriendListModel::clear()
{
    replaceRows({});
}

int FriendListModel::getCount()
{
    return m_rows.size();
}

int FriendListModel::getLastParsedRowCount()
{
    return m_lastParsedRowCount;
}

void FriendListModel::setFollowStatus(QString username, bool followed)
{
    const auto isUser = [&username](const QVariantMap &row) {
        return row.value(QStringLiteral("username")).toString() == username;
    };
    // The follow calls answer nothing to read: the follower count shown in
    // the list follows the user's own change of "follow" (a request to a
    // protected user counts nobody yet).
    const auto followChanges = [&isUser, followed](const QVariantMap &row) {
        // A row's count changes only if its follow flag flips. Following also needs the user
        // unprotected: following a protected user with 5 followers leaves 5.
        return isUser(row) && row.value(QStringLiteral("follow")).toBool() != followed
               && (!followed || row.value(QStringLiteral("protected")).toInt() == 0);
    };
    const QString followers = QStringLiteral("follower_cnt");
    int written = 0;
    // This pass must run before updateRows, because once follow is written, followChanges no
    // longer matches the row.
    for (QVariant &row : m_rows) {
        QVariantMap map = row.toMap();
        // Rows without follower_cnt are skipped, not given one.
        if (!followChanges(map) || !map.contains(followers))
            continue;
        // For example, 5 becomes 4 on unfollow; a stored 0 stays 0 through the clamp, and a count
        // at int's maximum does not wrap.
        const qint64 count = map.value(followers).toLongLong() + (followed ? 1 : -1);
        map.insert(followers, int(std::clamp<qint64>(count, 0, std::numeric_limits<int>::max())));
        row = map;
        ++written;
    }
    if (followed) {
        // A protected user has to accept first: the follow stays a request.
        written += updateRows([&isUser](const QVariantMap &row) {
            return isUser(row) && row.value(QStringLiteral("protected")).toInt() != 0;
        }, {{QStringLiteral("follow_requested"), true}});
        written += updateRows([&isUser](const QVariantMap &row) {
            return isUser(row) && row.value(QStringLiteral("protected")).toInt() == 0;
        }, {{QStringLiteral("follow"), true}});
    } else {
        // Unfollowing clears both flags, so a pending request shows as gone too.
        written += updateRows(isUser, {{QStringLiteral("follow"), false}, {QStringLiteral("follow_requested"), false}});
    }
    // written sums the loop's rows and the counts returned by updateRows.
    if (written > 0)
        announceLayoutChange();
}

void FriendListModel::setBlockedStatus(int user_id, bool blocked)
{
    // Matches every row whose user_id equals the given one, comparing as 64-bit values.
    const int written = updateRows(
        [user_id](const QVariantMap &row) { return row.value(QStringLiteral("user_id")).toLongLong() == user_id; },
        {{QStringLiteral("blocked"), blocked}});
    if (written > 0)
        announceLayoutChange();
}

int FriendListModel::getOldestId()
{
    // Reads the row key id, which is not among the roles, from the last row; returns 0 when there
    // are no rows.
    return m_rows.isEmpty() ? 0 : int(JsonRows::idOf(m_rows.last(), QStringLiteral("id")));
}

int FriendListModel::getErrorCode()
{
    return m_errorCode;
}
