/*
 * Keeps five notification lists in the order of kListNames. m_listIndex picks the one that
 * rowCount and data expose to views. parseJSON merges an answer's groups into copies of the lists,
 * drops and re-sorts pinned rows, then commits them either as an insertion below the shown rows or
 * as a reset. Local edits (follow requests, photo counts and texts) go through editRows,
 * editAllRows, updatePhoto or removeRowsWhere. They are then announced as a reset, a layout change
 * or a dataChanged on the picture_info role. saveNotifications and loadNotifications keep the
 * first kSavedRows of each list in notifications.sav. setInstance shares one model through a
 * static pointer.
 */
#include "models/notificationsmodel.h"

#include "models/jsonrows.h"
#include "models/modelslog.h"
#include "models/roletable.h"
#include "models/savefilewriter.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>

#include <algorithm>
#include <limits>

namespace {

// A count as an answer sends it: never below 0 and never past what an int
// holds, whatever the number (or text) was.
int countFrom(const QVariant &value)
{
    const double number = value.toDouble();
    // For example, 3.9 gives 3, 0.5 gives 0, and 1e12 gives 2147483647. NaN fails the comparison
    // and gives 0.
    return number >= 1 ? int(std::min(number, double(std::numeric_limits<int>::max()))) : 0;
}

// Not owned. The destructor resets it only when it still points at the model being destroyed.
NotificationsModel *s_instance = nullptr;

// Index order of the lists: the answer's "type" names and the saved file's keys.
const std::array<QString, NotificationsModel::kListCount> kListNames{
    QStringLiteral("all"), QStringLiteral("loved"), QStringLiteral("commented"), QStringLiteral("badged"),
    QStringLiteral("followed")};
// The saved file uses these keys, which differ from the answer's names for three lists. Both
// arrays must keep the same index order.
const std::array<QString, NotificationsModel::kListCount> kSavedKeys{
    QStringLiteral("all"), QStringLiteral("love"), QStringLiteral("comment"), QStringLiteral("badged"),
    QStringLiteral("follow")};
// Indexes into the list arrays and m_lists.
constexpr int kAll = 0;
constexpr int kFollowed = 4;

// Values compared with a row's notification_type. kFollowing equals kFollowed numerically but is a
// type value, not a list index.
constexpr int kFollowing = 4;
constexpr int kFollowRequest = 7;
constexpr int kFollowRequestRejected = 8;
constexpr int kFollowRequestSummary = 9;

// These must match the numbers used for the same roles in notificationRoles().
constexpr int kPictureInfoRole = 33;
constexpr int kIsLoadMoreRole = 65;
constexpr int kIsNewRole = 74;

const QString kId = QStringLiteral("id");
const QString kPinned = QStringLiteral("pinned");
const QString kText = QStringLiteral("text");
const QString kType = QStringLiteral("notification_type");
const QString kPictureInfo = QStringLiteral("picture_info");

const RoleTable &notificationRoles()
{
    // The two roles without a JSON key, isLoadMore and is_new, are computed in data(). Roles 64
    // and 66 read the keys "text" and "notification_type" under different role names.
    static const RoleTable roles{
        {33, "picture_info", "picture_info", RoleKind::FirstObject},
        {37, "user_id", "user_id", RoleKind::Integer},
        {38, "username", "username", RoleKind::Text},
        {40, "profile_picture_code", "profile_picture_code", RoleKind::Text},
        {43, "picture_code", "picture_code", RoleKind::Text},
        {62, "timestamp", "timestamp", RoleKind::Text},
        {63, "pinned", "pinned", RoleKind::Flag},
        {64, "notificationText", "text", RoleKind::Text},
        {kIsLoadMoreRole, "isLoadMore", nullptr, RoleKind::Model},
        {66, "notificationType", "notification_type", RoleKind::Integer},
        {67, "follow", "follow", RoleKind::Flag},
        {69, "be_followed", "be_followed", RoleKind::Flag},
        {70, "action_user_id", "action_user_id", RoleKind::Integer},
        {71, "action", "action", RoleKind::Integer},
        {72, "badge_info", "badge_info", RoleKind::FirstObject},
        {73, "url", "url", RoleKind::Text},
        {kIsNewRole, "is_new", nullptr, RoleKind::Model},
    };
    return roles;
}

int listIndexOf(const QString &listName)
{
    const auto it = std::find(kListNames.cbegin(), kListNames.cend(), listName);
    // -1 for an unknown name; every caller checks it before indexing.
    return it == kListNames.cend() ? -1 : int(it - kListNames.cbegin());
}

bool isPinned(const QVariant &row)
{
    // A row without pinned, or one that is not an object, counts as not pinned.
    return row.toMap().value(kPinned).toBool();
}

int typeOf(const QVariantMap &row)
{
    return row.value(kType).toInt();
}

} // namespace

NotificationsModel::NotificationsModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

NotificationsModel::~NotificationsModel()
{
    if (s_instance == this)
        s_instance = nullptr;
}

NotificationsModel *NotificationsModel::getInstance()
{
    return s_instance;
}

void NotificationsModel::setInstance(NotificationsModel *instance)
{
    s_instance = instance;
}

bool NotificationsModel::currentListValid() const
{
    // switchListIndex stores any index unchecked, so readers of the shown list go through this
    // range check.
    return m_listIndex >= 0 && m_listIndex < kListCount;
}

const QVariantList &NotificationsModel::list(int listIndex) const
{
    static const QVariantList none;
    // Out-of-range indexes get a shared empty list instead of a reference into m_lists.
    return listIndex >= 0 && listIndex < kListCount ? m_lists[listIndex] : none;
}

int NotificationsModel::rowCount(const QModelIndex &parent) const
{
    // Flat list: an index with a valid parent has no children.
    if (parent.isValid() || !currentListValid())
        return 0;
    return m_lists[m_listIndex].size();
}

QVariant NotificationsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role < kFirstFeedRole)
        return {};
    if (!currentListValid())
        return 0;
    const QVariantList &rows = m_lists[m_listIndex];
    const int row = index.row();
    // Rows past the end read as placeholders. Only the row one past the last reports isLoadMore
    // true. With 10 rows, row 10 gives true and row 11 gives false; any other role gives an empty
    // string.
    if (row >= rows.size())
        return role == kIsLoadMoreRole ? QVariant(row == rows.size()) : QVariant(QString());

    const RoleTable::Role *entry = notificationRoles().find(role);
    // A role number missing from the table answers with the row number.
    if (!entry)
        return row;
    if (role == kIsLoadMoreRole)
        return false;
    // Compares 64-bit ids. A row with id 120 and lastReadNotificationId 100 is new; id 100 is not.
    if (role == kIsNewRole)
        return JsonRows::idOf(rows.at(row), kId) > m_lastReadNotificationId;
    return RoleTable::read(rows.at(row).toMap(), *entry);
}

QHash<int, QByteArray> NotificationsModel::roleNames() const
{
    return notificationRoles().names();
}

void NotificationsModel::setIsRefreshing(bool isRefreshing)
{
    if (m_isRefreshing == isRefreshing)
        return;
    m_isRefreshing = isRefreshing;
    emit isRefreshingChanged(isRefreshing);
}

void NotificationsModel::setIsLoadingMore(bool isLoadingMore)
{
    if (m_isLoadingMore == isLoadingMore)
        return;
    m_isLoadingMore = isLoadingMore;
    emit isLoadingMoreChanged(isLoadingMore);
}

void NotificationsModel::setLastReadNotificationId(int lastReadNotificationId)
{
    if (m_lastReadNotificationId == lastReadNotificationId)
        return;
    m_lastReadNotificationId = lastReadNotificationId;
    emit lastReadNotificationIdChanged(lastReadNotificationId);
    // Every row's is_new depends on it.
    announceLayoutChange();
}

bool NotificationsModel::parseJSON(QByteArray data, bool loadMore)
{
    QVariantMap answer;
    QVariantList groups;
    // Any failed check returns before the copy below, so lists, stats and views are left as they
    // were.
    if (!JsonRows::parseObject(data, &answer) || !JsonRows::succeeded(answer)
        || !JsonRows::listOf(answer, QStringLiteral("data"), &groups))
        return false;

    // Works on copies so that m_lists changes only between the begin and end notifications below.
    // The shown list can then be compared with its replacement.
    std::array<QVariantList, kListCount> lists = m_lists;
    // Pinned rows are always sent again; the old copies go.
    for (QVariantList &rows : lists)
        rows.erase(std::remove_if(rows.begin(), rows.end(), isPinned), rows.end());

    for (const QVariant &element : qAsConst(groups)) {
        const QVariantMap group = element.toMap();
        // A group with an unknown or missing type is skipped. A non-object element becomes an
        // empty map and is skipped as well.
        const int listIndex = listIndexOf(group.value(QStringLiteral("type")).toString());
        if (listIndex < 0)
            continue;
        const QVariantList records = JsonRows::objects(group.value(QStringLiteral("result")));
        QVariantList &rows = lists[listIndex];
        // With loadMore, the records are appended below the held rows; otherwise they go above
        // them. Rows are joined without comparing ids.
        rows = loadMore ? rows + records : records + rows;
    }

    // Each pinned row moves to the top in turn, so the last one met ends first.
    for (QVariantList &rows : lists) {
        // For example, [A pinned, x, B pinned, y] becomes [B, A, x, y].
        QVariantList pinned;
        QVariantList others;
        others.reserve(rows.size());
        for (const QVariant &row : qAsConst(rows)) {
            if (isPinned(row))
                pinned.prepend(row);
            else
                others.append(row);
        }
        if (!pinned.isEmpty())
            rows = pinned + others;
    }

    // Older rows that only go below the shown ones are inserted, so the list
    // keeps the person's place; any other change resets it.
    const QVariantList &shown = m_lists[m_listIndex];
    const QVariantList &next = lists[m_listIndex];
    // For example, 3 shown rows and a 5-row next list that starts with the same 3 rows give an
    // insertion of rows 3 to 4. A refresh, a shrink, or a reordered pinned row forces a reset.
    const bool onlyBelow = loadMore && next.size() > shown.size()
        && std::equal(shown.cbegin(), shown.cend(), next.cbegin());
    if (onlyBelow)
        beginInsertRows(QModelIndex(), shown.size(), next.size() - 1);
    else
        beginResetModel();
    // Stats are replaced as a whole. An answer without "stats" leaves an empty map, and the follow
    // request count becomes 0.
    m_stats = answer.value(QStringLiteral("stats")).toMap();
    m_followRequestCount = countFrom(m_stats.value(QStringLiteral("follow_request_count")));
    // Assigned between the begin and end calls, so views see the old rows until they are told
    // about the change.
    m_lists = lists;
    if (onlyBelow)
        endInsertRows();
    else
        endResetModel();
    return true;
}

bool NotificationsModel::parseJSON(QByteArray data)
{
    // Without the flag, an answer counts as a refresh: its rows go above the held ones.
    return parseJSON(data, false);
}

void NotificationsModel::saveJSON()
{
}

void NotificationsModel::loadJSON()
{
}

void NotificationsModel::clear()
{
    // Only the rows go. Stats, the follow request count, scroll offsets and the shown list index
    // stay.
    beginResetModel();
    for (QVariantList &rows : m_lists)
        rows.clear();
    endResetModel();
}

int NotificationsModel::getNewestId(QString listName)
{
    const int listIndex = listIndexOf(listName);
    if (listIndex < 0)
        return 0;
    // Pinned rows sit at the top, so in "all" and "followed" they are passed over to reach the
    // newest ordinary row. Other lists take their first row. An empty list, or one with only
    // pinned rows, gives 0.
    const bool skipPinned = listIndex == kAll || listIndex == kFollowed;
    for (const QVariant &row : m_lists[listIndex]) {
        if (!skipPinned || !isPinned(row))
            return int(JsonRows::idOf(row, kId));
    }
    return 0;
}

int NotificationsModel::getOldestId(QString listName)
{
    const int listIndex = listIndexOf(listName);
    if (listIndex < 0)
        return 0;
    // Walks from the bottom and skips pinned rows only in "all". The 64-bit id is cut to int on
    // return.
    const bool skipPinned = listIndex == kAll;
    const QVariantList &rows = m_lists[listIndex];
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) {
        if (!skipPinned || !isPinned(*row))
            return int(JsonRows::idOf(*row, kId));
    }
    return 0;
}

int NotificationsModel::getStats(QString listName)
{
    // Any key of the last answer's stats map can be read here, not only list names; a missing key
    // gives 0.
    return m_stats.value(listName).toInt();
}

void NotificationsModel::switchListIndex(int listIndex)
{
    // Resets even when the index is unchanged. An out-of-range index leaves views with no rows.
    beginResetModel();
    m_listIndex = listIndex;
    endResetModel();
}

void NotificationsModel::switchListIndex(int listIndex, int contentY)
{
    // Stores the offset of the list being left, before the switch, so getContentY can return it
    // when that list is shown again.
    if (currentListValid())
        m_contentY[m_listIndex] = contentY;
    switchListIndex(listIndex);
}

bool NotificationsModel::isBlank()
{
    return std::all_of(m_lists.cbegin(), m_lists.cend(), [](const QVariantList &rows) { return rows.isEmpty(); });
}

int NotificationsModel::getContentY(int listIndex)
{
    return listIndex >= 0 && listIndex < kListCount ? m_contentY[listIndex] : 0;
}

void NotificationsModel::markAllAsRead()
{
    // Starting from the current value means the read id never goes down. For example, last read
    // 100 and newest ids 120, 90, 0, 0 and 110 give 120.
    int lastRead = m_lastReadNotificationId;
    for (const QString &listName : kListNames)
        lastRead = std::max(lastRead, getNewestId(listName));
    // The counters are zeroed in the map without any signal; views see them only through later
    // getStats calls.
    for (const char *key : {"total_count", "love_count", "comment_count", "badge_count", "follow_count"})
        m_stats.insert(QLatin1String(key), 0);
    // Emits, and redraws every row's is_new, only when the id actually rises.
    setLastReadNotificationId(lastRead);
}

void NotificationsModel::saveNotifications()
{
    QVariantMap saved;
    for (int listIndex = 0; listIndex < kListCount; ++listIndex)
        saved.insert(kSavedKeys[listIndex], m_lists[listIndex].mid(0, kSavedRows));
    SaveFileWriter::write(QStringLiteral("notifications.sav"),
                          QJsonDocument::fromVariant(saved).toJson(QJsonDocument::Compact));
}

bool NotificationsModel::loadNotifications()
{
    // Called before opening the file, so the read follows any writes SaveFileWriter still has
    // queued.
    SaveFileWriter::waitForWrites();
    QFile file(QStringLiteral("notifications.sav"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        qCDebug(lcModels) << "ignoring unreadable notifications.sav" << error.errorString();
        return false;
    }
    const QVariantMap saved = document.toVariant().toMap();
    beginResetModel();
    for (int listIndex = 0; listIndex < kListCount; ++listIndex)
        m_lists[listIndex] = JsonRows::objects(saved.value(kSavedKeys[listIndex]));
    endResetModel();
    return true;
}

bool NotificationsModel::isLoading()
{
    return false;
}

int NotificationsModel::getOldestId()
{
    return 0;
}

int NotificationsModel::decreaseFollowRequestCount()
{
    beginResetModel();
    // The count never goes below 0.
    if (m_followRequestCount > 0)
        --m_followRequestCount;
    const QString text = QString::number(m_followRequestCount) + QStringLiteral(" Pending Friend Requests");
    // Only the "followed" list's summary rows get the new text.
    editRows({kFollowed}, [&text](QVariantMap &row) {
        if (typeOf(row) != kFollowRequestSummary)
            return false;
        row.insert(kText, text);
        return true;
    });
    // At zero, summary rows are removed from all five lists. From a count of 1, the text "0
    // Pending Friend Requests" is written and then its rows are removed.
    if (m_followRequestCount < 1)
        removeRowsWhere([](const QVariantMap &row) { return typeOf(row) == kFollowRequestSummary; });
    endResetModel();
    return m_followRequestCount;
}

void NotificationsModel::removeFollowRequestItem()
{
    beginResetModel();
    // Summary rows are removed from every list, whatever the count. m_followRequestCount keeps its
    // value.
    removeRowsWhere([](const QVariantMap &row) { return typeOf(row) == kFollowRequestSummary; });
    endResetModel();
}

void NotificationsModel::answerFollowRequest(int user_id, bool accepted)
{
    beginResetModel();
    // Every list is searched. A matching request from user "x" becomes type 4 with "x is now
    // following you", or type 8 with "x's request is rejected".
    editAllRows([user_id, accepted](QVariantMap &row) {
        if (typeOf(row) != kFollowRequest || row.value(QStringLiteral("action_user_id")).toLongLong() != user_id)
            return false;
        const QString username = row.value(QStringLiteral("username")).toString();
        row.insert(kType, accepted ? kFollowing : kFollowRequestRejected);
        row.insert(kText, username
                       + (accepted ? QStringLiteral(" is now following you") : QStringLiteral("'s request is rejected")));
        return true;
    });
    endResetModel();
}

void NotificationsModel::setFollow(QString username, bool followed)
{
    // Only the "all" and "followed" lists hold these rows. The rows stay in place, so a layout
    // change is announced instead of a reset.
    editRows({kAll, kFollowed}, [&username, followed](QVariantMap &row) {
        if (typeOf(row) != kFollowing || row.value(QStringLiteral("username")).toString() != username)
            return false;
        row.insert(QStringLiteral("follow"), followed);
        return true;
    });
    announceLayoutChange();
}

void NotificationsModel::setLovedData(int picture_id, int count, bool done_love)
{
    // The layout change is announced whether or not a row matched.
    updatePhoto(picture_id, {{QStringLiteral("love_count"), count}, {QStringLiteral("done_love"), done_love}});
    announceLayoutChange();
}

void NotificationsModel::setCommentedData(int picture_id, int count, bool done_comment)
{
    updatePhoto(picture_id, {{QStringLiteral("comment_count"), count}, {QStringLiteral("done_comment"), done_comment}});
    announceLayoutChange();
}

void NotificationsModel::setLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                               bool done_comment)
{
    updatePhoto(picture_id, {{QStringLiteral("love_count"), love_count},
                             {QStringLiteral("done_love"), done_love},
                             {QStringLiteral("comment_count"), comment_count},
                             {QStringLiteral("done_comment"), done_comment}});
    announceLayoutChange();
}

void NotificationsModel::setPhotoName(int picture_id, QString name)
{
    // Announces only when updatePhoto rewrote a row, so an unchanged name sends no signal.
    if (updatePhoto(picture_id, {{QStringLiteral("name"), name}}))
        announcePhotoChange();
}

void NotificationsModel::setPhotoDescription(int picture_id, QString description)
{
    if (updatePhoto(picture_id, {{QStringLiteral("description"), description}}))
        announcePhotoChange();
}

void NotificationsModel::announcePhotoChange()
{
    // Covers the shown list only. Rows edited in hidden lists are read afresh when switchListIndex
    // resets the model. An empty list sends nothing.
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, 0), {kPictureInfoRole});
}

void NotificationsModel::editRows(std::initializer_list<int> lists, const RowEdit &edit)
{
    for (int listIndex : lists) {
        // Each row is edited as a map copy and written back only when the edit reports a change.
        // Rows that were not changed keep their original values.
        for (QVariant &row : m_lists[listIndex]) {
            QVariantMap map = row.toMap();
            if (edit(map))
                row = map;
        }
    }
}

void NotificationsModel::editAllRows(const RowEdit &edit)
{
    // The list of indexes is written out by hand and has to follow kListCount.
    editRows({0, 1, 2, 3, 4}, edit);
}

bool NotificationsModel::updatePhoto(int picture_id, const QVariantMap &fields)
{
    bool changed = false;
    editAllRows([picture_id, &fields, &changed](QVariantMap &row) {
        const QVariant info = row.value(kPictureInfo);
        // Only rows whose picture_info is a non-empty array, with an object first, are considered;
        // others are left alone.
        if (info.userType() != QMetaType::QVariantList)
            return false;
        QVariantList photos = info.toList();
        if (photos.isEmpty() || photos.first().userType() != QMetaType::QVariantMap)
            return false;
        QVariantMap photo = photos.first().toMap();
        if (photo.value(QStringLiteral("picture_id")).toLongLong() != picture_id)
            return false;
        // When every field already holds the given value, the row is left unchanged and changed
        // stays false. A love count already at 5 with done_love true is not rewritten.
        const bool same = std::all_of(fields.keyValueBegin(), fields.keyValueEnd(), [&photo](const auto &field) {
            return photo.value(field.first) == field.second;
        });
        if (same)
            return false;
        // Merges the fields. Keys that are not listed in fields keep their values.
        photo.insert(fields);
        photos[0] = photo;
        row.insert(kPictureInfo, photos);
        changed = true;
        return true;
    });
    return changed;
}

void NotificationsModel::removeRowsWhere(const std::function<bool(const QVariantMap &row)> &match)
{
    for (QVariantList &rows : m_lists) {
        // Searches all five lists, not only the shown one. The callers wrap it in a model reset.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&match](const QVariant &row) { return match(row.toMap()); }),
                   rows.end());
    }
}

// Same rows, new values: with the sort hint a QML view updates its delegates
// in place instead of rebuilding them and jumping back to the top.
void NotificationsModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
