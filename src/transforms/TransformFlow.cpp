/*
 * Runs one text transform at a time, from the selected or handed-over text to the outcome on the
 * pill. Each begin method checks mayStart() and calls start(), whose task obtains a Selection
 * through readThen() or aroundThen() and passes it to runProofread() or runTransform(). A rewrite
 * goes back over the selection at once, while a proofread keeps its selection in m_target until
 * replaceSelection() asks for the correction. m_running marks the flow as busy: finish() clears it
 * when an answer or an early message ends the run, and dismiss() cancels and clears it. Work that
 * must survive a dismissal uses m_life instead.
 */
#include "transforms/TransformFlow.h"

#include "core/Characters.h"
#include "core/Clock.h"
#include "core/Localized.h"
#include "pill/PillState.h"
#include "pill/surface/CardState.h"
#include "platform/Pasteboard.h"

#include <QLocale>
#include <QTimeZone>

#include <algorithm>

namespace vq {

namespace {

bool isSpaceOrBreak(QChar c)
{
    const char16_t u = c.unicode();
    return c.isSpace() || (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

TipTransform tipOf(TransformKind kind)
{
    switch (kind) {
    case TransformKind::polish: return TipTransform::polish;
    case TransformKind::prompt: return TipTransform::prompt;
    case TransformKind::nativize: return TipTransform::nativize;
    }
    return TipTransform::polish;
}

} // namespace

TransformFlow::TransformFlow(Host& host, Links links, CancelToken life)
    : m_host(host), m(std::move(links)), m_life(std::move(life))
{
    // With this default the other methods can use m.coach without testing it.
    if (!m.coach)
        m.coach = std::make_shared<CoachPresentation>();
}

TransformFlow::~TransformFlow()
{
    // The task would otherwise go on after its wait with a pointer to a destroyed flow; the runs
    // look at their token before they touch members again.
    if (m_running)
        m_running->cancel();
}

// A request made while another runs is dropped, not queued.
bool TransformFlow::mayStart() const { return isWired() && m_host.phase() == SessionPhase::idle && !m_running; }

void TransformFlow::start(std::optional<TipTransform> used, Work work)
{
    if (used)
        m_host.emitTip(TipEvent::transformUsed(*used));
    m.coach->showCoachingIndicator();
    // A child token ends with the session but can also be cancelled alone by dismiss().
    const CancelToken token = m_life.child();
    // Set before work() is called: the task runs at once up to its first real wait and may reach
    // finish() by then. Set afterwards, the mark would stay and block later starts.
    m_running = token;
    m_tasks.add(work(token));
}

void TransformFlow::beginProofread()
{
    if (!mayStart())
        return;
    // The lambdas are not coroutines themselves. They pass their captures on as parameters, which
    // the coroutine keeps in its own frame, so nothing refers to a lambda that is gone.
    start(TipTransform::proofread, [this](CancelToken token) {
        return readThen([this](SelectionReader::Selection s, CancelToken t) { return runProofread(std::move(s), t); },
                        true, token);
    });
}

void TransformFlow::beginTransform(TransformKind kind)
{
    if (!mayStart())
        return;
    start(tipOf(kind), [this, kind](CancelToken token) {
        return readThen(
            [this, kind](SelectionReader::Selection s, CancelToken t) { return runTransform(kind, std::move(s), t); },
            false, token);
    });
}

void TransformFlow::beginProofread(const QString& text)
{
    if (!mayStart())
        return;
    // `text` is captured by copy, because the caller's reference need not last as long as the
    // task.
    start(TipTransform::proofread, [this, text](CancelToken token) {
        return aroundThen(
            text, [this](SelectionReader::Selection s, CancelToken t) { return runProofread(std::move(s), t); }, token);
    });
}

void TransformFlow::beginTransform(TransformKind kind, const QString& text)
{
    if (!mayStart())
        return;
    start(tipOf(kind), [this, kind, text](CancelToken token) {
        return aroundThen(
            text,
            [this, kind](SelectionReader::Selection s, CancelToken t) { return runTransform(kind, std::move(s), t); },
            token);
    });
}

QCoro::Task<void>
TransformFlow::readThen(std::function<QCoro::Task<void>(SelectionReader::Selection, CancelToken)> then,
                        bool proofreading, CancelToken token)
{
    const std::optional<SelectionReader::Selection> selection = co_await m.selection->read(token);
    // No finish() after a cancel: dismiss() has already cleared m_running, which may belong to a
    // newer run by now.
    if (token.isCancelled())
        co_return;
    if (!selection) {
        // The run is ended before the message is raised, so the indicator is gone and a new start
        // is possible when it shows.
        finish();
        m_host.raiseMessage(proofreading ? PillMessage::proofreadSelectText : PillMessage::transformSelectText,
                            std::nullopt, {});
        co_return;
    }
    co_await then(*selection, token);
}

QCoro::Task<void>
TransformFlow::aroundThen(QString text, std::function<QCoro::Task<void>(SelectionReader::Selection, CancelToken)> then,
                          CancelToken token)
{
    SelectionReader::Selection selection = co_await m.selection->around(std::move(text), token);
    if (token.isCancelled())
        co_return;
    co_await then(std::move(selection), token);
}

void TransformFlow::finish()
{
    m_running.reset();
    m.coach->endCoachingIndicator();
}

bool TransformFlow::checkLength(const QString& trimmed, PillMessage selectText)
{
    // The lower limit counts with Characters::count, the upper one in UTF-16 units, where a
    // character outside the basic plane takes two. Both look at the trimmed text, so white space
    // cannot help a text over the minimum or push it over the maximum.
    if (Characters::count(trimmed) < kMinCharacters) {
        finish();
        m_host.raiseMessage(selectText, std::nullopt, {});
        return false;
    }
    if (trimmed.size() > kMaxUnits) {
        finish();
        m_host.raiseMessage(PillMessage::proofreadTooLong, std::nullopt, {});
        return false;
    }
    return true;
}

QCoro::Task<void> TransformFlow::runProofread(SelectionReader::Selection selection, CancelToken token)
{
    const QString text = selection.text.trimmed();
    // checkLength() has already ended the run and raised the message when it gives false.
    if (!checkLength(text, PillMessage::proofreadSelectText))
        co_return;
    const ServiceResult<ProofreadResult> answer = co_await m.proofread(text, token);
    if (token.isCancelled())
        co_return;
    // Comes before the answer is looked at, so every branch below leaves the flow idle. The retry
    // offered by failed() depends on that, as it goes through mayStart().
    finish();
    if (!answer) {
        failed(answer.error(),
               "Proofread failed: ", [this, selection](CancelToken t) { return runProofread(selection, t); });
        co_return;
    }
    // A prefix test: "en" and "en-US" pass, while "de" and an empty language get the message.
    if (!answer->language.startsWith(QLatin1String("en"))) {
        m_host.raiseMessage(PillMessage::proofreadEnglishOnly, std::nullopt, {});
        co_return;
    }
    // Without a tip the text counts as correct, and no correction is offered even if the answer
    // holds one.
    if (!answer->tip) {
        m.coach->showAllClear();
        co_return;
    }
    // Kept with its element and application for replaceSelection(); a later proofread with
    // findings overwrites it.
    m_target = selection;
    // Findings of no take: they open at once, offer the correction and stay until closed.
    CoachBatchItem batch;
    batch.tip = *answer->tip;
    batch.also = answer->also;
    batch.utterance = text;
    batch.proofread = true;
    batch.corrected = answer->corrected;
    m.coach->showTip(batch, std::nullopt, 0);
}

QCoro::Task<void> TransformFlow::runTransform(TransformKind kind, SelectionReader::Selection selection,
                                              CancelToken token)
{
    // The service sees the trimmed text; the white space around it is put back by
    // withSurroundings() before the write.
    const QString text = selection.text.trimmed();
    if (!checkLength(text, PillMessage::transformSelectText))
        co_return;
    const ServiceResult<TransformResult> answer = co_await m.transform(text, kind, token);
    if (token.isCancelled())
        co_return;
    finish();
    if (!answer) {
        failed(answer.error(), "Transform failed: ", [this, kind, selection](CancelToken t) {
            return runTransform(kind, selection, t);
        });
        co_return;
    }
    // No text, an empty text and the trimmed original all mean that there is nothing to change, so
    // the selection is left alone.
    if (!answer->text || answer->text->isEmpty() || *answer->text == text) {
        m.coach->showAllClear();
        co_return;
    }
    const QString replacement = withSurroundings(selection.text, *answer->text);
    // The write-back ends with the session; a dismissal no longer stops it.
    const bool written = co_await m.selection->replaceIfUnchanged(selection, replacement, m_life);
    // `written` is false after a cancel too, so this test keeps the end of the session from
    // overwriting the clipboard below.
    if (m_life.isCancelled())
        co_return;
    if (written) {
        m_log.info("Transform ", toWire(kind), " replaced the selection");
        m.coach->showAllClear();
        co_return;
    }
    // The result is not lost when the selection changed or the write was refused: it can still be
    // pasted by hand.
    if (m.pasteboard)
        m.pasteboard->setText(replacement);
    m_host.raiseMessage(PillMessage::copiedInstead, std::nullopt, {});
}

void TransformFlow::failed(const ClientError& error, const char* line, Work work)
{
    m_log.info(line, error.description());
    const auto [message, argument] = pillMessageFor(error, m_host.updateMessage());
    // The closure has its own copy of m_life and looks at it before it uses `this`, since the
    // message may still be up when the session has ended.
    m_host.raiseMessage(message, argument, [this, work = std::move(work), life = m_life] {
        if (!life.isCancelled())
            retry(work);
    });
}

void TransformFlow::retry(Work work)
{
    // Checked again, because a dictation or another transform may have begun while the message was
    // showing.
    if (!mayStart())
        return;
    // No tip event this time: the first start has already reported the use. The work still holds
    // the selection of the first attempt, so nothing is read again.
    start(std::nullopt, std::move(work));
}

void TransformFlow::dismiss()
{
    if (m_running) {
        m_running->cancel();
        m_running.reset();
    }
    // Forgetting the target makes replaceSelection() do nothing. A correction already being
    // written goes on, as it has its own copy and runs under m_life.
    m_target.reset();
}

QString TransformFlow::withSurroundings(const QString& selected, const QString& replacement)
{
    qsizetype lead = 0;
    while (lead < selected.size() && isSpaceOrBreak(selected.at(lead)))
        ++lead;
    // A blank selection is all lead, so the replacement goes after it; for an empty one the result
    // is the replacement alone.
    if (lead == selected.size())
        return selected + replacement;
    qsizetype tail = selected.size();
    while (tail > lead && isSpaceOrBreak(selected.at(tail - 1)))
        --tail;
    // For two spaces, "hi" and a line feed, lead is 2 and tail is 4: "Hello" comes back with the
    // two spaces before it and the line feed after it.
    return selected.left(lead) + replacement + selected.mid(tail);
}

std::pair<PillMessage, std::optional<QString>> TransformFlow::pillMessageFor(const ClientError& error,
                                                                             PillMessage updateMessage)
{
    using K = ClientError::Kind;
    const auto external = [](const QString& text) -> std::pair<PillMessage, std::optional<QString>> {
        const QString shown = PillMessage::external(text, PillMessage::proofreadFailed);
        // When PillMessage::external gives just the standard text, the message goes without an
        // argument, as it would only repeat itself.
        if (shown == localized("pill.msg.proofreadFailed"))
            return {PillMessage::proofreadFailed, std::nullopt};
        return {PillMessage::proofreadFailed, shown};
    };
    switch (error.kind) {
    case K::server:
    case K::unavailable:
    case K::refused: return external(error.message);
    case K::dailyLimit: {
        const DailyLimit& limit = error.dailyLimit;
        // The limit shared by everyone has a message of its own, which takes no time.
        if (limit.everyone)
            return {PillMessage::dailyLimitEveryone, std::nullopt};
        const QString time = DailyLimit::time(limit.until, QTimeZone::systemTimeZone(), QLocale());
        // The name chosen for the current moment tells which message fits; any name but
        // "dailyLimit" leads to the one for tomorrow.
        const bool today = limit.messageName(Clock::shared().now()) == QLatin1String("dailyLimit");
        return {today ? PillMessage::dailyLimit : PillMessage::dailyLimitTomorrow, time};
    }
    case K::unauthorized: return {PillMessage::sessionExpired, std::nullopt};
    case K::notSignedIn: return {PillMessage::signInToDictate, std::nullopt};
    case K::updateRequired: return {updateMessage, std::nullopt};
    // Named one by one instead of under a default, so that the compiler can warn when a new kind
    // has no case.
    case K::uploadExpired:
    case K::coachGone:
    case K::consentRequired:
    case K::network:
    case K::decoding: break;
    }
    return {PillMessage::proofreadFailed, std::nullopt};
}

QString TransformFlow::errorMessageFor(const ClientError& error)
{
    using K = ClientError::Kind;
    const QString fallback = localized("proofread.failed");
    switch (error.kind) {
    case K::server:
    case K::unavailable:
    // The server's own text is returned as it is, even when empty, unlike in pillMessageFor(),
    // which passes it through PillMessage::external.
    case K::refused: return error.message;
    case K::dailyLimit: return error.dailyLimit.line(Clock::shared().now());
    case K::updateRequired: return localized("dictation.updating");
    case K::unauthorized:
    case K::notSignedIn:
    case K::consentRequired: {
        const QString own = error.description();
        return own.isEmpty() ? fallback : own;
    }
    case K::uploadExpired:
    case K::coachGone:
    case K::network:
    case K::decoding: break;
    }
    return fallback;
}

void TransformFlow::navigateFindings(int step)
{
    PillState& pill = m_host.pillState();
    if (!pill.phase().is(PillPhase::Kind::tip))
        return;
    // There is one position more than also() has entries, as the main tip is position 0. With two
    // further findings the range is 0 to 2, and a step of 1 from 2 stays at 2.
    const int last = int(pill.phase().also().size());
    const int index = std::clamp(pill.card().openedFinding() + step, 0, last);
    // At either end the step changes nothing, and the card is not marked as engaged or expanded.
    if (index == pill.card().openedFinding())
        return;
    pill.card().tipEngaged();
    pill.card().setExpanded(true);
    pill.card().setOpenedFinding(index);
}

void TransformFlow::replaceSelection()
{
    PillState& pill = m_host.pillState();
    const std::optional<QString> correction = pill.card().correction();
    if (!correction || !m_target || !m.selection)
        return;
    // Cleared before the write starts, so a second press during the wait finds no correction and
    // cannot write it twice.
    pill.card().setCorrection(std::nullopt);
    m_tasks.add(writeCorrection(*m_target, *correction));
}

QCoro::Task<void> TransformFlow::writeCorrection(SelectionReader::Selection target, QString correction)
{
    // The correction belongs to the text that was proofread: when another text is selected now,
    // it goes onto the clipboard rather than over that text.
    const std::optional<SelectionReader::Selection> now = co_await m.selection->read(m_life);
    if (m_life.isCancelled())
        co_return;
    bool written = false;
    // Compared trimmed, as in the write-back of a rewrite. This check stands in for the one that
    // replace() does not make.
    if (now && now->text.trimmed() == target.text.trimmed()) {
        // A fresh element and its value are taken as a pair, because setSelectedText() compares
        // the value after the write with this one. If the new read came by another route, the
        // earlier pair stays.
        target.element = now->element ? now->element : target.element;
        target.elementValue = now->element ? now->elementValue : target.elementValue;
        written = co_await m.selection->replace(target, correction, m_life);
        if (m_life.isCancelled())
            co_return;
    }
    PillState& pill = m_host.pillState();
    pill.card().setCorrectionNotice(localized(written ? "proofread.replaced" : "proofread.copiedInstead"));
    if (!written && m.pasteboard)
        m.pasteboard->setText(correction);
}

void TransformFlow::copyCorrection(const QString& text, bool notify)
{
    if (m.pasteboard)
        m.pasteboard->setText(text);
    // Without `notify` the card keeps its correction, which can still be used to replace the
    // selection.
    if (!notify)
        return;
    PillState& pill = m_host.pillState();
    pill.card().setCorrection(std::nullopt);
    pill.card().setCorrectionNotice(localized("proofread.copied"));
}

} // namespace vq
