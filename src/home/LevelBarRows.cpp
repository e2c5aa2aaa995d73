/*
 * Serves the bars that LevelLadder computes as rows for QML. A call to show() recomputes them and,
 * if they differ, swaps them inside a model reset; data() and rowCount() then answer from the
 * stored list.
 */
#include "home/LevelBarRows.h"

namespace vq {

namespace {

QString fillName(LevelLadder::Fill fill)
{
    switch (fill) {
    case LevelLadder::Fill::current: return QStringLiteral("current");
    case LevelLadder::Fill::reached: return QStringLiteral("reached");
    case LevelLadder::Fill::ahead: return QStringLiteral("ahead");
    }
    return {};
}

} // namespace

LevelBarRows::LevelBarRows(QObject* parent) : QAbstractListModel(parent) { }

void LevelBarRows::show(int index)
{
    QList<LevelLadder::Bar> bars = LevelLadder::bars(index);
    // Until the first call the list is empty while the ladder gives four bars, so the first show()
    // resets the model even for -1.
    if (bars == m_bars)
        return;
    beginResetModel();
    m_bars = std::move(bars);
    endResetModel();
}

// A valid parent is itself a row, and rows of a flat list have no children.
int LevelBarRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_bars.size()); }

QVariant LevelBarRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_bars.size())
        return {};
    const LevelLadder::Bar& bar = m_bars.at(index.row());
    switch (role) {
    case BarHeightRole: return bar.height;
    case FillRole: return fillName(bar.fill);
    case DotRole: return bar.dot;
    default: return {};
    }
}

QHash<int, QByteArray> LevelBarRows::roleNames() const
{
    return {{BarHeightRole, "barHeight"}, {FillRole, "fill"}, {DotRole, "dot"}};
}

} // namespace vq
