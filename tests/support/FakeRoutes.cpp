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
        if (const FormPart* upload = r.part("uploadId")) {
            // The stream named by the request: its slices in order, then the tail.
            const FormPart* chunks = r.part("chunks");
            const FormPart* tail = r.part("tail");
            if (!service.assemble(QString::fromUtf8(upload->body), chunks ? chunks->body.toInt() : 0,
                                  tail ? tail->body : QByteArray()))
                return FakeAnswer::error(409, QStringLiteral("The streamed upload has expired."), QStringLiteral("upload_expired"));
        }
        return FakeAnswer::json({{QStringLiteral("text"), service.transcript()},
                                 {QStringLiteral("speech"), QStringLiteral("present")}});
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
