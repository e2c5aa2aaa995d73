#include "settings/page/ExperimentalSettingsModel.h"

#include "core/Defaults.h"
#include "service/ServerFlags.h"
#include "settings/Settings.h"

namespace vq {

ExperimentalSettingsModel::ExperimentalSettingsModel(Settings& settings, const Defaults& defaults, QObject* parent)
    : QObject(parent), m_defaults(defaults)
{
    connect(&settings, &Settings::willChange, this, &ExperimentalSettingsModel::changed, Qt::QueuedConnection);
}

bool ExperimentalSettingsModel::earlyUpdates() const { return ServerFlags::dogfoodUpdatesRow.read(m_defaults); }

} // namespace vq
