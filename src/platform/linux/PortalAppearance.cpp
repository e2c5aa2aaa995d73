/*
 * Feeds the desktop's colour scheme into Appearance. The constructor asks the portal once, without
 * waiting, and subscribes to changes; both ways go through schemeOf() to setDesktopScheme(). Until
 * an answer comes, or if none does, the scheme Appearance starts with stays.
 */
#include "platform/linux/PortalAppearance.h"

#include "core/Logger.h"

namespace vq {

namespace {

const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

const Logger& appearanceLog()
{
    static const Logger l(QStringLiteral("Appearance"));
    return l;
}

} // namespace

std::optional<Appearance::Scheme> PortalAppearance::schemeOf(const QVariant& value)
{
    const QVariant inner = linuxdesktop::PortalSettings::unwrapped(value);
    switch (inner.typeId()) {
    // Whole numbers of several widths are accepted; a string or boolean is refused here, although
    // QVariant could convert it.
    case QMetaType::UInt:
    case QMetaType::Int:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULongLong:
    case QMetaType::LongLong: return fromPortalValue(inner.toUInt());
    default: return std::nullopt;
    }
}

PortalAppearance::PortalAppearance()
{
    if (!m_portal.connected()) {
        appearanceLog().info("No session bus: drawing in the light appearance");
        return;
    }
    // The pending call belongs to m_portal, a member, so the answer cannot run after this object
    // is gone.
    m_portal.read(kGroup, kKey, [this](std::optional<QVariant> value) {
        const std::optional<Scheme> scheme = value ? schemeOf(*value) : std::nullopt;
        if (!scheme) {
            appearanceLog().info("The desktop portal gave no colour scheme: light");
            return;
        }
        setDesktopScheme(*scheme);
    });
    connect(&m_portal, &linuxdesktop::PortalSettings::changed, this,
            [this](const QString& group, const QString& key, const QVariant& value) {
                // The portal announces changes of all its settings through this one signal.
                if (group != kGroup || key != kKey)
                    return;
                // A change without a usable number leaves the last scheme in force.
                if (const auto scheme = schemeOf(value))
                    setDesktopScheme(*scheme);
            });
}

std::shared_ptr<Appearance> makeAppearance() { return std::make_shared<PortalAppearance>(); }

} // namespace vq
