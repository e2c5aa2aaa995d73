#pragma once

#include "style/AppChipEntries.h"

#include <QAbstractListModel>

#include <QtQml/qqmlregistration.h>
#include <functional>

namespace vq {

// A row of application chips (or the featured strip's tiles), for the view.
class AppChipModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the style page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        NameRole,
        AppIdRole, // the installed id whose icon the tile shows, or an empty text
        ColorRole, // "#RRGGBB"
        OwnRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Tells whether an installed application has an icon; without it, every tile is a monogram.
    void setHasIcon(std::function<bool(const QString& id)> hasIcon) { m_hasIcon = std::move(hasIcon); }

    void setEntries(const QList<AppChipEntry>& entries);
    const QList<AppChipEntry>& entries() const { return m_entries; }
    int count() const { return int(m_entries.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<AppChipEntry> m_entries;
    std::function<bool(const QString& id)> m_hasIcon;
};

} // namespace vq
