#pragma once

#include "audio/AudioUploadHandle.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Pending.h"
#include "core/Task.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace vq {

class NetSessions;
class NetTrace;
class ServerClient;
struct ServiceRequest;

// One take's audio streamed to the service while the person speaks, so that at key-up the final
// transcription request only carries the tail. Slices go strictly in order, each after the one
// before was accepted; the first failure ends the whole stream (the take then sends the whole
// recording). Main thread.
//
// The take controller makes one per streamed take, feeds it slices in recording order with
// `send`, asks `handle()` at key-up, and calls `discard()` when the stream is not used.
class AudioUploader {
public:
    using Handle = AudioUploadHandle;

    static constexpr qint64 kSliceTimeoutMs = 5'000;
    static constexpr qint64 kDeleteTimeoutMs = 30'000;
    // How long `handle()` waits for the last slice.
    static constexpr qint64 kHandleWaitMs = 10'000;

    // What the uploader works with: the client that builds authorised requests, the pooled
    // managers (slices go on their own one), the network trace, and the person's spoken languages
    // as they are when each slice goes.
    struct Links {
        std::shared_ptr<ServerClient> client;
        std::shared_ptr<NetSessions> sessions;
        std::shared_ptr<NetTrace> trace;
        std::function<QStringList()> languages;
    };

    // Sets on a slice's request what every slice tells the service about the take (the take
    // controller's: the application dictated into, the local hour). None sets nothing.
    using TakeHeaders = std::function<void(ServiceRequest&)>;

    // Sends nothing yet. `keywords` travel on the first slice, `takeHeaders` on every slice.
    AudioUploader(Links links, QStringList keywords, TakeHeaders takeHeaders, Clock& clock = Clock::shared());
    // Slices still in flight are aborted; a delete already started goes on.
    ~AudioUploader();
    AudioUploader(const AudioUploader&) = delete;
    AudioUploader& operator=(const AudioUploader&) = delete;

    // The stream's id on the service: a fresh upper-case UUID.
    const QString& id() const;
    // Slices accepted so far (the index the next one gets).
    int sent() const;
    bool isAbandoned() const;

    // Queues one slice of 16 kHz mono 16-bit PCM behind the ones before; returns at once. An
    // empty slice, or any slice once the stream is abandoned, is ignored.
    void send(QByteArray slice);

    // The stream as the final request names it, once its last slice was accepted; nothing when a
    // slice failed, no slice was sent, or the last one is not answered within 10 s (the stream is
    // then abandoned and deleted). Never fails. The result stays valid if the uploader goes.
    QCoro::Task<std::optional<Handle>> handle();

    // The stream is not needed: abandons it and deletes it on the service, once, after its last
    // slice has settled. A stream that ended because a slice failed is not deleted (the service
    // refused it already).
    void discard();

private:
    struct State;
    static QCoro::Task<void> runSlice(std::shared_ptr<State> state, std::optional<Pending<bool>> previous,
                                      Pending<bool> done, QByteArray slice, int index);
    static QCoro::Task<bool> upload(std::shared_ptr<State> state, QByteArray slice, int index);
    static QCoro::Task<std::optional<Handle>> settle(std::shared_ptr<State> state);
    static void deleteOnce(const std::shared_ptr<State>& state);
    // Holds what the delete needs, not the uploader's state: the pool it runs on ends it as it goes.
    static QCoro::Task<void> deleteStream(std::shared_ptr<ServerClient> client,
                                          std::shared_ptr<QNetworkAccessManager> manager, CancelToken pool, QString id,
                                          Clock& clock, std::optional<Pending<bool>> last);

    std::shared_ptr<State> d;
};

} // namespace vq
