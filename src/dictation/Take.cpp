#include "dictation/Take.h"

namespace vq {

Take::Take(TakeDestination destination, std::optional<QString> practiceStep, std::optional<QString> app,
           bool formatting, qint64 keyDownMs)
    : destination(destination)
    , practiceStep(std::move(practiceStep))
    , keyDownMs(keyDownMs)
    , app(std::move(app))
    , formatting(formatting)
{ }

Take::~Take()
{
    m_life.cancel();
    // A long chain of finished takes is let go one link at a time: each link whose last holder
    // is this chain is emptied before it goes, so no destructor runs inside another.
    std::shared_ptr<Take> link = std::move(previous);
    while (link && link.use_count() == 1) {
        std::shared_ptr<Take> next = std::move(link->previous);
        link = std::move(next);
    }
}

QCoro::Task<void> Take::done(CancelToken token) const
{
    AsyncEvent done = m_done; // shares the event's state: the wait outlives nothing
    try {
        co_await done.wait(token);
    } catch (const Cancelled&) {
        // The caller checks its own token.
    }
}

void Take::finish()
{
    if (m_finishing)
        return;
    m_finishing = true;
    if (previous && !previous->isDone())
        m_waitForPrevious.emplace(completeAfter(previous, weak_from_this(), m_life));
    else
        complete();
}

QCoro::Task<void> Take::completeAfter(std::shared_ptr<Take> previous, std::weak_ptr<Take> self, CancelToken life)
{
    co_await previous->done(life);
    previous.reset();
    if (const auto take = self.lock())
        take->complete();
}

void Take::complete()
{
    previous.reset();
    m_done.set();
}

} // namespace vq
