/*
 * Takes one practice take from its recording to the coach's verdict. `deliver` sends the audio,
 * reports what was heard, files it, and then may ask for a score and pass the answer to `read`,
 * which puts one question to the coach and hands the result to history and the walkthrough. The
 * step is read from the take itself, so a late answer is still reported under the step it was
 * dictated on. After each wait the `life` token is checked first, so a cancelled take reports and
 * files nothing more.
 */
#include "onboarding/PracticeRoad.h"

#include "core/Localized.h"
#include "core/WordCount.h"
#include "dictation/Take.h"
#include "history/HistoryStore.h"

namespace vq {

namespace {

// A take with no step, or with a text that names none, gives nothing; the walkthrough is still
// told, just without a step.
std::optional<OnboardingStep> practiceStepOf(const Take& take)
{
    return take.practiceStep ? fromWire<OnboardingStep>(*take.practiceStep) : std::nullopt;
}

} // namespace

PracticeRoad::PracticeRoad(Links links) : m(std::move(links))
{
    // `deliver` uses the clock without a check when it words a daily limit, so it must be set from
    // here on.
    if (!m.clock)
        m.clock = &Clock::shared();
}

void PracticeRoad::refused(const Take& take, const QString& message)
{
    if (m.walkthrough)
        m.walkthrough->didFail(practiceStepOf(take), message);
}

void PracticeRoad::startTranscribing(const Take& take)
{
    if (m.walkthrough)
        m.walkthrough->didStartTranscribing(practiceStepOf(take));
}

PracticeTake PracticeRoad::practiceTake(const Transcription& answer, double seconds, bool handsFree, bool translate)
{
    PracticeTake take;
    take.text = answer.text.trimmed();
    take.words = WordCount::words(take.text);
    take.seconds = seconds;
    take.handsFree = handsFree;
    // Compared after trimming: "um hello" typed as "Hello" keeps its raw text, while " Hello "
    // typed as "Hello" does not.
    const QString raw = answer.rawText.value_or(QString()).trimmed();
    if (!raw.isEmpty() && raw != take.text)
        take.raw = raw;
    take.translated = answer.outcome == TranslateOutcome::translated;
    // With `translate` on, an answer that carries no outcome still counts as English; only a
    // failed translation rules it out.
    take.inEnglish = take.translated || (translate && answer.outcome != TranslateOutcome::translateFailed);
    return take;
}

// On the translate step the coach is asked even with coaching off, and the setting decides only
// whether to store. On the coach's step the setting switches all three off together.
PracticeRoad::Flags PracticeRoad::flags(std::optional<OnboardingStep> step, bool coaching)
{
    if (step == OnboardingStep::meetCoach)
        return coaching ? Flags{true, true, Read::coach} : Flags{};
    if (step == OnboardingStep::tryWithHelp)
        return {true, coaching, Read::translate};
    return {};
}

QCoro::Task<void> PracticeRoad::deliver(std::shared_ptr<Take> take, TranscriptionRequest whole, Terms terms,
                                        std::shared_ptr<DeliveryHost> host, CancelToken life)
{
    // Neither pasted, retried nor joined to the text at a cursor: the step shows what was said.
    const std::optional<OnboardingStep> step = practiceStepOf(*take);
    // Taken out before `whole` is moved into the request, because the filing after the wait needs
    // the audio and its length.
    const QByteArray wav = whole.wav;
    const double seconds = Delivery::durationOf(wav);
    const Flags flags = PracticeRoad::flags(step, terms.coaching);
    const bool translate = m.walkthrough && m.walkthrough->translatesTake(step);

    TranscriptionRequest request = std::move(whole);
    request.coach = flags.coach;
    request.store = flags.store;
    request.translate = translate;
    const ServiceResult<Transcription> answer = co_await m.transcribe(std::move(request), life.child());
    if (life.isCancelled())
        co_return;

    // A daily limit goes to the host as well as the step; any other failure is logged and shown as
    // an unreachable server. Either way the take is neither filed nor read.
    if (!answer) {
        const ClientError& error = answer.error();
        if (error.is(ClientError::Kind::dailyLimit)) {
            if (host)
                host->setDailyLimit(error.dailyLimit);
            if (m.walkthrough)
                m.walkthrough->didFail(step, error.dailyLimit.line(m.clock->now()));
        } else {
            m_log.error("Practice dictation failed: ", error.description());
            if (m.walkthrough)
                m.walkthrough->didFail(step, localized("dictation.practice.serverUnreachable"));
        }
        co_return;
    }
    if (host)
        host->signal(MessageSignal::serverUp);

    const PracticeTake heard = practiceTake(*answer, seconds, take->handsFree, translate);
    m_log.notice("practice take heard on ", take->practiceStep.value_or(QString()), ": ", qint64(heard.words),
                 " words");
    // Reported before the check for empty text, so the step also learns that nothing was heard;
    // such a take is not filed, scored or read.
    if (m.walkthrough)
        m.walkthrough->didHear(step, heard);
    if (heard.text.isEmpty())
        co_return;
    // Without a history a fresh id is made, so the score and the read still have one to carry.
    const QUuid entryId = m.history
        ? m.history->record(Delivery::transcriptOf(*answer, heard.text), wav, seconds, std::nullopt, terms.keepAudio)
        : QUuid::createUuid();

    // A take whose translation failed is neither scored nor read, but the coach's step is told
    // there is no tip so that it can go on.
    if (answer->outcome == TranslateOutcome::translateFailed) {
        if (flags.read == Read::coach && m.walkthrough)
            m.walkthrough->coachDidRead(step, std::nullopt);
    } else {
        if (!answer->outcome && m.requestScore)
            m.requestScore(heard.text, seconds, entryId);
        if (flags.read != Read::none)
            co_await read(step, flags.read, *answer, heard.text, entryId, translate, life);
        // `read` also returns early on a cancelled token without saying so, hence the second check
        // before the walkthrough is used again.
        if (life.isCancelled())
            co_return;
    }
    // With coaching off the coach reads nothing: the coach's step must not wait for it.
    if (step == OnboardingStep::meetCoach && flags.read == Read::none && m.walkthrough)
        m.walkthrough->coachDidRead(step, std::nullopt);
}

// The arguments come by value so that they live in the coroutine itself across the wait.
QCoro::Task<void> PracticeRoad::read(std::optional<OnboardingStep> step, Read read, Transcription answer, QString text,
                                     QUuid entryId, bool translate, CancelToken life)
{
    CoachApi::Question question;
    // The coach reads the words as heard; the cleaned text is used only when the answer has no raw
    // text.
    question.text = answer.rawText.value_or(text);
    question.coachId = answer.coachId;
    question.recordId = answer.recordId;
    question.translate = translate;
    question.languages = m.languages ? m.languages() : QStringList();
    if (!m.readCoach)
        co_return;
    const ServiceResult<CoachResult> result = co_await m.readCoach(std::move(question), life.child());
    if (life.isCancelled())
        co_return;
    // Only a failed coach read is reported, as no tip; a failed translate read is just logged.
    if (!result) {
        if (read == Read::translate) {
            m_log.info("Walkthrough translate read failed: ", result.error().description());
        } else {
            m_log.info("Walkthrough coach read failed: ", result.error().description());
            if (m.walkthrough)
                m.walkthrough->coachDidRead(step, std::nullopt);
        }
        co_return;
    }
    // Filing does not depend on a walkthrough being there. A tip is attached after either kind of
    // read, the translation notes only after a translate read.
    if (m.history) {
        if (read == Read::translate)
            m.history->attachTranslationNotes(result->tryNext, result->saidInEnglish, entryId);
        if (result->tip)
            m.history->attachCoaching(*result->tip, result->also, entryId);
    }
    if (!m.walkthrough)
        co_return;
    if (read == Read::translate)
        m.walkthrough->translateDidRead(step, *result);
    else
        m.walkthrough->coachDidRead(step, result->tip);
}

} // namespace vq
