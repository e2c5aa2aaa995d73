#pragma once

#include "coach/findings/CoachTip.h"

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
    Q_PROPERTY(int count READ rowCount NOTIFY turnsChanged)
    // What the newest turn says ("" while pending or with no turn): the thread follows it.
    Q_PROPERTY(QString lastContent READ lastContent NOTIFY turnsChanged)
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
    QString lastContent() const { return m_turns.isEmpty() ? QString() : m_turns.constLast().content; }

Q_SIGNALS:
    void turnsChanged();

private:
    QList<CoachChatTurn> m_turns;
};

} // namespace vq
