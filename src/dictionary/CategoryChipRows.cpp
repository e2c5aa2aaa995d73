#include "dictionary/CategoryChipRows.h"

#include "dictionary/DictionaryTerms.h"

namespace vq {

CategoryChipRows::CategoryChipRows(QObject* parent) : QAbstractListModel(parent)
{
    for (const TermCategory c : TermCategories::all())
        if (const auto title = TermCategories::filterTitle(c))
            m_chips.append({toWire(c), *title});
}

int CategoryChipRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_chips.size()); }

QVariant CategoryChipRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_chips.size())
        return {};
    const Chip& chip = m_chips.at(index.row());
    switch (role) {
    case ValueRole: return chip.value;
    case TitleRole: return chip.title;
    default: return {};
    }
}

QHash<int, QByteArray> CategoryChipRows::roleNames() const
{
    return {{ValueRole, "chipValue"}, {TitleRole, "chipTitle"}};
}

} // namespace vq
