#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The gestures the shortcut section lists, in the order shown: each one's name, title and line
// under it, whether it cannot be bound now, and the note under an available one.
class GestureRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shortcut section")
public:
    struct Row {
        QString name;
        QString title;
        QString detail;
        bool unavailable = false;
        QString note;
        bool operator==(const Row&) const = default;
    };

    enum Role {
        NameRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        UnavailableRole,
        NoteRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the rows; the view hears of it only when they differ.
    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Row> m_rows;
};

} // namespace vq
