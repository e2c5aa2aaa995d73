/*
 * Checks the fake service at three levels. The multipart parser and the script loader are called
 * directly; the standalone program is started as a child process, given a script file and spoken
 * to over HTTP; and the newcomer's account is driven through AccountApi against the fake of the
 * ServiceTest fixture. For the standalone tests, startWith has to come first, since it returns the
 * origin on which the request URLs are built, and the request log is read after the program has
 * ended.
 */
#include "support/FakeService.h"
#include "account/AccountApi.h"
#include "service/NetSessions.h"
#include "support/Multipart.h"
#include "support/ServiceTest.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Builds a body of two parts, coach and file, with the line ending left to the caller so that the
// same form can be made well or badly. The file's content holds a CR LF followed by two dashes,
// which looks like the start of a delimiter: a parser that split there without comparing the
// boundary would cut the audio short.
QByteArray form(const QByteArray& boundary, const QByteArray& eol)
{
    return "--" + boundary + eol + "Content-Disposition: form-data; name=\"coach\"" + eol + eol + "1" + eol + "--" +
        boundary + eol + "Content-Disposition: form-data; name=\"file\"; filename=\"audio.wav\"" + eol +
        "Content-Type: audio/wav" + eol + eol + "RIFF\r\n--not-the-boundary" + eol + "--" + boundary + "--" + eol;
}

TEST(MultipartTest, ReadsPartsStrictly)
{
    const QByteArray type = "multipart/form-data; boundary=Boundary-X";
    const MultipartBody good = parseMultipart(type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(good.valid) << good.problem.toStdString();
    ASSERT_EQ(good.parts.size(), 2);
    EXPECT_EQ(good.parts[0].name, QByteArray("coach"));
    EXPECT_EQ(good.parts[0].body, QByteArray("1"));
    EXPECT_EQ(good.parts[0].contentType, std::nullopt);
    EXPECT_EQ(good.parts[1].filename, QByteArray("audio.wav"));
    EXPECT_EQ(good.parts[1].contentType, QByteArray("audio/wav"));
    EXPECT_EQ(good.parts[1].body, QByteArray("RIFF\r\n--not-the-boundary"));

    EXPECT_FALSE(parseMultipart(type, form("Boundary-X", "\n")).valid); // bare line feeds
    // Chopping two bytes takes off just the CR LF after the closing delimiter, so the parser
    // insists on it even though both parts are complete by then.
    EXPECT_FALSE(parseMultipart(type, form("Boundary-X", "\r\n").chopped(2)).valid); // no final CR LF
    // The header names a boundary that does not occur in the body.
    EXPECT_FALSE(parseMultipart("multipart/form-data; boundary=Other", form("Boundary-X", "\r\n")).valid);
    EXPECT_FALSE(parseMultipart("application/json", "{}").valid);
}

TEST(FakeServiceScriptTest, RejectsMalformedScripts)
{
    FakeService fake;
    // loadScript returns a value when it refuses a script and nothing when it accepts one, so
    // has_value() being true means an error here. An empty object is refused, whereas the tests
    // below start the program with an empty routes array.
    EXPECT_TRUE(fake.loadScript({}).has_value());
    // Wraps one route as a whole script, so each case below differs from an accepted one in a
    // single field: a path without its leading slash, or an unknown behaviour.
    const auto route = [](QJsonObject r) { return QJsonObject{{QStringLiteral("routes"), QJsonArray{r}}}; };
    EXPECT_TRUE(fake.loadScript(route({{QStringLiteral("path"), QStringLiteral("api/v1/x")}})).has_value());
    EXPECT_TRUE(fake.loadScript(route({{QStringLiteral("path"), QStringLiteral("/x")},
                                       {QStringLiteral("behaviour"), QStringLiteral("explode")}}))
                    .has_value());
    EXPECT_FALSE(fake.loadScript(route({{QStringLiteral("path"), QStringLiteral("/x")},
                                        {QStringLiteral("behaviour"), QStringLiteral("stall")}}))
                     .has_value());
}

// Runs the standalone program with a script and reads its first line.
class StandaloneFakeTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The program may have ended already, through a test that stops it to read the log or
        // through the kill switch; then there is nothing to stop.
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            process.waitForFinished(5000);
        }
    }
    // Returns the origin that the program prints, or an empty URL if it does not start or its
    // first line is something else. Callers assert isValid() and show the program's error output
    // in that case.
    QUrl startWith(const QJsonObject& script, const QStringList& options = {})
    {
        const QString scriptPath = dir.filePath(QStringLiteral("script.json"));
        QFile file(scriptPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(script).toJson());
        // Closing flushes the script to disk; the child must not open it before that.
        file.close();
        logPath = dir.filePath(QStringLiteral("requests.jsonl"));
        // Port 0 lets the system pick a free port, so runs side by side do not collide. The real
        // port is known only from the line the program prints.
        process.start(QStringLiteral(VQ_FAKESERVICE_PATH),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--script"), scriptPath,
                                  QStringLiteral("--log"), logPath} +
                          options);
        if (!process.waitForStarted(5000) || !process.waitForReadyRead(10000))
            return {};
        const QByteArray line = process.readLine().trimmed();
        if (!line.startsWith("listening on "))
            return {};
        // The prefix "listening on " is 13 characters long, so what is left is the address.
        return QUrl(QString::fromUtf8(line.mid(13)));
    }
    NetResult post(const QUrl& url, const QByteArray& type, const QByteArray& body)
    {
        return send("POST", url, type, body);
    }
    // Sends one request and blocks until its result is there. An HTTP error status still counts as
    // an answer, as the 503 below shows, so callers check ok() and the status separately.
    NetResult send(const QByteArray& method, const QUrl& url, const QByteArray& type = {}, const QByteArray& body = {})
    {
        ServiceRequest request;
        request.request.setUrl(url);
        request.method = method;
        if (!type.isEmpty())
            request.setHeader("Content-Type", type);
        request.setHeader("Authorization", "Bearer e2e");
        request.body = body;
        auto task = NetSessions::run(NetSessions::make(), request);
        QDeadlineTimer deadline(10'000);
        // The reply arrives through this thread's event loop, so the wait has to keep processing
        // events; sleeping instead would hold the reply back until the deadline.
        while (!task.isReady() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        // After ten seconds without a result the exception fails the test. Going on to waitFor
        // with an unfinished task would wait without this limit.
        if (!task.isReady())
            throw std::runtime_error("no answer from the standalone fake");
        return QCoro::waitFor(task);
    }

    // Members are destroyed in reverse order, so the process goes before the directory that holds
    // its script and log.
    QTemporaryDir dir;
    QString logPath;
    QProcess process;
};

TEST_F(StandaloneFakeTest, AnswersTranscribeAsScriptedAndLogsEachRequest)
{
    const QJsonObject scripted{
        {QStringLiteral("method"), QStringLiteral("POST")},
        {QStringLiteral("path"), QStringLiteral("/api/v1/transcribe")},
        {QStringLiteral("once"), true},
        {QStringLiteral("json"), QJsonObject{{QStringLiteral("text"), QStringLiteral("Scripted words.")}}}};
    const QUrl origin = startWith({{QStringLiteral("routes"), QJsonArray{scripted}}});
    ASSERT_TRUE(origin.isValid()) << process.readAllStandardError().toStdString();
    ASSERT_EQ(origin.host(), QStringLiteral("127.0.0.1"));
    const QUrl url = QUrl(origin.toString() + QStringLiteral("/api/v1/transcribe"));
    const QByteArray type = "multipart/form-data; boundary=Boundary-X";

    const NetResult first = post(url, type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(first.ok()) << first.error().description.toStdString();
    EXPECT_EQ(first->status, 200);
    EXPECT_EQ(QJsonDocument::fromJson(first->body).object().value(QStringLiteral("text")).toString(),
              QStringLiteral("Scripted words."));
    // The scripted answer was used once; then the built-in endpoint answers.
    const NetResult second = post(url, type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second->status, 200);
    EXPECT_FALSE(QJsonDocument::fromJson(second->body).object().value(QStringLiteral("text")).toString().isEmpty());

    // The log is read once the program has ended, so no line can still be on its way to the file.
    process.terminate();
    process.waitForFinished(5000);
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
    // One line for each request: the scripted answer and the built-in one are both logged.
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject entry = QJsonDocument::fromJson(lines[0]).object();
    EXPECT_EQ(entry.value(QStringLiteral("method")).toString(), QStringLiteral("POST"));
    EXPECT_EQ(entry.value(QStringLiteral("path")).toString(), QStringLiteral("/api/v1/transcribe"));
    EXPECT_EQ(entry.value(QStringLiteral("headers")).toObject().value(QStringLiteral("Authorization")).toString(),
              QStringLiteral("Bearer e2e"));
    // The log names the parts in the order in which the form sent them.
    EXPECT_EQ(entry.value(QStringLiteral("parts")).toArray(),
              (QJsonArray{QStringLiteral("coach"), QStringLiteral("file")}));
}

TEST_F(StandaloneFakeTest, ANewcomerStartsNeitherOnboardedNorConsented)
{
    const QUrl origin = startWith({{QStringLiteral("routes"), QJsonArray()}}, {QStringLiteral("--newcomer")});
    ASSERT_TRUE(origin.isValid()) << process.readAllStandardError().toStdString();
    const NetResult me = send("GET", QUrl(origin.toString() + QStringLiteral("/api/v1/me")));
    ASSERT_TRUE(me.ok()) << me.error().description.toStdString();
    const QJsonObject user = QJsonDocument::fromJson(me->body).object().value(QStringLiteral("user")).toObject();
    // The field has to be present and false: a missing one would read as undefined, which is not
    // equal to false. The consent below is the opposite case and must be absent altogether.
    EXPECT_EQ(user.value(QStringLiteral("onboardingCompleted")), QJsonValue(false));
    EXPECT_FALSE(user.contains(QStringLiteral("aiConsent")));
}

// A run changes the fake's faults from one take to the next: each posted set replaces the last
// one over the routes the program started with, "asBefore" delays what was answered before, a cut
// answer breaks off half-way, and the kill switch ends the program on the request that meets it.
TEST_F(StandaloneFakeTest, PostedFaultsReplaceOneAnotherAndTheKillSwitchEndsTheProgram)
{
    const QUrl origin = startWith({{QStringLiteral("routes"), QJsonArray()}});
    ASSERT_TRUE(origin.isValid()) << process.readAllStandardError().toStdString();
    const QUrl faults(origin.toString() + QLatin1String(FakeService::kFaultsPath));
    const QUrl transcribe(origin.toString() + QStringLiteral("/api/v1/transcribe"));
    const QByteArray type = "multipart/form-data; boundary=Boundary-X";
    // The json text "cut" is a marker of the route itself. Where a test expects the take's
    // transcript instead, reading "cut" would show that the route's own body was sent.
    const auto transcribeRoute = [](const char* behaviour, int status = 200) {
        return QJsonObject{{QStringLiteral("method"), QStringLiteral("POST")},
                           {QStringLiteral("path"), QStringLiteral("/api/v1/transcribe")},
                           {QStringLiteral("behaviour"), QLatin1String(behaviour)},
                           {QStringLiteral("status"), status},
                           {QStringLiteral("json"), QJsonObject{{QStringLiteral("text"), QStringLiteral("cut")}}}};
    };
    // Posts a full set of faults together with the text for the built-in transcription. The result
    // is the HTTP status, or -1 if no answer came, which matches neither the 200 nor the 400
    // expected below.
    const auto setFaults = [&](const QJsonArray& routes, const QString& transcript) {
        const QJsonObject body{{QStringLiteral("routes"), routes}, {QStringLiteral("transcript"), transcript}};
        const NetResult answer = post(faults, "application/json", QJsonDocument(body).toJson());
        return answer.ok() ? answer->status : -1;
    };
    const auto text = [](const NetResult& answer) {
        return QJsonDocument::fromJson(answer->body).object().value(QStringLiteral("text")).toString();
    };

    ASSERT_EQ(setFaults({transcribeRoute("respond", 503)}, QStringLiteral("Take one.")), 200);
    const NetResult overloaded = post(transcribe, type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(overloaded.ok());
    EXPECT_EQ(overloaded->status, 503);

    // The next set replaces the 503: the built-in route answers this take's text.
    ASSERT_EQ(setFaults({}, QStringLiteral("Take two.")), 200);
    const NetResult clean = post(transcribe, type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(clean.ok());
    EXPECT_EQ(clean->status, 200);
    EXPECT_EQ(text(clean), QStringLiteral("Take two."));

    // The route still carries its own json, but asBefore ignores it: the answer must be the
    // built-in "Take three.", only later.
    QJsonObject late = transcribeRoute("asBefore");
    late.insert(QStringLiteral("delayMs"), 300);
    ASSERT_EQ(setFaults({late}, QStringLiteral("Take three.")), 200);
    QElapsedTimer waited;
    // The clock starts before the request is sent, so the measured time includes the whole delay
    // of 300 ms and can only be longer.
    waited.start();
    const NetResult slow = post(transcribe, type, form("Boundary-X", "\r\n"));
    ASSERT_TRUE(slow.ok());
    EXPECT_EQ(text(slow), QStringLiteral("Take three."));
    EXPECT_GE(waited.elapsed(), 300);

    ASSERT_EQ(setFaults({transcribeRoute("cut")}, QStringLiteral("Take four.")), 200);
    const NetResult cut = post(transcribe, type, form("Boundary-X", "\r\n"));
    // A cut may surface as a failed transfer or as a body that ends early. Half a JSON document
    // does not parse, so text() is then empty; both outcomes pass. The ok() test comes first
    // because text() reads the answer's body.
    EXPECT_FALSE(cut.ok() && cut->status == 200 && !text(cut).isEmpty()) << "a cut answer read whole";

    // A malformed set is refused.
    EXPECT_EQ(setFaults({transcribeRoute("explode")}, QStringLiteral("Take five.")), 400);

    // Posting the kill switch is itself answered with 200. The program ends only on the
    // transcription that follows, which therefore gets no answer.
    ASSERT_EQ(setFaults({transcribeRoute("exit")}, QStringLiteral("Take six.")), 200);
    EXPECT_FALSE(post(transcribe, type, form("Boundary-X", "\r\n")).ok());
    // waitForFinished returns false for a process that has already ended, so the state is checked
    // first. Otherwise a quick exit, noticed while the request was being awaited, would count as a
    // failure.
    ASSERT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(5000))
        << "the kill switch did not end the program";
    // The kill switch exits with code 3, which tells it apart from a normal end with 0.
    EXPECT_EQ(process.exitCode(), 3);

    // The fault posts are not requests of the service: the log holds the transcriptions only.
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    for (const QByteArray& line : log.readAll().trimmed().split('\n'))
        EXPECT_EQ(QJsonDocument::fromJson(line).object().value(QStringLiteral("path")).toString(),
                  QStringLiteral("/api/v1/transcribe"));
}

// The newcomer's account through the real client, as the sign-in, the consent and the end of the
// walkthrough use it.
class NewcomerAccountTest : public ServiceTest {
protected:
    // The account is replaced before the test body runs, so the first sign-in already meets the
    // newcomer.
    NewcomerAccountTest() { fake->account() = FakeAccount::newcomer(); }
    // Fetches the user afresh from the fake, so a test sees what the service remembers and not
    // merely what an earlier call returned. A failure is thrown because gtest's ASSERT macros
    // cannot be used in a function that returns a value.
    SessionUser me()
    {
        auto task = AccountApi::me(client());
        const ServiceResult<MeResponse> answer = finish(task);
        if (!answer)
            throw std::runtime_error(answer.error().description().toStdString());
        return answer->user;
    }
};

TEST_F(NewcomerAccountTest, SignsInWithAnyNameAndRemembersTheConsentAndTheCompletion)
{
    // Two unrelated pairs of name and password both get a token, and the second sign-in finds the
    // account as untouched as the first.
    for (const auto& [name, password] : {std::pair(QStringLiteral("ada"), QStringLiteral("pw")),
                                         std::pair(QStringLiteral("someone.else"), QStringLiteral("x"))}) {
        auto signIn = AccountApi::signInWithUsername(client(), name, password);
        const AccountResult<SessionResponse> session = finish(signIn);
        ASSERT_TRUE(session) << session.error().description().toStdString();
        EXPECT_FALSE(session->token.isEmpty());
        EXPECT_FALSE(session->user.onboardingCompleted);
        EXPECT_EQ(session->user.aiConsent, std::nullopt);
    }
    EXPECT_FALSE(me().onboardingCompleted);

    auto grant = AccountApi::grantConsent(client(), 1);
    const ServiceResult<SessionUser> granted = finish(grant);
    ASSERT_TRUE(granted);
    ASSERT_TRUE(granted->aiConsent);
    EXPECT_EQ(granted->aiConsent->version, 1);
    // The grant's own answer could be right without being stored, so the consent is read again
    // through me(). Consent alone must not mark the onboarding as completed.
    SessionUser now = me();
    ASSERT_TRUE(now.aiConsent);
    EXPECT_EQ(now.aiConsent->version, 1);
    EXPECT_FALSE(now.onboardingCompleted);

    auto complete = AccountApi::completeOnboarding(client());
    ASSERT_TRUE(finish(complete));
    // The user held in now is a copy from before the completion and has to be fetched again. The
    // consent must survive this step.
    now = me();
    EXPECT_TRUE(now.onboardingCompleted);
    EXPECT_TRUE(now.aiConsent);
}

} // namespace
