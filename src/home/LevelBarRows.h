#pragma once

#include "home/LevelLadder.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The level's bars as the home's level block repeats them: one row per bar with its height in
// design points ("barHeight"), its fill ("fill": "current", "reached" or "ahead") and whether the
// dot stands over it ("dot").
class LevelBarRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the home model")
public:
    enum Role {
        BarHeightRole = Qt::UserRole + 1,
        FillRole,
        DotRole
    };

    explicit LevelBarRows(QObject* parent = nullptr);

    // The bars of the level at `index` (LevelLadder::index); rows change only when the bars do.
    void show(int index);
    const QList<LevelLadder::Bar>& bars() const { return m_bars; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<LevelLadder::Bar> m_bars;
};

} // namespace vq
