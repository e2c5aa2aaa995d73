#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vq {

// A list for the coach pages' views: rows of named values, each name a role. The page models
// fill it whole each time the report changes.
class CoachRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pages")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit CoachRows(QList<QByteArray> roles, QObject* parent = nullptr);

    // Replaces every row; a row's value for a role it lacks is undefined in the view.
    void setRows(QList<QVariantMap> rows);
    const QList<QVariantMap>& rows() const { return m_rows; }
    int count() const { return int(m_rows.size()); }
    // One row's values, for views that open what a row names.
    Q_INVOKABLE QVariantMap at(int row) const { return m_rows.value(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};

} // namespace vq
