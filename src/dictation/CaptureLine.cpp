/*
 * Runs opens one behind another as a chain of events: open swaps its own event in as the tail, and
 * its task waits on the event it displaced before it starts anything. Withdrawing a ticket does
 * not interrupt a start under way; the task looks for its ticket among the live ones once the
 * start returns and closes the capture itself if it is gone.
 */
#include "dictation/CaptureLine.h"

#include "core/Task.h"

namespace vq {

struct CaptureLine::Open {
    AsyncEvent finished;
};

CaptureLine::CaptureLine(Close closeCapture) { m_state->closeCapture = std::move(closeCapture); }

int CaptureLine::issueTicket()
{
    const int ticket = ++m_state->lastTicket;
    m_state->live.insert(ticket);
    return ticket;
}

QCoro::Task<Result<bool, RecorderError>> CaptureLine::open(int ticket, After after, Start start, CancelToken token)
{
    // The new tail is in place before anything is awaited: an open asked for right after this
    // one waits for it completely, whatever the speed of each start.
    auto mine = std::make_shared<Open>();
    std::shared_ptr<Open> previous = std::exchange(m_state->tail, mine);
    return run(m_state, std::move(previous), std::move(mine), ticket, std::move(after), std::move(start),
               std::move(token));
}

QCoro::Task<Result<bool, RecorderError>> CaptureLine::run(std::shared_ptr<State> state, std::shared_ptr<Open> previous,
                                                          std::shared_ptr<Open> mine, int ticket, After after,
                                                          Start start, CancelToken token)
{
    // A guard instead of a call at the end: the event is set on a failed start, a cancelled wait
    // or an exception too, and without it the next open would wait for good.
    struct Finish {
        std::shared_ptr<Open> open;
        ~Finish() { open->finished.set(); }
    } finish{mine};
    bool cancelled = false;
    if (previous) {
        try {
            co_await previous->finished.wait(token);
        } catch (const Cancelled&) {
            cancelled = true;
        }
    }
    if (cancelled)
        co_return RecorderError::captureFailed();
    previous.reset();
    if (after)
        co_await after();
    const std::optional<RecorderError> error = co_await start();
    if (error)
        co_return *error;
    // If ticket 3 was withdrawn during the start, it is not live here: the capture is closed and
    // the answer is false.
    if (state->live.contains(ticket)) {
        state->opened.insert(ticket);
        co_return true;
    }
    if (state->closeCapture)
        state->closeCapture();
    co_return false;
}

void CaptureLine::withdraw(int ticket)
{
    m_state->live.erase(ticket);
    // erase gives 0 for a ticket that is not opened, so a second withdraw closes nothing.
    if (m_state->opened.erase(ticket) && m_state->closeCapture)
        m_state->closeCapture();
}

void CaptureLine::takeOver(int ticket)
{
    m_state->live.erase(ticket);
    m_state->opened.erase(ticket);
}

} // namespace vq
