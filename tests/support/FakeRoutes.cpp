// The endpoints of the fake service. Adding one is a line or two: a route and its answer, built
// from the request where the answer depends on it.
#include "support/FakeLearningReport.h"
#include "support/FakeService.h"

#include <QCryptographicHash>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>

#include <memory>
#include <optional>
#include <utility>

namespace vq::test {

namespace {

// Handlers that need a login return this before they read the body or change anything, so a
// refused call leaves the fake's state as it was.
FakeAnswer signInAgain() { return FakeAnswer::error(401, QStringLiteral("Please sign in again.")); }

// The fake's one user as its account stands now.
QJsonObject fakeUser(const FakeAccount& account)
{
    // Built anew for each answer, so a username, onboarding flag or consent set by an earlier
    // request shows in the next one. With a username, displayName and username carry the same
    // text; without one, the display name is a fixed one.
    QJsonObject user{{QStringLiteral("id"), QStringLiteral("fake-user-1")},
                     {QStringLiteral("email"), QStringLiteral("person@example.com")},
                     {QStringLiteral("displayName"), account.username.value_or(QStringLiteral("Fake Person"))},
                     {QStringLiteral("onboardingCompleted"), account.onboardingCompleted}};
    // The key is left out rather than sent empty, so a reader can tell an account without a
    // username from one that has it.
    if (account.username)
        user.insert(QStringLiteral("username"), *account.username);
    // Version 0 stands for no consent given, and the whole object is then absent. After a grant at
    // version 3 it reads version 3, with a fixed time so that answers do not vary from run to run.
    if (account.consentVersion > 0)
        user.insert(QStringLiteral("aiConsent"),
                    QJsonObject{{QStringLiteral("version"), account.consentVersion},
                                {QStringLiteral("grantedAt"), QStringLiteral("2026-01-01T00:00:00Z")}});
    return user;
}

// A new session for the fake's user; with a recovery code for sign-ups and recoveries.
FakeAnswer newSession(const FakeService& service, bool withRecoveryCode = false)
{
    // The token is the same for each session. It passes isAuthorized while the service has no
    // accepted token set, or when the one set is this very text.
    QJsonObject body{{QStringLiteral("token"), QStringLiteral("fake-session-token")},
                     {QStringLiteral("user"), fakeUser(service.account())}};
    if (withRecoveryCode)
        body.insert(QStringLiteral("recoveryCode"), QStringLiteral("FAKE-RECOVERY-CODE"));
    return FakeAnswer::json(body);
}

// A sign-in route: every credential is the fake's one user.
FakeHandler signsIn(const FakeService& service, bool withRecoveryCode = false)
{
    // The service is captured by reference and its account read when the request comes, so the
    // session shows the account as it is then, not as it was when the route was installed. The
    // routes are held by that same service, which keeps the reference valid while they can run.
    return [&service, withRecoveryCode](const RecordedRequest&) { return newSession(service, withRecoveryCode); };
}

// A username sign-in or sign-up: the one user goes by the username given from now on.
FakeHandler signsInAs(FakeService& service, bool withRecoveryCode = false)
{
    return [&service, withRecoveryCode](const RecordedRequest& r) {
        const QString username = r.json().value(QStringLiteral("username")).toString().trimmed();
        // A missing name or one of blanks leaves the account's username as it was; "  ann " is
        // stored as "ann".
        if (!username.isEmpty())
            service.account().username = username;
        // Comes after the username is set, because the session's user object is built from the
        // account.
        return newSession(service, withRecoveryCode);
    };
}

// What the Google stand-in handed out: per code, the request's challenge, nonce and redirect.
struct GoogleGrant {
    // The code_challenge as sent: the unpadded base64url SHA-256 of a verifier that the client
    // reveals only at the exchange.
    QString challenge;
    // The SHA-256 of the raw nonce in hex, a different encoding from the challenge's.
    QString nonce;
    // Kept as QUrl::toString gives it; the exchange has to send the same text, not just an
    // equivalent URL.
    QString redirectUri;
};

// A SHA-256 digest is 32 bytes, which makes 44 base64 characters with a trailing equals sign and
// 43 without it. A PKCE challenge is the unpadded, URL-safe form, so both options are needed for
// the comparison at the exchange to match.
QString base64UrlSha256(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// The encoded form is used because a header carries bytes: spaces and characters outside ASCII go
// out percent-encoded.
FakeAnswer redirect(const QUrl& to) { return FakeAnswer::raw(302).withHeader("Location", to.toEncoded()); }

// The browser sign-ins: the Google configuration names the fake's own authorization stand-in,
// which sends the browser back to the loopback redirect with a code; the exchange checks that
// the verifier and the raw nonce hash to what that request carried. Apple's answer is posted to
// the callback page, which sends the browser on to the application's "auth" link.
void installBrowserSignIns(FakeService& service)
{
    // Shared by the authorize and the exchange handlers, which both outlive this call. Grants are
    // added and not removed, so the same code can be exchanged again.
    auto grants = std::make_shared<QHash<QString, GoogleGrant>>();
    // The origin is read at request time: the default routes are installed in the service's
    // constructor, before start has given it a port.
    service.on("GET", QStringLiteral("/api/v1/auth/google"), [&service](const RecordedRequest&) {
        return FakeAnswer::json({{QStringLiteral("clientId"), QStringLiteral("fake-client-id")},
                                 {QStringLiteral("authorizationEndpoint"),
                                  service.origin().toString() + QStringLiteral("/fake-google/authorize")}});
    });
    service.on("GET", QStringLiteral("/fake-google/authorize"), [grants](const RecordedRequest& r) {
        // Fully decoded, since the redirect arrives percent-encoded inside another URL's query and
        // is parsed here as a URL of its own.
        const QUrl back(r.query.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
        // Only plain http to the numeric loopback address passes; a redirect that names localhost
        // gets the 400.
        if (back.scheme() != u"http" || back.host() != u"127.0.0.1")
            return FakeAnswer::error(400, QStringLiteral("Not a loopback redirect."));
        // Numbered from the table's size before the insert: the first code ends in 1, the second
        // in 2. As nothing leaves the table, no number comes twice.
        const QString code = QStringLiteral("fake-google-code-") + QString::number(grants->size() + 1);
        grants->insert(code,
                       {r.query.queryItemValue(QStringLiteral("code_challenge")),
                        r.query.queryItemValue(QStringLiteral("nonce")), back.toString()});
        // The copy keeps the redirect's port and path; setQuery below replaces any query it had
        // with the code and the state alone.
        QUrl to = back;
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("code"), code);
        query.addQueryItem(QStringLiteral("state"),
                           r.query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
        to.setQuery(query);
        return redirect(to);
    });
    service.on("POST", QStringLiteral("/api/v1/auth/google"), [&service, grants](const RecordedRequest& r) {
        const QJsonObject body = r.json();
        const auto grant = grants->constFind(body.value(QStringLiteral("code")).toString());
        // Only a code handed out by the authorize route is put to the proof. One the table does
        // not hold, such as a code made up by a test, goes straight to a session, as other
        // credentials do here.
        if (grant != grants->constEnd()) {
            // The three checks must hold together, each against what the authorize request
            // carried. A right verifier and nonce with another redirect still gives the 401.
            const bool proven = base64UrlSha256(body.value(QStringLiteral("codeVerifier")).toString()) ==
                    grant->challenge &&
                QString::fromLatin1(QCryptographicHash::hash(body.value(QStringLiteral("rawNonce")).toString().toUtf8(),
                                                             QCryptographicHash::Sha256)
                                        .toHex()) == grant->nonce &&
                body.value(QStringLiteral("redirectUri")).toString() == grant->redirectUri;
            if (!proven)
                return FakeAnswer::error(401, QStringLiteral("The code was not proven."));
        }
        return newSession(service);
    });
    service.on("POST", QStringLiteral("/api/v1/auth/apple/callback"), [](const RecordedRequest& r) {
        // The posted form has the same key=value layout as a URL query, so QUrlQuery can take it
        // apart.
        const QUrlQuery form(QString::fromUtf8(r.body));
        const QString state = form.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
        // The state ends in the scheme to answer, after its last dot: "a.b.voxquill-dev" gives
        // "voxquill-dev".
        const QString scheme = state.section(QLatin1Char('.'), -1);
        // The dot is looked for as well because section returns the whole string when there is
        // none, so a bare "voxquill" would otherwise pass for a scheme.
        if (!state.contains(QLatin1Char('.')) || !scheme.startsWith(QStringLiteral("voxquill")))
            return FakeAnswer::error(400, QStringLiteral("No application to answer."));
        QUrlQuery answer;
        // Just these five fields travel on, and an empty one is dropped, so the application sees a
        // key only when it has a value.
        for (const char* name : {"code", "id_token", "state", "user", "error"}) {
            const QString value = form.queryItemValue(QLatin1String(name), QUrl::FullyDecoded);
            if (!value.isEmpty())
                answer.addQueryItem(QLatin1String(name), value);
        }
        QUrl to;
        to.setScheme(scheme);
        to.setHost(QStringLiteral("auth"));
        to.setQuery(answer);
        return redirect(to);
    });
}

// The coach. A transcription hands out a coach id and a record id; a poll of "api/v1/coach"
// (one with "after") walks that id's stream one step past the cursor sent, each answer held a
// moment as the service holds a poll: pending, the lead, a further finding, then done with the
// final answer; a poll past the end, and a request without "after", answers the final answer
// itself. Follow-up questions, scoring and metrics are answered plainly.
constexpr qint64 kCoachPollHoldMs = 100;

// Used both as the tip of the default final answer and as the lead of the snapshots, so a stream
// ends with the tip it began with unless a test sets another coach result.
QJsonObject fakeCoachTip()
{
    return {{QStringLiteral("kind"), QStringLiteral("phrasing")},
            {QStringLiteral("score"), 4},
            {QStringLiteral("before"), QStringLiteral("Hello from")},
            {QStringLiteral("after"), QStringLiteral("Greetings from")},
            {QStringLiteral("headline"), QStringLiteral("A warmer opening")},
            {QStringLiteral("explanation"), QStringLiteral("Greetings sounds friendlier in a message.")},
            {QStringLiteral("alternatives"), QJsonArray{QStringLiteral("Hi from")}}};
}

// The single entry agrees with the count of 1 in the findings step of kCoachSteps; the two have to
// change together.
QJsonArray fakeCoachAsides()
{
    return {QJsonObject{{QStringLiteral("kind"), QStringLiteral("vocabulary")},
                        {QStringLiteral("score"), 2},
                        {QStringLiteral("before"), QStringLiteral("fake")},
                        {QStringLiteral("after"), QStringLiteral("stand-in")},
                        {QStringLiteral("headline"), QStringLiteral("A plainer word")}}};
}

QJsonObject fakeCoachResult()
{
    return {{QStringLiteral("language"), QStringLiteral("en")},
            {QStringLiteral("tip"), fakeCoachTip()},
            {QStringLiteral("also"), fakeCoachAsides()},
            {QStringLiteral("saidInEnglish"), QJsonArray()},
            {QStringLiteral("celebrationPending"), false}};
}

// The stream's steps as (phase, count) at attempt 0, and the snapshot of each.
struct CoachStep {
    int phase; // index in pending, lead, findings, done, failed
    int count;
};
// In ascending order of phase, then count. coachStepAfter relies on this when it takes the first
// step greater than the cursor. Index 4, failed, is not among them, so the stream never reaches it
// by itself.
constexpr CoachStep kCoachSteps[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}};
// The order carries meaning: CoachStep::phase indexes this list and cursors are compared by
// position, so moving a name changes which step follows which. The loop in coachStepAfter counts
// to its length, 5.
const char* const kCoachPhases[] = {"pending", "lead", "findings", "done", "failed"};

// Each snapshot holds what the earlier ones held plus its own part, so a client that skips a step
// loses nothing: pending has the cursor alone, lead adds the tip, findings the asides and done the
// final answer.
QJsonObject coachSnapshot(const CoachStep& step, const QJsonObject& final)
{
    QJsonObject snapshot{{QStringLiteral("cursor"),
                          QJsonObject{{QStringLiteral("attempt"), 0},
                                      {QStringLiteral("phase"), QLatin1String(kCoachPhases[step.phase])},
                                      {QStringLiteral("count"), step.count}}}};
    if (step.phase >= 1)
        snapshot.insert(QStringLiteral("lead"), fakeCoachTip());
    if (step.phase >= 2)
        snapshot.insert(QStringLiteral("also"), fakeCoachAsides());
    if (step.phase == 3)
        snapshot.insert(QStringLiteral("final"), final);
    return snapshot;
}

// The first step past the cursor sent, or nothing when the stream has passed its end.
std::optional<CoachStep> coachStepAfter(const QJsonObject& after)
{
    // Missing fields read as attempt 0, phase pending and count 0, so an empty cursor is answered
    // with the lead.
    const int attempt = after.value(QStringLiteral("attempt")).toInt();
    const QString phase = after.value(QStringLiteral("phase")).toString();
    // A phase name that is not in the list is taken as pending.
    int phaseIndex = 0;
    for (int i = 0; i < 5; ++i) {
        if (phase == QLatin1String(kCoachPhases[i]))
            phaseIndex = i;
    }
    const int count = after.value(QStringLiteral("count")).toInt();
    for (const CoachStep& step : kCoachSteps) {
        // Pairs compare by phase first, then by count. From (0, 0) the next step is (1, 0), then
        // (2, 1), then (3, 0); past that, or from failed, there is none. A negative attempt lies
        // before the stream and gets its first step, pending. An attempt above 0 matches no step,
        // so the caller answers with the final result.
        if (attempt < 0 || (attempt == 0 && std::pair(step.phase, step.count) > std::pair(phaseIndex, count)))
            return step;
    }
    return std::nullopt;
}

void installCoach(FakeService& service)
{
    service.on("POST", QStringLiteral("/api/v1/coach"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QJsonObject body = r.json();
        // Looked up for each request, so a result that a test sets after the service was built is
        // the one served.
        const QJsonObject final = service.coachResult().value_or(fakeCoachResult());
        // Without a cursor the caller gets the whole answer at once, with no hold.
        if (!body.contains(QStringLiteral("after")))
            return FakeAnswer::json(final);
        const std::optional<CoachStep> step = coachStepAfter(body.value(QStringLiteral("after")).toObject());
        // Past the end the result object goes out bare, without the snapshot wrapper, though still
        // after the hold.
        if (!step)
            return FakeAnswer::json(final).after(kCoachPollHoldMs);
        return FakeAnswer::json({{QStringLiteral("snapshot"), coachSnapshot(*step, final)}}).after(kCoachPollHoldMs);
    });
    service.on("POST", QStringLiteral("/api/v1/coach/followup"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("answer"), QStringLiteral("Try it in your next message.")}});
    });
    // Held by pointer so that copies of the handler, such as those loadScript wraps, go on with
    // the same count. The first score is fake-score-1, and a refused request uses up no number.
    auto scores = std::make_shared<int>(0);
    service.on("POST", QStringLiteral("/api/v1/score"), [&service, scores](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("scoreId"), QStringLiteral("fake-score-%1").arg(++*scores)}});
    });
    service.on("POST", QStringLiteral("/api/v1/metrics"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
    // Health reports (the launch's too, sent before anyone signs in) are taken from anyone; a
    // feedback report is filed under the next number.
    service.on("POST", QStringLiteral("/api/v1/diagnostics"), FakeAnswer::json({}));
    auto reports = std::make_shared<qint64>(0);
    service.on("POST", QStringLiteral("/api/v1/debug-reports"), [&service, reports](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("seq"), ++*reports}});
    });
}

} // namespace

// An absent score leaves the overall key out, in the window and in a day alike, which is a
// different answer from a score of 0. With days of 70 and nothing, the first day carries overall
// 70 and the second only its date and 0 words.
QJsonObject coachScores(std::optional<qint64> overall, const QList<std::optional<qint64>>& days)
{
    QJsonArray series;
    for (qsizetype i = 0; i < days.size(); ++i) {
        QJsonObject day{{QStringLiteral("day"), QStringLiteral("2025-03-0%1").arg(i + 1)},
                        {QStringLiteral("words"), 0}};
        if (days.at(i))
            day.insert(QStringLiteral("overall"), *days.at(i));
        series.append(day);
    }
    QJsonObject window{
        {QStringLiteral("words"), 0}, {QStringLiteral("dictations"), 0}, {QStringLiteral("early"), false}};
    if (overall)
        window.insert(QStringLiteral("overall"), *overall);
    return {{QStringLiteral("window"), window},
            {QStringLiteral("trend"), QJsonObject()},
            {QStringLiteral("series"), series}};
}

QJsonObject coachResultWithGap()
{
    QJsonObject result = fakeCoachResult();
    QJsonArray also = fakeCoachAsides();
    also.append(QJsonObject{{QStringLiteral("kind"), QStringLiteral("gap")},
                            {QStringLiteral("score"), 3},
                            {QStringLiteral("before"), QStringLiteral("la r\u00e9union")},
                            {QStringLiteral("after"), QStringLiteral("the meeting")},
                            {QStringLiteral("headline"), QStringLiteral("Say it in English")},
                            {QStringLiteral("explanation"), QStringLiteral("The meeting is the English word.")},
                            {QStringLiteral("target"), QStringLiteral("the meeting")}});
    // Replaces the list already under this key, so the result has the usual aside first and the
    // gap second. Both were built for this call, so the plain result is not affected.
    result.insert(QStringLiteral("also"), also);
    return result;
}

// Compact JSON is also a JavaScript expression, so the message is put straight into the call as
// its argument. The script runs on load and posts the object through the WebKit message handler
// named turnstile, which the page's host must have registered for anything to arrive.
FakeAnswer turnstilePage(const QJsonObject& message)
{
    const QByteArray json = QJsonDocument(message).toJson(QJsonDocument::Compact);
    const QByteArray page = QByteArrayLiteral(
                                "<!doctype html><html><head><meta charset=\"utf-8\"><title>check</title></head>"
                                "<body style=\"margin:0\"><div id=\"box\">verification</div><script>"
                                "window.addEventListener('load', function () {"
                                " window.webkit.messageHandlers.turnstile.postMessage(") +
        json + QByteArrayLiteral("); });</script></body></html>");
    return FakeAnswer::raw(200, page, QByteArrayLiteral("text/html; charset=utf-8"));
}

// Run from the FakeService constructor, so a test's own routes come later and win: on overwrites
// the standing handler of the same method and path. The handlers read the account and the
// transcript when a request arrives, which lets a test change them after this has run.
void installDefaultRoutes(FakeService& service)
{
    installCoach(service);
    auto takes = std::make_shared<int>(0);
    service.on("POST", QStringLiteral("/api/v1/transcribe"), [&service, takes](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        if (!r.multipart || !r.multipart->valid)
            return FakeAnswer::error(400, QStringLiteral("Malformed form."));
        // Either part is enough: file is a recording within the form, uploadId names slices sent
        // earlier. With both present the upload is still assembled, and a failure there refuses
        // the request.
        if (!r.part("file") && !r.part("uploadId"))
            return FakeAnswer::error(400, QStringLiteral("No audio."));
        if (const FormPart* upload = r.part("uploadId")) {
            // The stream named by the request: its slices in order, then the tail.
            const FormPart* chunks = r.part("chunks");
            const FormPart* tail = r.part("tail");
            // A missing or unreadable chunks part counts as 0, which assemble refuses, so it ends
            // in the same 409 as a lost slice. On success the service keeps the joined stream for
            // a test to compare through streamMatches; the text answered does not depend on it.
            if (!service.assemble(QString::fromUtf8(upload->body), chunks ? chunks->body.toInt() : 0,
                                  tail ? tail->body : QByteArray()))
                return FakeAnswer::error(409, QStringLiteral("The streamed upload has expired."),
                                         QStringLiteral("upload_expired"));
        }
        // Counted only after the checks have passed, so refused requests leave no gap, and the
        // coach and record ids of one take share a number.
        const int take = ++*takes;
        return FakeAnswer::json({{QStringLiteral("text"), service.transcript()},
                                 {QStringLiteral("speech"), QStringLiteral("present")},
                                 {QStringLiteral("coachId"), QStringLiteral("fake-coach-%1").arg(take)},
                                 {QStringLiteral("recordId"), QStringLiteral("fake-record-%1").arg(take)}});
    });
    // Streamed slices, kept by upload id and index until the stream is deleted.
    service.on("POST", QStringLiteral("/api/v1/transcribe/chunk"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QByteArray id = r.header("X-Upload-Id").value_or(QByteArray());
        bool ok = false;
        // A missing header becomes an empty array, for which toInt sets ok to false; that tells a
        // real index 0 from none at all.
        const int index = r.header("X-Chunk-Index").value_or(QByteArray()).toInt(&ok);
        if (id.isEmpty() || !ok || index < 0 || r.body.isEmpty())
            return FakeAnswer::error(400, QStringLiteral("Malformed slice."));
        service.storeSlice(QString::fromUtf8(id), index, r.body);
        return FakeAnswer::json({});
    });
    service.on("DELETE", QStringLiteral("/api/v1/transcribe/chunk"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        // Also forgets the stream assembled from these slices, so streamMatches has to be asked
        // before the client deletes the upload. An unknown id is no error.
        service.dropUpload(QString::fromUtf8(r.header("X-Upload-Id").value_or(QByteArray())));
        return FakeAnswer::json({});
    });
    // The signed-in account: whoever holds an accepted token is the fake's one user.
    service.on("GET", QStringLiteral("/api/v1/me"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("user"), fakeUser(service.account())}});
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
    // The sidebar's learning summary: two habits worked on and one fixed.
    service.on("GET", QStringLiteral("/api/v1/learning/sidebar"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        // The first habit falls from 9 to 4 and the second rises from 3 to 6, so a view can be
        // tested in both directions.
        const auto working = [](const char* id, const char* label, int thisWeek, int lastWeek) {
            return QJsonObject{{QStringLiteral("id"), QLatin1String(id)},
                               {QStringLiteral("category"), QStringLiteral("fluency")},
                               {QStringLiteral("label"), QLatin1String(label)},
                               {QStringLiteral("thisWeek"), thisWeek},
                               {QStringLiteral("lastWeek"), lastWeek}};
        };
        return FakeAnswer::json(
            {{QStringLiteral("belowThreshold"), false},
             {QStringLiteral("coachedWords"), 1240},
             {QStringLiteral("workingOn"),
              QJsonArray{working("filler-um", "Filler words", 4, 9), working("hedging", "Hedging", 6, 3)}},
             {QStringLiteral("fixed"),
              QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("run-ons")},
                                     {QStringLiteral("category"), QStringLiteral("clarity")},
                                     {QStringLiteral("label"), QStringLiteral("Run-on sentences")},
                                     {QStringLiteral("shortLabel"), QStringLiteral("Run-ons")},
                                     {QStringLiteral("weeksClean"), 3}}}}});
    });
    // The coach's report: the overview, the skills, the scores and each habit's detail.
    FakeLearningReport::install(service);
    // The transforms of selected text: proofreading finds nothing, a rewrite answers the text in
    // capitals (the same text when it has no letters to raise: nothing to change).
    service.on("POST", QStringLiteral("/api/v1/proofread"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        return FakeAnswer::json({{QStringLiteral("language"), QStringLiteral("en")}, {QStringLiteral("clean"), true}});
    });
    service.on("POST", QStringLiteral("/api/v1/transform"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QJsonObject body = r.json();
        const QString text = body.value(QStringLiteral("text")).toString();
        // The clean flag comes from comparing the text with its capitals: "Hi" comes back as "HI"
        // and not clean, "42" as itself and clean. The kind is echoed as sent.
        return FakeAnswer::json({{QStringLiteral("kind"), body.value(QStringLiteral("kind"))},
                                 {QStringLiteral("text"), text.toUpper()},
                                 {QStringLiteral("clean"), text.toUpper() == text}});
    });
    service.on("POST", QStringLiteral("/api/v1/onboarding/complete"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        // Shows afterwards in the user object of later sessions and of the signed-in account's
        // route.
        service.account().onboardingCompleted = true;
        return FakeAnswer::json({});
    });
    // Sign-ins: every credential is the fake's one user.
    service.on("POST", QStringLiteral("/api/v1/auth/apple"), signsIn(service));
    installBrowserSignIns(service);
    // Answers success but leaves the account as it is, so a later sign-in finds the same user.
    service.on("DELETE", QStringLiteral("/api/v1/account"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
    service.on("GET", QStringLiteral("/turnstile"),
               turnstilePage({{QStringLiteral("token"), QStringLiteral("fake-turnstile-token")},
                              {QStringLiteral("interactive"), false}}));
    // A fixed answer whatever name is asked about; a test that needs a taken name lays its own
    // route over this one.
    service.on("POST", QStringLiteral("/api/v1/auth/username/available"),
               FakeAnswer::json({{QStringLiteral("valid"), true}, {QStringLiteral("available"), true}}));
    service.on("GET", QStringLiteral("/api/v1/auth/username/register"), FakeAnswer::json({}));
    // Register and login share a handler and differ only in the recovery code, which a sign-up
    // gets and a login does not.
    service.on("POST", QStringLiteral("/api/v1/auth/username/register"), signsInAs(service, true));
    service.on("POST", QStringLiteral("/api/v1/auth/username/login"), signsInAs(service));
    service.on("POST", QStringLiteral("/api/v1/auth/recover/check"),
               FakeAnswer::json({{QStringLiteral("username"), QStringLiteral("fake.person")}}));
    // Uses signsIn and not signsInAs, so a username in the body is ignored and the account keeps
    // the one it has.
    service.on("POST", QStringLiteral("/api/v1/auth/recover"), signsIn(service, true));
    service.on("POST", QStringLiteral("/api/v1/account/password"), [&service](const RecordedRequest& r) {
        return service.isAuthorized(r) ? FakeAnswer::json({}) : signInAgain();
    });
    service.on("POST", QStringLiteral("/api/v1/account/recovery-code"), [&service](const RecordedRequest& r) {
        // Another text than the code given at sign-up, so a test can tell the renewed code from
        // the first.
        return service.isAuthorized(r)
            ? FakeAnswer::json({{QStringLiteral("recoveryCode"), QStringLiteral("FAKE-RECOVERY-CODE-2")}})
            : signInAgain();
    });
    // The consent: the grant at the version sent is kept, and the user record answered.
    service.on("POST", QStringLiteral("/api/v1/consents"), [&service](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QJsonValue version = r.json().value(QStringLiteral("policyVersion"));
        // A number is required: a version sent as the string "3", or left out, gets the 400 and
        // the earlier consent stays.
        if (!version.isDouble())
            return FakeAnswer::error(400, QStringLiteral("The policy version is missing."));
        // Set before the user is built, so the answer already shows the grant.
        service.account().consentVersion = version.toInteger();
        return FakeAnswer::json({{QStringLiteral("user"), fakeUser(service.account())}});
    });
    // Settings: what was last written for each scope, nothing before.
    auto stored = std::make_shared<QHash<QString, QJsonObject>>();
    service.on("GET", QStringLiteral("/api/v1/settings"), [&service, stored](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        const QString scope = r.query.queryItemValue(QStringLiteral("scope"));
        // Tells a scope that was never written, answered without a settings key, from one written
        // as an empty object, answered with that key.
        if (!stored->contains(scope))
            return FakeAnswer::json({});
        return FakeAnswer::json({{QStringLiteral("settings"), stored->value(scope)}});
    });
    service.on("PUT", QStringLiteral("/api/v1/settings"), [&service, stored](const RecordedRequest& r) {
        if (!service.isAuthorized(r))
            return signInAgain();
        // The body replaces the scope's whole object; keys missing from it are gone, not merged
        // with the earlier ones.
        stored->insert(r.query.queryItemValue(QStringLiteral("scope")), r.json());
        return FakeAnswer::json({});
    });
}

} // namespace vq::test
