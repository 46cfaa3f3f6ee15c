/*
 * Implements the row store beneath the photo models: rows are JSON objects held as variant maps,
 * and data() answers each role by finding it in the subclass's RoleTable and reading the row when
 * asked. Replacement goes through a model reset, additions through row inserts that renumber the
 * rows below, and removals through a layout change that remaps persistent indexes; updateRows
 * emits nothing, leaving the caller to announce the edit.
 */
#include "models/recordlistmodel.h"

// Only a reference to the table is kept, so it must outlive the model.
RecordListModel::RecordListModel(const RoleTable &roles, OtherRoles otherRoles, QObject *parent)
    : QAbstractListModel(parent)
    , m_roles(roles)
    , m_otherRoles(otherRoles)
{
}

int RecordListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row >= m_rows.size())
        return {};
    // A row number would break the typed values of Qt's own roles; QML only
    // asks for the roles of the table.
    if (role < kFirstFeedRole)
        return {};
    const RoleTable::Role *entry = m_roles.find(role);
    if (!entry)
        return m_otherRoles == OtherRoles::RowNumber ? row : 0;
    switch (entry->kind) {
    case RoleKind::RowNumber:
        return row;
    case RoleKind::Model:
        // Roles whose value isn't in the row go to the subclass; the base answers an empty
        // variant.
        return modelData(row, role);
    default:
        return RoleTable::read(m_rows.at(row).toMap(), *entry);
    }
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    return m_roles.names();
}

QVariant RecordListModel::modelData(int, int) const
{
    return {};
}

void RecordListModel::replaceRows(const QVariantList &rows)
{
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// Inserted, not reset: a view keeps its place while rows arrive above or below it.
void RecordListModel::insertRowsAt(int row, const QVariantList &rows)
{
    if (rows.isEmpty())
        return;
    // Example: with 3 rows, inserting 2 at row 0 announces rows 0 to 1, and the old rows move to 2
    // to 4.
    beginInsertRows(QModelIndex(), row, row + rows.size() - 1);
    m_rows = m_rows.mid(0, row) + rows + m_rows.mid(row);
    endInsertRows();
    // The rows below moved: their row numbers changed.
    const QVector<int> numbered = m_roles.idsOf(RoleKind::RowNumber);
    const int moved = row + rows.size();
    // Appending leaves moved equal to the row count, so nothing is announced.
    if (!numbered.isEmpty() && moved < m_rows.size())
        emit dataChanged(index(moved), index(m_rows.size() - 1), numbered);
}

void RecordListModel::appendRows(const QVariantList &rows)
{
    insertRowsAt(m_rows.size(), rows);
}

void RecordListModel::prependRows(const QVariantList &rows)
{
    insertRowsAt(0, rows);
}

int RecordListModel::updateRows(const RowMatch &match, const QVariantMap &fields)
{
    int written = 0;
    for (QVariant &row : m_rows) {
        QVariantMap map = row.toMap();
        if (!match(map))
            continue;
        bool changed = false;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            auto field = map.find(it.key());
            // The type check matters: a stored double 3 and a written int 3 compare equal, yet the
            // field is still rewritten with the new type.
            if (field != map.end() && *field == *it && field->userType() == it->userType())
                continue;
            map.insert(it.key(), *it);
            changed = true;
        }
        if (changed) {
            // Writes the copy back only if a field changed, so written counts rows, not fields.
            row = map;
            ++written;
        }
    }
    return written;
}

int RecordListModel::removeRowsAsLayoutChange(const RowMatch &match)
{
    emit layoutAboutToBeChanged();
    QVector<int> newRow(m_rows.size(), -1);
    QVariantList kept;
    kept.reserve(m_rows.size());
    for (int row = 0; row < m_rows.size(); ++row) {
        if (match(m_rows.at(row).toMap()))
            continue;
        // newRow maps each old row to its new position, -1 when removed: removing B from A, B, C
        // gives 0, -1, 1.
        newRow[row] = kept.size();
        kept.append(m_rows.at(row));
    }
    const int removed = m_rows.size() - kept.size();
    m_rows = kept;

    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &index : from) {
        const int row = index.row() < newRow.size() ? newRow.at(index.row()) : -1;
        // Persistent indexes on removed rows become invalid rather than pointing at a neighbour.
        to.append(row < 0 ? QModelIndex() : this->index(row, 0));
    }
    changePersistentIndexList(from, to);
    emit layoutChanged();
    return removed;
}

// Same rows, new values: with the sort hint a QML view updates its delegates
// in place instead of rebuilding them and jumping back to the top.
void RecordListModel::announceLayoutChange()
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
