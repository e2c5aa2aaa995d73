/*
 * Presents a row of style cards to a view as a flat list model. setCards compares the new cards
 * with the current ones and picks the mildest notification that fits: none, a data change or a
 * reset. The highlighted sample isn't a role but is made on request by bubbleText, since it
 * depends on the pointer.
 */
#include "style/StyleCardModel.h"

#include "kit/FrameTokens.h"
#include "style/StyleCardText.h"

namespace vq {

namespace {

// Compares keys in order and nothing else, so changed texts or selection still count as the same
// rows.
bool sameRows(const QList<StyleCardItem>& a, const QList<StyleCardItem>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].key != b[i].key)
            return false;
    return true;
}

} // namespace

void StyleCardModel::setCards(const QList<StyleCardItem>& cards)
{
    if (cards == m_cards)
        return;
    if (sameRows(cards, m_cards)) {
        m_cards = cards;
        // The list can't be empty here, as two empty lists are equal and returned above, so both
        // indexes are valid. An update in place lets the view keep its delegates.
        Q_EMIT dataChanged(index(0), index(int(m_cards.size()) - 1));
        return;
    }
    beginResetModel();
    m_cards = cards;
    endResetModel();
    // Sent after every reset, even if the number of cards happens to stay the same.
    Q_EMIT countChanged();
}

QString StyleCardModel::bubbleText(int row, bool hovering) const
{
    // An out-of-range row, such as -1 for no row, gives an empty string.
    if (row < 0 || row >= m_cards.size())
        return {};
    const StyleCardItem& card = m_cards[row];
    return StyleCardText::richText(card.example, hovering ? card.marks : QStringList(), FrameTokens::markFill().name());
}

// A valid parent is a card, and cards have no children.
int StyleCardModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_cards.size()); }

QVariant StyleCardModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    const StyleCardItem& card = m_cards[index.row()];
    switch (role) {
    case KeyRole: return card.key;
    case TitleRole: return card.title;
    case DetailRole: return card.detail;
    case ExampleRole: return card.example;
    case HasMarksRole: return !card.marks.isEmpty();
    case SelectedRole: return card.selected;
    default: return {};
    }
}

QHash<int, QByteArray> StyleCardModel::roleNames() const
{
    return {{KeyRole, "key"},         {TitleRole, "title"},       {DetailRole, "detail"},
            {ExampleRole, "example"}, {HasMarksRole, "hasMarks"}, {SelectedRole, "selected"}};
}

} // namespace vq
