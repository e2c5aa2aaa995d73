/*
 * A read-only list model over maps: the name at place i of the constructor's list gets the role
 * number Qt::UserRole + i, and that name is the key looked up in a row.
 */
#include "coach/pages/CoachRows.h"

namespace vq {

CoachRows::CoachRows(QList<QByteArray> roles, QObject* parent) : QAbstractListModel(parent), m_roles(std::move(roles))
{ }

void CoachRows::setRows(QList<QVariantMap> rows)
{
    // Compared before the move, while m_rows still holds the old rows.
    const bool counted = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

int CoachRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant CoachRows::data(const QModelIndex& index, int role) const
{
    // Undoes the numbering of roleNames(); built-in roles such as Qt::DisplayRole come out
    // negative and give an empty value.
    const int column = role - Qt::UserRole;
    if (!index.isValid() || index.row() >= m_rows.size() || column < 0 || column >= m_roles.size())
        return {};
    return m_rows.at(index.row()).value(QString::fromLatin1(m_roles.at(column)));
}

QHash<int, QByteArray> CoachRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_roles.size(); ++i)
        names.insert(Qt::UserRole + i, m_roles.at(i));
    return names;
}

} // namespace vq
