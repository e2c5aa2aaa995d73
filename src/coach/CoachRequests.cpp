/*
 * Runs one coroutine per delivered take, from the request to the filed answer. run() polls the
 * stream when there is a coach id, falls back to a plain request when the stream ends without an
 * answer, and passes the outcome to keep() or fail(). The Request is fixed at the start; its
 * generation and stream id are compared with the current ones after waits, which decides what may
 * still be shown. History is written whatever the generation. Scoring is a separate path that
 * shares only the client, the history and the lifetime token.
 */
#include "coach/CoachRequests.h"

#include "coach/Redactor.h"
#include "core/WordCount.h"
#include "history/HistoryStore.h"
#include "service/MetricsApi.h"
#include "service/ServerClient.h"

#include <algorithm>

namespace vq {

// The values one request works on, fixed when it starts.
struct CoachRequests::Request {
    CoachApi::Question question;
    QUuid entryId;
    std::optional<QString> typed; // the English pasted for a translated take
    // The presentation's generation at the start; current() compares it to tell whether coaching
    // was dismissed since.
    int generation = 0;
    QUuid streamId;
    qint64 startedMs = 0; // monotonic
};

namespace {

// A case-sensitive prefix test: "en" and "en-US" pass, an empty language does not.
bool startsEnglish(const QString& language) { return language.startsWith(QStringLiteral("en")); }

// Lowers the count of requests in flight once, whichever way the request ends.
class InFlight {
public:
    explicit InFlight(int& count) : m_count(&count) { ++*m_count; }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
    ~InFlight() { end(); }
    void end()
    {
        // The pointer is cleared after the first call, so the destructor does not lower the count
        // again after an explicit end().
        if (m_count)
            --*m_count;
        m_count = nullptr;
    }

private:
    int* m_count;
};

// Not kept: the report is detached from the request and ends with its own request.
QCoro::Task<void> postTiming(std::shared_ptr<ServerClient> client, qint64 totalMs, std::optional<qint64> leadMs)
{
    (void)co_await MetricsApi::reportTiming(*client, QStringLiteral("coach"), totalMs, std::nullopt, std::nullopt,
                                            leadMs, totalMs);
}

} // namespace

CoachRequests::CoachRequests(Links links) : m(std::move(links))
{
    // The clock and the presentation get defaults here because the rest of the class uses both
    // without a null check.
    if (!m.clock)
        m.clock = &Clock::shared();
    if (!m.presentation)
        m.presentation = std::make_shared<CoachPresentation>();
}

CoachRequests::~CoachRequests() { m_life.cancel(); }

void CoachRequests::requestCoaching(const QString& text, const Transcription& answer, const QUuid& entryId,
                                    bool translate, std::optional<QString> typed, bool wantsGaps,
                                    std::optional<QString> otherLanguage)
{
    auto r = std::make_shared<Request>();
    r->question.text = text;
    r->question.coachId = answer.coachId;
    r->question.recordId = answer.recordId;
    r->question.translate = translate;
    r->question.gloss = !translate && wantsGaps && otherLanguage.has_value();
    r->question.languages = m.languages ? m.languages() : QStringList();
    r->entryId = entryId;
    r->typed = std::move(typed);
    r->streamId = QUuid::createUuid();
    // Set before run() starts, since stream() compares it on its first turn. An older stream finds
    // itself replaced on its next turn and falls back to the plain request, so its take still gets
    // an answer.
    m_newestStream = r->streamId;
    r->generation = m.presentation->generation();
    r->startedMs = m.clock->monotonicMs();
    m_tasks.add(run(std::move(r), m_life));
}

void CoachRequests::presentTipsIfReady() { m.presentation->presentTipsIfReady(); }

bool CoachRequests::showCoachingIndicator() { return m.presentation->showCoachingIndicator(); }

void CoachRequests::takeFinished(const TakeEvidence& evidence) { m.presentation->takeFinished(evidence); }

void CoachRequests::resetCounts()
{
    m_cleanAnswers = 0;
    m_failures = 0;
}

bool CoachRequests::current(const Request& r) const { return r.generation == m.presentation->generation(); }

qint64 CoachRequests::elapsed(const Request& r) const { return m.clock->monotonicMs() - r.startedMs; }

QCoro::Task<void> CoachRequests::run(std::shared_ptr<const Request> request, CancelToken life)
{
    InFlight inFlight(m_inFlight);
    const Request& r = *request;
    // An empty StreamEnd counts as success without a result, so a take without a coach id goes
    // straight to the plain request below. A stream that failed is an error and skips it.
    ServiceResult<StreamEnd> outcome = StreamEnd{};
    if (r.question.coachId)
        outcome = co_await stream(r, life);
    if (outcome && !outcome->result) {
        // No coach id, or a stream that ended without an answer: one plain request.
        ServiceResult<CoachResult> plain = co_await CoachApi::coach(*m.client, r.question, life);
        // Throws once the destructor has cancelled the token, before any member is touched again.
        life.throwIfCancelled();
        if (plain)
            outcome->result = std::move(plain).value();
        else
            outcome = std::move(plain).error();
    }
    if (outcome)
        keep(r, *outcome);
    else
        fail(r, outcome.error());
    // Must come before presentTipsIfReady(): nothing is presented while a request is in flight,
    // and the destructor would lower the count too late for this one.
    inFlight.end();
    m.presentation->presentTipsIfReady();
}

QCoro::Task<ServiceResult<CoachRequests::StreamEnd>> CoachRequests::stream(const Request& r, CancelToken life)
{
    CoachStreamState state;
    QList<CoachAside> lastAlso;
    std::optional<qint64> leadMs;
    int retries = 0;
    bool fresh = false;
    // A take with pasted English may end as a translation card, and a glossed one has its gap
    // words split off in keep(), so neither shows a lead before the final answer.
    const bool earlyLead = !r.typed && !r.question.gloss;
    for (;;) {
        // Replaced by a newer request, dismissed or closed by the person: polling stops without an
        // error, and the empty result sends run() on to the plain request.
        if (m_newestStream != r.streamId || !current(r) || m.presentation->isStreamClosed(r.streamId)) {
            m.presentation->endFindingsPending(r.streamId);
            co_return StreamEnd{std::nullopt, leadMs};
        }
        // At 58,000 ms there are 2,000 left, so the poll may take at most 7,000 with the grace, or
        // kTimeoutMs if that is less.
        const qint64 left = kBudgetMs - elapsed(r);
        if (left <= 0)
            co_return ClientError::unavailable(Unavailable::timeout, std::nullopt,
                                               QStringLiteral("coach stream deadline"));
        const qint64 sent = m.clock->monotonicMs();
        // A poll runs no longer than the budget allows, with a little grace for its answer.
        ServiceResult<CoachApi::Poll> poll = co_await CoachApi::coachPoll(
            *m.client, *r.question.coachId, r.question, state.cursor, fresh,
            std::min(ServerClient::kTimeoutMs, left + kPollGraceMs), life);
        life.throwIfCancelled();
        // Measured from when the poll was sent: an answer after 100 ms leaves 150 to wait, one
        // after 400 ms leaves none.
        qint64 waitMs = kPollSpacingMs - (m.clock->monotonicMs() - sent);
        if (!poll) {
            const ClientError error = poll.error();
            // The session no longer exists, so polling on is pointless. A lead already received
            // becomes the final answer, with the last further findings; without a lead the request
            // fails.
            if (error.is(ClientError::Kind::coachGone)) {
                if (!state.lead)
                    co_return error;
                CoachResult fromLead;
                fromLead.tip = state.lead;
                fromLead.also = lastAlso;
                co_return StreamEnd{std::move(fromLead), leadMs};
            }
            // Retries are counted over the whole stream and a good poll does not reset them, so
            // the third unavailable answer ends it.
            if (!error.is(ClientError::Kind::unavailable) || retries >= kRetries)
                co_return error;
            ++retries;
            fresh = true;
            if (error.retryAfter)
                waitMs = std::max(waitMs, qint64(*error.retryAfter * 1000));
        } else if (const CoachResult* result = std::get_if<CoachResult>(&*poll)) {
            co_return StreamEnd{*result, leadMs};
        } else {
            state = CoachStreamState::reduce(state, std::get<CoachSnapshot>(*poll));
            // A stream that says it is done but carries no final answer counts as failed too.
            if (state.cursor.phase == CoachCursor::Phase::failed ||
                (state.cursor.phase == CoachCursor::Phase::done && !state.final))
                co_return ClientError::server(QStringLiteral("coach failed"));
            if (state.final)
                co_return StreamEnd{*state.final, leadMs};
            // Tested again because a newer take or a dismissal may have come while the poll was
            // awaited.
            if (earlyLead && m_newestStream == r.streamId && current(r)) {
                m.presentation->streamProgress(r.streamId, state, r.question.text, r.entryId);
                // Taken once, and only when the card really is on the pill: receiving a lead does
                // not count as showing it.
                if (!leadMs && m.presentation->isStreamOnShow(r.streamId))
                    leadMs = elapsed(r);
            }
            lastAlso = state.also;
            fresh = false;
        }
        // Never past the budget: the next turn then ends the stream.
        waitMs = std::min(waitMs, kBudgetMs - elapsed(r));
        // If the service asks for 30 s at 50,000 ms, the wait is cut to 10,000 and the next turn
        // ends with the timeout.
        if (waitMs > 0)
            co_await sleep(waitMs, life, *m.clock);
    }
}

// Needs answer.result to be set, which run() ensures before calling. Filing in the history comes
// without a generation check; what goes to the pill is mostly guarded by current().
void CoachRequests::keep(const Request& r, const StreamEnd& answer)
{
    CoachResult kept = *answer.result;
    QList<GapWord> gaps;
    if (!r.question.translate) {
        CoachResult::Split split = kept.splittingGaps();
        kept = std::move(split.result);
        gaps = std::move(split.gaps);
        if (r.question.gloss && current(r))
            m.presentation->noteGaps(r.entryId, gaps);
    }
    const qint64 totalMs = elapsed(r);
    // The task is dropped on purpose, so a slow report does not hold up the answer. It holds its
    // own share of the client.
    if (m.client)
        (void)postTiming(m.client, totalMs, answer.leadMs);
    if (m.history)
        m.history->attachTranslationNotes(kept.tryNext, kept.saidInEnglish, r.entryId);
    // When the stream's card is showing, these words reach it through the batch instead.
    if (current(r) && !kept.saidInEnglish.isEmpty() && !m.presentation->isStreamOnShow(r.streamId))
        m.presentation->holdCelebration(kept.saidInEnglish);
    if (r.question.coachId && kept.celebrationPending)
        m.presentation->recheckCelebration(*r.question.coachId, r.question.recordId, r.entryId, kept, r.generation,
                                           double(totalMs) / 1000.0);

    // A translated take whose answer is not about English gets a translation card, unless
    // finishStream() reports that the stream has dealt with it. A tip is still filed in the
    // history.
    if (r.typed && !startsEnglish(kept.language)) {
        if (kept.tip && m.history)
            m.history->attachCoaching(*kept.tip, kept.also, r.entryId);
        if (current(r) && !m.presentation->finishStream(r.streamId, std::nullopt))
            m.presentation->holdTranslation(
                TranslationCard{r.question.text, *r.typed, kept.tryNext, kept.saidInEnglish, r.entryId});
        return;
    }
    if (!kept.tip) {
        if (current(r) && m.presentation->finishStream(r.streamId, std::nullopt))
            return;
        // Counts towards the all-clear only for an English take with no pasted text and no gap
        // words; other answers without a tip pass silently.
        if (current(r) && startsEnglish(kept.language) && !r.typed && gaps.isEmpty())
            ++m_cleanAnswers;
        return;
    }
    if (m.history)
        m.history->attachCoaching(*kept.tip, kept.also, r.entryId);
    if (!current(r))
        return;
    CoachBatchItem batch;
    batch.tip = *kept.tip;
    batch.also = kept.also;
    batch.utterance = r.question.text;
    batch.entryId = r.entryId;
    batch.saidInEnglish = kept.saidInEnglish;
    batch.streamId = r.streamId;
    // False means the stream had no card to complete, so the batch is held until tips are next
    // presented.
    if (!m.presentation->finishStream(r.streamId, batch))
        m.presentation->holdTip(batch);
}

void CoachRequests::requestScore(const QString& text, double duration, const QUuid& entryId)
{
    if (m.progressScores && !m.progressScores())
        return;
    // The count is of the words as said, before redaction shortens them.
    const int words = WordCount::words(text);
    if (words < kScoredWords || !m.client)
        return;
    // Without detectors, or when redaction gives no result, the text stays on the device: only
    // redacted text is passed on.
    const std::optional<QString> redacted = m.detectors ? Redactor::redact(text, *m.detectors) : std::nullopt;
    if (!redacted) {
        const QString why = m.detectors ? m.detectors->dataUnavailable() : QString();
        m_log.info("No score this time: personal details could not be taken out of the text",
                   why.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(why));
        return;
    }
    // The duration is in seconds and the service takes milliseconds: 12.5 becomes 12500.
    m_tasks.add(score(*redacted, words, qint64(duration * 1000), entryId, m_life));
}

QCoro::Task<void> CoachRequests::score(QString redacted, qint64 words, qint64 audioMs, QUuid entryId, CancelToken life)
{
    const auto answer = co_await CoachApi::scoreDictation(*m.client, std::move(redacted), words, audioMs, life);
    if (life.isCancelled())
        co_return;
    if (!answer) {
        m_log.info("No score this time: ", answer.error().description());
        co_return;
    }
    // An answer can succeed and still hold no score id, in which case the entry is left as it is.
    if (*answer && m.history)
        m.history->attachScore(**answer, entryId);
}

void CoachRequests::fail(const Request& r, const ClientError& error)
{
    m_log.info("No coaching this time: ", error.description());
    // A failure from before a dismissal must not affect what the current generation shows. The
    // stream's card is released either way, so it does not wait for findings that will not come.
    if (current(r))
        ++m_failures;
    m.presentation->endFindingsPending(r.streamId);
    m.presentation->forgetClosedStream(r.streamId);
}

} // namespace vq
