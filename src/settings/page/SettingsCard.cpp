#include "settings/page/SettingsCard.h"

#include "core/Localized.h"
#include "core/WireValue.h"
#include "window/Navigator.h"

namespace vq {

namespace {

QVariantMap group(const QString& heading, std::initializer_list<SettingsSection> sections)
{
    QVariantList rows;
    for (SettingsSection s : sections)
        rows.append(QVariantMap{{QStringLiteral("name"), toWire(s)}, {QStringLiteral("title"), titleOf(s)}});
    return {{QStringLiteral("heading"), heading}, {QStringLiteral("sections"), rows}};
}

} // namespace

SettingsCard::SettingsCard(Navigator& window, QString appVersion, QObject* parent)
    : QObject(parent), m_window(window), m_version(std::move(appVersion))
{ }

QString SettingsCard::versionLine(const QString& appVersion)
{
    return localized(QStringLiteral("frame.settings.version %@ %@"),
                     {QStringLiteral("Voxquill"), appVersion.isEmpty() ? QStringLiteral("0.0.0") : appVersion});
}

QVariantList SettingsCard::groups()
{
    using S = SettingsSection;
    return {
        group(localized("window.sidebar.settings"), {S::general, S::system, S::coach, S::shortcuts, S::experimental}),
        group(localized("settings.section.account"), {S::account, S::privacy})};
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

void SettingsCard::close() { m_window.setOverlay(std::nullopt); }

} // namespace vq
