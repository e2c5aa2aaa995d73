#include "dictionary/CategoryChips.h"

#include "core/WireValue.h"

namespace vq {

void CategoryChips::setChips(QList<Chip> chips)
{
    if (chips == m_chips)
        return;
    beginResetModel();
    m_chips = std::move(chips);
    endResetModel();
}

int CategoryChips::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_chips.size()); }

QVariant CategoryChips::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_chips.size())
        return {};
    const Chip& chip = m_chips.at(index.row());
    switch (role) {
    case ValueRole: return toWire(chip.category);
    case TitleRole: return TermCategories::title(chip.category);
    case FillRole: return TermCategories::colors(chip.category).first;
    case InkRole: return TermCategories::colors(chip.category).second;
    case SelectedRole: return chip.selected;
    default: return {};
    }
}

QHash<int, QByteArray> CategoryChips::roleNames() const
{
    return {
        {ValueRole, "value"}, {TitleRole, "title"}, {FillRole, "fill"}, {InkRole, "ink"}, {SelectedRole, "selected"}};
}

} // namespace vq
