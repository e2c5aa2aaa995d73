#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The dictionary's category filters as the page's chips repeat them: one row per category that
// has a filter title, with its wire value ("chipValue") and that title ("chipTitle"), in the
// categories' order.
class CategoryChipRows : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dictionary page")
public:
    enum Role {
        ValueRole = Qt::UserRole + 1,
        TitleRole
    };

    explicit CategoryChipRows(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Chip {
        QString value;
        QString title;
    };
    QList<Chip> m_chips;
};

} // namespace vq
