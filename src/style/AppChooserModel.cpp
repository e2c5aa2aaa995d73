/*
 * Lists installed applications and remembers the chosen ones by id, apart from the rows. setApps()
 * starts over, toggle() flips one row, and chosenIds() reads the result back in list order.
 */
#include "style/AppChooserModel.h"

namespace vq {

void AppChooserModel::setApps(const QList<InstalledApp>& apps)
{
    beginResetModel();
    m_apps = apps;
    // Cleared inside the reset, so the view never reads the new rows with old choices.
    m_chosen.clear();
    endResetModel();
    Q_EMIT chosenChanged();
}

void AppChooserModel::toggle(int row)
{
    // QML can pass any number, so a row outside the list is ignored.
    if (row < 0 || row >= m_apps.size())
        return;
    const QString& id = m_apps[row].id;
    // remove() returns false when the id was not chosen, which makes this a toggle with a single
    // lookup first.
    if (!m_chosen.remove(id))
        m_chosen.insert(id);
    Q_EMIT dataChanged(index(row), index(row), {ChosenRole});
    Q_EMIT chosenChanged();
}

QStringList AppChooserModel::chosenIds() const
{
    // Walks the list rather than the set, because a QSet has no dependable order.
    QStringList ids;
    for (const InstalledApp& app : m_apps)
        if (m_chosen.contains(app.id))
            ids.append(app.id);
    return ids;
}

int AppChooserModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_apps.size()); }

QVariant AppChooserModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_apps.size())
        return {};
    const InstalledApp& app = m_apps[index.row()];
    switch (role) {
    case IdRole: return app.id;
    case NameRole: return app.name;
    case ChosenRole: return m_chosen.contains(app.id);
    default: return {};
    }
}

QHash<int, QByteArray> AppChooserModel::roleNames() const
{
    return {{IdRole, "appId"}, {NameRole, "name"}, {ChosenRole, "chosen"}};
}

} // namespace vq
