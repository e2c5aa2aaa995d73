/*
 * Serves a flat list of word pairs to a view, resetting the whole model whenever the list differs.
 */
#include "pill/tips/GapWordsModel.h"

namespace vq {

void GapWordsModel::setWords(const QList<GapWord>& words)
{
    if (words == m_words)
        return;
    // Compared before m_words is overwritten, but announced after the reset so that listeners read
    // the new count.
    const bool counted = words.size() != m_words.size();
    beginResetModel();
    m_words = words;
    endResetModel();
    if (counted)
        Q_EMIT countChanged();
}

// A valid parent is a row, and rows have no children.
int GapWordsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_words.size()); }

QVariant GapWordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_words.size())
        return {};
    const GapWord& word = m_words.at(index.row());
    switch (role) {
    case saidRole: return word.said;
    case englishRole: return word.english;
    default: return {};
    }
}

QHash<int, QByteArray> GapWordsModel::roleNames() const { return {{saidRole, "said"}, {englishRole, "english"}}; }

} // namespace vq
