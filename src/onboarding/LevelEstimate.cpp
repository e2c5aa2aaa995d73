/*
 * Fetches a band in a coroutine and hands it to the practice as the first read. start() decides
 * whether to ask at all and gives each showing its own token, made from the object's; stop()
 * cancels that token, the destructor the object's.
 */
#include "onboarding/LevelEstimate.h"

#include "coach/CoachData.h"
#include "onboarding/OnboardingPractice.h"

namespace vq {

LevelEstimate::LevelEstimate(Links links, OnboardingPractice& practice, Clock& clock, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_practice(practice), m_clock(clock)
{ }

LevelEstimate::~LevelEstimate() { m_life.cancel(); }

void LevelEstimate::start(bool flat)
{
    if (flat || !m_practice.firstRead().isEmpty())
        return;
    if (!m_links.scores || !m_links.progressScores || !m_links.progressScores())
        return;
    // A run still going for this showing is left alone. One that stop() cancelled does not count,
    // so coming back to the step asks again.
    if (m_task && !m_task->isReady() && !m_shown.isCancelled())
        return;
    m_shown = m_life.child();
    m_task = run(QPointer<LevelEstimate>(this), m_shown);
}

void LevelEstimate::stop() { m_shown.cancel(); }

std::optional<QString> LevelEstimate::band(const ServiceResult<ScoresResponse>& answer)
{
    if (!answer || !answer->window.overall)
        return std::nullopt;
    return CoachData::bandLabel(*answer->window.overall);
}

QCoro::Task<void> LevelEstimate::run(QPointer<LevelEstimate> self, CancelToken token)
{
    // The first request goes out at once, the second 4000 ms after an answer without a band.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0 && !co_await sleepUnlessCancelled(kRetryMs, token, self->m_clock))
            co_return;
        if (!self || token.isCancelled())
            co_return;
        const ServiceResult<ScoresResponse> answer = co_await self->m_links.scores(token);
        // The object may have been destroyed during the await, so the pointer is checked before
        // each further use.
        if (!self || token.isCancelled())
            co_return;
        if (const auto found = band(answer)) {
            self->m_log.info("Level estimate arrived on attempt ", attempt + 1);
            self->m_practice.setFirstRead(*found);
            co_return;
        }
    }
}

} // namespace vq
