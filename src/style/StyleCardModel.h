#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// One selectable card of a style row.
struct StyleCardItem {
    // What choosing it stores: a writing style's or a cleanup level's wire name.
    QString key;
    QString title;
    QString detail;
    QString example;
    // Words the sample highlights while the pointer is over the card.
    QStringList marks;
    bool selected = false;
    bool operator==(const StyleCardItem&) const = default;
};

// The cards of one row, for the view.
class StyleCardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the style page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role {
        KeyRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        ExampleRole,
        HasMarksRole,
        SelectedRole
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces the cards; rows that only change their selection are updated in place.
    void setCards(const QList<StyleCardItem>& cards);
    const QList<StyleCardItem>& cards() const { return m_cards; }
    int count() const { return int(m_cards.size()); }

    // The sample of a row as rich text, its marks highlighted when `hovering`.
    Q_INVOKABLE QString bubbleText(int row, bool hovering) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<StyleCardItem> m_cards;
};

} // namespace vq
