#pragma once

#include <pulse/pulseaudio.h>

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

namespace vq {

// The process's one connection to the sound server: a libpulse context on a threaded main loop,
// connected on first use and again after the server went away. Every use of the context holds
// the loop's lock (a Lock); libpulse callbacks run on the loop's thread with the lock held.
class PulseConnection {
public:
    static constexpr int kConnectTimeoutMs = 3000;
    static constexpr int kOperationTimeoutMs = 3000;

    // The process's connection (a test may install another); ended with the other shared
    // instances. Holders that may outlive that keep it by pointer().
    static PulseConnection& shared();
    static std::shared_ptr<PulseConnection> pointer();

    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        PulseConnection& m_connection;
    };

    // Under the lock: the ready context, connecting first when needed; null, with the sound
    // server's error code in `error`, when it cannot be reached in time.
    pa_context* context(int* error = nullptr);
    // Under the lock: waits until `done()` holds or `timeoutMs` passed; answers done().
    bool waitUntil(const std::function<bool()>& done, int timeoutMs);
    // Under the lock: waits for an operation to end, cancelling it after the time limit; takes
    // the operation's reference. Answers true when it ran to its end.
    bool complete(pa_operation* operation, int timeoutMs = kOperationTimeoutMs);
    // From libpulse callbacks: wakes the waiters.
    void signal();
    bool inLoopThread() const;

    // Calls `watcher(index)` on the loop's thread when the source with that index is removed,
    // and with PA_INVALID_INDEX when the connection failed (every source is gone for us then).
    // After unwatchSources returns, the watcher no longer runs.
    using SourceWatcher = std::function<void(uint32_t index)>;
    quint64 watchSources(SourceWatcher watcher);
    void unwatchSources(quint64 id);

    // Calls `watcher()` on the loop's thread whenever a source, a card or the server's defaults
    // changed (any event of those facilities), and when the connection failed.
    using ChangeWatcher = std::function<void()>;
    quint64 watchChanges(ChangeWatcher watcher);
    void unwatchChanges(quint64 id);

private:
    static void onContextState(pa_context* context, void* self);
    static void onSubscription(pa_context* context, pa_subscription_event_type_t type, uint32_t index, void* self);
    void dropContext();
    void notifyRemoved(uint32_t index);
    void notifyChanged();

    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_subscribed = false;
    std::mutex m_watchersMutex;
    quint64 m_nextWatcher = 1;
    std::map<quint64, SourceWatcher> m_watchers;
    std::map<quint64, ChangeWatcher> m_changeWatchers;
};

// Facts read from the sound server (callers hold the connection's lock).
namespace pulse {

struct SourceFacts {
    uint32_t index = PA_INVALID_INDEX;
    QString name;
    QString description;
    uint32_t rate = 0;
    uint8_t channels = 0;
    bool monitor = false; // the monitor of a sink: what it plays, never a microphone
    bool hardware = false; // a real device (not a null, pipe, remapped or filter source)
    QString bus; // device.bus: "usb", "bluetooth", "pci"...
    QString formFactor; // device.form_factor: "internal", "headset", "webcam", "microphone"...
    QString iconName; // device.icon_name
    QString activePort; // the active port's name ("analog-input-headset-mic"...)
};
struct SinkFacts {
    QString name;
    QString description;
    uint32_t rate = 0;
    pa_cvolume volume{};
};
struct ServerFacts {
    QString defaultSource;
    QString defaultSink;
};

std::optional<ServerFacts> server(PulseConnection& pulse);
std::optional<SourceFacts> source(PulseConnection& pulse, const QString& name);
std::optional<SourceFacts> source(PulseConnection& pulse, uint32_t index);
std::optional<SinkFacts> sink(PulseConnection& pulse, const QString& name);
// Every source, in the server's order; nothing when the server cannot be asked.
std::optional<QList<SourceFacts>> sources(PulseConnection& pulse);
bool setSinkVolume(PulseConnection& pulse, const QString& name, const pa_cvolume& volume);

} // namespace pulse

} // namespace vq
