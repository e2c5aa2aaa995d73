#pragma once

#include "core/Clock.h"
#include "support/Multipart.h"

#include <QAbstractHttpServer>
#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;

namespace vq::test {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

// One request as the fake service received it.
struct RecordedRequest {
    QByteArray method;
    QString path;
    QUrlQuery query;
    HeaderList headers;
    QByteArray body;
    // For a multipart/form-data body: the parts, read strictly (see Multipart.h).
    std::optional<MultipartBody> multipart;

    // The first header of that name (names compare without case), or nothing.
    std::optional<QByteArray> header(const QByteArray& name) const;
    // The first part of that name, or null.
    const FormPart* part(const QByteArray& name) const;
    // The names of the parts in order.
    QList<QByteArray> partNames() const;
    // The body read as a JSON object (empty when it is not one).
    QJsonObject json() const;
    // The session token of an "Authorization: Bearer ..." header, or nothing.
    std::optional<QByteArray> bearerToken() const;
};

// The fake's one account, as GET "api/v1/me" and every sign-in show it. A consent grant and a
// walkthrough completion are remembered.
struct FakeAccount {
    bool onboardingCompleted = true;
    qint64 consentVersion = 1; // 0: no consent given
    // The username of the last username sign-in or sign-up, which the user record then goes by.
    std::optional<QString> username = std::nullopt;

    // A newcomer: neither onboarded nor consented.
    static FakeAccount newcomer() { return {false, 0, std::nullopt}; }
};

// How the fake answers one request.
struct FakeAnswer {
    enum class Behaviour {
        respond, // status, headers and body, after `delayMs`
        stall, // never answers; the connection stays open
        drop, // closes the connection without answering
        notHttp, // writes bytes that are not HTTP, then closes
        cut, // writes the head and half the body, then drops the connection
        exit, // ends the fake's process at once, as a service killed mid-request
    };
    Behaviour behaviour = Behaviour::respond;
    int status = 200;
    HeaderList headers;
    QByteArray body;
    qint64 delayMs = 0;
    qint64 trickleMs = 0; // when set: the head at once, then one body byte every trickleMs

    static FakeAnswer json(int status, const QJsonObject& body);
    static FakeAnswer json(const QJsonObject& body) { return json(200, body); }
    static FakeAnswer raw(int status, QByteArray body = {}, QByteArray contentType = {});
    // The service's error body: {"error": message} with "code" when given.
    static FakeAnswer error(int status, const QString& message = {}, const QString& code = {});
    static FakeAnswer stall() { return of(Behaviour::stall); }
    static FakeAnswer drop() { return of(Behaviour::drop); }
    static FakeAnswer notHttp() { return of(Behaviour::notHttp); }
    static FakeAnswer of(Behaviour behaviour);

    FakeAnswer& withHeader(const QByteArray& name, const QByteArray& value);
    FakeAnswer& after(qint64 ms);
    FakeAnswer& trickle(qint64 everyMs);
};

using FakeHandler = std::function<FakeAnswer(const RecordedRequest&)>;

// The service, faked on 127.0.0.1: answers by route (method and path), records every request,
// and can be told to fail, stall, answer late, drop the connection or answer with bytes that are
// not HTTP. Delays run on the given clock, so a test on the manual clock decides when a late
// answer comes. Routes: a standing answer per route (`on`), and answers used once each, in order,
// before it (`queue`). The endpoints the application calls are installed by default (see
// FakeRoutes.cpp); an unknown route answers 404.
class FakeService : public QAbstractHttpServer {
    Q_OBJECT
public:
    explicit FakeService(Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~FakeService() override;

    // Listens on 127.0.0.1 (on a free port when `port` is 0). False when it cannot.
    bool start(quint16 port = 0);
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>".
    QUrl origin() const;
    // Stops listening: new connections are refused, as by a service that is down.
    void stopListening();
    // Points the client at this fake (VOXQUILL_SERVICE_ORIGIN), before the client's first use.
    void becomeServiceOrigin() const;

    void on(const QByteArray& method, const QString& path, FakeHandler handler);
    void on(const QByteArray& method, const QString& path, FakeAnswer answer);
    void queue(const QByteArray& method, const QString& path, FakeAnswer answer);

    // Serves every file in `dir` at /updates/linux/<name> (the update feed is "feed.xml"), read
    // when it is asked for, so a test may change a file later. Answers how many files it serves.
    int serveUpdates(const QString& dir);

    // Loads routes from a script (the standalone program's --script file). Answers an error
    // text, or nothing when the script was loaded. A route with "once" is queued; one with
    // "afterRequests": N leaves the first N requests of its path to the route it replaces; one of
    // behaviour "asBefore" answers what the route it replaces would, `delayMs` later.
    std::optional<QString> loadScript(const QJsonObject& script);
    // The routes as they were before the first call, then `script` loaded over them, and its
    // "transcript" when it has one: a run changes the faults it meets from one take to the next.
    // A POST of the script's JSON to kFaultsPath does the same from another process.
    std::optional<QString> replaceFaults(const QJsonObject& script);
    static constexpr const char* kFaultsPath = "/__fake/faults";

    const QList<RecordedRequest>& requests() const { return m_requests; }
    QList<RecordedRequest> requests(const QString& path) const;
    // Spins the event loop until `count` requests have arrived or `timeoutMs` of real time
    // passed (a guard for loopback traffic, not a clock). True when they arrived.
    bool waitForRequests(int count, int timeoutMs = 5000) const;
    // Answers every stalled request now with `answer` (a stall that ends).
    void releaseStalled(const FakeAnswer& answer);

    // Whether requests() keeps what arrives (on by default; a benchmark sending thousands turns
    // it off). The observer sees every request either way.
    void setKeepRequests(bool keep) { m_keepRequests = keep; }
    // Called with every request as it is recorded.
    void setObserver(std::function<void(const RecordedRequest&)> observer) { m_observer = std::move(observer); }

    // Streamed uploads, as the chunk routes keep them: slices by upload id and index.
    void storeSlice(const QString& uploadId, int index, const QByteArray& slice);
    void dropUpload(const QString& uploadId);
    bool hasUpload(const QString& uploadId) const { return m_uploads.contains(uploadId); }
    // Slices 0 to chunks - 1 and the tail, joined; nothing when a slice is missing. The stream is
    // kept as assembled (see `assembled`).
    std::optional<QByteArray> assemble(const QString& uploadId, int chunks, const QByteArray& tail);
    // The stream a transcription request assembled for that upload, or nothing.
    std::optional<QByteArray> assembled(const QString& uploadId) const;
    // The PCM samples of a WAV (the bytes of its "data" chunk); empty when it is not a WAV.
    static QByteArray pcmOf(const QByteArray& wav);
    // True when the assembled stream of that upload is exactly the PCM of `wav`.
    bool streamMatches(const QString& uploadId, const QByteArray& wav) const;

    // True when the client closed the connection of request `index` (in requests()) before it
    // was answered: a stalled or late request the client gave up on.
    bool closedBeforeAnswer(int index) const { return m_closedEarly.contains(index); }

    // The text the standing transcription route answers.
    static constexpr const char* kDefaultTranscript = "Hello from the fake service.";
    void setTranscript(QString text) { m_transcript = std::move(text); }
    const QString& transcript() const { return m_transcript; }

    // The coach's final answer for a take (none: the canned one; see coachResultWithGap).
    void setCoachResult(std::optional<QJsonObject> result) { m_coachResult = std::move(result); }
    const std::optional<QJsonObject>& coachResult() const { return m_coachResult; }

    // The account every sign-in signs into (any username and password will do).
    FakeAccount& account() { return m_account; }
    const FakeAccount& account() const { return m_account; }

    // The token the standing routes accept; any non-empty bearer token when unset.
    void setAcceptedToken(std::optional<QByteArray> token) { m_acceptedToken = std::move(token); }
    // True when the request carries an accepted bearer token.
    bool isAuthorized(const RecordedRequest& request) const;

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    struct Route {
        FakeHandler standing;
        std::deque<FakeAnswer> once;
    };
    static QString key(const QByteArray& method, const QString& path);
    FakeAnswer answerFor(const RecordedRequest& request);
    static void keepPromptAcks(QTcpSocket* socket);
    void deliver(QPointer<QTcpSocket> socket, const FakeAnswer& answer);
    void watchUntilAnswered(QTcpSocket* socket, int index);
    static void write(QTcpSocket* socket, const FakeAnswer& answer);
    static QByteArray head(const FakeAnswer& answer);

    Clock& m_clock;
    quint16 m_port = 0;
    QHash<QString, Route> m_routes;
    std::optional<QHash<QString, Route>> m_routesBeforeFaults;
    QList<RecordedRequest> m_requests;
    QList<QPointer<QTcpSocket>> m_stalled;
    QList<Clock::TimerId> m_timers;
    std::optional<QByteArray> m_acceptedToken;
    QString m_transcript = QString::fromLatin1(kDefaultTranscript);
    std::optional<QJsonObject> m_coachResult;
    FakeAccount m_account;
    std::function<void(const RecordedRequest&)> m_observer;
    bool m_keepRequests = true;
    QHash<QString, QMap<int, QByteArray>> m_uploads;
    QHash<QString, QByteArray> m_assembled;
    QHash<QTcpSocket*, int> m_unanswered; // sockets whose request waits for its answer
    QSet<int> m_closedEarly;
};

// A coach answer whose lead tip has a gap aside: a word said in another language for want of the
// English one.
QJsonObject coachResultWithGap();

// A coach scores answer: the window's overall score (none: not scored yet) and one day a value
// from 2025-03-01 on, each day's overall score where it has one.
QJsonObject coachScores(std::optional<qint64> overall, const QList<std::optional<qint64>>& days);

// The endpoints the application calls, with plausible answers; each later endpoint adds a line.
void installDefaultRoutes(FakeService& service);
// The stand-in verification page: posts `message` on the "turnstile" channel once it has loaded
// (the default route posts a token the person did not have to work for).
FakeAnswer turnstilePage(const QJsonObject& message);

} // namespace vq::test
