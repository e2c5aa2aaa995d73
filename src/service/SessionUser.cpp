/*
 * Converts the account record and its consent to and from JSON through two constant field tables.
 * Each table is used for both reading and writing, so the two directions share one list of keys.
 */
#include "service/SessionUser.h"

#include "core/JsonFields.h"

#include <QStringList>

namespace vq {

namespace {

constexpr auto kConsentFields = Json::fields<SessionUser::AIConsentGrant>(
    "a consent", Json::required("version", &SessionUser::AIConsentGrant::version),
    Json::required("grantedAt", &SessionUser::AIConsentGrant::grantedAt));

// A member added to the struct is neither read nor written until it is listed here, although the
// defaulted comparison takes it into account at once.
constexpr auto kUserFields = Json::fields<SessionUser>(
    "a user", Json::required("id", &SessionUser::id),
    Json::required("onboardingCompleted", &SessionUser::onboardingCompleted),
    Json::optional("email", &SessionUser::email), Json::optional("displayName", &SessionUser::displayName),
    Json::optional("username", &SessionUser::username),
    Json::optional("requiredAiPolicyVersion", &SessionUser::requiredAiPolicyVersion),
    Json::optional("aiConsent", &SessionUser::aiConsent));

} // namespace

Decoded<SessionUser::AIConsentGrant> SessionUser::AIConsentGrant::fromJson(const QJsonValue& json)
{
    return kConsentFields.read(json);
}

QJsonObject SessionUser::AIConsentGrant::toJson() const { return kConsentFields.write(*this); }

Decoded<SessionUser> SessionUser::fromJson(const QJsonValue& json) { return kUserFields.read(json); }

QJsonObject SessionUser::toJson() const { return kUserFields.write(*this); }

std::optional<QString> SessionUser::firstName(const std::optional<QString>& displayName)
{
    // An absent name is treated as an empty one. Skipping empty parts matters for leading blanks:
    // "  Mary Ann" gives "Mary", where a plain split would give an empty first word.
    const QStringList words = displayName.value_or(QString()).split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    return words.first();
}

} // namespace vq
