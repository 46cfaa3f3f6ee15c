/*
 * Holds pages of comments for QML through RecordListModel and the role table below. parseJSON
 * appends each successful page's rows and keeps the answer's stats, has_more and error code for
 * the getters. modelData answers m_cannotAccessProfile for every row and role.
 */
#include "models/commentlistmodel.h"

#include "models/jsonrows.h"

#include <algorithm>

namespace {

// The row key that deleteComment and getOldestId read ids by.
const QString kCommentId = QStringLiteral("comment_id");

const RoleTable &commentRoles()
{
    // Each entry pairs a role number and name with a row key and a kind; the last has no row key.
    static const RoleTable roles{
        {37, "user_id", "user_id", RoleKind::Integer},
        {38, "username", "username", RoleKind::Text},
        {40, "profile_picture_code", "profile_picture_code", RoleKind::Text},
        {62, "timestamp", "create_time", RoleKind::Text},
        {81, "comment_text", "text", RoleKind::Text},
        {82, "comment_id", "comment_id", RoleKind::Integer},
        {83, "comment_source", "comment_source", RoleKind::Text},
        {84, "comment_user_id", "comment_user_id", RoleKind::Integer},
        {85, "cannot_access_profile", nullptr, RoleKind::Model},
    };
    return roles;
}

} // namespace

CommentListModel::CommentListModel(QObject *parent)
    : RecordListModel(commentRoles(), OtherRoles::Zero, parent)
{
}

QVariant CommentListModel::modelData(int, int) const
{
    return m_cannotAccessProfile;
}

bool CommentListModel::parseJSON(QByteArray data)
{
    QVariantMap answer;
    // On failure only error_code is kept; rows, stats and has_more keep their earlier values.
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)) {
        m_errorCode = answer.value(QStringLiteral("error_code")).toInt();
        return false;
    }
    QVariantList page;
    // An answer without a data list fails without changing the error code or stats.
    if (!JsonRows::listOf(answer, QStringLiteral("data"), &page))
        return false;
    m_lastParsedRowCount = page.size();
    // Missing stats read as 0 and false, and has_more likewise resets to false when absent.
    const QVariantMap stats = answer.value(QStringLiteral("stats")).toMap();
    m_loveCount = stats.value(QStringLiteral("love_count")).toInt();
    m_commentCount = stats.value(QStringLiteral("comment_count")).toInt();
    m_isLove = stats.value(QStringLiteral("done_love")).toBool();
    m_hasMore = answer.value(QStringLiteral("has_more")).toBool();
    // An empty page is skipped because beginInsertRows needs last >= first. With 20 rows held, a
    // page of 10 becomes rows 20 to 29.
    if (!page.isEmpty()) {
        beginInsertRows(QModelIndex(), m_rows.size(), m_rows.size() + page.size() - 1);
        m_rows.append(page);
        endInsertRows();
    }
    return true;
}

int CommentListModel::getLastParsedRowCount()
{
    return m_lastParsedRowCount;
}

void CommentListModel::clear()
{
    replaceRows({});
}

int CommentListModel::getOldestId()
{
    // The comment_id of the last row appended, or 0 when there are no rows.
    return m_rows.isEmpty() ? 0 : int(JsonRows::idOf(m_rows.last(), kCommentId));
}

void CommentListModel::deleteComment(int comment_id)
{
    const auto isComment = [comment_id](const QVariant &row) { return JsonRows::idOf(row, kCommentId) == comment_id; };
    // An unknown id returns here, so views see no needless reset.
    if (std::none_of(m_rows.cbegin(), m_rows.cend(), isComment))
        return;
    // Every row with that id is removed wherever it sits, so one reset covers them all.
    beginResetModel();
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), isComment), m_rows.end());
    endResetModel();
}

int CommentListModel::getLoveCountFromStats()
{
    return m_loveCount;
}

int CommentListModel::getCommentCountFromStats()
{
    return m_commentCount;
}

bool CommentListModel::getIsLoveFromStats()
{
    return m_isLove;
}

int CommentListModel::getErrorCode()
{
    return m_errorCode;
}

bool CommentListModel::getHasMore()
{
    return m_hasMore;
}
