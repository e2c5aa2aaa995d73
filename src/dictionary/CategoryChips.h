#pragma once

#include "dictionary/DictionaryTerms.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The category chips offered for an added term, in order: each one's wire value, title, colours
// and whether it is the term's category now.
class CategoryChips : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dictionary page's add box")
public:
    struct Chip {
        TermCategory category;
        bool selected = false;
        bool operator==(const Chip&) const = default;
    };

    enum Role {
        ValueRole = Qt::UserRole + 1,
        TitleRole,
        FillRole,
        InkRole,
        SelectedRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the chips; the view hears of it only when they differ.
    void setChips(QList<Chip> chips);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    QList<Chip> m_chips;
};

} // namespace vq
