#include "service/ServerFlags.h"

#include "core/Defaults.h"

#include <cmath>

namespace vq {

const QString ServerFlags::releaseGraceKey = QStringLiteral("flags.releaseGraceMs");

void ServerFlags::update(std::optional<qint64> releaseGraceMs)
{
    if (releaseGraceMs)
        Defaults::shared().set(releaseGraceKey, *releaseGraceMs);
    else
        Defaults::shared().remove(releaseGraceKey);
}

std::optional<qint64> ServerFlags::releaseGraceMs()
{
    const auto stored = Defaults::shared().object(releaseGraceKey);
    if (!stored)
        return std::nullopt;
    if (const auto* n = std::get_if<qint64>(&*stored))
        return *n;
    if (const auto* d = std::get_if<double>(&*stored)) {
        // Exactly an integer, and within range.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18)
            return qint64(*d);
    }
    return std::nullopt;
}

} // namespace vq
