#include "onboarding/Onboarding.h"

#include "core/Defaults.h"
#include "core/Shared.h"

namespace vq {

Onboarding& Onboarding::shared() { return Shared<Onboarding>::get(); }

std::optional<Onboarding::RelaunchNote> Onboarding::takeRelaunchNote(Defaults& defaults)
{
    defaults.remove(QStringLiteral("onboarding.relaunchNote"));
    return std::nullopt;
}

} // namespace vq
