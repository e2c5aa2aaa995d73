/*
 * Both setters go through apply(), which stores the two inputs together and signals only when the
 * resulting scheme differs.
 */
#include "platform/Appearance.h"

#include "core/Shared.h"

namespace vq {

Appearance& Appearance::shared() { return Shared<Appearance>::get(makeAppearance); }

std::shared_ptr<Appearance> Appearance::sharedPointer() { return Shared<Appearance>::pointer(makeAppearance); }

Appearance::Scheme Appearance::fromPortalValue(quint32 value) { return value == 1 ? Scheme::dark : Scheme::light; }

void Appearance::setOverride(std::optional<Scheme> scheme) { apply(m_desktop, scheme); }

void Appearance::setDesktopScheme(Scheme scheme) { apply(scheme, m_override); }

void Appearance::apply(Scheme desktop, std::optional<Scheme> pinned)
{
    // Read before the fields change, since scheme() depends on both. With dark pinned, a desktop
    // going dark is stored silently.
    const Scheme before = scheme();
    m_desktop = desktop;
    m_override = pinned;
    if (scheme() != before)
        Q_EMIT changed();
}

} // namespace vq
