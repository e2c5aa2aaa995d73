#pragma once

#include <QAbstractListModel>
#include <QList>

#include <utility>

namespace vq {

// A list model whose rows are computed again as a whole and told to its views as the least
// change that gets there: the rows kept at either end stay where they are (told as changed
// when their content differs), and only the run between is removed and inserted. A take filed
// at the top of a list of hundreds is one inserted row, so a list on the screen keeps its
// delegates and the views that follow the model do no more than the change. With nothing kept
// at either end the model is reset.
//
// `Row` is compared with ==; `same(a, b)` tells whether two rows show the same item.
template <class Row>
class RowListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

protected:
    const Row* rowAt(int row) const { return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr; }

    template <class Same>
    void replaceRows(QList<Row> next, Same same)
    {
        const qsizetype oldCount = m_rows.size();
        const qsizetype newCount = next.size();
        qsizetype head = 0;
        while (head < oldCount && head < newCount && same(m_rows.at(head), next.at(head)))
            ++head;
        qsizetype tail = 0;
        while (tail < oldCount - head && tail < newCount - head &&
               same(m_rows.at(oldCount - 1 - tail), next.at(newCount - 1 - tail)))
            ++tail;
        if (head + tail == 0 && oldCount > 0 && newCount > 0) {
            beginResetModel();
            m_rows = std::move(next);
            endResetModel();
            return;
        }
        const qsizetype removed = oldCount - head - tail;
        const qsizetype inserted = newCount - head - tail;
        if (removed > 0) {
            beginRemoveRows({}, int(head), int(head + removed - 1));
            m_rows.remove(head, removed);
            endRemoveRows();
        }
        if (inserted > 0) {
            beginInsertRows({}, int(head), int(head + inserted - 1));
            m_rows.insert(head, inserted, Row{});
            for (qsizetype i = head; i < head + inserted; ++i)
                m_rows[i] = next.at(i);
            endInsertRows();
        }
        // The kept rows take their new content; each run of changed ones is told at once.
        qsizetype from = -1;
        for (qsizetype i = 0; i <= newCount; ++i) {
            const bool changed = i < newCount && !(m_rows.at(i) == next.at(i));
            if (changed) {
                m_rows[i] = next.at(i);
                if (from < 0)
                    from = i;
            } else if (from >= 0) {
                Q_EMIT dataChanged(index(int(from)), index(int(i - 1)));
                from = -1;
            }
        }
    }

    QList<Row> m_rows;
};

} // namespace vq
