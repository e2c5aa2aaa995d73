// The focused element over AT-SPI (libatspi). libatspi is not thread-safe and its calls block, so
// every call runs on one thread of our own, with a GLib main context of its own; the main thread
// awaits the answer. Each call to another application gives up after 0.25 s, and a reading stops
// at the first call that fails, so a hung application costs one time-out per reading.
//
// This application's own windows are never read over AT-SPI: our own bridge answers on the main
// thread. Their focused field is asked directly through Qt's input-method query instead.
//
// libatspi hands some of its connections to GLib's global default main context whatever it is
// told (the direct connection to each application, at every call), so that context must belong
// to the AT-SPI thread alone: the thread acquires it for good, and Qt's main loop must not run on
// it (QT_NO_GLIB, set by prepareProcess() before the application object is made). Where Qt's main
// loop does run on it, readings are refused rather than risk two threads dispatching one
// connection (which deadlocks).
#include "platform/Accessibility.h"

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/SerialQueue.h"
#include "core/Task.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QWindow>

#include <atspi/atspi.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace vq {

namespace {

Logger accessibilityLog{"Accessibility"};

constexpr int kAtspiCallTimeoutMs = 250;
// The main thread's own bound on one reading: a worker stuck past it (a peer that does not let
// go, a bus that never answers) costs the reading, not the interface.
constexpr qint64 kReadingBoundMs = 1500;
// An application that did not answer in time is left alone for a while when the caller did not
// name the application in front, so one hung window in the background does not slow every reading.
constexpr qint64 kQuietMs = 5000;
// The most elements looked at when an application offers no search for the focused one.
constexpr int kWalkBudget = 4000;

qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

template <class T>
struct Unref {
    void operator()(T* p) const
    {
        if (p)
            g_object_unref(p);
    }
};
template <class T>
using Ref = std::unique_ptr<T, Unref<T>>;

// One GError slot per call: `failed()` after the call tells whether it failed.
class Error {
public:
    ~Error() { clear(); }
    GError** out()
    {
        clear();
        return &m_error;
    }
    bool failed() const { return m_error != nullptr; }

private:
    void clear()
    {
        if (m_error)
            g_error_free(m_error);
        m_error = nullptr;
    }
    GError* m_error = nullptr;
};

QString fromUtf8(gchar* text)
{
    QString s = QString::fromUtf8(text);
    g_free(text);
    return s;
}

// FNV-1a over the element's bus name and object path: the same element gives the same number for
// as long as it lives.
quint64 identityOf(AtspiAccessible* element)
{
    const AtspiObject* object = ATSPI_OBJECT(element);
    quint64 h = 14695981039346656037ull;
    auto mix = [&h](const char* s) {
        for (; s && *s; ++s) {
            h ^= quint8(*s);
            h *= 1099511628211ull;
        }
        h ^= 0xff;
        h *= 1099511628211ull;
    };
    mix(object->app ? object->app->bus_name : nullptr);
    mix(object->path);
    return h;
}

// The UTF-16 offset of a character offset (AT-SPI counts code points).
std::optional<qsizetype> utf16Offset(const QString& text, gint characters)
{
    if (characters < 0)
        return std::nullopt;
    qsizetype i = 0;
    for (gint n = 0; n < characters; ++n) {
        if (i >= text.size())
            return std::nullopt;
        i += (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
    }
    return i;
}

bool isTextRole(AtspiRole role)
{
    switch (role) {
    case ATSPI_ROLE_ENTRY:
    case ATSPI_ROLE_TEXT:
    case ATSPI_ROLE_COMBO_BOX:
    case ATSPI_ROLE_EDITBAR:
    case ATSPI_ROLE_SPIN_BUTTON: return true;
    default: return false;
    }
}

// Everything below runs on the AT-SPI thread only.
class AtspiSession {
public:
    explicit AtspiSession(bool mainLoopOnGlib) : m_mainLoopOnGlib(mainLoopOnGlib) { }

    std::optional<Accessibility::Focus> focused(const Accessibility::Request& request)
    {
        std::optional<Accessibility::Focus> focus;
        inDispatch([&] {
            if (start())
                focus = read(request);
        });
        return focus;
    }

    bool replaceSelection(quint64 identity, const QString& replacement)
    {
        bool written = false;
        inDispatch([&] {
            if (start())
                written = write(identity, replacement);
        });
        return written;
    }

private:
    bool start()
    {
        if (m_state == State::ready)
            return true;
        if (m_state == State::unavailable)
            return false;
        m_state = State::unavailable;
        // A failed start cannot be retried: libatspi remembers it and would abort on the next call.
        if (atspi_init() > 1) {
            accessibilityLog.error("The accessibility bus cannot be reached — the focused field cannot be read");
            return false;
        }
        atspi_set_main_context(g_main_context_default());
        atspi_set_timeout(kAtspiCallTimeoutMs, 0);
        m_desktop.reset(atspi_get_desktop(0));
        // No cache mask is set: libatspi uses its cache only while an event loop of its own runs
        // (never here), and without a cache its own handlers would call out from a dispatch.
        m_state = m_desktop ? State::ready : State::unavailable;
        return m_state == State::ready;
    }

    // Runs `work` from inside a dispatch of the context, after what arrived meanwhile. libatspi
    // dispatches incoming messages after each call when no dispatch is under way, and a handler
    // that calls again from there waits for itself; from inside a dispatch it does not.
    void inDispatch(const std::function<void()>& work)
    {
        GMainContext* context = g_main_context_default();
        if (!m_owns && !m_mainLoopOnGlib)
            m_owns = g_main_context_acquire(context);
        if (!m_owns) {
            if (m_state != State::unavailable)
                accessibilityLog.error(
                    "GLib's default main context is not free for the AT-SPI thread — the focused field cannot be read");
            m_state = State::unavailable;
            return;
        }
        struct Job {
            const std::function<void()>* work;
            bool done = false;
        } job{&work};
        GSource* source = g_idle_source_new();
        g_source_set_priority(source, G_PRIORITY_LOW);
        g_source_set_callback(
            source,
            [](gpointer data) -> gboolean {
                auto* j = static_cast<Job*>(data);
                (*j->work)();
                j->done = true;
                return G_SOURCE_REMOVE;
            },
            &job, nullptr);
        g_source_attach(source, context);
        g_source_unref(source);
        while (!job.done)
            g_main_context_iteration(context, TRUE);
    }

    bool quiet(qint64 pid) const
    {
        const auto it = m_quietUntil.find(pid);
        return it != m_quietUntil.end() && it->second > steadyMs();
    }

    struct Window {
        Ref<AtspiAccessible> window;
        qint64 pid = 0;
    };

    // The active window of another application (the front one when named).
    std::optional<Window> activeWindow(const std::optional<qint64>& frontPid)
    {
        Error error;
        const gint apps = atspi_accessible_get_child_count(m_desktop.get(), error.out());
        if (error.failed())
            return std::nullopt;
        const qint64 ownPid = qint64(getpid());
        for (gint i = 0; i < apps; ++i) {
            Ref<AtspiAccessible> app(atspi_accessible_get_child_at_index(m_desktop.get(), i, error.out()));
            if (!app || error.failed())
                continue;
            const qint64 pid = qint64(atspi_accessible_get_process_id(app.get(), error.out()));
            if (error.failed() || pid == ownPid || (frontPid && pid != *frontPid) || (!frontPid && quiet(pid)))
                continue;
            const gint windows = atspi_accessible_get_child_count(app.get(), error.out());
            if (error.failed()) {
                m_quietUntil[pid] = steadyMs() + kQuietMs;
                continue;
            }
            for (gint j = 0; j < windows; ++j) {
                Ref<AtspiAccessible> window(atspi_accessible_get_child_at_index(app.get(), j, error.out()));
                if (!window || error.failed())
                    break;
                Ref<AtspiStateSet> states(atspi_accessible_get_state_set(window.get()));
                if (!states) {
                    m_quietUntil[pid] = steadyMs() + kQuietMs;
                    break;
                }
                if (atspi_state_set_contains(states.get(), ATSPI_STATE_ACTIVE))
                    return Window{std::move(window), pid};
            }
        }
        return std::nullopt;
    }

    // The focused element inside `window`, asked with one search where the application offers
    // it, else by walking its tree (at most kWalkBudget elements).
    Ref<AtspiAccessible> focusedIn(AtspiAccessible* window, bool& failed)
    {
        if (Ref<AtspiCollection> collection{atspi_accessible_get_collection_iface(window)}) {
            GArray* wanted = g_array_new(FALSE, FALSE, sizeof(AtspiStateType));
            const AtspiStateType focusedState = ATSPI_STATE_FOCUSED;
            g_array_append_val(wanted, focusedState);
            Ref<AtspiStateSet> states(atspi_state_set_new(wanted));
            g_array_free(wanted, TRUE);
            Ref<AtspiMatchRule> rule(atspi_match_rule_new(
                states.get(), ATSPI_Collection_MATCH_ALL, nullptr, ATSPI_Collection_MATCH_NONE, nullptr,
                ATSPI_Collection_MATCH_NONE, nullptr, ATSPI_Collection_MATCH_NONE, FALSE));
            Error error;
            GArray* found = atspi_collection_get_matches(collection.get(), rule.get(),
                                                         ATSPI_Collection_SORT_ORDER_CANONICAL, 1, TRUE, error.out());
            if (!error.failed()) {
                Ref<AtspiAccessible> first;
                if (found) {
                    for (guint i = 0; i < found->len; ++i) {
                        auto* element = g_array_index(found, AtspiAccessible*, i);
                        if (i == 0)
                            first.reset(element);
                        else
                            g_object_unref(element);
                    }
                    g_array_free(found, TRUE);
                }
                return first;
            }
            // Not offered after all, or no answer: walk, unless the application hangs.
            if (!atspi_accessible_get_state_set(window)) {
                failed = true;
                return {};
            }
        }
        std::vector<Ref<AtspiAccessible>> stack;
        stack.emplace_back(Ref<AtspiAccessible>(ATSPI_ACCESSIBLE(g_object_ref(window))));
        for (int seen = 0; !stack.empty() && seen < kWalkBudget; ++seen) {
            Ref<AtspiAccessible> element = std::move(stack.back());
            stack.pop_back();
            Ref<AtspiStateSet> states(atspi_accessible_get_state_set(element.get()));
            if (!states) {
                failed = true;
                return {};
            }
            if (atspi_state_set_contains(states.get(), ATSPI_STATE_FOCUSED))
                return element;
            // Hidden parts and lists that manage their own (possibly endless) children are skipped.
            if (!atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING) ||
                atspi_state_set_contains(states.get(), ATSPI_STATE_MANAGES_DESCENDANTS))
                continue;
            Error error;
            const gint children = atspi_accessible_get_child_count(element.get(), error.out());
            for (gint i = children - 1; i >= 0 && !error.failed(); --i) {
                if (AtspiAccessible* child = atspi_accessible_get_child_at_index(element.get(), i, error.out()))
                    stack.emplace_back(child);
            }
        }
        return {};
    }

    std::optional<Accessibility::Focus> read(const Accessibility::Request& request)
    {
        std::optional<Window> window = activeWindow(request.frontPid);
        if (!window)
            return std::nullopt;
        bool failed = false;
        Ref<AtspiAccessible> element = focusedIn(window->window.get(), failed);
        if (failed)
            m_quietUntil[window->pid] = steadyMs() + kQuietMs;
        if (!element)
            return std::nullopt;

        Accessibility::Focus focus;
        focus.identity = identityOf(element.get());
        if (request.windowTitle) {
            Error error;
            gchar* name = atspi_accessible_get_name(window->window.get(), error.out());
            if (!error.failed())
                focus.windowTitle = fromUtf8(name);
            else
                g_free(name);
        }
        // Fail closed: a role or state that cannot be read makes the element secure.
        Error error;
        const AtspiRole role = atspi_accessible_get_role(element.get(), error.out());
        Ref<AtspiStateSet> states(error.failed() ? nullptr : atspi_accessible_get_state_set(element.get()));
        if (error.failed() || !states || role == ATSPI_ROLE_PASSWORD_TEXT || role == ATSPI_ROLE_INVALID ||
            role == ATSPI_ROLE_UNKNOWN) {
            focus.kind = Accessibility::Kind::secure;
            return focus;
        }
        // A terminal's text holds keys and passwords typed at a prompt: never read.
        if (role == ATSPI_ROLE_TERMINAL)
            return focus;
        Ref<AtspiText> text(atspi_accessible_get_text_iface(element.get()));
        if (!text || !(isTextRole(role) || atspi_state_set_contains(states.get(), ATSPI_STATE_EDITABLE)))
            return focus;
        focus.kind = Accessibility::Kind::text;
        readText(element.get(), text.get(), request, focus);
        return focus;
    }

    // Inserts the replacement at the start of the focused element's selection, then deletes the
    // old selection behind it: only into the element read before, and only an editable text.
    bool write(quint64 identity, const QString& replacement)
    {
        std::optional<Window> window = activeWindow(std::nullopt);
        if (!window)
            return false;
        bool failed = false;
        Ref<AtspiAccessible> element = focusedIn(window->window.get(), failed);
        if (!element || identityOf(element.get()) != identity)
            return false;
        Error error;
        const AtspiRole role = atspi_accessible_get_role(element.get(), error.out());
        if (error.failed() || role == ATSPI_ROLE_PASSWORD_TEXT || role == ATSPI_ROLE_TERMINAL)
            return false;
        Ref<AtspiText> text(atspi_accessible_get_text_iface(element.get()));
        Ref<AtspiEditableText> editable(atspi_accessible_get_editable_text_iface(element.get()));
        if (!text || !editable)
            return false;
        const gint selections = atspi_text_get_n_selections(text.get(), error.out());
        if (error.failed() || selections < 1)
            return false;
        AtspiRange* range = atspi_text_get_selection(text.get(), 0, error.out());
        if (!range || error.failed()) {
            g_free(range);
            return false;
        }
        const gint start = std::min(range->start_offset, range->end_offset);
        const gint end = std::max(range->start_offset, range->end_offset);
        g_free(range);
        if (end <= start)
            return false;
        const QByteArray utf8 = replacement.toUtf8();
        const gint inserted = gint(replacement.toUcs4().size());
        if (!atspi_editable_text_insert_text(editable.get(), start, utf8.constData(), gint(utf8.size()), error.out()) ||
            error.failed())
            return false;
        return atspi_editable_text_delete_text(editable.get(), start + inserted, end + inserted, error.out()) &&
            !error.failed();
    }

    void readText(AtspiAccessible* element, AtspiText* text, const Accessibility::Request& request,
                  Accessibility::Focus& focus)
    {
        Error error;
        gint start = -1;
        gint end = -1;
        if (request.selection || request.selectedText) {
            const gint selections = atspi_text_get_n_selections(text, error.out());
            if (error.failed())
                return;
            if (selections > 0) {
                AtspiRange* range = atspi_text_get_selection(text, 0, error.out());
                if (range) {
                    start = std::min(range->start_offset, range->end_offset);
                    end = std::max(range->start_offset, range->end_offset);
                    g_free(range);
                }
            } else {
                start = end = atspi_text_get_caret_offset(text, error.out());
            }
            if (error.failed())
                return;
        }
        if (request.selectedText && start >= 0 && end > start) {
            // Bounded as the value is: a selection of a whole book is not taken.
            const gint last = gint(std::min<qint64>(end, qint64(start) + request.longestValue));
            focus.selectedText = fromUtf8(atspi_text_get_text(text, start, last, error.out()));
            if (error.failed()) {
                focus.selectedText.reset();
                return;
            }
        }
        if (request.value) {
            const gint count = atspi_text_get_character_count(text, error.out());
            if (error.failed())
                return;
            // A text of more characters than the limit holds at least as many UTF-16 units.
            if (count >= 0 && qint64(count) <= request.longestValue) {
                QString value = fromUtf8(atspi_text_get_text(text, 0, count, error.out()));
                if (error.failed())
                    return;
                if (value.size() <= request.longestValue) {
                    if (request.selection && start >= 0) {
                        const auto from = utf16Offset(value, start);
                        const auto to = utf16Offset(value, end);
                        if (from && to)
                            focus.selection = Accessibility::Range{*from, *to - *from};
                    }
                    focus.value = std::move(value);
                }
            }
        }
        if (request.placeholder) {
            GHashTable* attributes = atspi_accessible_get_attributes(element, error.out());
            if (attributes) {
                if (const auto* placeholder = static_cast<const char*>(
                        g_hash_table_lookup(attributes, "placeholder-text")))
                    focus.placeholder = QString::fromUtf8(placeholder);
                g_hash_table_unref(attributes);
            }
        }
    }

    enum class State {
        fresh,
        ready,
        unavailable
    };
    State m_state = State::fresh;
    const bool m_mainLoopOnGlib;
    bool m_owns = false; // this thread owns GLib's default context (for good)
    Ref<AtspiAccessible> m_desktop;
    std::map<qint64, qint64> m_quietUntil; // process id to the steady time it may be asked again
};

// The focused field of one of our own windows, through the input-method query every Qt text
// control answers. Nothing when none of our windows has the focus.
std::optional<Accessibility::Focus> ownFocus(const Accessibility::Request& request)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return std::nullopt;
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return std::nullopt;
    Accessibility::Focus focus;
    focus.ownProcess = true;
    if (request.windowTitle)
        focus.windowTitle = window->title();
    QObject* object = QGuiApplication::focusObject();
    focus.identity = quint64(quintptr(object ? static_cast<void*>(object) : static_cast<void*>(window)));
    if (!object)
        return focus;
    QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints | Qt::ImSurroundingText | Qt::ImCursorPosition |
                                 Qt::ImAnchorPosition | Qt::ImCurrentSelection);
    QCoreApplication::sendEvent(object, &query);
    if (!query.value(Qt::ImEnabled).toBool())
        return focus;
    const auto hints = Qt::InputMethodHints(query.value(Qt::ImHints).toInt());
    if (hints & (Qt::ImhHiddenText | Qt::ImhSensitiveData)) {
        focus.kind = Accessibility::Kind::secure;
        return focus;
    }
    focus.kind = Accessibility::Kind::text;
    // Qt answers the text around the caret (the current paragraph of a multi-line control).
    const QString text = query.value(Qt::ImSurroundingText).toString();
    if (request.value && text.size() <= request.longestValue) {
        focus.value = text;
        const qsizetype cursor = query.value(Qt::ImCursorPosition).toInt();
        const qsizetype anchor = query.value(Qt::ImAnchorPosition).toInt();
        const qsizetype from = std::min(cursor, anchor);
        const qsizetype to = std::max(cursor, anchor);
        if (request.selection && from >= 0 && to <= text.size())
            focus.selection = Accessibility::Range{from, to - from};
    }
    if (request.selectedText)
        focus.selectedText = query.value(Qt::ImCurrentSelection).toString();
    return focus;
}

class AtspiAccessibility final : public Accessibility {
public:
    AtspiAccessibility()
        : m_session(std::make_shared<AtspiSession>(mainLoopOnGlib())), m_queue(QStringLiteral("com.voxquill.atspi"))
    { }

    QCoro::Task<std::optional<Focus>> focused(Request request, CancelToken token) override
    {
        if (std::optional<Focus> own = ownFocus(request))
            co_return own;
        // A reading still running past its bound means the thread is stuck: answer at once
        // rather than queue behind it.
        const qint64 busySince = m_state->busySince.load();
        if (busySince != 0 && steadyMs() - busySince > kReadingBoundMs)
            co_return std::nullopt;

        struct Answer {
            std::optional<Focus> focus;
        };
        auto answer = std::make_shared<Answer>();
        AsyncEvent done;
        m_queue.async([session = m_session, state = m_state, request, answer, done]() mutable {
            state->busySince.store(steadyMs());
            answer->focus = session->focused(request);
            state->busySince.store(0);
            done.set();
        });
        const CancelToken bound = token.child();
        Clock& clock = Clock::shared();
        const auto timer = clock.startTimer(kReadingBoundMs, [bound] { bound.cancel(); });
        const bool answered = co_await waitFor(done, bound);
        clock.cancelTimer(timer);
        if (!answered)
            co_return std::nullopt;
        std::optional<Focus> focus = std::move(answer->focus);
        co_return focus;
    }

    QCoro::Task<bool> replaceSelection(quint64 identity, QString text, CancelToken token) override
    {
        const qint64 busySince = m_state->busySince.load();
        if (busySince != 0 && steadyMs() - busySince > kReadingBoundMs)
            co_return false;
        auto written = std::make_shared<std::atomic<bool>>(false);
        AsyncEvent done;
        m_queue.async([session = m_session, state = m_state, identity, text, written, done]() mutable {
            state->busySince.store(steadyMs());
            written->store(session->replaceSelection(identity, text));
            state->busySince.store(0);
            done.set();
        });
        const CancelToken bound = token.child();
        Clock& clock = Clock::shared();
        const auto timer = clock.startTimer(kReadingBoundMs, [bound] { bound.cancel(); });
        const bool answered = co_await waitFor(done, bound);
        clock.cancelTimer(timer);
        co_return answered && written->load();
    }

private:
    static bool mainLoopOnGlib()
    {
        QCoreApplication* app = QCoreApplication::instance();
        QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
        return dispatcher && dispatcher->inherits("QEventDispatcherGlib");
    }

    static QCoro::Task<bool> waitFor(AsyncEvent done, CancelToken bound)
    {
        try {
            co_await done.wait(bound);
            co_return true;
        } catch (const Cancelled&) {
            co_return false;
        }
    }

    struct State {
        std::atomic<qint64> busySince{0};
    };
    std::shared_ptr<AtspiSession> m_session; // used on the queue's thread only
    std::shared_ptr<State> m_state = std::make_shared<State>();
    SerialQueue m_queue; // last: its thread ends (after the queued readings) before the rest goes
};

} // namespace

std::shared_ptr<Accessibility> makeAccessibility() { return std::make_shared<AtspiAccessibility>(); }

void Accessibility::prepareProcess() { qputenv("QT_NO_GLIB", "1"); }

} // namespace vq
