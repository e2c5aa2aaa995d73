// The keyring on the Secret Service (libsecret). Every libsecret call runs on one worker thread
// with its own GLib main loop. Requests without prompts use short synchronous calls; a queued
// request that must unlock or create a keyring starts the prompt asynchronously, so the worker
// stays free for requests without prompts while the person answers it.
#include "platform/SecretStore.h"

#include "core/SerialQueue.h"
#include "core/Shared.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace vq {

namespace {

// The schema is built once and stays for the life of the process, so the returned pointer can be
// passed to any libsecret call. Zero-initialising it leaves the attribute after the last one
// without a name, which ends the list.
const SecretSchema* schema()
{
    // Matched by the two attributes alone, so items written by the desktop's own tools under
    // the same attributes are the same items.
    static const SecretSchema s = [] {
        SecretSchema x{};
        x.name = "com.voxquill.app.Secret";
        x.flags = SECRET_SCHEMA_DONT_MATCH_NAME;
        x.attributes[0] = {"service", SECRET_SCHEMA_ATTRIBUTE_STRING};
        x.attributes[1] = {"account", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return x;
    }();
    return &s;
}

// Owning handles for the GLib objects a request holds.
template <class T>
struct GObjectRef {
    T* p = nullptr;
    GObjectRef() = default;
    // Takes over a reference the caller already owns and adds none. A borrowed pointer needs
    // g_object_ref first, as find() does with a list entry.
    explicit GObjectRef(T* adopt) : p(adopt) { }
    GObjectRef(const GObjectRef& o) : p(o.p ? static_cast<T*>(g_object_ref(o.p)) : nullptr) { }
    // Taking the argument by value and swapping releases the old object when `o` ends, and makes
    // self-assignment harmless.
    GObjectRef& operator=(GObjectRef o)
    {
        std::swap(p, o.p);
        return *this;
    }
    ~GObjectRef()
    {
        if (p)
            g_object_unref(p);
    }
    explicit operator bool() const { return p != nullptr; }
};

struct ErrorRef {
    GError* e = nullptr;
    ErrorRef() = default;
    ErrorRef(const ErrorRef&) = delete;
    ~ErrorRef()
    {
        if (e)
            g_error_free(e);
    }
    // For a GError** argument. GLib expects the pointer to be null before a call, so each handle
    // serves one call that can fail.
    GError** out() { return &e; }
};

struct Attributes {
    GHashTable* table;
    explicit Attributes(const SecretKey& key)
    {
        const QByteArray service = key.service.toUtf8();
        const QByteArray account = key.account.toUtf8();
        // The null pointer ends the variable argument list of name and value pairs.
        table = secret_attributes_build(schema(), "service", service.constData(), "account", account.constData(),
                                        nullptr);
    }
    Attributes(const Attributes&) = delete;
    ~Attributes() { g_hash_table_unref(table); }
};

struct ValueRef {
    SecretValue* v;
    // The length is passed explicitly, so a secret may contain zero bytes.
    explicit ValueRef(const QByteArray& bytes) : v(secret_value_new(bytes.constData(), bytes.size(), "text/plain")) { }
    ValueRef(const ValueRef&) = delete;
    ~ValueRef() { secret_value_unref(v); }
};

bool serviceGone(const GError* e)
{
    // Error codes are numbered per domain, so the code means nothing until the domain has been
    // checked. `e` must not be null.
    if (e->domain != G_DBUS_ERROR)
        return false;
    switch (e->code) {
    case G_DBUS_ERROR_SERVICE_UNKNOWN:
    case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
    case G_DBUS_ERROR_NO_SERVER:
    case G_DBUS_ERROR_DISCONNECTED:
    case G_DBUS_ERROR_NO_REPLY:
    case G_DBUS_ERROR_TIMEOUT:
    case G_DBUS_ERROR_TIMED_OUT:
    case G_DBUS_ERROR_SPAWN_SERVICE_NOT_FOUND:
    case G_DBUS_ERROR_SPAWN_EXEC_FAILED:
    case G_DBUS_ERROR_SPAWN_FAILED:
    case G_DBUS_ERROR_UNKNOWN_OBJECT: return true;
    default: return false;
    }
}

// Turns a libsecret error into the status the caller sees. It also has a side effect: when the
// service is gone it drops the cached connection. A cancelled call matches none of the cases and
// comes out as failed.
SecretStatus statusOf(const GError* e)
{
    if (!e)
        return SecretStatus::failed;
    if (e->domain == SECRET_ERROR && e->code == SECRET_ERROR_IS_LOCKED)
        return SecretStatus::locked;
    if (serviceGone(e) || (e->domain == G_IO_ERROR && e->code == G_IO_ERROR_CLOSED)) {
        // The cached connection is stale: the next request connects afresh.
        secret_service_disconnect();
        return SecretStatus::unavailable;
    }
    return SecretStatus::failed;
}

// Both perform() and enqueue() hand their work to the worker thread through invoke(). The queue
// and its flags are touched only there, which is why they have no mutex. perform() answers
// `locked` where a prompt would be needed, while queued requests run one at a time and may wait
// for a prompt.
class SecretServiceStore final : public SecretStore {
public:
    SecretServiceStore();
    ~SecretServiceStore() override;

    SecretResult perform(const SecretRequest& request) override;
    void enqueue(SecretRequest request, std::function<void(SecretResult)> done) override;
    void connectAhead() override;

private:
    struct Queued {
        SecretRequest request;
        std::function<void(SecretResult)> done;
    };
    using Next = std::function<void(SecretStatus)>;

    // Runs `job` on the worker thread, inline when already there.
    void invoke(std::function<void()> job);
    bool onWorker() const { return std::this_thread::get_id() == m_thread.get_id(); }

    // Worker only.
    GObjectRef<SecretService> connect(SecretStatus& status);
    GObjectRef<SecretItem> find(SecretService* service, const SecretKey& key, SecretStatus& status);
    SecretResult run(const SecretRequest& request);
    void runPrompting(const SecretRequest& request, std::function<void(SecretResult)> finish);
    void unlockThen(SecretService* service, gpointer object, Next next);
    void storeCreatingKeyring(SecretService* service, const SecretRequest& request, Next next);
    static SecretResult lookupLoaded(SecretItem* item);
    static SecretStatus setSecret(SecretItem* item, const QByteArray& bytes, GCancellable* cancel);
    static SecretStatus createIn(SecretCollection* collection, const SecretRequest& request, GCancellable* cancel);
    void startNext();
    void finishCurrent(SecretResult result);

    // The destructor releases these three only after the thread has been joined, since the loop
    // and the jobs use them until then.
    GMainContext* m_context;
    GMainLoop* m_loop;
    GCancellable* m_cancel;
    std::thread m_thread;
    // The queue of requests that may prompt, worker only.
    std::deque<Queued> m_lane;
    // True from the moment the front request starts until finishCurrent() takes it off, including
    // the time a prompt is open.
    bool m_laneBusy = false;
    bool m_stopping = false;
};

SecretServiceStore::SecretServiceStore()
    : m_context(g_main_context_new()), m_loop(g_main_loop_new(m_context, FALSE)), m_cancel(g_cancellable_new())
{
    m_thread = std::thread([this] {
        // Asynchronous libsecret calls report back to the context that is the thread's default
        // when they start. Without this the callbacks would not arrive on this loop.
        g_main_context_push_thread_default(m_context);
        g_main_loop_run(m_loop);
        g_main_context_pop_thread_default(m_context);
    });
    SerialQueue::nameThread(m_thread, QStringLiteral("com.voxquill.keychain"));
}

SecretServiceStore::~SecretServiceStore()
{
    // Runs as a job, so it comes after jobs already posted and cannot quit the loop before it has
    // started.
    invoke([this] {
        m_stopping = true;
        g_cancellable_cancel(m_cancel); // an open prompt ends; its request fails
        // With a request still open the loop must keep running to deliver its cancelled result;
        // finishCurrent() then quits it.
        if (!m_laneBusy)
            g_main_loop_quit(m_loop);
    });
    // Waits for the worker, so the store must not be destroyed on the worker thread, for example
    // from a `done` callback.
    m_thread.join();
    g_object_unref(m_cancel);
    g_main_loop_unref(m_loop);
    g_main_context_unref(m_context);
}

void SecretServiceStore::invoke(std::function<void()> job)
{
    // GLib carries only a bare pointer, so the job is moved to the heap. The destroy notification
    // deletes it, whether or not it has run.
    auto* heap = new std::function<void()>(std::move(job));
    g_main_context_invoke_full(
        m_context, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        heap, [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

SecretResult SecretServiceStore::perform(const SecretRequest& request)
{
    // On the worker, for instance inside a `done` callback, the request is served directly.
    if (onWorker())
        return run(request);
    std::promise<SecretResult> answer;
    auto result = answer.get_future();
    // Capturing locals by reference works because this function does not return before the answer
    // is set.
    invoke([this, &request, &answer] { answer.set_value(run(request)); });
    return result.get();
}

void SecretServiceStore::enqueue(SecretRequest request, std::function<void(SecretResult)> done)
{
    invoke([this, request = std::move(request), done = std::move(done)]() mutable {
        // Past this point nothing would start the request, so it is answered at once instead of
        // being left in the queue. `done` runs on the worker thread here and in finishCurrent().
        if (m_stopping) {
            if (done)
                done({SecretStatus::failed, {}});
            return;
        }
        m_lane.push_back({std::move(request), std::move(done)});
        startNext();
    });
}

void SecretServiceStore::connectAhead()
{
    invoke([this] {
        // libsecret keeps the service it opened (its session negotiated) for the requests that
        // follow; one that failed is dropped, and the next request connects afresh.
        SecretStatus status = SecretStatus::ok;
        // The status is dropped on purpose: a failure shows up again when a real request connects.
        connect(status);
    });
}

GObjectRef<SecretService> SecretServiceStore::connect(SecretStatus& status)
{
    ErrorRef error;
    // Opening the session here means secrets can be transferred by the calls that follow. `status`
    // is written only on failure, so callers initialise it.
    GObjectRef<SecretService> service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, m_cancel, error.out()));
    if (!service) {
        secret_service_disconnect();
        status = SecretStatus::unavailable;
    }
    return service;
}

GObjectRef<SecretItem> SecretServiceStore::find(SecretService* service, const SecretKey& key, SecretStatus& status)
{
    Attributes attributes(key);
    ErrorRef error;
    // Without the unlock flag a search never prompts; locked items are found all the same.
    GList* items = secret_service_search_sync(service, schema(), attributes.table, SECRET_SEARCH_NONE, m_cancel,
                                              error.out());
    // The error decides, not the list: an empty result is also a null list and means notFound.
    if (error.e) {
        status = statusOf(error.e);
        return {};
    }
    GObjectRef<SecretItem> first;
    // The list owns its entries and is freed below, so the first item gets a reference of its own.
    // Should there be several matches, the others are ignored.
    if (items)
        first = GObjectRef<SecretItem>(static_cast<SecretItem*>(g_object_ref(items->data)));
    g_list_free_full(items, g_object_unref);
    status = first ? SecretStatus::ok : SecretStatus::notFound;
    return first;
}

SecretResult SecretServiceStore::lookupLoaded(SecretItem* item)
{
    // Expects the secret to have been loaded into the item beforehand. An item without a value is
    // still `ok`, but carries no bytes, which differs from an empty secret.
    SecretValue* value = secret_item_get_secret(item);
    if (!value)
        return {SecretStatus::ok, std::nullopt};
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    // The bytes belong to the value, so they are copied before it is released.
    SecretResult result{SecretStatus::ok, QByteArray(bytes, qsizetype(length))};
    secret_value_unref(value);
    return result;
}

// Replaces only the secret of an existing item; its label and attributes stay as they are, so
// request.label has no effect on this path.
SecretStatus SecretServiceStore::setSecret(SecretItem* item, const QByteArray& bytes, GCancellable* cancel)
{
    ValueRef value(bytes);
    ErrorRef error;
    if (!secret_item_set_secret_sync(item, value.v, cancel, error.out()))
        return statusOf(error.e);
    return SecretStatus::ok;
}

SecretStatus SecretServiceStore::createIn(SecretCollection* collection, const SecretRequest& request,
                                          GCancellable* cancel)
{
    Attributes attributes(request.key);
    ValueRef value(request.secret);
    ErrorRef error;
    const QByteArray label = request.label.toUtf8();
    // With the replace flag, an item with the same attributes that appeared since the search is
    // overwritten instead of duplicated.
    GObjectRef<SecretItem> item(secret_item_create_sync(collection, schema(), attributes.table, label.constData(),
                                                        value.v, SECRET_ITEM_CREATE_REPLACE, cancel, error.out()));
    return item ? SecretStatus::ok : statusOf(error.e);
}

// A request without prompts, start to end.
SecretResult SecretServiceStore::run(const SecretRequest& request)
{
    SecretStatus status = SecretStatus::ok;
    auto service = connect(status);
    if (!service)
        return {status, {}};
    auto item = find(service.p, request.key, status);
    // notFound is no failure yet: a store goes on to create the item, and a remove has nothing
    // left to do.
    if (status != SecretStatus::ok && status != SecretStatus::notFound)
        return {status, {}};
    // Checked for all kinds of request before any of them touches the item, so a locked item is
    // neither changed nor deleted here.
    if (item && secret_item_get_locked(item.p))
        return {SecretStatus::locked, {}};

    switch (request.kind) {
    case SecretRequest::Kind::lookup: {
        if (!item)
            return {SecretStatus::notFound, {}};
        ErrorRef error;
        // The search did not ask for secrets, so the value has to be fetched before lookupLoaded()
        // can read it.
        if (!secret_item_load_secret_sync(item.p, m_cancel, error.out()))
            return {statusOf(error.e), {}};
        return lookupLoaded(item.p);
    }
    case SecretRequest::Kind::store: {
        // An existing item is updated where it is, even if it lies in a keyring other than the
        // default one.
        if (item)
            return {setSecret(item.p, request.secret, m_cancel), {}};
        ErrorRef error;
        GObjectRef<SecretCollection> keyring(secret_collection_for_alias_sync(
            service.p, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, m_cancel, error.out()));
        // A null keyring without an error means the default alias points to nothing, which is
        // handled separately below.
        if (error.e)
            return {statusOf(error.e), {}};
        // No keyring yet: making one asks the person for its password.
        if (!keyring || secret_collection_get_locked(keyring.p))
            return {SecretStatus::locked, {}};
        return {createIn(keyring.p, request, m_cancel), {}};
    }
    case SecretRequest::Kind::remove: {
        // Removing something that is not there succeeds, so a repeated remove is harmless.
        if (!item)
            return {SecretStatus::ok, {}};
        ErrorRef error;
        if (!secret_item_delete_sync(item.p, m_cancel, error.out()))
            return {statusOf(error.e), {}};
        return {SecretStatus::ok, {}};
    }
    }
    return {SecretStatus::failed, {}};
}

// Starts unlocking an item or a keyring and returns; `next` is called later on the worker's loop
// with the outcome. The callback is a plain function pointer, so `next` travels in a heap object.
void SecretServiceStore::unlockThen(SecretService* service, gpointer object, Next next)
{
    struct Pending {
        Next next;
    };
    GList objects{object, nullptr, nullptr};
    secret_service_unlock(
        service, &objects, m_cancel,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            // Takes ownership first, so the object is freed whichever branch is taken.
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            ErrorRef error;
            GList* unlocked = nullptr;
            const gint count = secret_service_unlock_finish(SECRET_SERVICE(source), result, &unlocked, error.out());
            g_list_free_full(unlocked, g_object_unref);
            if (error.e)
                pending->next(statusOf(error.e));
            else
                pending->next(count > 0 ? SecretStatus::ok : SecretStatus::dismissed);
        },
        new Pending{std::move(next)});
}

// Creates the keyring and the item in one asynchronous call, so unlike after an unlock there is no
// run() afterwards.
void SecretServiceStore::storeCreatingKeyring(SecretService* service, const SecretRequest& request, Next next)
{
    struct Pending {
        Next next;
    };
    Attributes attributes(request.key);
    ValueRef value(request.secret);
    const QByteArray label = request.label.toUtf8();
    // Storing into the default alias when it does not exist creates the keyring (with a prompt).
    secret_service_store(
        service, schema(), attributes.table, SECRET_COLLECTION_DEFAULT, label.constData(), value.v, m_cancel,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            std::unique_ptr<Pending> pending(static_cast<Pending*>(data));
            ErrorRef error;
            if (secret_service_store_finish(SECRET_SERVICE(source), result, error.out()))
                pending->next(SecretStatus::ok);
            else
                pending->next(statusOf(error.e));
        },
        new Pending{std::move(next)});
}

// A request that may prompt: the same steps, with an asynchronous unlock (or keyring creation)
// where the request without prompts would answer `locked`.
void SecretServiceStore::runPrompting(const SecretRequest& request, std::function<void(SecretResult)> finish)
{
    // Each path calls `finish` once, either before returning or later from a callback. `request`
    // refers to the front of the queue, which finishCurrent() removes, so it must not be used
    // after `finish`.
    SecretStatus status = SecretStatus::ok;
    auto service = connect(status);
    if (!service)
        return finish({status, {}});
    auto item = find(service.p, request.key, status);
    if (status != SecretStatus::ok && status != SecretStatus::notFound)
        return finish({status, {}});

    if (item) {
        if (!secret_item_get_locked(item.p))
            return finish(run(request));
        // After the unlock the whole request runs again from the search, so an item deleted while
        // the prompt was open is noticed. If the keyring was locked again meanwhile, the result is
        // `locked` and there is no second prompt. The callback keeps its own copy of the request.
        return unlockThen(service.p, item.p, [this, request, finish](SecretStatus unlocked) {
            finish(unlocked == SecretStatus::ok ? run(request) : SecretResult{unlocked, {}});
        });
    }
    if (request.kind != SecretRequest::Kind::store)
        return finish(run(request)); // nothing to unlock: not found, or nothing to remove

    ErrorRef error;
    GObjectRef<SecretCollection> keyring(secret_collection_for_alias_sync(
        service.p, SECRET_COLLECTION_DEFAULT, SECRET_COLLECTION_NONE, m_cancel, error.out()));
    if (error.e)
        return finish({statusOf(error.e), {}});
    if (!keyring)
        return storeCreatingKeyring(service.p, request, [finish](SecretStatus stored) { finish({stored, {}}); });
    // The item does not exist but its keyring is open, so run() can create it without a prompt.
    if (!secret_collection_get_locked(keyring.p))
        return finish(run(request));
    unlockThen(service.p, keyring.p, [this, request, finish](SecretStatus unlocked) {
        finish(unlocked == SecretStatus::ok ? run(request) : SecretResult{unlocked, {}});
    });
}

void SecretServiceStore::startNext()
{
    // Called after each enqueue and each finished request; a request in progress or an empty queue
    // makes it do nothing.
    if (m_laneBusy || m_lane.empty())
        return;
    m_laneBusy = true;
    // The request stays in the queue while it runs, because runPrompting() gets only a reference.
    // A deque keeps that reference valid when others are added at the back.
    runPrompting(m_lane.front().request, [this](SecretResult result) { finishCurrent(std::move(result)); });
}

void SecretServiceStore::finishCurrent(SecretResult result)
{
    // The entry is taken off and the flag cleared before `done` is called. A callback that
    // enqueues another request runs on the worker already, so the lane has to be ready to start it
    // there and then.
    Queued current = std::move(m_lane.front());
    m_lane.pop_front();
    m_laneBusy = false;
    if (current.done)
        current.done(std::move(result));
    // Requests that never started are answered as failed, so no caller waits for a callback that
    // does not come. Quitting the loop then lets the destructor's join return.
    if (m_stopping) {
        for (auto& left : m_lane)
            if (left.done)
                left.done({SecretStatus::failed, {}});
        m_lane.clear();
        g_main_loop_quit(m_loop);
        return;
    }
    startNext();
}

} // namespace

// Each call makes a store with its own thread and queue, so queued requests are kept in order only
// within one store.
std::shared_ptr<SecretStore> makeSecretStore() { return std::make_shared<SecretServiceStore>(); }

SecretStore& SecretStore::shared() { return Shared<SecretStore>::get(makeSecretStore); }

} // namespace vq
