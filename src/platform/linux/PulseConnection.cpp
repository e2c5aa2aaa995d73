/*
 * Runs libpulse on its own thread and turns its asynchronous calls into blocking ones. A query
 * takes the context, connecting if needed, starts an operation whose callback fills a struct on
 * the caller's stack, and sleeps in complete() until signal() wakes it or time runs out. Server
 * events travel the other way, from the subscription and state callbacks to the registered
 * watchers. The loop's lock guards the context, and m_watchersMutex guards the watcher maps; where
 * both are needed, the loop's lock is taken first.
 */
#include "platform/linux/PulseConnection.h"

#include "core/Shared.h"

#include <sys/time.h>

namespace vq {

PulseConnection& PulseConnection::shared() { return *pointer(); }

std::shared_ptr<PulseConnection> PulseConnection::pointer()
{
    return Shared<PulseConnection>::pointer([] { return std::make_shared<PulseConnection>(); });
}

// If the loop cannot be created or started, m_loop stays null: locks then do nothing, context()
// fails with PA_ERR_INTERNAL, and the queries answer nothing.
PulseConnection::PulseConnection()
{
    m_loop = pa_threaded_mainloop_new();
    if (m_loop) {
        pa_threaded_mainloop_set_name(m_loop, "pulse-loop");
        if (pa_threaded_mainloop_start(m_loop) < 0) {
            pa_threaded_mainloop_free(m_loop);
            m_loop = nullptr;
        }
    }
}

PulseConnection::~PulseConnection()
{
    if (!m_loop)
        return;
    {
        Lock lock(*this);
        dropContext();
    }
    // Must be called without the lock: it waits for the loop's thread to end, and that thread
    // needs the lock to get there.
    pa_threaded_mainloop_stop(m_loop);
    pa_threaded_mainloop_free(m_loop);
}

// Not to be created on the loop's own thread, where libpulse callbacks already run with the lock
// held.
PulseConnection::Lock::Lock(PulseConnection& connection) : m_connection(connection)
{
    if (m_connection.m_loop)
        pa_threaded_mainloop_lock(m_connection.m_loop);
}

PulseConnection::Lock::~Lock()
{
    if (m_connection.m_loop)
        pa_threaded_mainloop_unlock(m_connection.m_loop);
}

bool PulseConnection::inLoopThread() const { return m_loop && pa_threaded_mainloop_in_thread(m_loop); }

void PulseConnection::signal()
{
    if (m_loop)
        pa_threaded_mainloop_signal(m_loop, 0);
}

// Sleeps until signal() is called, then tests the condition again. The lock is released while
// sleeping and held again on return, so state read before the call may have changed after it.
bool PulseConnection::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    if (done())
        return true;
    // On the loop's thread a wait would block the very thread that has to make the condition true.
    if (!m_loop || inLoopThread())
        return false;
    // Lives on this stack frame, so the timer that points to it is freed before returning.
    struct Deadline {
        PulseConnection* self;
        bool passed = false;
    } deadline{this};
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(m_loop);
    timeval when{};
    pa_gettimeofday(&when);
    // libpulse counts in microseconds: 3000 ms becomes 3,000,000.
    pa_timeval_add(&when, pa_usec_t(timeoutMs) * PA_USEC_PER_MSEC);
    pa_time_event* timer = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
            auto* d = static_cast<Deadline*>(data);
            d->passed = true;
            d->self->signal();
        },
        &deadline);
    // A signal wakes every waiter, whatever it was meant for, hence the loop around the wait.
    while (!done() && !deadline.passed)
        pa_threaded_mainloop_wait(m_loop);
    api->time_free(timer);
    // Tested once more, so a condition met just as the deadline passed still counts as success.
    return done();
}

// A null operation, which libpulse returns when a request could not be sent, counts as a failure.
bool PulseConnection::complete(pa_operation* operation, int timeoutMs)
{
    if (!operation)
        return false;
    // Wakes the waiter even when the operation ends without its own callback, as when the
    // connection is lost and it is cancelled.
    pa_operation_set_state_callback(
        operation, [](pa_operation*, void* self) { static_cast<PulseConnection*>(self)->signal(); }, this);
    const bool ended = waitUntil([operation] { return pa_operation_get_state(operation) != PA_OPERATION_RUNNING; },
                                 timeoutMs);
    const bool done = ended && pa_operation_get_state(operation) == PA_OPERATION_DONE;
    if (!ended)
        pa_operation_cancel(operation); // no callback of it runs after this
    pa_operation_set_state_callback(operation, nullptr, nullptr);
    pa_operation_unref(operation);
    return done;
}

// Connects in up to three steps: drop a dead context, create one if there is none, then wait for
// it to become ready. With a ready context the wait returns at once, so calling this before each
// query is cheap.
pa_context* PulseConnection::context(int* error)
{
    auto fail = [error](int code) -> pa_context* {
        if (error)
            *error = code;
        return nullptr;
    };
    if (!m_loop)
        return fail(PA_ERR_INTERNAL);
    // A context that is still connecting counts as good and is kept, so a call after a timeout
    // resumes waiting for the same attempt.
    if (m_context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(m_context)))
        dropContext();
    if (!m_context) {
        pa_proplist* props = pa_proplist_new();
        pa_proplist_sets(props, PA_PROP_APPLICATION_NAME, "Voxquill");
        pa_proplist_sets(props, PA_PROP_APPLICATION_ID, "com.voxquill.app");
        m_context = pa_context_new_with_proplist(pa_threaded_mainloop_get_api(m_loop), "Voxquill", props);
        pa_proplist_free(props);
        if (!m_context)
            return fail(PA_ERR_INTERNAL);
        pa_context_set_state_callback(m_context, &PulseConnection::onContextState, this);
        pa_context_set_subscribe_callback(m_context, &PulseConnection::onSubscription, this);
        // An application never starts a sound server of its own.
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            const int code = pa_context_errno(m_context);
            dropContext();
            return fail(code ? code : PA_ERR_CONNECTIONREFUSED);
        }
    }
    waitUntil(
        [this] {
            const pa_context_state_t state = pa_context_get_state(m_context);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        },
        kConnectTimeoutMs);
    const pa_context_state_t state = pa_context_get_state(m_context);
    if (state != PA_CONTEXT_READY) {
        const int code = pa_context_errno(m_context);
        // Dropped only when it has failed; after a mere timeout the attempt goes on in the
        // background.
        if (!PA_CONTEXT_IS_GOOD(state))
            dropContext();
        return fail(code ? code : PA_ERR_TIMEOUT);
    }
    // Once per context, since dropContext() clears the flag. The reply is not waited for, and
    // releasing the operation does not cancel it.
    if (!m_subscribed) {
        m_subscribed = true;
        const auto mask = pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER |
                                                 PA_SUBSCRIPTION_MASK_CARD);
        if (pa_operation* op = pa_context_subscribe(m_context, mask, nullptr, nullptr))
            pa_operation_unref(op);
    }
    return m_context;
}

void PulseConnection::dropContext()
{
    if (!m_context)
        return;
    // Callbacks are cleared first, or disconnecting would enter onContextState and tell the
    // watchers of a failure.
    pa_context_set_state_callback(m_context, nullptr, nullptr);
    pa_context_set_subscribe_callback(m_context, nullptr, nullptr);
    pa_context_disconnect(m_context);
    pa_context_unref(m_context);
    m_context = nullptr;
    m_subscribed = false;
}

// Signals on every state change, which is what moves the wait in context() along. A failed context
// is not dropped here but by the next call of context().
void PulseConnection::onContextState(pa_context* context, void* self)
{
    auto* me = static_cast<PulseConnection*>(self);
    me->signal();
    if (!PA_CONTEXT_IS_GOOD(pa_context_get_state(context))) {
        me->notifyRemoved(PA_INVALID_INDEX);
        me->notifyChanged();
    }
}

void PulseConnection::onSubscription(pa_context*, pa_subscription_event_type_t type, uint32_t index, void* self)
{
    auto* me = static_cast<PulseConnection*>(self);
    // The type packs two values, what was touched and what happened to it, each read through its
    // own mask. Removing source 5 calls the source watchers with 5 and then the change watchers; a
    // new source reaches just the latter.
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    if (facility == PA_SUBSCRIPTION_EVENT_SOURCE &&
        (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) == PA_SUBSCRIPTION_EVENT_REMOVE)
        me->notifyRemoved(index);
    if (facility == PA_SUBSCRIPTION_EVENT_SOURCE || facility == PA_SUBSCRIPTION_EVENT_SERVER ||
        facility == PA_SUBSCRIPTION_EVENT_CARD)
        me->notifyChanged();
}

// Watchers run with m_watchersMutex held, so one must not add or remove watchers from inside its
// call: the mutex is not recursive.
void PulseConnection::notifyChanged()
{
    std::lock_guard lock(m_watchersMutex);
    for (auto& [id, watcher] : m_changeWatchers)
        watcher();
}

quint64 PulseConnection::watchChanges(ChangeWatcher watcher)
{
    Lock lock(*this);
    // A failure is ignored: the watcher is registered all the same and starts to hear events once
    // a later call of context() connects and subscribes.
    context(); // subscribes
    std::lock_guard guard(m_watchersMutex);
    // Both kinds of watcher draw from one counter, so an id is not shared between the two maps.
    const quint64 id = m_nextWatcher++;
    m_changeWatchers.emplace(id, std::move(watcher));
    return id;
}

void PulseConnection::unwatchChanges(quint64 id)
{
    // Waits for a running watcher to finish, as in unwatchSources. An unknown id is ignored.
    Lock lock(*this);
    std::lock_guard guard(m_watchersMutex);
    m_changeWatchers.erase(id);
}

void PulseConnection::notifyRemoved(uint32_t index)
{
    std::lock_guard lock(m_watchersMutex);
    for (auto& [id, watcher] : m_watchers)
        watcher(index);
}

quint64 PulseConnection::watchSources(SourceWatcher watcher)
{
    Lock lock(*this);
    context(); // subscribes
    std::lock_guard guard(m_watchersMutex);
    const quint64 id = m_nextWatcher++;
    m_watchers.emplace(id, std::move(watcher));
    return id;
}

void PulseConnection::unwatchSources(quint64 id)
{
    // The loop's lock: a watcher that is running holds it, so none runs once this returns.
    Lock lock(*this);
    std::lock_guard guard(m_watchersMutex);
    m_watchers.erase(id);
}

namespace pulse {

namespace {

// Handed to a libpulse callback as its data: where to put the answer and whom to wake. It can live
// on the caller's stack because complete() returns only once the operation has ended or been
// cancelled.
template <class Facts>
struct Query {
    PulseConnection* pulse;
    std::optional<Facts> facts;
};

// libpulse may give null for a missing string; it becomes an empty one.
QString text(const char* s) { return QString::fromUtf8(s ? s : ""); }

QString property(const pa_proplist* props, const char* key)
{
    return props ? text(pa_proplist_gets(props, key)) : QString();
}

// Copies what is needed, as the info and its strings are valid only during the callback.
SourceFacts sourceFacts(const pa_source_info* info)
{
    SourceFacts f;
    f.index = info->index;
    f.name = text(info->name);
    f.description = text(info->description);
    f.rate = info->sample_spec.rate;
    f.channels = info->sample_spec.channels;
    f.monitor = info->monitor_of_sink != PA_INVALID_INDEX;
    f.hardware = (info->flags & PA_SOURCE_HARDWARE) != 0;
    f.bus = property(info->proplist, PA_PROP_DEVICE_BUS);
    f.formFactor = property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR);
    f.iconName = property(info->proplist, PA_PROP_DEVICE_ICON_NAME);
    if (info->active_port)
        f.activePort = text(info->active_port->name);
    return f;
}

// Called once with the source and eol 0, then again with no info to mark the end; on an error, eol
// is negative. The last call therefore leaves the facts as they are, and an unknown source leaves
// them empty.
void takeSource(pa_context*, const pa_source_info* info, int eol, void* data)
{
    auto* q = static_cast<Query<SourceFacts>*>(data);
    if (info && eol == 0)
        q->facts = sourceFacts(info);
    q->pulse->signal();
}

} // namespace

std::optional<ServerFacts> server(PulseConnection& pulse)
{
    pa_context* context = pulse.context();
    if (!context)
        return std::nullopt;
    Query<ServerFacts> q{&pulse, {}};
    auto take = [](pa_context*, const pa_server_info* info, void* data) {
        auto* q = static_cast<Query<ServerFacts>*>(data);
        if (info)
            q->facts = ServerFacts{QString::fromUtf8(info->default_source_name ? info->default_source_name : ""),
                                   QString::fromUtf8(info->default_sink_name ? info->default_sink_name : "")};
        q->pulse->signal();
    };
    if (!pulse.complete(pa_context_get_server_info(context, take, &q)))
        return std::nullopt;
    // Can still be empty: the operation may run to its end with no info delivered.
    return q.facts;
}

std::optional<SourceFacts> source(PulseConnection& pulse, const QString& name)
{
    pa_context* context = pulse.context();
    // An empty name is answered here, without asking the server.
    if (!context || name.isEmpty())
        return std::nullopt;
    Query<SourceFacts> q{&pulse, {}};
    // A named variable, so the bytes stay alive while the request is made.
    const QByteArray utf8 = name.toUtf8();
    if (!pulse.complete(pa_context_get_source_info_by_name(context, utf8.constData(), takeSource, &q)))
        return std::nullopt;
    return q.facts;
}

std::optional<SourceFacts> source(PulseConnection& pulse, uint32_t index)
{
    pa_context* context = pulse.context();
    if (!context || index == PA_INVALID_INDEX)
        return std::nullopt;
    Query<SourceFacts> q{&pulse, {}};
    if (!pulse.complete(pa_context_get_source_info_by_index(context, index, takeSource, &q)))
        return std::nullopt;
    return q.facts;
}

std::optional<SinkFacts> sink(PulseConnection& pulse, const QString& name)
{
    pa_context* context = pulse.context();
    if (!context || name.isEmpty())
        return std::nullopt;
    Query<SinkFacts> q{&pulse, {}};
    auto take = [](pa_context*, const pa_sink_info* info, int eol, void* data) {
        auto* q = static_cast<Query<SinkFacts>*>(data);
        if (info && eol == 0)
            q->facts = SinkFacts{text(info->name), text(info->description), info->sample_spec.rate, info->volume};
        q->pulse->signal();
    };
    const QByteArray utf8 = name.toUtf8();
    if (!pulse.complete(pa_context_get_sink_info_by_name(context, utf8.constData(), take, &q)))
        return std::nullopt;
    return q.facts;
}

std::optional<QList<SourceFacts>> sources(PulseConnection& pulse)
{
    pa_context* context = pulse.context();
    if (!context)
        return std::nullopt;
    // Starts as an empty list rather than nothing, so a server without sources differs from one
    // that could not be asked.
    Query<QList<SourceFacts>> q{&pulse, QList<SourceFacts>{}};
    auto take = [](pa_context*, const pa_source_info* info, int eol, void* data) {
        auto* q = static_cast<Query<QList<SourceFacts>>*>(data);
        if (info && eol == 0)
            q->facts->append(sourceFacts(info));
        // Called once per source, so the waiter is woken only at the end of the list.
        if (eol != 0)
            q->pulse->signal();
    };
    if (!pulse.complete(pa_context_get_source_info_list(context, take, &q)))
        return std::nullopt;
    return q.facts;
}

// True needs both: the operation ran to its end, and the server reported success. A refused change
// completes normally with a success of 0.
bool setSinkVolume(PulseConnection& pulse, const QString& name, const pa_cvolume& volume)
{
    pa_context* context = pulse.context();
    if (!context || name.isEmpty())
        return false;
    struct Answer {
        PulseConnection* pulse;
        bool ok = false;
    } answer{&pulse};
    auto done = [](pa_context*, int success, void* data) {
        auto* a = static_cast<Answer*>(data);
        a->ok = success != 0;
        a->pulse->signal();
    };
    const QByteArray utf8 = name.toUtf8();
    if (!pulse.complete(pa_context_set_sink_volume_by_name(context, utf8.constData(), &volume, done, &answer)))
        return false;
    return answer.ok;
}

} // namespace pulse

} // namespace vq
