/*
 * Translates section names from the views into calls on the navigator and reads the current
 * section back from it. The card stores no section itself: select() and open() write to the
 * navigator, whose signal is relayed as sectionChanged(). Names that fromWire() does not know are
 * ignored by both.
 */
#include "settings/page/SettingsCard.h"

#include "core/Localized.h"
#include "core/WireValue.h"
#include "navigation/Navigator.h"

namespace vq {

SettingsCard::SettingsCard(Navigator& window, QString appVersion, QObject* parent)
    : QObject(parent), m_window(window), m_version(std::move(appVersion))
{
    connect(&m_window, &Navigator::settingsSectionChanged, this, &SettingsCard::sectionChanged);
}

QString SettingsCard::section() const { return toWire(m_window.settingsSection()); }

QString SettingsCard::versionLine(const QString& appVersion)
{
    return localized(QStringLiteral("frame.settings.version %@ %@"),
                     {QStringLiteral("Voxquill"), appVersion.isEmpty() ? QStringLiteral("0.0.0") : appVersion});
}

QString SettingsCard::sectionTitle(const QString& section)
{
    const auto s = fromWire<SettingsSection>(section);
    return s ? titleOf(*s) : section;
}

void SettingsCard::select(const QString& section)
{
    if (const auto s = fromWire<SettingsSection>(section))
        m_window.setSettingsSection(*s);
}

void SettingsCard::open(const QString& section)
{
    if (const auto s = fromWire<SettingsSection>(section))
        m_window.openSettings(*s);
}

void SettingsCard::openSpokenLanguages()
{
    // The second argument is the settings focus, which LanguagesHighlight watches and clears after
    // its hold.
    m_window.openSettings(SettingsSection::general, SettingsFocus::spokenLanguages);
}

void SettingsCard::close() { m_window.setOverlay(std::nullopt); }

} // namespace vq
