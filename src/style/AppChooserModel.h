#pragma once

#include "platform/AppCatalog.h"

#include <QAbstractListModel>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The installed applications a person can add to a style category, several at a time.
class AppChooserModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the style page's model")
    Q_PROPERTY(int chosenCount READ chosenCount NOTIFY chosenChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        ChosenRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Shows these applications with nothing chosen.
    void setApps(const QList<InstalledApp>& apps);
    Q_INVOKABLE void toggle(int row);
    // The chosen applications' ids, in list order.
    QStringList chosenIds() const;
    int chosenCount() const { return int(m_chosen.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void chosenChanged();

private:
    QList<InstalledApp> m_apps;
    QSet<QString> m_chosen;
};

} // namespace vq
