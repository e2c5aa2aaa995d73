/*
 * Presents a list of chip entries to QML as a flat model that is replaced whole, never row by row.
 */
#include "style/AppChipModel.h"

#include <QColor>

namespace vq {

void AppChipModel::setEntries(const QList<AppChipEntry>& entries)
{
    // An equal list leaves the view alone, where a reset would make it rebuild its tiles.
    if (entries == m_entries)
        return;
    beginResetModel();
    m_entries = entries;
    endResetModel();
    Q_EMIT countChanged();
}

int AppChipModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_entries.size()); }

QVariant AppChipModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const AppChipEntry& entry = m_entries[index.row()];
    switch (role) {
    case KeyRole: return entry.key;
    case NameRole: return entry.name;
    // Empty without an installed id, without an icon, or before setHasIcon() has been called.
    case AppIdRole: return entry.appId && m_hasIcon && m_hasIcon(*entry.appId) ? *entry.appId : QString();
    // The mask keeps the 24 colour bits: 0x25D366 becomes "#25d366".
    case ColorRole: return QColor::fromRgb(entry.color & 0xFFFFFF).name();
    case OwnRole: return entry.own;
    default: return {};
    }
}

QHash<int, QByteArray> AppChipModel::roleNames() const
{
    return {{KeyRole, "key"}, {NameRole, "name"}, {AppIdRole, "appId"}, {ColorRole, "tint"}, {OwnRole, "own"}};
}

} // namespace vq
