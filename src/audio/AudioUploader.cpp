#include "audio/AudioUploader.h"

#include "service/HeaderValue.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"

#include <QUuid>

namespace vq {

namespace {
const QString kChunkPath = QStringLiteral("api/v1/transcribe/chunk");
} // namespace

struct AudioUploader::State {
    State(Links links, QStringList keywords, TakeHeaders takeHeaders, Clock& clock)
        : links(std::move(links)), keywords(std::move(keywords)), takeHeaders(std::move(takeHeaders)), clock(clock)
    { }

    Logger log{QStringLiteral("AudioUploader")};
    Links links;
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    int sent = 0;
    bool abandoned = false;
    bool failed = false; // a slice was refused or could not be sent
    bool deleteStarted = false;
    QStringList keywords;
    TakeHeaders takeHeaders;
    // The newest slice's outcome (true: it and every slice before it reached the service).
    std::optional<Pending<bool>> inFlight;
    // The same, kept after `handle()` took `inFlight`: a delete waits for it.
    std::optional<Pending<bool>> lastSlice;
    Clock& clock;
    CancelToken lifetime;
};

AudioUploader::AudioUploader(Links links, QStringList keywords, TakeHeaders takeHeaders, Clock& clock)
    : d(std::make_shared<State>(std::move(links), std::move(keywords), std::move(takeHeaders), clock))
{ }

AudioUploader::~AudioUploader() { d->lifetime.cancel(); }

const QString& AudioUploader::id() const { return d->id; }
int AudioUploader::sent() const { return d->sent; }
bool AudioUploader::isAbandoned() const { return d->abandoned; }

void AudioUploader::send(QByteArray slice)
{
    if (d->abandoned || slice.isEmpty())
        return;
    const int index = d->sent++;
    Pending<bool> done;
    std::optional<Pending<bool>> previous = std::exchange(d->inFlight, done);
    d->lastSlice = done;
    // Not kept: the slice's outcome is `done`, and the uploader's lifetime token ends it.
    (void)runSlice(d, std::move(previous), done, std::move(slice), index);
}

QCoro::Task<void> AudioUploader::runSlice(std::shared_ptr<State> state, std::optional<Pending<bool>> previous,
                                          Pending<bool> done, QByteArray slice, int index)
{
    if (previous) {
        // Only after the slice before was accepted; the first failure stops every later slice.
        const std::optional<bool> before = co_await previous->wait(std::nullopt, state->lifetime);
        if (!before.value_or(false)) {
            done.set(false);
            co_return;
        }
    }
    if (state->lifetime.isCancelled()) {
        done.set(false);
        co_return;
    }
    done.set(co_await upload(state, std::move(slice), index));
}

QCoro::Task<bool> AudioUploader::upload(std::shared_ptr<State> state, QByteArray slice, int index)
{
    if (state->abandoned)
        co_return false;
    State& s = *state;
    auto giveUp = [&s](const QString& line) {
        s.log.notice(line);
        s.abandoned = true;
        s.failed = true;
        return false;
    };
    auto made = co_await s.links.client->authorizedRequest(kChunkPath);
    if (s.lifetime.isCancelled())
        co_return false;
    if (!made) {
        co_return giveUp(QStringLiteral("Slice %1 failed: %2; sending the whole recording instead")
                             .arg(index)
                             .arg(made.error().description()));
    }
    ServiceRequest request = std::move(*made);
    request.method = "POST";
    request.timeoutMs = kSliceTimeoutMs;
    request.setHeader("X-Upload-Id", s.id.toLatin1());
    request.setHeader("X-Chunk-Index", QByteArray::number(index));
    if (s.takeHeaders)
        s.takeHeaders(request);
    // Every slice names the languages, even none; the keywords go with the first slice only.
    QByteArray languages = headerValue(s.links.languages ? s.links.languages().join(QLatin1Char(',')) : QString());
    if (languages.isNull())
        languages = QByteArray(""); // a null value would leave the header out
    request.setHeader("X-Languages", languages);
    if (index == 0 && !s.keywords.isEmpty())
        request.setHeader("X-Keywords", headerValue(s.keywords.join(QLatin1Char(','))));
    request.setHeader("Content-Type", "application/octet-stream");
    const qint64 bytes = slice.size();
    request.body = std::move(slice);

    NetTrace& trace = *s.links.trace;
    const NetTrace::Entry entry = trace.begin(TraceTag{s.id, QStringLiteral("slice")}, QStringLiteral("slices"), index,
                                              bytes);
    NetResult result = NetFailure{};
    try {
        result = co_await NetSessions::run(s.links.sessions->slices(), std::move(request), s.lifetime, s.clock,
                                           trace.metricsSink(entry));
    } catch (const Cancelled&) {
        trace.finish(entry, NetTrace::describe(NetFailure{QNetworkReply::OperationCanceledError, {}}));
        co_return false;
    }
    trace.finish(entry, result);
    if (!result) {
        co_return giveUp(QStringLiteral("Slice %1 failed: %2; sending the whole recording instead")
                             .arg(index)
                             .arg(result.error().description));
    }
    const int status = result->status;
    if (status >= 200 && status <= 299)
        co_return true;
    co_return giveUp(
        QStringLiteral("Slice %1 refused (HTTP %2); sending the whole recording instead").arg(index).arg(status));
}

QCoro::Task<std::optional<AudioUploader::Handle>> AudioUploader::handle() { return settle(d); }

QCoro::Task<std::optional<AudioUploader::Handle>> AudioUploader::settle(std::shared_ptr<State> state)
{
    if (std::optional<Pending<bool>> last = std::exchange(state->inFlight, std::nullopt)) {
        // The slice itself is not stopped by the time limit: only this wait ends.
        const std::optional<bool> accepted = co_await last->wait(kHandleWaitMs, {}, state->clock);
        if (!accepted.value_or(false)) {
            state->abandoned = true;
            // A stream left behind by a slow last slice is not used: it goes from the service too.
            if (!accepted)
                deleteOnce(state);
            co_return std::nullopt;
        }
    }
    if (state->abandoned || state->sent == 0)
        co_return std::nullopt;
    co_return Handle{state->id, state->sent};
}

void AudioUploader::discard()
{
    if (d->abandoned)
        return;
    d->abandoned = true;
    deleteOnce(d);
}

void AudioUploader::deleteOnce(const std::shared_ptr<State>& state)
{
    if (state->failed || state->deleteStarted)
        return;
    state->deleteStarted = true;
    // Not kept: the delete outlives the uploader on purpose (the take is gone, its stream must
    // go too) and ends with its own request, or with the pool it runs on.
    (void)deleteStream(state->links.client, state->links.sessions->slices(), state->links.sessions->lifetime(),
                       state->id, state->clock, state->lastSlice);
}

QCoro::Task<void> AudioUploader::deleteStream(std::shared_ptr<ServerClient> client,
                                              std::shared_ptr<QNetworkAccessManager> manager, CancelToken pool,
                                              QString id, Clock& clock, std::optional<Pending<bool>> last)
{
    // After the last slice settled (slices time out on their own), so none lands after the delete.
    if (last)
        co_await last->wait(std::nullopt, pool);
    if (pool.isCancelled())
        co_return;
    auto made = co_await client->authorizedRequest(kChunkPath);
    if (!made || pool.isCancelled())
        co_return;
    ServiceRequest request = std::move(*made);
    request.method = "DELETE";
    request.timeoutMs = kDeleteTimeoutMs;
    request.setHeader("X-Upload-Id", id.toLatin1());
    request.setHeader("Content-Type", "application/octet-stream");
    try {
        (void)co_await NetSessions::run(std::move(manager), std::move(request), pool, clock);
    } catch (...) {
        // Best effort: the service expires streams nobody names.
    }
}

} // namespace vq
