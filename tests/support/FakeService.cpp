/*
 * Runs an HTTP server on the loopback address that records what it receives and answers from a
 * table keyed by method and path. handleRequest turns a request into a RecordedRequest, answerFor
 * picks a queued answer before the standing handler, and deliver sends it, holds it or breaks the
 * connection as its behaviour says. Delays run on the Clock given to the constructor, so pending
 * sends are timers cancelled on destruction. The default routes exist from construction, but the
 * origin is usable only after start. A JSON script can lay faults over the routes, and each new
 * script first puts the earlier routes back.
 */
#include "support/FakeService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstdlib>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace vq::test {

// Names match in any letter case, as HTTP requires, and the first match wins. An absent header
// gives nothing, which differs from a header with an empty value.
std::optional<QByteArray> RecordedRequest::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// The pointer leads into this request's own parts, so it is valid only while the request lives.
// Null means either no such part or no multipart body at all.
const FormPart* RecordedRequest::part(const QByteArray& name) const
{
    if (!multipart)
        return nullptr;
    for (const FormPart& p : multipart->parts) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QList<QByteArray> RecordedRequest::partNames() const
{
    QList<QByteArray> names;
    if (multipart) {
        for (const FormPart& p : multipart->parts)
            names.append(p.name);
    }
    return names;
}

// A body that does not parse, or holds an array, gives an empty object, so handlers read defaults
// instead of failing.
QJsonObject RecordedRequest::json() const { return QJsonDocument::fromJson(body).object(); }

std::optional<QByteArray> RecordedRequest::bearerToken() const
{
    const auto value = header("Authorization");
    if (!value || !value->startsWith("Bearer "))
        return std::nullopt;
    // Skips the 7 characters of "Bearer " with its space. A header with nothing after them yields
    // an empty token, which isAuthorized refuses.
    return value->mid(7);
}

FakeAnswer FakeAnswer::of(Behaviour behaviour)
{
    FakeAnswer a;
    a.behaviour = behaviour;
    return a;
}

FakeAnswer FakeAnswer::json(int status, const QJsonObject& body)
{
    return raw(status, QJsonDocument(body).toJson(QJsonDocument::Compact), "application/json");
}

FakeAnswer FakeAnswer::raw(int status, QByteArray body, QByteArray contentType)
{
    FakeAnswer a;
    a.status = status;
    a.body = std::move(body);
    // Without a type no header is added here, and head supplies a general one if there is a body.
    if (!contentType.isEmpty())
        a.headers.append({QByteArray("Content-Type"), contentType});
    return a;
}

FakeAnswer FakeAnswer::error(int status, const QString& message, const QString& code)
{
    QJsonObject body;
    if (!message.isEmpty())
        body.insert(QStringLiteral("error"), message);
    if (!code.isEmpty())
        body.insert(QStringLiteral("code"), code);
    return json(status, body);
}

// Adds to the headers and does not replace one of the same name. The reference returned is to the
// answer itself, so a chain begun on a temporary has to be copied out in the same statement, as
// the routes do by returning it.
FakeAnswer& FakeAnswer::withHeader(const QByteArray& name, const QByteArray& value)
{
    headers.append({name, value});
    return *this;
}

// Sets the time between two bytes of the body. deliver looks at this before the delay, so an
// answer with both trickles and its delay is not used.
FakeAnswer& FakeAnswer::trickle(qint64 everyMs)
{
    trickleMs = everyMs;
    return *this;
}

FakeAnswer& FakeAnswer::after(qint64 ms)
{
    delayMs = ms;
    return *this;
}

FakeService::FakeService(Clock& clock, QObject* parent) : QAbstractHttpServer(parent), m_clock(clock)
{
    installDefaultRoutes(*this);
}

FakeService::~FakeService()
{
    // The timers' callbacks use this object and must not fire once it is gone. Ids stay in the
    // list after firing, so those are cancelled here too.
    for (const auto id : m_timers)
        m_clock.cancelTimer(id);
    for (const auto& socket : m_stalled) {
        if (socket)
            socket->abort();
    }
}

bool FakeService::start(quint16 port)
{
    // With port 0 the system picks a free one; the port really bound is kept for origin, and 0
    // here means that listening failed.
    m_port = listen(QHostAddress::LocalHost, port);
    // Prompt acknowledgements from a connection's first byte: a fresh connection's first request
    // would otherwise wait out the delayed acknowledgement before its last segment arrives.
    for (QTcpServer* server : servers()) {
        connect(server, &QTcpServer::newConnection, this, [this, server] {
            // Sockets are looked for under the TCP server and under this object, as either may be
            // the parent. One that was treated before is only renewed.
            for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
                keepPromptAcks(socket);
            for (QTcpSocket* socket : findChildren<QTcpSocket*>())
                keepPromptAcks(socket);
        });
    }
    return m_port != 0;
}

void FakeService::stopListening()
{
    for (QTcpServer* server : servers())
        server->close();
}

QUrl FakeService::origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

// Changes the environment of the whole process. Call it after start, so the port is known, and
// before the variable is read.
void FakeService::becomeServiceOrigin() const { qputenv("VOXQUILL_SERVICE_ORIGIN", origin().toString().toUtf8()); }

// The method is put in capitals, so "get" and "GET" name the same route; the path is compared as
// it stands.
QString FakeService::key(const QByteArray& method, const QString& path)
{
    return QString::fromLatin1(method.toUpper()) + QLatin1Char(' ') + path;
}

// Replaces the standing handler only; answers queued for the same route stay and are used first.
void FakeService::on(const QByteArray& method, const QString& path, FakeHandler handler)
{
    m_routes[key(method, path)].standing = std::move(handler);
}

void FakeService::on(const QByteArray& method, const QString& path, FakeAnswer answer)
{
    on(method, path, [answer](const RecordedRequest&) { return answer; });
}

// Each queued answer serves one request, in the order queued. When they run out the standing
// handler takes over, or a 404 if there is none.
void FakeService::queue(const QByteArray& method, const QString& path, FakeAnswer answer)
{
    m_routes[key(method, path)].once.push_back(std::move(answer));
}

QList<RecordedRequest> FakeService::requests(const QString& path) const
{
    QList<RecordedRequest> matching;
    for (const auto& r : m_requests) {
        if (r.path == path)
            matching.append(r);
    }
    return matching;
}

// The count is over all recorded requests of any path, including those from before the call.
// Events are processed while waiting because the server may live in this same thread. The timeout
// runs on QDeadlineTimer, not on the service's clock.
bool FakeService::waitForRequests(int count, int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return m_requests.size() >= count;
}

bool FakeService::isAuthorized(const RecordedRequest& request) const
{
    const auto token = request.bearerToken();
    if (!token || token->isEmpty())
        return false;
    // With no accepted token set, any non-empty one will do; otherwise the text must be equal.
    return !m_acceptedToken || *token == *m_acceptedToken;
}

FakeAnswer FakeService::answerFor(const RecordedRequest& request)
{
    auto it = m_routes.find(key(request.method, request.path));
    if (it == m_routes.end())
        return FakeAnswer::error(404, QStringLiteral("Not found"));
    if (!it->once.empty()) {
        FakeAnswer answer = std::move(it->once.front());
        it->once.pop_front();
        return answer;
    }
    if (!it->standing)
        return FakeAnswer::error(404, QStringLiteral("Not found"));
    // The handler runs in place in the table, so it must not register routes itself.
    return it->standing(request);
}

bool FakeService::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    keepPromptAcks(socket);
    RecordedRequest r;
    // The enum's key is a name such as "Post"; capitals make it the form that routes and checks
    // use.
    r.method = QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method()));
    r.method = r.method.toUpper();
    // The path stays percent-encoded and without its query, so a route has to be registered in
    // that form to match.
    r.path = request.url().path(QUrl::FullyEncoded);
    r.query = request.query();
    r.headers = request.headers();
    r.body = request.body();
    if (const auto type = r.header("Content-Type"); type && multipartBoundary(*type))
        r.multipart = parseMultipart(*type, r.body);
    // Handled before recording, so a fault script shows up neither in requests nor in the count of
    // waitForRequests.
    if (r.method == "POST" && r.path == QLatin1String(kFaultsPath)) {
        const auto problem = replaceFaults(r.json());
        write(socket, problem ? FakeAnswer::error(400, *problem) : FakeAnswer::json(QJsonObject{}));
        return true;
    }
    if (m_keepRequests)
        m_requests.append(r);
    const FakeAnswer answer = answerFor(r);
    // Only answers that do not go out at once need watching. The index points at the request just
    // recorded, which is why this needs the requests to be kept.
    if (m_keepRequests &&
        (answer.behaviour == FakeAnswer::Behaviour::stall || answer.delayMs > 0 || answer.trickleMs > 0))
        watchUntilAnswered(socket, int(m_requests.size()) - 1);
    // After the answer is chosen, so an observer sees what the route made of the request.
    if (m_observer)
        m_observer(r);
    deliver(socket, answer);
    return true;
}

void FakeService::watchUntilAnswered(QTcpSocket* socket, int index)
{
    m_unanswered.insert(socket, index);
    // A connection kept alive can carry several requests; the property makes sure the signal is
    // connected once per socket.
    if (socket->property("vqWatched").toBool())
        return;
    socket->setProperty("vqWatched", true);
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        // Still listed at the disconnect means that the client left before its answer was
        // complete. The paths that finish an answer remove the entry first.
        if (m_unanswered.contains(socket))
            m_closedEarly.insert(m_unanswered.take(socket));
    });
}

void FakeService::storeSlice(const QString& uploadId, int index, const QByteArray& slice)
{
    m_uploads[uploadId].insert(index, slice);
}

void FakeService::dropUpload(const QString& uploadId)
{
    m_uploads.remove(uploadId);
    m_assembled.remove(uploadId);
}

// Needs each slice from 0 to chunks - 1, in whatever order they came: with slices 0 and 2 and a
// count of 3 it fails at 1. The tail goes last and may be empty. Only a complete stream is
// remembered.
std::optional<QByteArray> FakeService::assemble(const QString& uploadId, int chunks, const QByteArray& tail)
{
    const auto upload = m_uploads.constFind(uploadId);
    if (upload == m_uploads.constEnd() || chunks < 1)
        return std::nullopt;
    QByteArray stream;
    for (int i = 0; i < chunks; ++i) {
        const auto slice = upload->constFind(i);
        if (slice == upload->constEnd())
            return std::nullopt;
        stream += *slice;
    }
    stream += tail;
    m_assembled.insert(uploadId, stream);
    return stream;
}

std::optional<QByteArray> FakeService::assembled(const QString& uploadId) const
{
    const auto it = m_assembled.constFind(uploadId);
    return it == m_assembled.constEnd() ? std::nullopt : std::optional<QByteArray>(*it);
}

QByteArray FakeService::pcmOf(const QByteArray& wav)
{
    if (wav.size() < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return {};
    // Each byte is made unsigned before it is shifted, or one of 0x80 and above would spread its
    // sign over the rest. The loop below ensures that the four bytes exist.
    auto le32 = [&](qsizetype at) {
        return quint32(quint8(wav[at])) | quint32(quint8(wav[at + 1])) << 8 | quint32(quint8(wav[at + 2])) << 16 |
            quint32(quint8(wav[at + 3])) << 24;
    };
    // Chunks start after the 12-byte RIFF header. With a usual 16-byte "fmt " chunk at 12, the
    // next begins at 12 + 8 + 16 = 36; if that is "data", the samples start at 44.
    qsizetype at = 12;
    while (at + 8 <= wav.size()) {
        const QByteArray id = wav.mid(at, 4);
        const qsizetype size = le32(at + 4);
        if (id == "data")
            return wav.mid(at + 8, size);
        // Chunks are aligned to even offsets, so one of 5 bytes takes 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    return {};
}

// Compares with the samples alone, so the slices and tail must add up to raw PCM without a WAV
// header. No assembled stream means false.
bool FakeService::streamMatches(const QString& uploadId, const QByteArray& wav) const
{
    const auto stream = assembled(uploadId);
    return stream && *stream == pcmOf(wav);
}

void FakeService::keepPromptAcks(QTcpSocket* socket)
{
    // A real service acknowledges what it receives promptly; a local socket waits up to 40 ms to
    // acknowledge a lone segment, which holds back the client's last one (Nagle). Quick
    // acknowledgement lapses after each read, so it is renewed on every read; answers go out
    // without delay either.
    const auto quickAck = [socket] {
        const int on = 1;
        ::setsockopt(int(socket->socketDescriptor()), IPPROTO_TCP, TCP_QUICKACK, &on, sizeof on);
    };
    // The property marks a socket already set up, so a repeated call renews the acknowledgement
    // without connecting readyRead twice.
    if (socket->property("vqPromptAcks").toBool())
        return quickAck();
    socket->setProperty("vqPromptAcks", true);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(socket, &QTcpSocket::readyRead, socket, quickAck);
    quickAck();
}

void FakeService::missingHandler(const QHttpServerRequest&, QTcpSocket* socket)
{
    write(socket, FakeAnswer::error(404, QStringLiteral("Not found")));
}

// The socket is held by QPointer because the client may be gone, and the socket deleted, before a
// timer fires or a stall is released.
void FakeService::deliver(QPointer<QTcpSocket> socket, const FakeAnswer& answer)
{
    switch (answer.behaviour) {
    case FakeAnswer::Behaviour::stall: m_stalled.append(socket); return;
    case FakeAnswer::Behaviour::drop: socket->abort(); return;
    case FakeAnswer::Behaviour::notHttp:
        socket->write("SSH-2.0-this-is-not-http\r\n\r\n");
        socket->flush();
        socket->disconnectFromHost();
        return;
    // The head announces the full length but half the body follows, 5 bytes of 11. The flush comes
    // before abort, which discards what is still unsent.
    case FakeAnswer::Behaviour::cut:
        socket->write(head(answer));
        socket->write(answer.body.left(answer.body.size() / 2));
        socket->flush();
        socket->abort();
        return;
    // Ends the whole process with status 3, running no destructors or exit handlers.
    case FakeAnswer::Behaviour::exit: std::_Exit(3);
    case FakeAnswer::Behaviour::respond: break;
    }
    if (answer.trickleMs > 0) {
        // A slow answer that keeps moving: the head now, then the body a byte at a time.
        socket->write(head(answer));
        for (qsizetype i = 0; i < answer.body.size(); ++i) {
            const char byte = answer.body.at(i);
            const bool last = i + 1 == answer.body.size();
            // All timers start now with growing times: at 50 ms a body of 3 bytes goes out at 50,
            // 100 and 150. The last one clears the watch, so a client that closes after it does
            // not count as early.
            m_timers.append(m_clock.startTimer(answer.trickleMs * (i + 1), [this, socket, byte, last] {
                if (!socket)
                    return;
                if (last)
                    m_unanswered.remove(socket.data());
                socket->write(&byte, 1);
                socket->flush();
            }));
        }
        return;
    }
    if (answer.delayMs <= 0) {
        write(socket, answer);
        return;
    }
    m_timers.append(m_clock.startTimer(answer.delayMs, [this, socket, answer] {
        if (!socket)
            return;
        m_unanswered.remove(socket.data());
        write(socket, answer);
    }));
}

void FakeService::releaseStalled(const FakeAnswer& answer)
{
    // The list is emptied before the loop because an answer that stalls again puts its socket back
    // on it.
    const auto stalled = std::exchange(m_stalled, {});
    for (const auto& socket : stalled) {
        if (!socket)
            continue;
        // An immediate write does not clear the watch itself, while a delayed one does so when its
        // timer fires.
        if (answer.delayMs <= 0)
            m_unanswered.remove(socket.data());
        deliver(socket, answer);
    }
}

void FakeService::write(QTcpSocket* socket, const FakeAnswer& answer)
{
    socket->write(head(answer));
    socket->write(answer.body);
}

QByteArray FakeService::head(const FakeAnswer& answer)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + (answer.status < 400 ? " OK" : " Error") +
        "\r\n";
    bool hasType = false;
    for (const auto& [name, value] : answer.headers) {
        head += name + ": " + value + "\r\n";
        hasType = hasType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
    }
    if (!hasType && !answer.body.isEmpty())
        head += "Content-Type: application/octet-stream\r\n";
    // Sent for an empty body too, since the connection stays open and the length is how the client
    // knows the answer has ended.
    head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n";
    return head;
}

int FakeService::serveUpdates(const QString& dir)
{
    const QFileInfoList files = QDir(dir).entryInfoList(QDir::Files);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        const QByteArray type = file.fileName().endsWith(QStringLiteral(".xml")) ? "application/rss+xml"
                                                                                 : "application/octet-stream";
        on("GET", QStringLiteral("/updates/linux/") + file.fileName(), [path, type](const RecordedRequest&) {
            // The file is read for each request, so changed contents are served without another
            // call; the set of files is fixed when this runs.
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? FakeAnswer::raw(200, f.readAll(), type) : FakeAnswer::raw(404);
        });
    }
    return int(files.size());
}

// Returns nothing on success, or the problem found. Entries before a faulty one have been applied
// by then and are not undone here.
std::optional<QString> FakeService::loadScript(const QJsonObject& script)
{
    const QJsonValue routes = script.value(QStringLiteral("routes"));
    if (!routes.isArray())
        return QStringLiteral("the script has no \"routes\" list");
    for (const QJsonValue& entry : routes.toArray()) {
        const QJsonObject route = entry.toObject();
        const QByteArray method = route.value(QStringLiteral("method")).toString(QStringLiteral("GET")).toUtf8();
        const QString path = route.value(QStringLiteral("path")).toString();
        if (!path.startsWith(QLatin1Char('/')))
            return QStringLiteral("a route's \"path\" must begin with /");
        FakeAnswer answer;
        const QString behaviour = route.value(QStringLiteral("behaviour")).toString(QStringLiteral("respond"));
        static const QHash<QString, FakeAnswer::Behaviour> behaviours{
            {QStringLiteral("respond"), FakeAnswer::Behaviour::respond},
            {QStringLiteral("stall"), FakeAnswer::Behaviour::stall},
            {QStringLiteral("drop"), FakeAnswer::Behaviour::drop},
            {QStringLiteral("notHttp"), FakeAnswer::Behaviour::notHttp},
            {QStringLiteral("cut"), FakeAnswer::Behaviour::cut},
            {QStringLiteral("exit"), FakeAnswer::Behaviour::exit}};
        if (behaviour == QLatin1String("asBefore")) {
            FakeHandler earlier = m_routes.value(key(method, path)).standing;
            if (!earlier)
                return QStringLiteral("\"asBefore\" on %1, which has no route").arg(path);
            const qint64 delay = route.value(QStringLiteral("delayMs")).toInteger(0);
            // The earlier handler is kept inside the new one that takes its place. The delay is
            // added to its own: a 100 ms coach hold with 400 becomes 500. Other fields of such an
            // entry are not read.
            on(method, path, [earlier = std::move(earlier), delay](const RecordedRequest& r) {
                FakeAnswer answer = earlier(r);
                answer.delayMs += delay;
                return answer;
            });
            continue;
        }
        if (!behaviours.contains(behaviour))
            return QStringLiteral("unknown behaviour \"%1\"").arg(behaviour);
        answer.behaviour = behaviours.value(behaviour);
        answer.status = route.value(QStringLiteral("status")).toInt(200);
        answer.delayMs = route.value(QStringLiteral("delayMs")).toInteger(0);
        // A "json" field wins over "body". A value that is neither array nor object becomes an
        // empty object.
        if (route.contains(QStringLiteral("json"))) {
            const QJsonValue json = route.value(QStringLiteral("json"));
            answer.body = json.isArray() ? QJsonDocument(json.toArray()).toJson(QJsonDocument::Compact)
                                         : QJsonDocument(json.toObject()).toJson(QJsonDocument::Compact);
            answer.headers.append({QByteArray("Content-Type"), QByteArray("application/json")});
        } else {
            answer.body = route.value(QStringLiteral("body")).toString().toUtf8();
        }
        const QJsonObject headers = route.value(QStringLiteral("headers")).toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            answer.headers.append({it.key().toUtf8(), it.value().toString().toUtf8()});
        const int after = route.value(QStringLiteral("afterRequests")).toInt(0);
        // once is looked at first, so afterRequests has no effect beside it.
        if (route.value(QStringLiteral("once")).toBool()) {
            queue(method, path, answer);
        } else if (after > 0) {
            FakeHandler earlier = m_routes.value(key(method, path)).standing;
            on(method, path,
               [earlier = std::move(earlier), answer, after,
                seen = std::make_shared<int>(0)](const RecordedRequest& r) {
                   // With after at 2, the first and second requests go to the earlier handler and
                   // the third gets the scripted answer. Without an earlier handler it is given
                   // from the start. Requests met by queued answers do not come here and are not
                   // counted.
                   if ((*seen)++ < after && earlier)
                       return earlier(r);
                   return answer;
               });
        } else {
            on(method, path, answer);
        }
    }
    return std::nullopt;
}

std::optional<QString> FakeService::replaceFaults(const QJsonObject& script)
{
    // The first script saves the routes and later ones start again from that copy, so faults do
    // not pile up. Routes registered after the first script are lost at the next. An empty routes
    // list clears the faults, but a transcript set by a script stays.
    if (!m_routesBeforeFaults)
        m_routesBeforeFaults = m_routes;
    else
        m_routes = *m_routesBeforeFaults;
    if (script.contains(QStringLiteral("transcript")))
        setTranscript(script.value(QStringLiteral("transcript")).toString());
    return loadScript(script);
}

} // namespace vq::test
