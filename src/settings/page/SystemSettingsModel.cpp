/*
 * Stands between the settings page and the objects that own the launch entry and the bar's place.
 * Getters ask the owner on each call, and the constructor forwards the owners' signals so that the
 * page reads again. The two static functions hold the wording rules and work from their arguments
 * alone; the members of the same name feed them the present values.
 */
#include "settings/page/SystemSettingsModel.h"

#include "app/launch/LaunchAtLogin.h"
#include "core/Localized.h"
#include "pill/bar/BarAnchor.h"
#include "pill/bar/BarSettings.h"

#include <QLocale>

namespace vq {

SystemSettingsModel::SystemSettingsModel(BarSettings& bar, LaunchAtLogin& launch, Clock& clock, QObject* parent)
    : QObject(parent), m_bar(bar), m_launch(launch), m_clock(clock)
{
    connect(&m_launch, &LaunchAtLogin::changed, this, &SystemSettingsModel::launchChanged);
    connect(&m_bar, &BarSettings::barAnchorChanged, this, &SystemSettingsModel::barChanged);
    // The anchor and the hidden line share barChanged, so either change makes the page read both
    // again.
    connect(&m_bar, &BarSettings::barHiddenUntilChanged, this, &SystemSettingsModel::barChanged);
}

QString SystemSettingsModel::launchDetail(bool needsApproval, const QString& lastError)
{
    return needsApproval ? localized("settings.general.launchAtLogin.needsApproval") : lastError;
}

QString SystemSettingsModel::hiddenLine(const std::optional<QDateTime>& hiddenUntil, const QDateTime& now)
{
    // The end itself no longer counts as hidden: with an end of 14:00:00, a call at 13:59:59 gives
    // the line and one at 14:00:00 gives an empty string.
    if (!hiddenUntil || *hiddenUntil <= now)
        return {};
    // The moment may be held in another time zone, so it is turned into local time before the date
    // is dropped.
    return localized("settings.system.position.hiddenUntil %@",
                     QLocale().toString(hiddenUntil->toLocalTime().time(), QLocale::ShortFormat));
}

bool SystemSettingsModel::launchEnabled() const { return m_launch.isEnabled(); }

void SystemSettingsModel::setLaunchEnabled(bool enabled)
{
    m_launch.setEnabled(enabled);
    // The switch springs back when the entry could not be written.
    Q_EMIT launchChanged();
}

bool SystemSettingsModel::launchNeedsApproval() const { return m_launch.needsApproval(); }

QString SystemSettingsModel::launchDetail() const
{
    return launchDetail(m_launch.needsApproval(), m_launch.lastError());
}

QString SystemSettingsModel::barAnchor() const { return toWire(m_bar.barAnchor()); }

void SystemSettingsModel::setBarAnchor(const QString& anchor)
{
    if (const auto a = fromWire<BarAnchor>(anchor))
        m_bar.setBarAnchor(*a);
}

QString SystemSettingsModel::hiddenLine() const { return hiddenLine(m_bar.barHiddenUntil(), m_clock.now()); }

void SystemSettingsModel::showBarNow() { m_bar.setBarHiddenUntil(std::nullopt); }

} // namespace vq
