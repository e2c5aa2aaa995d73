// The endpoints of the fake service. Adding one is a line or two: a route and its answer, built
// from the request where the answer depends on it.
#include "support/FakeService.h"

#include <QHash>
#include <QJsonArray>

#include <memory>

namespace vq::test {

namespace {

FakeAnswer signInAgain() { return FakeAnswer::error(401, QStringLiteral("Please sign in again.")); }

// The fake's one user, with a consent at `consentVersion` (none for 0).
QJsonObject fakeUser(qint64 consentVersion = 1)
{
    QJsonObject user{{QStringLiteral("id"), QStringLiteral("fake-user-1")},
                     {QStringLiteral("email"), QStringLiteral("person@example.com")},
                     {QStringLiteral("displayName"), QStringLiteral("Fake Person")},
                     {QStringLiteral("onboardingCompleted"), true}};
    if (consentVersion > 0)
        user.insert(QStringLiteral("aiConsent"),
                    QJsonObject{{QStringLiteral("version"), consentVersion},
                                {QStringLiteral("grantedAt"), QStringLiteral("2026-01-01T00:00:00Z")}});
    return user;
}

// A new session for the fake's user; with a recovery code for sign-ups and recoveries.
FakeAnswer newSession(bool withRecoveryCode = false)
{
    QJsonObject body{{QStringLiteral("token"), QStringLiteral("fake-session-token")},
                     {QStringLiteral("user"), fakeUser()}};
    if (withRecoveryCode)
        body.insert(QStringLiteral("recoveryCode"), QStringLiteral("FAKE-RECOVERY-CODE"));
    return FakeAnswer::json(body);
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
        if (const FormPart* upload = r.part("uploadId")) {
            // The stream named by the request: its slices in order, then the tail.
            const FormPart* chunks = r.part("chunks");
            const FormPart* tail = r.part("tail");
            if (!service.assemble(QString::fromUtf8(upload->body), chunks ? chunks->body.toInt() : 0,
                                  tail ? tail->body : QByteArray()))
                return FakeAnswer::error(409, QStringLiteral("The streamed upload has expired."),
                                         QStringLiteral("upload_expired"));
        }
        return FakeAnswer::json(
            {{QStringLiteral("text"), service.transcript()}, {QStringLiteral("speech"), QStringLiteral("present")}});
    });
    // Streamed slices, kept by upload id and index until the stream is deleted.
    service.on("POST", QStringLiteral("/api/v1/transcribe/chunk"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QByteArray id = r.header("X-Upload-Id").value_or(QByteArray());
        bool ok = false;
        const int index = r.header("X-Chunk-Index").value_or(QByteArray()).toInt(&ok);
        if (id.isEmpty() || !ok || index < 0 || r.body.isEmpty())
            return FakeAnswer::error(400, QStringLiteral("Malformed slice."));
        service.storeSlice(QString::fromUtf8(id), index, r.body);
        return FakeAnswer::json({});
    });
    service.on("DELETE", QStringLiteral("/api/v1/transcribe/chunk"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        service.dropUpload(QString::fromUtf8(r.header("X-Upload-Id").value_or(QByteArray())));
        return FakeAnswer::json({});
    });
    // The signed-in account: whoever holds an accepted token is the fake's one user.
    service.on("GET", QStringLiteral("/api/v1/me"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("user"), fakeUser()}});
    });
    // The account's statistics: a new account with nothing counted.
    service.on("GET", QStringLiteral("/api/v1/stats"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("words"), 0},
                                 {QStringLiteral("dictations"), 0},
                                 {QStringLiteral("seconds"), 0},
                                 {QStringLiteral("suggestions"), 0},
                                 {QStringLiteral("activeDays"), QJsonArray()}});
    });
    service.on("POST", QStringLiteral("/api/v1/onboarding/complete"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
    // Sign-ins: every credential is the fake's one user.
    service.on("POST", QStringLiteral("/api/v1/auth/apple"), newSession());
    service.on("POST", QStringLiteral("/api/v1/auth/google"), newSession());
    service.on("GET", QStringLiteral("/api/v1/auth/google"),
               FakeAnswer::json({{QStringLiteral("clientId"), QStringLiteral("fake-client-id")},
                                 {QStringLiteral("authorizationEndpoint"),
                                  QStringLiteral("https://accounts.example.com/o/oauth2/auth")}}));
    service.on("POST", QStringLiteral("/api/v1/auth/username/available"),
               FakeAnswer::json({{QStringLiteral("valid"), true}, {QStringLiteral("available"), true}}));
    service.on("GET", QStringLiteral("/api/v1/auth/username/register"), FakeAnswer::json({}));
    service.on("POST", QStringLiteral("/api/v1/auth/username/register"), newSession(true));
    service.on("POST", QStringLiteral("/api/v1/auth/username/login"), newSession());
    service.on("POST", QStringLiteral("/api/v1/auth/recover/check"),
               FakeAnswer::json({{QStringLiteral("username"), QStringLiteral("fake.person")}}));
    service.on("POST", QStringLiteral("/api/v1/auth/recover"), newSession(true));
    service.on("POST", QStringLiteral("/api/v1/account/password"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
    service.on("POST", QStringLiteral("/api/v1/account/recovery-code"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r)
            ? FakeAnswer::json({{QStringLiteral("recoveryCode"), QStringLiteral("FAKE-RECOVERY-CODE-2")}})
            : signInAgain();
    });
    // The consent: the user record with the grant at the version sent.
    service.on("POST", QStringLiteral("/api/v1/consents"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QJsonValue version = r.json().value(QStringLiteral("policyVersion"));
        if (!version.isDouble())
            return FakeAnswer::error(400, QStringLiteral("The policy version is missing."));
        return FakeAnswer::json({{QStringLiteral("user"), fakeUser(version.toInteger())}});
    });
    // Settings: what was last written for each scope, nothing before.
    auto stored = std::make_shared<QHash<QString, QJsonObject>>();
    service.on("GET", QStringLiteral("/api/v1/settings"), [&service, stored](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QString scope = r.query.queryItemValue(QStringLiteral("scope"));
        if (!stored->contains(scope))
            return FakeAnswer::json({});
        return FakeAnswer::json({{QStringLiteral("settings"), stored->value(scope)}});
    });
    service.on("PUT", QStringLiteral("/api/v1/settings"), [&service, stored](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        stored->insert(r.query.queryItemValue(QStringLiteral("scope")), r.json());
        return FakeAnswer::json({});
    });
}

} // namespace vq::test
