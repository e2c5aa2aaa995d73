/*
 * Lists the selection's microphones by uid, with an empty optional standing for the system
 * default. Only the uids are kept; titles and ticks are looked up in the selection each time a row
 * is read. A choice or a refresh goes to the selection, and its signals lead back to reload(),
 * which rebuilds the rows that the form allows. Once the selection is gone, reading falls back to
 * fixed text or the bare uid, and choosing does nothing.
 */
#include "pill/sheets/MicDrawerModel.h"

#include "audio/MicrophoneSelection.h"
#include "core/Localized.h"

namespace vq {

MicDrawerModel::MicDrawerModel(MicrophoneSelection& selection, QObject* parent)
    : MicDrawerModel(selection, Form::drawer, parent)
{ }

MicDrawerModel::MicDrawerModel(MicrophoneSelection& selection, Form form, QObject* parent)
    : QAbstractListModel(parent), m_selection(&selection), m_form(form)
{
    // Queued so that reload() runs from the event loop after the destruction is over: the QPointer
    // is null by then and the list comes out empty.
    connect(&selection, &QObject::destroyed, this, &MicDrawerModel::reload, Qt::QueuedConnection);
    for (auto signal : {&MicrophoneSelection::resolvedChanged, &MicrophoneSelection::connectedChanged,
                        &MicrophoneSelection::systemDefaultChanged, &MicrophoneSelection::listingApplied})
        connect(&selection, signal, this, &MicDrawerModel::reload);
    reload();
}

int MicDrawerModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_uids.size()); }

QVariant MicDrawerModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_uids.size())
        return {};
    const std::optional<QString>& uid = m_uids[index.row()];
    switch (role) {
    case titleRole: return title(uid);
    case tickedRole: return m_selection && uid == m_selection->tickedUID();
    default: return {};
    }
}

QHash<int, QByteArray> MicDrawerModel::roleNames() const { return {{titleRole, "title"}, {tickedRole, "ticked"}}; }

QString MicDrawerModel::summary() const
{
    if (!m_selection)
        return localized("settings.general.microphone.systemDefault");
    if (const std::optional<AudioDevice>& device = m_selection->resolved().device)
        return device->name;
    if (const std::optional<AudioDevice>& fallback = m_selection->systemDefault())
        return fallback->name;
    return localized("settings.general.microphone.systemDefault");
}

QString MicDrawerModel::title(const std::optional<QString>& uid) const
{
    if (!m_selection)
        return uid.value_or(localized("settings.general.microphone.systemDefault"));
    // Must come before the general case below, which would add the name of the default device to
    // the row.
    if (!uid && m_form == Form::connectedOnly)
        return localized("onboarding.mic.systemDefault");
    if (!uid) {
        if (const std::optional<AudioDevice>& fallback = m_selection->systemDefault())
            return localized("settings.general.microphone.systemDefaultNamed %@", fallback->name);
        return localized("settings.general.microphone.systemDefault");
    }
    // The name is searched for at the time of reading, so a uid that has left the menu since the
    // last reload() still gets a title: the uid itself.
    for (const MicrophoneSelection::MenuRow& row : m_selection->menuRows()) {
        if (row.device.uid == *uid)
            return row.isConnected ? row.device.name : localized("mic.notConnected %@", row.device.name);
    }
    return *uid;
}

void MicDrawerModel::choose(int row)
{
    // The system default's row passes an empty optional on to the selection.
    if (m_selection && row >= 0 && row < m_uids.size())
        m_selection->choose(m_uids[row]);
}

void MicDrawerModel::refresh()
{
    // The rows are not touched here; they are rebuilt when the selection emits one of the signals
    // connected in the constructor.
    if (m_selection)
        m_selection->relist();
}

void MicDrawerModel::reload()
{
    QList<std::optional<QString>> uids;
    if (m_selection) {
        if (m_form != Form::inlinePicker)
            uids.append(std::nullopt);
        // With microphone A connected and B not, the drawer lists default, A, B; the
        // connected-only form lists default, A; the inline picker lists A alone.
        for (const MicrophoneSelection::MenuRow& row : m_selection->menuRows())
            if (row.isConnected || m_form == Form::drawer)
                uids.append(row.device.uid);
    }
    // The new list is finished before the reset starts, so the reset encloses just the swap, and
    // changed() goes out when the new rows can be read.
    beginResetModel();
    m_uids = std::move(uids);
    endResetModel();
    Q_EMIT changed();
}

} // namespace vq
