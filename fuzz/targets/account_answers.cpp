// The account's answers as the client reads them, one chosen by the first byte: "api/v1/me", the
// sign-ins (Apple, Google, username) and their configuration, the username calls, the consent
// grant, and the two scopes of stored settings, which are then written into the preferences as a
// settings sync does.

#include "AnswerChecks.h"
#include "FuzzSupport.h"
#include "account/SignInValues.h"
#include "core/Defaults.h"
#include "service/AccountRecord.h"
#include "service/SessionUser.h"
#include "settings/Settings.h"
#include "settings/SettingsSnapshot.h"

using namespace vq;

namespace {

// A settings read: {"settings": <snapshot>}, absent or null for nothing stored, then applied.
template <class Snapshot>
void settings(const QByteArray& body)
{
    const Decoded<QJsonValue> json = Json::parse(body);
    if (!json)
        return;
    Json::ObjectReader read(*json, "a settings answer");
    const std::optional<Snapshot> snapshot = read.optional<Snapshot>("settings");
    if (!read.ok() || !snapshot)
        return;
    fuzz::expectRoundTrip(*snapshot);
    Defaults defaults; // in memory
    Settings preferences(defaults);
    snapshot->applyTo(preferences);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::Choice in = fuzz::choose(data, size, 11);
    switch (in.which) {
    case 0: fuzz::answer<MeResponse>(in.body); break;
    case 1: fuzz::answer<SessionResponse>(in.body); break;
    case 2: fuzz::answer<CodedSessionResponse>(in.body); break;
    case 3: fuzz::answer<GoogleSignInConfig>(in.body); break;
    case 4: fuzz::answer<UsernameAvailability>(in.body); break;
    case 5: fuzz::member<SessionUser>(in.body, "user", "an account answer"); break;
    case 6: fuzz::member<QString>(in.body, "username", "an account answer"); break;
    case 7: fuzz::member<QString>(in.body, "recoveryCode", "an account answer"); break;
    case 8: settings<SettingsSnapshot>(in.body); break;
    case 9: settings<AccountSettingsSnapshot>(in.body); break;
    case 10: fuzz::optionalText(in.body, "turnstileSiteKey", "a sign-up configuration"); break;
    }
    return 0;
}
