/*
 * Reads the early-updates flag afresh on every call and keeps no copy of it.
 */
#include "settings/page/ExperimentalSettingsModel.h"

#include "core/Defaults.h"
#include "core/PreferenceStore.h"
#include "service/ServerFlags.h"

namespace vq {

ExperimentalSettingsModel::ExperimentalSettingsModel(PreferenceStore& preferences, const Defaults& defaults,
                                                     QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    // Queued, because willChange announces a change: the relay runs from the event loop, after the
    // emitting call has returned, and views then read earlyUpdates() again.
    connect(&preferences, &PreferenceStore::willChange, this, &ExperimentalSettingsModel::changed,
            Qt::QueuedConnection);
}

bool ExperimentalSettingsModel::earlyUpdates() const { return ServerFlags::dogfoodUpdatesRow.read(m_defaults); }

} // namespace vq
