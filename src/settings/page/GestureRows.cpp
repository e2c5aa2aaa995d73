/*
 * Serves a stored list of rows to a view by role, replacing it whole in setRows().
 */
#include "settings/page/GestureRows.h"

namespace vq {

void GestureRows::setRows(QList<Row> rows)
{
    // Equal rows return early, because a reset makes views rebuild their delegates.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// A flat list: a valid parent is a row, and rows have no children.
int GestureRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant GestureRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case NameRole: return row.name;
    case TitleRole: return row.title;
    case DetailRole: return row.detail;
    case UnavailableRole: return row.unavailable;
    case NoteRole: return row.note;
    default: return {};
    }
}

QHash<int, QByteArray> GestureRows::roleNames() const
{
    // Delegates bind to these names, so renaming one here breaks them.
    return {{NameRole, "name"},
            {TitleRole, "title"},
            {DetailRole, "detail"},
            {UnavailableRole, "unavailable"},
            {NoteRole, "note"}};
}

} // namespace vq
