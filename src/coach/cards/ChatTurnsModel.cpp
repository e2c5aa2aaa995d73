/*
 * Keeps a copy of a chat's turns and replaces the whole list inside a model reset, so a view
 * rebuilds its rows instead of following single inserts.
 */
#include "coach/cards/ChatTurnsModel.h"

namespace vq {

void ChatTurnsModel::setTurns(const QList<CoachChatTurn>& turns)
{
    if (turns == m_turns)
        return;
    beginResetModel();
    m_turns = turns;
    endResetModel();
    // Emitted once the reset has ended, so bindings on count and lastContent read the new list.
    Q_EMIT turnsChanged();
}

int ChatTurnsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_turns.size()); }

QVariant ChatTurnsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_turns.size())
        return {};
    const CoachChatTurn& turn = m_turns.at(index.row());
    switch (role) {
    case mineRole: return turn.role == CoachChatTurn::Role::user;
    case contentRole: return turn.content;
    case pendingRole: return turn.pending;
    default: return {};
    }
}

QHash<int, QByteArray> ChatTurnsModel::roleNames() const
{
    return {{mineRole, "mine"}, {contentRole, "content"}, {pendingRole, "pending"}};
}

} // namespace vq
