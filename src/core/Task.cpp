/*
 * Suspends coroutines until a timer, an event or a cancel ends the wait, and resumes each wait
 * once. The sources of a wait share one ResumeOnce; the first to claim it resumes the coroutine,
 * and await_resume() then withdraws from the sources. Tokens and events keep their state behind a
 * shared pointer and a mutex. Handlers and waiters are moved out under the lock and called after
 * its release, so they may use the same token or event again.
 */
#include "core/Task.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

#include <map>

namespace vq {

struct CancelToken::State {
    std::mutex mutex;
    bool cancelled = false;
    quint64 nextId = 1;
    std::map<quint64, std::function<void()>> handlers;
    // Keeps this token's handler on its parent registered while the token lives.
    Registration parentLink;
};

struct CancelToken::Registration::Impl {
    // Weak, so a registration doesn't keep its token's state alive; once that is gone there is
    // nothing to erase.
    std::weak_ptr<CancelToken::State> state;
    quint64 id = 0;
    ~Impl()
    {
        if (auto s = state.lock()) {
            // The mutex isn't recursive, so a registration must not be let go by code that holds
            // this token's lock. After a cancel() the map is already empty and the erase does
            // nothing.
            std::lock_guard lock(s->mutex);
            s->handlers.erase(id);
        }
    }
};

CancelToken::Registration& CancelToken::Registration::operator=(Registration&& other) noexcept
{
    m_impl = std::move(other.m_impl);
    return *this;
}

CancelToken::Registration::~Registration() = default;

void CancelToken::Registration::reset() { m_impl.reset(); }

CancelToken::CancelToken() : m_state(std::make_shared<State>()) { }

bool CancelToken::isCancelled() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->cancelled;
}

void CancelToken::cancel() const
{
    std::map<quint64, std::function<void()>> handlers;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->cancelled)
            return;
        m_state->cancelled = true;
        // Handlers taken here run even if their registration is reset before their turn, so each
        // must own or check what it uses. They run in the order they were registered, as ids grow.
        handlers.swap(m_state->handlers);
    }
    for (auto& [id, handler] : handlers)
        handler();
}

void CancelToken::throwIfCancelled() const
{
    if (isCancelled())
        throw Cancelled{};
}

CancelToken CancelToken::child() const
{
    CancelToken child;
    std::weak_ptr<State> weak = child.m_state;
    // Called without the child's lock: under an already cancelled parent the handler runs at once
    // and takes that lock in cancel(). The weak pointer lets an abandoned child go while its
    // parent lives.
    auto link = onCancel([weak] {
        if (auto s = weak.lock()) {
            CancelToken t;
            t.m_state = s;
            t.cancel();
        }
    });
    std::lock_guard lock(child.m_state->mutex);
    child.m_state->parentLink = std::move(link);
    return child;
}

CancelToken::Registration CancelToken::onCancel(std::function<void()> handler) const
{
    Registration registration;
    {
        std::lock_guard lock(m_state->mutex);
        if (!m_state->cancelled) {
            const quint64 id = m_state->nextId++;
            m_state->handlers.emplace(id, std::move(handler));
            registration.m_impl = std::make_shared<Registration::Impl>();
            registration.m_impl->state = m_state;
            registration.m_impl->id = id;
            return registration;
        }
    }
    // The token was cancelled before: the handler, not yet moved from, runs here outside the lock,
    // and the caller gets an empty registration.
    handler();
    return registration;
}

void postToThread(QThread* thread, std::function<void()> fn)
{
    if (!thread)
        thread = QThread::currentThread();
    QObject* target = QAbstractEventDispatcher::instance(thread);
    if (!target && thread == QCoreApplication::instance()->thread())
        target = QCoreApplication::instance();
    Q_ASSERT_X(target, "postToThread", "the thread runs no event loop");
    QMetaObject::invokeMethod(target, std::move(fn), Qt::QueuedConnection);
}

void ResumeOnce::bind(std::coroutine_handle<> handle)
{
    m_handle = handle;
    m_thread = QThread::currentThread();
}

bool ResumeOnce::claim()
{
    bool expected = false;
    return m_claimed.compare_exchange_strong(expected, true);
}

bool ResumeOnce::resumeNow()
{
    if (!claim())
        return false;
    // The coroutine may run to its end in here and drop its awaiter, so no member is read
    // afterwards.
    m_handle.resume();
    return true;
}

bool ResumeOnce::resumeQueued()
{
    // A shortcut only: true means posted, not resumed. Two callers can both post, and the later
    // post then fails its claim.
    if (m_claimed.load())
        return false;
    postToThread(m_thread, [self = shared_from_this()] { self->resumeNow(); });
    return true;
}

bool ResumeOnce::resume() { return QThread::currentThread() == m_thread ? resumeNow() : resumeQueued(); }

namespace {

// Suspends until the clock's timer fires or the token is cancelled, whichever comes first. The
// awaiter is a cheap handle on shared state, so a copy made by the coroutine machinery is harmless.
class SleepAwaiter {
public:
    SleepAwaiter(qint64 ms, CancelToken token, Clock& clock, bool continuous = false)
        : d(std::make_shared<State>(ms, std::move(token), clock, continuous))
    { }

    bool await_ready() const { return d->token.isCancelled(); }
    void await_suspend(std::coroutine_handle<> handle)
    {
        d->once->bind(handle);
        // The callbacks hold the ResumeOnce and not the State: the State owns the token, whose
        // handler would otherwise keep the State alive in a circle.
        auto guard = d->once;
        auto fire = [guard] { guard->resumeNow(); };
        d->timer = d->continuous ? d->clock.startContinuousTimer(d->ms, fire) : d->clock.startTimer(d->ms, fire);
        d->registration = d->token.onCancel([guard] { guard->resume(); });
    }
    bool await_resume()
    {
        d->registration.reset();
        if (d->timer)
            d->clock.cancelTimer(d->timer);
        // The token decides, not what woke the wait: a sleep whose timer fired answers false if
        // the token is cancelled by now.
        return !d->token.isCancelled();
    }

private:
    struct State {
        State(qint64 ms, CancelToken token, Clock& clock, bool continuous)
            : ms(ms), token(std::move(token)), clock(clock), continuous(continuous)
        { }
        qint64 ms;
        CancelToken token;
        Clock& clock;
        bool continuous;
        std::shared_ptr<ResumeOnce> once = std::make_shared<ResumeOnce>();
        Clock::TimerId timer = 0;
        CancelToken::Registration registration;
    };
    std::shared_ptr<State> d;
};

} // namespace

QCoro::Task<void> sleep(qint64 ms, CancelToken token, Clock& clock)
{
    const bool slept = co_await SleepAwaiter(ms, token, clock);
    if (!slept)
        throw Cancelled{};
}

QCoro::Task<bool> sleepUnlessCancelled(qint64 ms, CancelToken token, Clock& clock)
{
    const bool slept = co_await SleepAwaiter(ms, token, clock);
    co_return slept;
}

QCoro::Task<bool> continuousSleepUnlessCancelled(qint64 ms, CancelToken token, Clock& clock)
{
    const bool slept = co_await SleepAwaiter(ms, token, clock, true);
    co_return slept;
}

struct AsyncEvent::State {
    std::mutex mutex;
    bool set = false;
    quint64 nextId = 1;
    std::map<quint64, std::shared_ptr<ResumeOnce>> waiters;
};

AsyncEvent::AsyncEvent() : m_state(std::make_shared<State>()) { }

void AsyncEvent::set()
{
    std::map<quint64, std::shared_ptr<ResumeOnce>> waiters;
    {
        std::lock_guard lock(m_state->mutex);
        if (m_state->set)
            return;
        m_state->set = true;
        waiters.swap(m_state->waiters);
    }
    // Queued, so a waiter on the calling thread goes on only after set() has returned.
    for (auto& [id, waiter] : waiters)
        waiter->resumeQueued();
}

bool AsyncEvent::isSet() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->set;
}

QCoro::Task<void> AsyncEvent::wait(CancelToken token)
{
    // Copyable: a handle on the event's state plus this wait's own part.
    struct Awaiter {
        Awaiter(std::shared_ptr<State> state, CancelToken token) : state(std::move(state)), token(std::move(token)) { }
        std::shared_ptr<State> state;
        CancelToken token;
        std::shared_ptr<ResumeOnce> once = std::make_shared<ResumeOnce>();
        // Stays 0 when the wait never joined the waiters; ids start at 1, so the erase in
        // await_resume() then removes nothing.
        std::shared_ptr<quint64> idHolder = std::make_shared<quint64>(0);
        std::shared_ptr<CancelToken::Registration> registration = std::make_shared<CancelToken::Registration>();

        bool await_ready()
        {
            std::lock_guard lock(state->mutex);
            return state->set || token.isCancelled();
        }
        bool await_suspend(std::coroutine_handle<> handle)
        {
            once->bind(handle);
            {
                std::lock_guard lock(state->mutex);
                // set() may have come since await_ready(). Under the lock it is either seen here,
                // or it will find this waiter in the map.
                if (state->set)
                    return false;
                *idHolder = state->nextId++;
                state->waiters.emplace(*idHolder, once);
            }
            auto guard = once;
            *registration = token.onCancel([guard] { guard->resume(); });
            return true;
        }
        void await_resume()
        {
            registration->reset();
            std::lock_guard lock(state->mutex);
            state->waiters.erase(*idHolder);
        }
    };
    co_await Awaiter{m_state, token};
    // An event that was set counts even if the token is cancelled as well.
    if (!isSet())
        token.throwIfCancelled();
}

} // namespace vq
