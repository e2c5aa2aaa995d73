/*
 * Loads the signed-in account's report through the functions in Links, holds what came back and
 * derives the level bands from it. A load copies the generation and its token when it starts and
 * checks both after its last wait, so an answer from before a reset is dropped. refresh() fills
 * the report in one go, while loadDetail() fills one habit and may schedule itself again through
 * m_polls. Tasks the store starts by itself are kept in m_tasks.
 */
#include "coach/CoachData.h"

#include "core/Shared.h"

namespace vq {

namespace {

// One read of the report, started at once; its failure, cancellation included, is an absent
// result, and it never throws, so every read started is awaited.
template <class T>
QCoro::Task<std::optional<T>> absentOnFailure(const std::function<QCoro::Task<ServiceResult<T>>(CancelToken)>& read,
                                              CancelToken token)
{
    if (!read)
        co_return std::nullopt;
    // A cancelled read throws out of the co_await. Caught here, it leaves refresh() free to await
    // the other two.
    try {
        ServiceResult<T> answer = co_await read(token);
        if (answer)
            co_return std::move(answer).value();
    } catch (const Cancelled&) { }
    co_return std::nullopt;
}

// A kept task whose end by cancellation is its normal end.
QCoro::Task<void> untilCancelled(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const Cancelled&) { }
}

} // namespace

CoachData::CoachData(Links links, Clock& clock) : m_links(std::move(links)), m_clock(clock)
{
    m_account = account();
    // Derived from m_life, so the destructor's single cancel reaches the current generation's
    // loads and, through them, the polls.
    m_generationToken = m_life.child();
}

CoachData::~CoachData() { m_life.cancel(); }

CoachData& CoachData::shared() { return Shared<CoachData>::get(); }

const QStringList& CoachData::bands()
{
    static const QStringList ladder{QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                                    QStringLiteral("B2"), QStringLiteral("C1"), QStringLiteral("C2")};
    return ladder;
}

QString CoachData::bandLabel(qint64 score)
{
    constexpr qint64 kTops[] = {23, 38, 53, 68, 83};
    // The comparison is strict, so a score equal to a top belongs to the next band: 52 gives B1,
    // 53 gives B2.
    for (int i = 0; i < 5; ++i) {
        if (score < kTops[i])
            return bands().at(i);
    }
    return bands().last();
}

std::optional<QString> CoachData::band() const
{
    if (!m_scores || !m_scores->window.overall)
        return std::nullopt;
    return bandLabel(*m_scores->window.overall);
}

std::optional<CoachData::Start> CoachData::startBand() const
{
    const std::optional<QString> current = band();
    if (!current)
        return std::nullopt;
    // The first scored day settles the answer and later days are not looked at. With 30 (A2) first
    // and 60 (B2) now, the start is A2 on that day; with 70 (C1) first there is none.
    for (const ScoresResponse::DayPoint& point : m_scores->series) {
        if (!point.overall)
            continue;
        const QString first = bandLabel(*point.overall);
        if (bands().indexOf(first) < bands().indexOf(*current))
            return Start{first, point.day};
        return std::nullopt;
    }
    return std::nullopt;
}

QList<SkillSummary> CoachData::allHabits() const
{
    QList<SkillSummary> habits;
    if (m_skills) {
        for (const SkillCategory& category : m_skills->habits())
            habits.append(category.skill);
    }
    return habits;
}

QCoro::Task<void> CoachData::refresh()
{
    if (!account()) {
        empty();
        co_return;
    }
    if (m_loading)
        co_return;
    setLoading(true);
    const quint64 generation = m_generation;
    const CancelToken token = m_generationToken;
    const qint64 startMs = m_clock.monotonicMs();
    // All three start before the first is awaited.
    auto overview = absentOnFailure(m_links.overview, token);
    auto skills = absentOnFailure(m_links.skills, token);
    auto scores = absentOnFailure(m_links.scores, token);
    std::optional<LearningOverview> newOverview = co_await overview;
    std::optional<SkillsList> newSkills = co_await skills;
    std::optional<ScoresResponse> newScores = co_await scores;
    // The token is a local copy and is tested first, so a cancelled load does not read the store.
    // m_loading is left alone: reset() has lowered it, and a newer refresh may have raised it
    // again.
    if (token.isCancelled() || generation != m_generation)
        co_return;
    if (newOverview)
        m_overview = std::move(newOverview);
    if (newSkills)
        m_skills = std::move(newSkills);
    if (newScores)
        m_scores = std::move(newScores);
    // Stamped even when a part failed, so refreshIfStale() then waits out the full kStaleMs before
    // trying again.
    m_fetchedAtMs = m_clock.monotonicMs();
    m_log.info("coach loaded in ", *m_fetchedAtMs - startMs, " ms");
    Q_EMIT reportChanged();
    setLoading(false);
}

QCoro::Task<void> CoachData::refreshIfStale()
{
    if (m_fetchedAtMs && m_clock.monotonicMs() - *m_fetchedAtMs < kStaleMs)
        co_return;
    co_await refresh();
}

QCoro::Task<void> CoachData::loadDetail(QString id, int attempt)
{
    if (!m_links.detail)
        co_return;
    const quint64 generation = m_generation;
    const CancelToken token = m_generationToken;
    ServiceResult<SkillDetailPayload> answer = co_await m_links.detail(id, token);
    if (!answer || token.isCancelled() || generation != m_generation)
        co_return;
    const bool pending = answer->clustersPending;
    m_details.insert(id, std::move(answer).value());
    Q_EMIT detailsChanged();
    // This answer replaces a poll still waiting for the habit. When that poll made this very call,
    // it cancels its own token, which does not stop this load because it runs on the generation's
    // token.
    if (const auto poll = m_polls.find(id); poll != m_polls.end()) {
        poll->cancel();
        m_polls.erase(poll);
    }
    // Attempts 0 to 4 can schedule another and attempt 5 cannot, so opening a habit leads to at
    // most six reads.
    if (!pending || attempt > kLastPolledAttempt)
        co_return;
    const CancelToken poll = token.child();
    m_polls.insert(id, poll);
    // The values are passed as parameters, not captured: the closure is a temporary that is gone
    // while the coroutine sleeps, but parameters live on in its frame.
    m_tasks.add([](CoachData* store, QString habit, int next, CancelToken until) -> QCoro::Task<void> {
        if (!co_await continuousSleepUnlessCancelled(kPollMs, until, store->m_clock) || until.isCancelled())
            co_return;
        co_await untilCancelled(store->loadDetail(habit, next));
    }(this, id, attempt + 1, poll));
}

void CoachData::reset()
{
    ++m_generation;
    m_generationToken.cancel();
    m_generationToken = m_life.child();
    for (CancelToken& poll : m_polls)
        poll.cancel();
    m_polls.clear();
    empty();
    // A refresh cut off by the reset returns without lowering the flag. Left raised, it would make
    // the next refresh() return at once.
    setLoading(false);
}

void CoachData::empty()
{
    m_overview.reset();
    m_skills.reset();
    m_scores.reset();
    m_details.clear();
    m_fetchedAtMs.reset();
    Q_EMIT reportChanged();
    Q_EMIT detailsChanged();
}

std::optional<QString> CoachData::account() const { return m_links.userId ? m_links.userId() : std::nullopt; }

void CoachData::startRefreshIfStale() { m_tasks.add(untilCancelled(refreshIfStale())); }

void CoachData::startLoadDetail(const QString& id) { m_tasks.add(untilCancelled(loadDetail(id, 0))); }

void CoachData::accountMayHaveChanged()
{
    const std::optional<QString> now = account();
    if (now == m_account)
        return;
    m_account = now;
    reset();
    m_tasks.add(untilCancelled(refresh()));
}

void CoachData::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

} // namespace vq
