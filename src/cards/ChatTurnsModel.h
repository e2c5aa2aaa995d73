#pragma once

#include "coach/CoachTip.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The turns of a card's follow-up chat for its view, oldest first: who spoke, what was said, and
// whether the coach's answer is still on its way.
class ChatTurnsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the card that shows it")
public:
    enum Role {
        mineRole = Qt::UserRole + 1,
        contentRole,
        pendingRole,
    };

    using QAbstractListModel::QAbstractListModel;

    void setTurns(const QList<CoachChatTurn>& turns);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<CoachChatTurn> m_turns;
};

} // namespace vq
