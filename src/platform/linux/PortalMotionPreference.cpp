/*
 * Keeps one flag for each of two desktop settings and reports reduced motion while either is set.
 * First reads and later changes both go through take(), which lets reducedBy() judge the value. A
 * setting that is missing or unusable leaves its flag as it was, false at the start.
 */
#include "platform/linux/PortalMotionPreference.h"

namespace vq {

namespace {

const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

} // namespace

std::optional<bool> PortalMotionPreference::reducedBy(const QString& group, const QString& key, const QVariant& value)
{
    const QVariant inner = linuxdesktop::PortalSettings::unwrapped(value);
    if (group == kGnome && key == kGnomeKey) {
        if (inner.typeId() != QMetaType::Bool)
            return std::nullopt;
        // The setting says animations are on, the answer says motion is reduced, hence the
        // negation.
        return !inner.toBool();
    }
    if (group == kKde && key == kKdeKey) {
        bool ok = false;
        const double factor = inner.toDouble(&ok);
        // QVariant also converts booleans and numeric strings to double, so a successful
        // conversion alone does not prove a number.
        if (!ok || inner.typeId() == QMetaType::Bool || inner.typeId() == QMetaType::QString)
            return std::nullopt;
        // A factor of 0.5 only shortens animations and does not count; 0 does.
        return factor <= 0;
    }
    return std::nullopt;
}

PortalMotionPreference::PortalMotionPreference()
{
    if (!m_portal.connected())
        return;
    // The answers come after the loop has ended, so each one captures its own copy of the pair.
    for (const std::pair<QString, QString>& setting : {std::pair{kGnome, kGnomeKey}, std::pair{kKde, kKdeKey}})
        m_portal.read(setting.first, setting.second, [this, setting](std::optional<QVariant> value) {
            if (value)
                take(setting.first, setting.second, *value);
        });
    connect(&m_portal, &linuxdesktop::PortalSettings::changed, this, &PortalMotionPreference::take);
}

void PortalMotionPreference::take(const QString& group, const QString& key, const QVariant& value)
{
    // Every change the portal announces arrives here. Past this check the group is one of the two,
    // so the choice below needs to test only one.
    const std::optional<bool> reduced = reducedBy(group, key, value);
    if (!reduced)
        return;
    (group == kGnome ? m_gnome : m_kde) = *reduced;
    // With GNOME's flag set, a KDE factor of 1 clears only KDE's flag and motion stays reduced.
    setReduced(m_gnome || m_kde);
}

std::shared_ptr<MotionPreference> makeMotionPreference() { return std::make_shared<PortalMotionPreference>(); }

} // namespace vq
