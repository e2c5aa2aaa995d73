// The endpoints of the fake service. Adding one is a line or two: a route and its answer, built
// from the request where the answer depends on it.
#include "support/FakeService.h"

#include <QJsonArray>

namespace vq::test {

namespace {

FakeAnswer signInAgain()
{
    return FakeAnswer::error(401, QStringLiteral("Please sign in again."));
}

} // namespace

void installDefaultRoutes(FakeService& service)
{
    service.on("POST", QStringLiteral("/api/v1/transcribe"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        if (!r.multipart || !r.multipart->valid)
            return FakeAnswer::error(400, QStringLiteral("Malformed form."));
        if (!r.part("file") && !r.part("uploadId"))
            return FakeAnswer::error(400, QStringLiteral("No audio."));
        return FakeAnswer::json({{QStringLiteral("text"), QStringLiteral("Hello from the fake service.")},
                                 {QStringLiteral("speech"), QStringLiteral("present")}});
    });
    // The signed-in account: whoever holds an accepted token is the fake's one user.
    service.on("GET", QStringLiteral("/api/v1/me"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QJsonObject user{{QStringLiteral("id"), QStringLiteral("fake-user-1")},
                               {QStringLiteral("email"), QStringLiteral("person@example.com")},
                               {QStringLiteral("displayName"), QStringLiteral("Fake Person")},
                               {QStringLiteral("onboardingCompleted"), true},
                               {QStringLiteral("aiConsent"), QJsonObject{{QStringLiteral("version"), 1},
                                                                         {QStringLiteral("grantedAt"), QStringLiteral("2026-01-01T00:00:00Z")}}}};
        return FakeAnswer::json({{QStringLiteral("user"), user}});
    });
    // The account's statistics: a new account with nothing counted.
    service.on("GET", QStringLiteral("/api/v1/stats"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("words"), 0}, {QStringLiteral("dictations"), 0},
                                 {QStringLiteral("seconds"), 0}, {QStringLiteral("suggestions"), 0},
                                 {QStringLiteral("activeDays"), QJsonArray()}});
    });
    service.on("POST", QStringLiteral("/api/v1/onboarding/complete"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
}

} // namespace vq::test
