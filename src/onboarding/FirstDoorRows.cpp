/*
 * Serves the doors last passed to show() as a flat list, looking up each title and symbol through
 * doorLook() when the view asks instead of storing them.
 */
#include "onboarding/FirstDoorRows.h"

namespace vq {

FirstDoorRows::FirstDoorRows(QObject* parent) : QAbstractListModel(parent) { }

void FirstDoorRows::show(const QList<FirstDoor>& doors)
{
    // A reset makes the view rebuild its chips and lose their state, so an equal list skips it.
    if (doors == m_doors)
        return;
    beginResetModel();
    m_doors = doors;
    endResetModel();
}

// A valid parent is itself a row, and rows have no children.
int FirstDoorRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_doors.size()); }

QVariant FirstDoorRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_doors.size())
        return {};
    const FirstDoor door = m_doors.at(index.row());
    switch (role) {
    case DoorRole: return toWire(door);
    case TitleRole: return doorLook(door).title;
    case SymbolRole: return doorLook(door).symbol;
    default: return {};
    }
}

QHash<int, QByteArray> FirstDoorRows::roleNames() const
{
    return {{DoorRole, "door"}, {TitleRole, "title"}, {SymbolRole, "symbol"}};
}

} // namespace vq
