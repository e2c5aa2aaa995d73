/*
 * Builds a snapshot of the recent dictations through the callbacks in Links and serves it as rows.
 * open() always rebuilds it, and historyChanged() does so only between open() and close().
 * refresh() cuts the history, lets RecentTakes pick the items and formats each one. A row's
 * position is also the offset that paste() hands to the bar, so the rows must keep the order
 * RecentTakes gives them.
 */
#include "pill/sheets/RecentSheetModel.h"

#include "core/Clock.h"
#include "core/LocaleText.h"
#include "core/Localized.h"
#include "pill/bar/BarState.h"

namespace vq {

RecentSheetModel::RecentSheetModel(BarState& bar, Links links, QObject* parent)
    : QAbstractListModel(parent), m_bar(&bar), m_links(std::move(links))
{ }

int RecentSheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant RecentSheetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case textRole: return row.text;
    case metaRole: return row.meta;
    case translatedRole: return row.translated;
    default: return {};
    }
}

QHash<int, QByteArray> RecentSheetModel::roleNames() const
{
    return {{textRole, "dictation"}, {metaRole, "meta"}, {translatedRole, "translated"}};
}

void RecentSheetModel::refresh()
{
    // Calling an empty std::function throws, so each link is tested first; without this one the
    // sheet simply has no rows.
    QList<HistoryEntry> entries = m_links.entries ? m_links.entries() : QList<HistoryEntry>();
    if (entries.size() > RecentTakes::kLooked)
        entries.resize(RecentTakes::kLooked);
    // Taken once, so the ages of all rows are measured from the same moment.
    const QDateTime now = Clock::shared().now();
    QList<Row> rows;
    // isTranslated() gets the same shortened list the items were picked from.
    for (const RecentTakes::Item& item : RecentTakes::items(entries))
        rows.append(Row{item.text, meta(item, now, m_links.appName), isTranslated(item, entries)});
    beginResetModel();
    m_rows = std::move(rows);
    // Set along with the rows, so that readers woken by rowsChanged find a badge and rows of the
    // same refresh.
    m_badge = m_links.badge ? m_links.badge() : QString();
    endResetModel();
    Q_EMIT rowsChanged();
}

void RecentSheetModel::open()
{
    m_open = true;
    refresh();
}

void RecentSheetModel::historyChanged()
{
    if (m_open)
        refresh();
}

void RecentSheetModel::paste(int row)
{
    if (m_bar && row >= 0)
        m_bar->pasteFromBar(1, row, QStringLiteral("recent row"));
}

QString RecentSheetModel::meta(const RecentTakes::Item& item, const QDateTime& now,
                               const std::function<QString(const QString&)>& appName)
{
    const qint64 age = item.createdAt.secsTo(now);
    // An age of 59 seconds reads as just now and 60 goes to shortAgo(). A negative age, as after
    // the clock was set back, also counts as just now.
    const QString when = age < 60 ? localized("floatbar.recent.justNow") : LocaleText::shortAgo(age);
    if (!item.appId)
        return when;
    // Without a lookup function the application's id is shown in place of its name.
    const QString name = appName ? appName(*item.appId) : *item.appId;
    return localized(QStringLiteral("floatbar.recent.meta %@ %@"), {when, name});
}

bool RecentSheetModel::isTranslated(const RecentTakes::Item& item, const QList<HistoryEntry>& entries)
{
    for (const HistoryEntry& entry : entries) {
        // Time and text must both match, so two entries of the same moment with different words
        // are kept apart. An entry whose translated value is unset counts as not translated.
        if (entry.createdAt == item.createdAt && entry.text == item.text)
            return entry.translated.value_or(false);
    }
    return false;
}

} // namespace vq
