/*
 * Base model for photo lists, built on RecordListModel with a role table supplied by each
 * subclass; photoRoles() is the full table including the access data. Row updates find their rows
 * by picture_id. Counts and access data go through updatePicture and updateRows, then a layout
 * change. Names and descriptions go through updatePhotoText, which emits dataChanged only on the
 * picture_info role of each row it rewrites.
 */
#include "models/photolistmodel.h"

#include "models/jsonrows.h"

namespace {

const QString kPictureId = QStringLiteral("picture_id");
constexpr int kPictureInfoRole = 33;

} // namespace

PhotoListModel::PhotoListModel(QObject *parent, const RoleTable &roles)
    : RecordListModel(roles, OtherRoles::RowNumber, parent)
{
}

const RoleTable &PhotoListModel::photoRoles()
{
    // Roles 33 and 35 carry no JSON key; their kinds decide what they return.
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
        {53, "access_level", "access_level", RoleKind::Text},
        {54, "salt", "salt", RoleKind::Text},
    };
    return roles;
}

qint64 PhotoListModel::pictureIdAt(int row) const
{
    // value() gives a null variant for a row out of range, so such a row reads as id 0.
    return JsonRows::idOf(m_rows.value(row), kPictureId);
}

QStringList PhotoListModel::pictureCodes() const
{
    QStringList codes;
    codes.reserve(m_rows.size());
    // A row without picture_code adds an empty string, so position i of the result always belongs
    // to row i.
    for (const QVariant &row : m_rows)
        codes.append(row.toMap().value(QStringLiteral("picture_code")).toString());
    return codes;
}

QVariantMap PhotoListModel::lovedFields(int count, bool done_love)
{
    return {{QStringLiteral("love_count"), count}, {QStringLiteral("done_love"), done_love}};
}

QVariantMap PhotoListModel::commentedFields(int count, bool done_comment)
{
    return {{QStringLiteral("comment_count"), count}, {QStringLiteral("done_comment"), done_comment}};
}

QVariantMap PhotoListModel::accessFields(const QString &access_level, const QString &salt)
{
    return {{QStringLiteral("access_level"), access_level}, {QStringLiteral("salt"), salt}};
}

int PhotoListModel::updatePicture(int picture_id, const QVariantMap &fields)
{
    // Ids are compared as 64-bit numbers, and every row with the id is passed to updateRows.
    return updateRows([picture_id](const QVariantMap &row) { return row.value(kPictureId).toLongLong() == picture_id; },
                      fields);
}

void PhotoListModel::updateLovedData(int picture_id, int count, bool done_love)
{
    updatePicture(picture_id, lovedFields(count, done_love));
    // The layout change is announced whether or not a row matched.
    announceLayoutChange();
}

void PhotoListModel::updateCommentedData(int picture_id, int count, bool done_comment)
{
    updatePicture(picture_id, commentedFields(count, done_comment));
    announceLayoutChange();
}

void PhotoListModel::updateLovedCommentedData(int picture_id, int love_count, bool done_love, int comment_count,
                                              bool done_comment)
{
    // One map of four fields, so each matching row is updated once for both counts.
    QVariantMap fields = lovedFields(love_count, done_love);
    fields.insert(commentedFields(comment_count, done_comment));
    updatePicture(picture_id, fields);
    announceLayoutChange();
}

void PhotoListModel::updatePhotoName(int picture_id, const QString &name)
{
    updatePhotoText(picture_id, QStringLiteral("name"), name);
}

void PhotoListModel::updatePhotoDescription(int picture_id, const QString &description)
{
    updatePhotoText(picture_id, QStringLiteral("description"), description);
}

void PhotoListModel::updatePhotoText(int picture_id, const QString &key, const QString &text)
{
    // Only the whole record carries the texts; a view's other roles stay.
    static const QVector<int> recordRole{kPictureInfoRole};
    // Every row with the id is checked, not only the first one.
    for (int row = 0; row < m_rows.size(); ++row) {
        QVariantMap map = m_rows.at(row).toMap();
        if (map.value(kPictureId).toLongLong() != picture_id)
            continue;
        const auto field = map.constFind(key);
        // Only a stored string equal to the text is skipped. A number stored under the key is
        // overwritten even when it reads the same: 5 against text "5" is rewritten.
        if (field != map.constEnd() && field->userType() == QMetaType::QString && field->toString() == text)
            continue;
        map.insert(key, text);
        m_rows[row] = map;
        const QModelIndex at = index(row, 0);
        // One signal per rewritten row, limited to role 33.
        emit dataChanged(at, at, recordRole);
    }
}

void PhotoListModel::updateAccessLevelSalt(int picture_id, const QString &access_level, const QString &salt)
{
    // Announces only when at least one row was updated.
    if (updatePicture(picture_id, accessFields(access_level, salt)) > 0)
        announceLayoutChange();
}

void PhotoListModel::removePicture(int pictureId)
{
    // Removes every row that has the id.
    removeRowsAsLayoutChange([pictureId](const QVariantMap &row) { return row.value(kPictureId).toLongLong() == pictureId; });
}
