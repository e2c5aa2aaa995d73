#pragma once

#include "navigation/FirstDoor.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The first-door modal's chips as its view repeats them: one row per door with an application
// here, in their order, with the door's case name ("door"), its title ("title") and its symbol
// ("symbol"). Main thread.
class FirstDoorRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the first door's model")
public:
    enum Role {
        DoorRole = Qt::UserRole + 1,
        TitleRole,
        SymbolRole
    };

    explicit FirstDoorRows(QObject* parent = nullptr);

    // Rows change only when the doors do.
    void show(const QList<FirstDoor>& doors);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<FirstDoor> m_doors;
};

} // namespace vq
