/*
 * Decides what becomes of a finished recording and carries it to its end. deliver() drops, files
 * or dispatches it by destination; a cursor take becomes a Run that deliveryTask() sends through
 * the retry ladder, attempt() and road(), and then passes to answered() or failed(). answered()
 * shapes the text, files it in the history and pastes it, in that order, so a paste that goes
 * wrong costs no words. Overlapping takes are kept in order by waiting for the previous take's
 * done(). Tasks hold a copy of m_life and look at it after a wait, before they use the delivery
 * again.
 */
#include "delivery/Delivery.h"

#include "audio/AudioUploader.h"
#include "audio/TakeOutcome.h"
#include "audio/WavFile.h"
#include "core/Localized.h"
#include "core/WordCount.h"
#include "delivery/ContinuationRule.h"
#include "delivery/RetryLadder.h"
#include "delivery/StreamedAttempt.h"
#include "dictation/Take.h"
#include "history/HistoryStore.h"
#include "history/RecentTakes.h"
#include "pill/surface/CardState.h"
#include "service/NetTrace.h"

#include <QPointer>
#include <QScopeGuard>

namespace vq {

// One cursor take on its way to the cursor: what the delivery task holds from its start to its end.
struct Delivery::Run {
    std::shared_ptr<Take> take;
    // Kept for the whole run: each attempt sends it, and filing a failure or offering a retry
    // needs it again.
    QByteArray wav;
    float peak = 0;
    // Goes into a request only together with an upload handle.
    QByteArray tail;
    std::optional<ReleaseGraceReport> report;
    double duration = 0;
    // Null when the take was not streamed while it was recorded. It decides whether the first
    // attempt is a race or a plain request.
    std::shared_ptr<AudioUploader> uploader;
    // Taken once at dispatch, so a setting changed while the take is under way does not give it
    // half of each; only coaching is read again at the end.
    Preferences prefs;
    bool mixedLanguage = false;

    QString takeId;
    qint64 startMs = 0;
    // The history entry that holds this recording as a failure. Once set, later steps complete or
    // reuse that entry instead of making a second one.
    std::optional<QUuid> failedEntry;
    bool filed = false; // the history holds the take: its text, or its recording for a retry
    bool diskFull = false; // the disk had no room for the take's files when it was filed
    // The history tells its views of the filing only once the words are on the clipboard.
    std::unique_ptr<HistoryStore::NoticeHold> historyNotices;
    QStringList terms;
    std::optional<QString> prior;
    // Set only when the caret stood inside a sentence and the take does not follow on from a
    // previous one; shape() adjusts the capital and the full stop only then.
    std::optional<QString> fieldBefore;
    bool streamed = false;

    CancelToken token; // the task's requests and waits
    CancelToken::Registration cancelled; // the take's cancel reaches the token

    std::optional<QString> appId() const { return take->meta ? take->meta->appId : std::nullopt; }
};

namespace {

QString takeOutcomeName(TakeOutcome outcome)
{
    switch (outcome) {
    case TakeOutcome::paste: return QStringLiteral("paste");
    case TakeOutcome::silence: return QStringLiteral("silence");
    case TakeOutcome::noSpeech: return QStringLiteral("noSpeech");
    case TakeOutcome::tooQuiet: return QStringLiteral("tooQuiet");
    case TakeOutcome::noSound: return QStringLiteral("noSound");
    }
    return {};
}

// The error a cancelled delivery is traced with.
ClientError cancelledError() { return ClientError::of(ClientError::Kind::network, QStringLiteral("cancelled")); }

} // namespace

HistoryStore::Transcript Delivery::transcriptOf(const Transcription& answer, const QString& text)
{
    const bool translated = answer.outcome == TranslateOutcome::translated;
    const bool translateFailed = answer.outcome == TranslateOutcome::translateFailed;
    // After a failed translation the raw text is left out, so the entry does not carry two
    // versions as a translated one does.
    return HistoryStore::Transcript(text, translateFailed ? std::nullopt : answer.rawText, translated);
}

Delivery::Delivery(Links links) : m(std::move(links))
{
    // The clock and the coach are filled in here, and the rest of the class uses them without a
    // null test. The other links stay optional and are tested at each use.
    if (!m.clock)
        m.clock = &Clock::shared();
    if (!m.coach)
        m.coach = std::make_shared<Coach>();
}

Delivery::~Delivery()
{
    // Suspended tasks end at their next await without touching the delivery.
    m_life.cancel();
}

double Delivery::durationOf(const QByteArray& wav)
{
    // A buffer shorter than the header counts as no sound; the plain subtraction would give a
    // negative duration.
    const qsizetype pcm = wav.size() < WavFile::kHeaderBytes ? 0 : wav.size() - WavFile::kHeaderBytes;
    return double(pcm) / kBytesPerSecond;
}

void Delivery::settle(const std::shared_ptr<Take>& take)
{
    if (m_host)
        m_host->settle(take);
}

void Delivery::hidePill()
{
    if (m_host)
        m_host->hidePill();
}

void Delivery::presentTips() { m.coach->presentTipsIfReady(); }

void Delivery::endQuietly(const std::shared_ptr<Take>& take)
{
    // Asked before the take is settled, so the answer tells who held the surface while this take
    // was still under way.
    const bool owns = m_host && m_host->ownsSurface(take);
    settle(take);
    if (owns)
        hidePill();
    presentTips();
}

void Delivery::discardStream(const std::shared_ptr<AudioUploader>& uploader)
{
    // Accepts a null uploader, so callers need not ask whether the take was streamed at all.
    if (uploader && !uploader->isAbandoned())
        uploader->discard();
}

// MARK: the gates and the dispatch

void Delivery::deliver(Handoff handoff, Retire retire)
{
    const std::shared_ptr<Take> take = handoff.take;
    take->upload.cancel();
    // The stream leaves the take here. From now on each branch either discards it or hands it to
    // the run, and nobody finds it on the take afterwards.
    const std::shared_ptr<AudioUploader> uploader = std::exchange(take->uploader, nullptr);
    // A reference into the handoff, emptied once the recording is moved into a task or a run
    // below. Size and duration are therefore worked out before that.
    const QByteArray& wav = handoff.wav;
    const float peak = handoff.peak;
    const double duration = durationOf(wav);

    // Tested before the other gates, because a cancelled take has a different rule: nothing is
    // sent or shown, but a recording that is long and loud enough is kept in the history.
    if (take->cancelled) {
        discardStream(uploader);
        if (wav.size() >= kShortestSent && peak >= kCancelledWorthFiling && m.history)
            (void)m.history->recordFailure(wav, duration);
        retire(take);
        return;
    }

    // Both must hold. A faint but long take goes on, and so does a loud short one, unless it falls
    // under the byte limit tested next.
    const bool empty = peak < kEmptyPeak && duration < kEmptySeconds;
    if (empty)
        m_log.notice("dropped an empty ", qint64(duration * 1000), " ms take (peak ",
                     QString::number(double(peak), 'g', 6), ") — nothing sent");
    if (empty || wav.size() < kShortestSent) {
        discardStream(uploader);
        // Every destination has to be released in its own way: practice is told why, the composer
        // stops showing that it transcribes, and a cursor take just ends without a message.
        if (take->destination == TakeDestination::practice) {
            if (m.practice)
                m.practice->refused(*take, localized("dictation.tooQuick"));
            retire(take);
        } else if (take->destination == TakeDestination::composer && m_host) {
            m_host->card().setTranscribingFollowUp(false);
            settle(take);
        } else {
            retire(take);
        }
        return;
    }

    // Only a peak of exactly nothing stops here. A very quiet take is still sent, and its peak is
    // weighed again with the answer in TakeOutcomes::resolve().
    if (peak <= 0) {
        discardStream(uploader);
        if (take->destination == TakeDestination::practice) {
            if (m.practice)
                m.practice->refused(*take, localized("pill.msg.micNoSound"));
            retire(take);
        } else if (take->destination == TakeDestination::cursor && m_host) {
            settle(take);
            m_host->raise(PillMessage::micNoSound);
        } else if (take->destination == TakeDestination::composer && m_host) {
            // The composer says so under its field; the card stays.
            m_host->card().setTranscribingFollowUp(false);
            m_host->card().setComposerNotice(localized("pill.msg.micNoSound"));
            settle(take);
        } else {
            // Also the way out for a cursor or composer take when there is no host to show
            // anything.
            retire(take);
        }
        return;
    }

    if (take->destination == TakeDestination::composer) {
        // The composer sends its recording whole in one request, so the stream made during the
        // recording has no further use.
        discardStream(uploader);
        std::optional<ReleaseGraceReport> report;
        if (handoff.graceReport)
            report = handoff.graceReport();
        m_tasks.add(composerTask(take, std::move(handoff.wav), std::move(report), m_life));
        return;
    }
    if (take->destination == TakeDestination::practice) {
        discardStream(uploader);
        std::optional<ReleaseGraceReport> report;
        if (handoff.graceReport)
            report = handoff.graceReport();
        if (m.practice)
            m.practice->startTranscribing(*take);
        // The task takes over `retire` and calls it when the practice is through, so the take is
        // not retired here.
        m_tasks.add(practiceTask(take, std::move(handoff.wav), std::move(report), std::move(retire), m_life));
        return;
    }

    auto run = std::make_shared<Run>();
    run->take = take;
    run->wav = std::move(handoff.wav);
    run->peak = peak;
    run->tail = std::move(handoff.tail);
    if (handoff.graceReport)
        run->report = handoff.graceReport(); // only now: a dropped take leaves it for the next one
    run->duration = duration;
    run->uploader = uploader;
    run->prefs = m.preferences ? m.preferences() : Preferences{};
    const Preferences& p = run->prefs;
    // Needs everything at once: coaching and tips on, translation off, a second language set and
    // the mixed-language tip not yet retired. Turning on translation alone makes it false. It is
    // fixed here so that the request and the later coaching agree.
    run->mixedLanguage = p.coaching && p.showTips && !p.translate && p.otherLanguage && !p.mixedLanguageRetired;
    run->token = m_life.child();
    // The callback captures the token and not the run: the run owns this registration, so a
    // captured run would keep itself alive.
    run->cancelled = take->delivery.onCancel([token = run->token] { token.cancel(); });
    // Weak pointers let a run end with its task; they are here so that fileAtQuit() can find what
    // is still under way. Expired ones are cleared whenever a new run is added.
    std::erase_if(m_runs, [](const std::weak_ptr<Run>& r) { return r.expired(); });
    m_runs.push_back(run);
    m_tasks.add(deliveryTask(run, m_life));
}

// MARK: the delivery task

QCoro::Task<void> Delivery::deliveryTask(std::shared_ptr<Run> run, CancelToken life)
{
    const std::shared_ptr<Take> take = run->take;
    // A streamed take keeps the uploader's id, so the stream and the later requests are traced as
    // one take.
    run->takeId = run->uploader ? run->uploader->id() : QUuid::createUuid().toString(QUuid::WithoutBraces);
    run->startMs = clock().monotonicMs();
    if (m.trace)
        m.trace->keyUp(run->takeId);
    if (take->context)
        run->terms = take->context->terms;

    // The request needs the words the previous take put at the cursor, so it cannot be sent before
    // that take is done. If the previous one pasted nothing, this take goes out without prior
    // text.
    if (take->continuesPrevious && take->previous) {
        const std::shared_ptr<Take> previous = take->previous;
        co_await previous->done(life);
        if (life.isCancelled())
            co_return;
        run->prior = previous->pasted ? ContinuationRule::priorTail(*previous->pasted) : std::nullopt;
    } else if (take->context && take->context->beforeCursor &&
               ContinuationRule::midSentence(*take->context->beforeCursor)) {
        run->prior = ContinuationRule::fieldTail(*take->context->beforeCursor);
        run->fieldBefore = take->context->beforeCursor;
        m_log.notice("take continues the sentence at the cursor");
    }
    run->streamed = false;

    RetryLadder::Hooks hooks;
    hooks.fileFailure = [this, run](const QByteArray& wav, double duration) {
        // Kept on the run too: a take cancelled during the wait must not be filed twice, nor
        // one filed as the application quits.
        if (run->failedEntry)
            return *run->failedEntry;
        // Without a history a new id stands in, so the steps that follow can rely on having one.
        const QUuid id = m.history ? m.history->recordFailure(wav, duration) : QUuid::createUuid();
        run->failedEntry = id;
        return id;
    };
    hooks.showRetrying = [this](int nextAttempt) {
        if (!m_host || !m_host->atRest())
            return; // a new take keeps its own pill
        m_log.info("pill shows retry attempt ", nextAttempt);
        m_host->setPillPhase(PillPhase::retrying(nextAttempt));
        m_host->showPill();
    };
    hooks.reportRetry = m.reportRetry;
    // Runs on the run's token, so cancelling the take stops its requests. The waits for a previous
    // take use `life` instead and are not cut short by that.
    RetryLadder::Attempt<Transcription> attempt = [this, run](int n) { return this->attempt(run, n, run->token); };

    std::optional<RetryLadder::Outcome<Transcription>> outcome;
    try {
        // An attempt that finds its token cancelled throws, which leaves `outcome` empty.
        outcome = co_await RetryLadder::run<Transcription>(run->wav, run->duration, run->failedEntry, attempt, hooks,
                                                           run->token, clock());
    } catch (const Cancelled&) {
        // The take was cancelled (or the delivery is going): handled as a failure below.
    }
    if (life.isCancelled())
        co_return;
    // The ladder may have filed the recording between attempts. Taking over its entry makes a late
    // success complete that entry.
    if (outcome && outcome->failedEntry)
        run->failedEntry = outcome->failedEntry;
    if (outcome && outcome->result.ok()) {
        Transcription answer = outcome->result.value();
        co_await answered(run, std::move(answer), life);
    } else {
        // Left empty for a cancelled take; failed() reads that as a cancellation.
        std::optional<ClientError> error;
        if (outcome)
            error = outcome->result.error();
        co_await failed(run, std::move(error), life);
    }
    if (life.isCancelled())
        co_return;
    // Needed for the ways out that have not settled the take, such as a cancelled one. Takes
    // settled earlier come through here a second time.
    settle(take);
}

QCoro::Task<ServiceResult<Transcription>> Delivery::attempt(std::shared_ptr<Run> run, int n, CancelToken token)
{
    // Only the first attempt of a streamed take is a race between the stream and the whole
    // recording. Later attempts, and takes without a stream, send the recording once.
    if (n == 1 && run->uploader) {
        // The race calls this for either leg: with a handle it finishes the stream, without one it
        // sends the whole recording. Both count as attempt 1.
        StreamHedge::Sender<AudioUploadHandle, RoadAnswer> sender = [this, run](std::optional<AudioUploadHandle> handle,
                                                                                CancelToken t) {
            return road(run, 1, std::move(handle), t);
        };
        const std::shared_ptr<AudioUploader> uploader = run->uploader;
        ServiceResult<RoadAnswer> raced = co_await raceStream(*uploader, std::move(sender), token, clock());
        token.throwIfCancelled(); // the delivery may be gone
        if (!raced)
            co_return std::move(raced).error();
        // The whole recording overtaking the stream puts the pooled connections in doubt, so they
        // are reset before the next take uses them.
        if (!raced->streamed) {
            m_log.notice("Rescue leg won: whole recording answered on a fresh connection ",
                         clock().monotonicMs() - run->startMs, " ms after key-up; resetting pooled connections");
            if (m.resetConnections)
                m.resetConnections(QStringLiteral("rescue won"));
        }
        // Follows the leg that won, not the one that was tried; reportTiming gets it at the end.
        run->streamed = raced->streamed;
        if (m.trace)
            m.trace->answered(run->takeId, raced->streamed, !raced->streamed);
        co_return std::move(raced->transcription);
    }
    ServiceResult<RoadAnswer> sent = co_await road(run, n, std::nullopt, token);
    token.throwIfCancelled();
    if (!sent)
        co_return std::move(sent).error();
    if (n > 1)
        m_log.notice("Retry ", n, " answered on a fresh connection");
    run->streamed = false;
    if (m.trace)
        m.trace->answered(run->takeId, false, false);
    co_return std::move(sent->transcription);
}

QCoro::Task<ServiceResult<RoadAnswer>> Delivery::road(std::shared_ptr<Run> run, int n,
                                                      std::optional<AudioUploadHandle> handle, CancelToken token)
{
    // A reference into the run stays good across the wait below, because this coroutine holds its
    // own share of the run.
    const Preferences& p = run->prefs;
    const bool streamed = handle.has_value();
    TranscriptionRequest request;
    request.wav = run->wav;
    request.coach = p.coaching;
    request.store = p.coaching;
    request.format = p.formatting;
    request.translate = p.translate;
    request.gloss = run->mixedLanguage;
    request.keywords = run->terms;
    request.upload = handle;
    request.tail = streamed ? run->tail : QByteArray();
    request.grace = run->report;
    request.meta = run->take->meta;
    // What was noted with the take comes first. The present state is only a fallback, since
    // another application may be in front by now.
    if (!request.meta && m.currentMeta)
        request.meta = m.currentMeta(p);
    request.attempt = n;
    // The stream and a first plain attempt use the pooled connection; the rescue and every
    // retry a fresh one, in case the pooled one is what went bad.
    request.fresh = !streamed && (n >= 2 || run->uploader);
    request.prior = run->prior;
    request.styles = p.styles;
    request.styleApps = p.styleApps;
    request.languages = p.languages;
    // A handle gives "stream" and attempt 2 gives "retry". The whole-recording leg of a race has
    // no handle and is still attempt 1, so it is traced as "batch".
    request.trace = TraceTag{run->takeId,
                             streamed     ? QStringLiteral("stream")
                                 : n == 1 ? QStringLiteral("batch")
                                          : QStringLiteral("retry")};
    ServiceResult<Transcription> answer = co_await m.transcribe(std::move(request), token);
    if (!answer)
        co_return std::move(answer).error();
    co_return RoadAnswer{std::move(answer).value(), streamed};
}

// MARK: the answer

QCoro::Task<void> Delivery::answered(std::shared_ptr<Run> run, Transcription answer, CancelToken life)
{
    const std::shared_ptr<Take> take = run->take;
    const Preferences& p = run->prefs;
    // Measured before the wait for the previous take, so the reported time covers the service and
    // not the queue.
    const qint64 answeredMs = clock().monotonicMs() - run->startMs;
    // Sent for every answer, even one that is then dropped: any answer proves that the service is
    // reachable.
    if (m_host)
        m_host->signal(MessageSignal::serverUp);

    // A short take can be answered before the longer one spoken ahead of it. Waiting here makes
    // the words land in the order they were said.
    if (const std::shared_ptr<Take> previous = take->previous) {
        co_await previous->done(life);
        if (life.isCancelled())
            co_return;
    }
    // Looked at after the wait, because the take may have been cancelled during it. An entry made
    // by an earlier attempt is kept as it is and not doubled.
    if (take->cancelled) {
        if (!run->failedEntry && m.history)
            run->failedEntry = m.history->recordFailure(run->wav, run->duration);
        m_log.notice("cancelled take answered — filed as failed, nothing pasted");
        co_return;
    }

    const TakeOutcome outcome = TakeOutcomes::resolve(answer.text, answer.speech, MicSummary{run->peak});
    // Logs how long the answer was and never what it said.
    if (outcome != TakeOutcome::paste && !answer.text.isEmpty())
        m_log.notice("answer had no words (", qint64(answer.text.size()), " chars) — ", takeOutcomeName(outcome));

    if (outcome == TakeOutcome::noSpeech) {
        if (m.history) {
            // A recording filed during a retry is turned into a no-speech entry in place;
            // otherwise a new entry is made.
            if (run->failedEntry)
                m.history->completeNoSpeech(*run->failedEntry, p.keepAudio);
            else
                m.history->recordNoSpeech(run->wav, run->duration, run->appId(), p.keepAudio);
        }
        // Tells fileAtQuit() to leave this take alone, so silence is not filed as a failed
        // recording.
        run->filed = true;
        m_log.notice("server heard no speech — nothing pasted, nothing said");
        endQuietly(take);
        co_return;
    }

    const Shaped shaped = shape(*run, answer);
    if (outcome == TakeOutcome::tooQuiet || outcome == TakeOutcome::noSound) {
        settle(take);
        if (m_host)
            m_host->raise(outcome == TakeOutcome::tooQuiet ? PillMessage::micTooQuiet : PillMessage::micNoSound);
        presentTips();
        co_return;
    }
    // Shaping can leave nothing of an answer, so the shaped text is tested as well as the outcome.
    // Both end without a message.
    if (outcome == TakeOutcome::silence || shaped.text.isEmpty()) {
        endQuietly(take);
        co_return;
    }
    const QUuid entryId = file(*run, answer, shaped.text);
    co_await pasteAnswer(run, std::move(answer), shaped, entryId, answeredMs, life);
}

// Gives two texts. `text` is what the history and the next take see; `final` is what goes to the
// cursor and may start with a space. With "see you at" before the caret, " today" after it and
// formatting off, the answer "Noon." becomes "noon" as text and " noon" as final.
Delivery::Shaped Delivery::shape(const Run& run, const Transcription& answer) const
{
    // The dictionary's spellings, then the sentence the take continues.
    const std::shared_ptr<Take>& take = run.take;
    const Preferences& p = run.prefs;
    QString text = answer.text;
    if (p.contextAccuracy && m.normalizer) {
        // The shared pointer keeps the normalizer alive while it works, even if a newer one
        // replaces it meanwhile.
        if (const std::shared_ptr<const TermNormalizer> normalizer = m.normalizer())
            text = normalizer->apply(text);
    }
    if (take->stripFinalStop)
        text = ContinuationRule::strippingFinalStop(text);
    // With formatting on, the capital the service chose is left alone; it was given the earlier
    // text to go by. The full stop is looked at in either case.
    if (run.fieldBefore) {
        if (p.formatting == FormattingLevel::off)
            text = ContinuationRule::lowercasingFirstWord(text, *run.fieldBefore,
                                                          m.dictionaryTerms ? m.dictionaryTerms() : QStringList());
        const std::optional<QString> after = take->context ? take->context->afterCursor : std::nullopt;
        if (ContinuationRule::textFollows(after))
            text = ContinuationRule::strippingFinalStop(text);
    }
    Shaped shaped;
    shaped.text = text;
    shaped.final = text;
    // What the previous take pasted outranks the text read at the caret. With nothing pasted the
    // caret's text decides, and without either the take gets no leading space.
    const std::shared_ptr<Take> previous = take->previous;
    if (take->continuesPrevious && previous && previous->pasted && !previous->pasted->isEmpty())
        shaped.final = ContinuationRule::joining(text, *previous->pasted);
    else if (take->context && take->context->beforeCursor)
        // Mid-sentence or after a finished one, the take is spaced from the text at the caret
        // ("noon. Meet", not "noon.Meet").
        shaped.final = ContinuationRule::joining(text, *take->context->beforeCursor);
    return shaped;
}

QUuid Delivery::file(Run& run, const Transcription& answer, const QString& shaped)
{
    // Filed before the paste: a paste that never returns must not lose the text.
    const HistoryStore::Transcript transcript = transcriptOf(answer, shaped);
    const bool keepAudio = run.prefs.keepAudio;
    if (m.history)
        run.historyNotices = m.history->holdNotices();
    QUuid entryId;
    // An entry left by a failed attempt receives the text, so a take that needed a retry shows up
    // once in the history.
    if (run.failedEntry) {
        entryId = *run.failedEntry;
        if (m.history)
            m.history->completeRetry(entryId, transcript, keepAudio);
    } else {
        entryId = m.history ? m.history->record(transcript, run.wav, run.duration, run.appId(), keepAudio)
                            : QUuid::createUuid();
    }
    // Set before the paste begins: quitting in the middle of it must not file the same take again
    // as a failure.
    run.filed = true;
    noteFiling(run);
    m_log.info("take filed in the history before its paste");
    return entryId;
}

void Delivery::noteFiling(Run& run)
{
    // Called right after a filing, while the history's error still speaks of this take. The result
    // picks the message later: disk full instead of saved to history.
    run.diskFull = m.history && m.history->filingError() == Files::Error::noSpace;
    if (run.diskFull)
        m_log.error("the disk is full: the take's history files were not all written");
}

QCoro::Task<void> Delivery::pasteAnswer(std::shared_ptr<Run> run, Transcription answer, Shaped shaped, QUuid entryId,
                                        qint64 answeredMs, CancelToken life)
{
    const std::shared_ptr<Take> take = run->take;
    const Preferences& p = run->prefs;
    const bool translated = answer.outcome == TranslateOutcome::translated;
    const bool translateFailed = answer.outcome == TranslateOutcome::translateFailed;
    const bool coach = p.coaching && !translateFailed;
    // The views that follow the history rebuild as soon as the words are on the clipboard (in
    // the moment the chord waits), and at the latest when this paste ends however it ends.
    const auto tellHistory = qScopeGuard([run] { run->historyNotices.reset(); });
    // Such a take is pasted only while its application is still in front; the target is not
    // brought forward for it. No known front application or no target counts as gone, and the
    // words then stay in the history.
    if (take->autoFinished) {
        const std::optional<RunningApp> front = m.frontApplication ? m.frontApplication() : std::nullopt;
        if (!front || !take->target || front->pid != take->target->pid) {
            m_log.notice(run->diskFull
                             ? "auto-finished take: its app is no longer in front — not pasted"
                             : "auto-finished take: its app is no longer in front — saved to History, not pasted");
            settle(take);
            if (m_host)
                m_host->raise(run->diskFull ? PillMessage::diskFull : PillMessage::savedToHistory);
            co_return;
        }
    }

    // The pill gives way to the words (or shows the coaching indicator) once they are on the
    // clipboard, in the moment the chord waits: laying out its next look is the heaviest work
    // of the paste's moment and would otherwise stand before the words. Once, and never after
    // the delivery went (the paste may outlive it).
    const bool owns = m_host && m_host->ownsSurface(take);
    // Shared, because the paste keeps a copy of giveWay and it is also called here after the
    // paste. A flag captured by value would let each copy run once.
    const auto givenWay = std::make_shared<bool>(false);
    const auto giveWay = [this, run, owns, coach, life, givenWay] {
        if (std::exchange(*givenWay, true) || life.isCancelled())
            return;
        run->historyNotices.reset();
        if (owns && !(coach && m.coach->showCoachingIndicator()))
            hidePill();
    };

    // Set before the wait, so whoever looks at the take while the paste runs can tell that it has
    // begun.
    take->pasteStarted = true;
    // Given `life` and not the run's token: from here on cancelling the take no longer stops the
    // paste, only the end of the delivery does.
    const PasteRoute::Outcome pasted = co_await m.paste(shaped.final, take->target, QStringLiteral("take"), life,
                                                        giveWay);
    giveWay(); // a paste that stopped before its words reached the clipboard
    if (life.isCancelled())
        co_return;
    // The take remembers its text without the leading space, for the next take to continue from.
    // The corrections are armed with the exact string that was sent to the cursor.
    if (pasted.delivered()) {
        take->pasted = shaped.text;
        if (m.armCorrections)
            m.armCorrections(shaped.final);
    }
    if (m.trace)
        m.trace->pasted(run->takeId);
    // Everything but a confirmed or an unverified paste counts as copied, so the person is told to
    // paste by hand. An unverified paste raises no such message.
    const bool copied = pasted.kind != PasteRoute::Outcome::Kind::pasted &&
        pasted.kind != PasteRoute::Outcome::Kind::pastedUnverified;
    if (copied && m_host)
        m_host->raise(PillMessage::pasteCopied);
    else if (run->diskFull && m_host)
        // The words are at the cursor; what the history holds of them may be gone at the next launch.
        m_host->raise(PillMessage::diskFull);

    // One record serves both the coach and the tip event, so the two judge the take by the same
    // facts.
    TakeEvidence evidence;
    evidence.entryId = entryId;
    evidence.translateOn = p.translate;
    evidence.otherLanguage = p.otherLanguage;
    evidence.tipShownDuringTake = take->holdTipShown;
    evidence.selectedWords = take->selectedWords;
    evidence.copiedNoTarget = copied;
    evidence.translated = translated;
    evidence.fromBar = take->fromBar;
    m.coach->takeFinished(evidence);
    if (m_host)
        m_host->emitTip(TipEvent::takeFinished(evidence));
    settle(take);

    // A take that did not own the pill can still be the last to finish. If no take is in flight
    // and the pill still shows work, nobody else would take it down.
    if (!owns && m_host && m_host->atRest() && !m_host->anyInFlight() && m_host->isPillShown() &&
        (m_host->pillPhase().is(PillPhase::Kind::processing) || m_host->pillPhase().is(PillPhase::Kind::retrying))) {
        if (!(coach && m.coach->showCoachingIndicator()))
            hidePill();
    }
    // The duration goes over in milliseconds: a take of 2.5 s is reported as 2500.
    if (m.reportTiming)
        m.reportTiming(answeredMs, qint64(run->duration * 1000), run->streamed);

    if (!translateFailed) {
        // Coaching looks at what was actually said, so the raw text is preferred and the answer's
        // text is used only without it.
        const QString coachText = answer.rawText.value_or(answer.text);
        // Read again because coaching may have been switched since the take began; a person who
        // turned it off gets none for this take.
        const bool coachingNow = m.preferences ? m.preferences().coaching : p.coaching;
        if (coachingNow)
            m.coach->requestCoaching(coachText, answer, entryId, p.translate,
                                     translated ? std::optional(shaped.text) : std::nullopt, run->mixedLanguage,
                                     p.otherLanguage);
        // A translated take gets no score, though it can still be coached.
        if (!translated)
            m.coach->requestScore(coachText, run->duration, entryId);
    }
    presentTips();
}

// MARK: the composer

QString Delivery::joinedDraft(const QString& draft, const QString& text)
{
    // "Why is " and " this wrong " become "Why is this wrong". A blank answer gives the draft back
    // untouched, its outer spaces included.
    const QString said = text.trimmed();
    if (said.isEmpty())
        return draft;
    const QString kept = draft.trimmed();
    return kept.isEmpty() ? said : kept + QLatin1Char(' ') + said;
}

// The part that composer and practice requests share. Coaching, storing and translating keep the
// request's defaults, and the caller has to set the format.
TranscriptionRequest Delivery::wholeRequest(const Preferences& p, QByteArray wav,
                                            std::optional<ReleaseGraceReport> report) const
{
    TranscriptionRequest request;
    request.wav = std::move(wav);
    request.grace = std::move(report);
    if (m.currentMeta)
        request.meta = m.currentMeta(p);
    request.styles = p.styles;
    request.styleApps = p.styleApps;
    request.languages = p.languages;
    return request;
}

QCoro::Task<void> Delivery::composerTask(std::shared_ptr<Take> take, QByteArray wav,
                                         std::optional<ReleaseGraceReport> report, CancelToken life)
{
    // Words for a question to the coach: as said, neither coached, stored nor translated, and
    // never pasted or filed as a take.
    const Preferences p = m.preferences ? m.preferences() : Preferences{};
    TranscriptionRequest request = wholeRequest(p, std::move(wav), std::move(report));
    request.format = FormattingLevel::off;
    const ServiceResult<Transcription> answer = co_await m.transcribe(std::move(request), life.child());
    // Comes before m_host is read, since the delivery may have gone during the request.
    if (life.isCancelled())
        co_return;
    if (m_host) {
        CardState& card = m_host->card();
        if (answer) {
            if (!answer->text.trimmed().isEmpty()) {
                // The draft is read only now, so what was typed while the service worked is kept
                // and the spoken words follow it.
                card.setDraft(joinedDraft(card.draft(), answer->text));
                card.setComposerFocused(true);
            }
        } else {
            m_log.error("Follow-up dictation failed: ", answer.error().description());
            card.setComposerNotice(localized("dictation.composer.transcribeFailed"));
        }
        // Cleared after success and failure alike; otherwise the composer would go on showing that
        // it transcribes.
        card.setTranscribingFollowUp(false);
    }
    settle(take);
}

// MARK: practice

QCoro::Task<void> Delivery::practiceTask(std::shared_ptr<Take> take, QByteArray wav,
                                         std::optional<ReleaseGraceReport> report, Retire retire, CancelToken life)
{
    // Without a practice link nothing is sent, and the take is only retired.
    if (m.practice) {
        const Preferences p = m.preferences ? m.preferences() : Preferences{};
        TranscriptionRequest request = wholeRequest(p, std::move(wav), std::move(report));
        request.format = p.formatting;
        co_await m.practice->deliver(take, std::move(request), {p.coaching, p.keepAudio}, m_host, life);
        if (life.isCancelled())
            co_return;
    }
    retire(take);
}

// MARK: failures

QCoro::Task<void> Delivery::failed(std::shared_ptr<Run> run, std::optional<ClientError> error, CancelToken life)
{
    const std::shared_ptr<Take> take = run->take;
    // False for a cancelled take whatever the error was, so no limit or sign-in message appears
    // for words the person gave up.
    const bool clientError = error && error->isClientError() && !take->cancelled;
    if (m.trace)
        m.trace->failed(run->takeId, error ? *error : cancelledError());
    // The ladder may have filed the recording already. Filing comes before the cancel test below,
    // so a cancelled take keeps its recording too.
    if (!run->failedEntry) {
        run->failedEntry = m.history ? m.history->recordFailure(run->wav, run->duration) : QUuid::createUuid();
        noteFiling(*run);
    }
    const QUuid entry = *run->failedEntry;
    if (!clientError && take->cancelled) {
        m_log.notice("cancelled take filed as failed, nothing pasted");
        co_return;
    }
    m_log.error("Dictation failed: ", error ? error->description() : QStringLiteral("cancelled"));
    // Holds its own copies of the recording, the entry id and the application id, so the button
    // still works after this run has ended.
    std::function<void()> retry = retryDictation(run->wav, entry, run->appId());

    // Messages of overlapping takes appear in the order the takes were made.
    if (take->cancelled) {
        m_log.notice("take cancelled while it waited its turn — filed as failed, nothing said");
        co_return;
    }
    if (const std::shared_ptr<Take> previous = take->previous) {
        co_await previous->done(life);
        if (life.isCancelled())
            co_return;
        // Asked again because the wait may have been long enough for the person to cancel.
        if (take->cancelled) {
            m_log.notice("take cancelled while it waited its turn — filed as failed, nothing said");
            co_return;
        }
    }
    settle(take);
    if (!m_host)
        co_return;

    using Kind = ClientError::Kind;
    // No error, or one that is not a client error, is treated like a network failure and offers
    // the retry. Any other kind means that `error` holds a value, which the daily-limit branch
    // relies on.
    const Kind kind = clientError ? error->kind : Kind::network;
    switch (kind) {
    case Kind::dailyLimit:
        m_host->setDailyLimit(error->dailyLimit);
        m_host->raiseDailyLimit(error->dailyLimit);
        break;
    case Kind::unauthorized:
    case Kind::notSignedIn:
        // The message goes up before the session is refreshed, so the person does not wait for
        // that request to learn why nothing was pasted.
        m_host->raise(kind == Kind::unauthorized ? PillMessage::sessionExpired : PillMessage::signInToDictate);
        if (m.refreshSession) {
            co_await m.refreshSession();
            if (life.isCancelled())
                co_return;
        }
        break;
    case Kind::updateRequired:
        m_host->raise(m.updateMessage ? m.updateMessage() : PillMessage(PillMessage::updating));
        break;
    case Kind::consentRequired:
        // The recording was filed above, so the message can say where it is, unless the disk had
        // no room for it.
        m_host->raise(run->diskFull ? PillMessage::diskFull : PillMessage::savedToHistory);
        if (m.askConsent)
            m.askConsent();
        break;
    case Kind::server:
    case Kind::unavailable:
    case Kind::refused:
    case Kind::uploadExpired:
    case Kind::coachGone:
    case Kind::network:
    case Kind::decoding:
        // On a full disk too: the retry sends the recording this run still holds.
        m_host->raise(PillMessage::outage, std::nullopt, std::nullopt, std::move(retry));
        break;
    }
}

// MARK: quitting

void Delivery::fileAtQuit(std::vector<Handoff> unsent)
{
    // Covers two groups: runs whose request or paste is under way, and recordings that never
    // reached deliver().
    int filed = 0;
    for (const std::weak_ptr<Run>& weak : m_runs) {
        const std::shared_ptr<Run> run = weak.lock();
        // Skips runs that have ended and those the history already holds, as text or as a failed
        // recording.
        if (!run || run->filed || run->failedEntry)
            continue;
        // Noting the entry on the run makes the ladder's filing hook return it, should that still
        // run before the application is gone.
        run->failedEntry = m.history ? m.history->recordFailure(run->wav, run->duration) : QUuid::createUuid();
        ++filed;
    }
    for (const Handoff& handoff : unsent) {
        // The gates of deliver(): a recording it would have dropped is not kept either.
        const double duration = durationOf(handoff.wav);
        const bool cancelled = handoff.take && handoff.take->cancelled;
        const bool empty = handoff.peak < kEmptyPeak && duration < kEmptySeconds;
        const bool silent = cancelled ? handoff.peak < kCancelledWorthFiling : handoff.peak <= 0;
        // The emptiness test spares cancelled takes, because deliver() files those by size and
        // peak alone. A cancelled take must reach kCancelledWorthFiling, any other only a peak
        // above zero.
        if ((empty && !cancelled) || handoff.wav.size() < kShortestSent || silent)
            continue;
        if (m.history)
            (void)m.history->recordFailure(handoff.wav, duration);
        ++filed;
    }
    if (filed)
        m_log.notice("quitting: ", filed, " take(s) filed as failed, to be sent again from the history");
}

// MARK: sending a stored take again

std::function<void()> Delivery::retryDictation(QByteArray wav, QUuid entry, std::optional<QString> appId)
{
    // The message with the retry button can outlive the delivery; the guarded pointer then makes a
    // press do nothing.
    const QPointer<Delivery> self(this);
    return [self, wav = std::move(wav), entry, appId = std::move(appId)] {
        if (self)
            self->resend(wav, entry, appId);
    };
}

void Delivery::resend(QByteArray wav, QUuid entry, std::optional<QString> appId)
{
    // Refused while a take is current, because the resend would take over the pill that take is
    // using.
    if (!m_host || m_host->hasCurrentTake())
        return;
    // This phase is also the mark by which the task later recognises that the pill is still its
    // own.
    m_host->setPillPhase(PillPhase::processing());
    m_host->showPill();
    // The target is settled now, at the press, since another application may be in front when the
    // answer comes.
    std::optional<RunningApp> target = m.pasteTargetFromOurUI ? m.pasteTargetFromOurUI() : std::nullopt;
    m_tasks.add(resendTask(std::move(wav), entry, std::move(appId), std::move(target), m_life));
}

QCoro::Task<void> Delivery::resendTask(QByteArray wav, QUuid entry, std::optional<QString> appId,
                                       std::optional<RunningApp> target, CancelToken life)
{
    const Preferences p = m.preferences ? m.preferences() : Preferences{};
    TranscriptionRequest request;
    // Copied and not moved, because a second failure needs the recording for another retry button.
    request.wav = wav;
    request.format = p.formatting;
    request.translate = p.translate;
    request.meta = m.retryingMeta ? std::optional(m.retryingMeta(appId)) : std::nullopt;
    request.styles = p.styles;
    request.styleApps = p.styleApps;
    request.languages = p.languages;
    CancelToken token = life.child();
    ServiceResult<Transcription> answer = co_await m.transcribe(std::move(request), token);
    if (life.isCancelled() || !m_host)
        co_return;
    // False as soon as a new take has begun or the pill shows something else; the resend then
    // stops touching the pill and does not paste.
    auto ours = [this] { return !m_host->hasCurrentTake() && m_host->pillPhase().is(PillPhase::Kind::processing); };
    auto finish = [this] {
        m_host->hidePill();
        presentTips();
    };

    if (!answer) {
        const ClientError error = answer.error();
        if (error.is(ClientError::Kind::dailyLimit)) {
            // The limit is recorded even when the pill is no longer ours; only the message depends
            // on that. No retry is offered.
            m_host->setDailyLimit(error.dailyLimit);
            if (ours())
                m_host->raiseDailyLimit(error.dailyLimit);
            co_return;
        }
        m_log.error("Retry failed: ", error.description());
        // The new button carries the same entry, so repeated tries complete one history entry
        // however many there are.
        if (ours())
            m_host->raise(PillMessage::outage, std::nullopt, std::nullopt, retryDictation(wav, entry, appId));
        co_return;
    }

    m_host->signal(MessageSignal::serverUp);
    // An answer without words leaves the history entry as it is, and the pill just goes.
    if (answer->speech == SpeechVerdict::none || !TakeOutcomes::hasWords(answer->text)) {
        if (ours())
            finish();
        co_return;
    }
    // Done before the pill is asked about, so the text reaches the history even when a newer take
    // keeps it from being pasted.
    if (m.history)
        m.history->completeRetry(entry, transcriptOf(*answer, answer->text), p.keepAudio);
    if (!ours())
        co_return;
    // Pastes the answer as it came: the sentence the take once continued may be gone, so shape()
    // is not applied.
    const PasteRoute::Outcome pasted = co_await m.paste(answer->text, target, QStringLiteral("retry"), life, {});
    if (life.isCancelled())
        co_return;
    const bool landed = pasted.kind == PasteRoute::Outcome::Kind::pasted ||
        pasted.kind == PasteRoute::Outcome::Kind::pastedUnverified;
    if (!landed) {
        m_host->raise(PillMessage::pasteCopied);
        co_return;
    }
    if (ours())
        finish();
}

// MARK: paste again

bool Delivery::mayTellAboutPasteAgain()
{
    // True only when there is a host, which is why the callers raise their message without testing
    // m_host themselves.
    if (!m_host)
        return false;
    if (!m_host->isPillShown())
        return true;
    const PillPhase& phase = m_host->pillPhase();
    // In other phases, such as processing or retrying, the pill is telling about a take, and a
    // message would cover that.
    return phase.is(PillPhase::Kind::idle) || phase.is(PillPhase::Kind::recording) ||
        phase.is(PillPhase::Kind::celebrating);
}

QList<RecentTakes::Item> Delivery::recentItems() const
{
    return m.history ? RecentTakes::items(m.history->entries()) : QList<RecentTakes::Item>();
}

bool Delivery::canPasteRecent(qint64 count, qint64 offset)
{
    // Asks with the same list, count and offset as pasteRecent(), so the offer and the paste go by
    // the same takes. Nothing is pasted here.
    return RecentTakes::pasteText(recentItems(), count, offset).has_value();
}

void Delivery::pasteRecent(qint64 count, qint64 offset)
{
    const QList<RecentTakes::Item> recent = recentItems();
    // The pieces go as pieces: the paste joins them as the target wants (into a terminal on one
    // line, where a line feed between them would run the earlier ones as commands).
    std::optional<QStringList> pieces = RecentTakes::pastePieces(recent, count, offset);
    if (!pieces) {
        if (mayTellAboutPasteAgain())
            m_host->raise(PillMessage::nothingDictatedYet);
        return;
    }
    if (m_host)
        m_host->emitTip(TipEvent::pasteUsed());
    // Fixed before the task starts, because the paste may have to wait behind another one while
    // the front application changes.
    std::optional<RunningApp> target = m.pasteTargetFromOurUI ? m.pasteTargetFromOurUI() : std::nullopt;
    m_tasks.add(pasteRecentTask(std::move(*pieces), std::move(target), m_life));
}

QCoro::Task<void> Delivery::pasteRecentTask(QStringList pieces, std::optional<RunningApp> target, CancelToken life)
{
    const PasteRoute::Outcome pasted = co_await m.pasteSeveral(std::move(pieces), std::move(target),
                                                               QStringLiteral("recent"), life);
    if (life.isCancelled())
        co_return;
    const bool landed = pasted.kind == PasteRoute::Outcome::Kind::pasted ||
        pasted.kind == PasteRoute::Outcome::Kind::pastedUnverified;
    // A paste that landed says nothing; the message is only for words left on the clipboard.
    if (!landed && mayTellAboutPasteAgain())
        m_host->raise(PillMessage::pasteCopied);
}

} // namespace vq
