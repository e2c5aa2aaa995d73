/*
 * Keeps the languages answer as JSON bytes under a key in the defaults.
 */
#include "onboarding/OnboardingProfileStoredForm.h"

#include "core/Decoding.h"

namespace vq {

OnboardingProfile StoredForm<OnboardingProfile>::read(const Defaults& defaults, const QString& key,
                                                      const OnboardingProfile& fallback)
{
    const auto data = defaults.data(key);
    // A missing key and data that cannot be decoded both give the fallback, so the caller cannot
    // tell the two apart.
    return data ? Json::parseAs<OnboardingProfile>(*data).valueOr(fallback) : fallback;
}

std::optional<QString> StoredForm<OnboardingProfile>::write(Defaults& defaults, const QString& key,
                                                            const OnboardingProfile& value)
{
    return storedform::writeData(defaults, key, value.toJson());
}

} // namespace vq
