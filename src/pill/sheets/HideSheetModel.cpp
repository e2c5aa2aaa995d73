/*
 * Offers a fixed table of hide lengths as list rows and hands the chosen row's seconds to the
 * bar's state; the rows never change, so the model has no reset or change to signal.
 */
#include "pill/sheets/HideSheetModel.h"

#include "core/Localized.h"
#include "pill/bar/BarState.h"

namespace vq {

HideSheetModel::HideSheetModel(BarState& bar, QObject* parent) : QAbstractListModel(parent), m_bar(&bar) { }

int HideSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(kDurations.size()); }

QVariant HideSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= int(kDurations.size()))
        return {};
    const double seconds = kDurations[size_t(index.row())];
    switch (role) {
    case titleRole: return title(seconds);
    case secondsRole: return seconds;
    default: return {};
    }
}

QHash<int, QByteArray> HideSheetModel::roleNames() const { return {{titleRole, "title"}, {secondsRole, "seconds"}}; }

void HideSheetModel::choose(int row)
{
    // The QPointer turns null when the bar's state is destroyed, and a click then does nothing.
    // Row 2, for example, asks for 3600 seconds.
    if (m_bar && row >= 0 && row < int(kDurations.size()))
        m_bar->hideBar(kDurations[size_t(row)]);
}

QString HideSheetModel::title(double seconds)
{
    // Comparing doubles exactly works here because the table holds whole numbers; 43200 matches no
    // test and reaches the last return.
    if (seconds == 60)
        return localized("floatbar.hide.oneMinute");
    if (seconds == 300)
        return localized("floatbar.hide.fiveMinutes");
    if (seconds == 3600)
        return localized("floatbar.hide.oneHour");
    return localized("floatbar.hide.twelveHours");
}

} // namespace vq
