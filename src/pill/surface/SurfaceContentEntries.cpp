/*
 * Works out each content's opacity and keeps the list model the view draws from. `replace` turns
 * the last row's fade into a fade-out and appends the new row, `advance` moves the stored time and
 * removes finished rows, and `settle` leaves the last row alone. Levels are read at the stored
 * time, so all rows answer for the same moment.
 */
#include "pill/surface/SurfaceContentEntries.h"

#include "pill/surface/SurfaceMotion.h"

#include <algorithm>

namespace vq {

double LayerFade::at(qint64 nowMs) const
{
    // Negative during the delay, so `from` holds until it is over: with a start of 1000 and a
    // delay of 0.2, a reading at 1300 is 0.1 s into the fade.
    const double elapsed = double(nowMs - startMs) / 1000.0 - delay;
    if (elapsed <= 0)
        return from;
    if (seconds <= 0 || elapsed >= seconds)
        return to;
    return from + (to - from) * SurfaceCurve::easeOut(seconds).progress(elapsed);
}

bool LayerFade::doneAt(qint64 nowMs) const { return double(nowMs - startMs) / 1000.0 >= delay + seconds; }

int SurfaceContentEntries::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant SurfaceContentEntries::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ContentEntry& entry = m_entries.at(index.row());
    switch (role) {
    case KindRole: return entry.layer;
    case KeyRole: return entry.key;
    case LevelRole: return entry.fade.at(m_now);
    case CurrentRole: return index.row() == m_entries.size() - 1;
    default: return {};
    }
}

QHash<int, QByteArray> SurfaceContentEntries::roleNames() const
{
    return {{KindRole, "kind"}, {KeyRole, "key"}, {LevelRole, "level"}, {CurrentRole, "current"}};
}

void SurfaceContentEntries::replace(const ContentEntry& entry, double outSeconds, qint64 now)
{
    m_now = now;
    const int row = int(m_entries.size());
    if (row > 0) {
        LayerFade& out = m_entries.last().fade;
        // The opacity is read before the old fade is overwritten: a content that has only reached
        // 0.4 leaves from 0.4 to 0, without a jump.
        out = {out.at(now), 0, now, 0, outSeconds};
    }
    beginInsertRows({}, row, row);
    m_entries.append(entry);
    endInsertRows();
    if (row > 0) {
        const QModelIndex leaving = index(row - 1);
        Q_EMIT dataChanged(leaving, leaving, {LevelRole, CurrentRole});
    }
}

void SurfaceContentEntries::settle(qint64 now)
{
    m_now = now;
    dropLeaving(now, true);
    if (m_entries.isEmpty())
        return;
    // Both ends are 1 because `at` still returns `from` at the very moment a fade starts.
    m_entries.last().fade = {1, 1, now, 0, 0};
    const QModelIndex shown = index(int(m_entries.size()) - 1);
    Q_EMIT dataChanged(shown, shown, {LevelRole});
}

bool SurfaceContentEntries::advance(qint64 now)
{
    m_now = now;
    dropLeaving(now, false);
    if (!m_entries.isEmpty())
        Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1), {LevelRole});
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [now](const ContentEntry& e) { return !e.fade.doneAt(now); });
}

void SurfaceContentEntries::dropLeaving(qint64 now, bool all)
{
    // Every row but the last is leaving; each goes once its fade is done.
    for (int row = int(m_entries.size()) - 2; row >= 0; --row) {
        // Going from the back keeps the rows still to be visited at their index when one is
        // removed.
        if (!all && !m_entries.at(row).fade.doneAt(now))
            continue;
        beginRemoveRows({}, row, row);
        m_entries.removeAt(row);
        endRemoveRows();
    }
}

} // namespace vq
