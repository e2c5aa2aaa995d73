/*
 * Serves the stored runs to a view, one row per run, with the text and the emphasis as named
 * roles.
 */
#include "pill/celebration/CelebrationRuns.h"

namespace vq {

void CelebrationRuns::setRuns(const QList<TextRun>& runs)
{
    if (runs == m_runs)
        return;
    // A reset, because new runs can change the row count as well as the contents.
    beginResetModel();
    m_runs = runs;
    endResetModel();
}

int CelebrationRuns::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_runs.size()); }

QVariant CelebrationRuns::data(const QModelIndex& index, int role) const
{
    // Must come before m_runs is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TextRun& run = m_runs[index.row()];
    switch (role) {
    case TextRole: return run.text;
    case EmphasisedRole: return run.emphasised;
    default: return {};
    }
}

QHash<int, QByteArray> CelebrationRuns::roleNames() const
{
    return {{TextRole, "runText"}, {EmphasisedRole, "emphasised"}};
}

} // namespace vq
