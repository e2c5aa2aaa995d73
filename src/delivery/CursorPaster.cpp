/*
 * Runs pastes as a chain of coroutines in which each one starts when the one before it has ended.
 * start() puts a new end marker in m_tail and hands the old one to chained(), which waits for it,
 * runs pasteNow() and then sets its own. pasteNow() picks the target, copies the clipboard, writes
 * the text, lets m_landing send the chord and check it, answers the caller and only then restores.
 * Two counters fed by the clipboard's change signal tell whether somebody else wrote in the
 * meantime. Because the paster can go during a wait, the life token is looked at before members
 * are used again.
 */
#include "delivery/CursorPaster.h"

#include "core/Characters.h"
#include "delivery/paste/ClipboardSnapshot.h"

#include <QClipboard>
#include <QMimeData>

namespace vq {

using PasteRoute::Outcome;
using PasteRoute::Reason;

CursorPaster::CursorPaster(Links links)
    : m(std::move(links)), m_landing({m.injector, m.accessibility, m.workspace, m.clock})
{
    // The tail starts out as already ended, so the first paste has nothing to wait for and
    // settled() returns at once when nothing was pasted.
    m_tail.set(true);
    // Changes made by this process are counted too. That is why pasteNow() notes the counts after
    // its own writes and compares with those later.
    connect(&m.clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++m_changeCount;
        else if (mode == QClipboard::Selection)
            ++m_selectionChangeCount;
    });
}

CursorPaster::~CursorPaster() { m_token.cancel(); }

QCoro::Task<void> CursorPaster::settled()
{
    // Each paste waits for the one before it, so the last one's end is everyone's end.
    const Pending<bool> last = m_tail;
    // Waiting on a copy fixes what is waited for: a paste asked for during the wait replaces
    // m_tail and is not included. It also means no member is touched once the wait is over.
    co_await last.wait();
}

QCoro::Task<void> CursorPaster::close()
{
    // Cancelled before settled() reads the tail, so the pastes in the chain are already stopping
    // and start() refuses new ones that would lengthen it.
    m_token.cancel();
    return settled();
}

QCoro::Task<Outcome> CursorPaster::paste(QString text, std::optional<RunningApp> target, QString origin,
                                         CancelToken token, std::function<void()> written)
{
    return start(Text{{std::move(text)}, std::move(written)}, std::move(target), std::move(origin), std::move(token));
}

QCoro::Task<Outcome> CursorPaster::paste(QStringList pieces, std::optional<RunningApp> target, QString origin,
                                         CancelToken token)
{
    return start(Text{std::move(pieces), {}}, std::move(target), std::move(origin), std::move(token));
}

QCoro::Task<Outcome> CursorPaster::start(Text text, std::optional<RunningApp> target, QString origin, CancelToken token)
{
    const Outcome closed = Outcome::copiedOnly(Reason::noTarget);
    if (m_token.isCancelled())
        co_return closed;
    Pending<Outcome> answer;
    Pending<bool> done;
    // Taking the old tail and leaving the new one is a single step with no wait in it, so two
    // calls in a row cannot end up waiting for the same predecessor.
    Pending<bool> previous = std::exchange(m_tail, done);
    // The list keeps the running tasks; ended ones are cleared here, at the next paste, so it does
    // not grow with every call.
    m_tasks.remove_if([](const QCoro::Task<void>& t) { return t.isReady(); });
    // The task gets the paster's own token and not the caller's, which is why a caller's cancel
    // ends its wait below but leaves the paste running.
    m_tasks.push_back(chained(previous, done, answer, std::move(text), std::move(target), std::move(origin), m_token));
    // The wait ends with the paster or with the caller, whichever goes first. Nothing of the
    // paster is touched after it: it may be gone by then.
    const CancelToken waiting = m_token.child();
    const CancelToken::Registration callerGone = token.onCancel([waiting] { waiting.cancel(); });
    const auto outcome = co_await answer.wait(std::nullopt, waiting);
    co_return outcome.value_or(closed);
}

QCoro::Task<void> CursorPaster::chained(Pending<bool> previous, Pending<bool> done, Pending<Outcome> answer, Text text,
                                        std::optional<RunningApp> target, QString origin, CancelToken life)
{
    // A cancel ends this wait early, and the body is then skipped, so a closed chain unwinds
    // without pasting anything.
    co_await previous.wait(std::nullopt, life);
    if (!life.isCancelled())
        co_await pasteNow(std::move(text), std::move(target), std::move(origin), answer, life);
    answer.set(Outcome::copiedOnly(Reason::noTarget)); // stopped before the outcome was known
    // Set last, after the restore and the log line, so the next paste cannot copy the clipboard
    // while it still holds this one's text. A cancelled paste sets it too; otherwise settled()
    // would wait for ever.
    done.set(true);
}

bool CursorPaster::inFront(const RunningApp& app)
{
    const auto front = m.workspace.frontApplication();
    // A process id of 0 tells two applications apart no better than none, so the window has to
    // match as well. With any other id the window is ignored, and another window of the same
    // process counts as in front.
    return front && front->pid == app.pid && (app.pid != 0 || front->window == app.window);
}

QCoro::Task<bool> CursorPaster::activate(const RunningApp& app, CancelToken life)
{
    m.workspace.activate(app);
    const qint64 deadline = m.clock.monotonicMs() + kActivationWaitMs;
    // Looks every 20 ms for up to 400 ms, so about twenty times at most.
    while (!inFront(app) && m.clock.monotonicMs() < deadline) {
        co_await sleepUnlessCancelled(kActivationPollMs, life, m.clock);
        if (life.isCancelled())
            co_return false;
    }
    // The pause also follows a missed deadline, and the last look decides: an application that
    // arrives during these 50 ms still counts, and one that lost the front again does not.
    co_await sleepUnlessCancelled(kActivationSettleMs, life, m.clock);
    co_return !life.isCancelled() && inFront(app);
}

QCoro::Task<void> CursorPaster::pasteNow(Text pieces, std::optional<RunningApp> target, QString origin,
                                         Pending<Outcome> answer, CancelToken life)
{
    // Survey.
    const auto front = m.workspace.frontApplication();
    const auto idOf = [](const std::optional<RunningApp>& app) {
        return app && !app->id.isEmpty() ? app->id : QStringLiteral("none");
    };
    const QString frontAtCall = idOf(front);
    std::optional<RunningApp> wanted = target;
    // With no target given and one of our own windows in front, `wanted` stays empty and the paste
    // ends as copied only.
    if (!wanted && front && front->pid != m.ownPid)
        wanted = front;
    const QString targetName = idOf(wanted);
    // Kept for the log line, because the flag itself may be cleared below before that line is
    // written.
    const bool uiTouched = ourUITouched;

    // Decision.
    std::optional<Reason> copiedOnly;
    bool reactivated = false;
    if (!wanted) {
        copiedOnly = Reason::noTarget;
    } else if (!m.workspace.isRunning(*wanted)) {
        copiedOnly = Reason::targetGone;
    } else if (!front || front->pid != wanted->pid || (uiTouched && wanted->pid != m.ownPid)) {
        // Also reached when the target is already in front but our pill was clicked; the flag
        // stays set if the application does not come forward, so the next paste tries again.
        reactivated = true;
        const bool cameForward = co_await activate(*wanted, life);
        if (life.isCancelled())
            co_return;
        if (cameForward)
            ourUITouched = false;
        else
            copiedOnly = Reason::didNotComeForward;
    } else {
        ourUITouched = false;
    }

    // The person's clipboard, and their primary selection when the chord pastes that: both
    // copies are read at once, within the one limit.
    const PasteKeystroke::Route route = wanted ? PasteKeystroke::routeFor(*wanted) : PasteKeystroke::Route::controlV;
    const bool viaPrimary = !copiedOnly && PasteKeystroke::usesPrimary(route) && m.clipboard.supportsSelection();
    const bool secureInput = m.secureInput && m.secureInput();
    const quint64 countBefore = m_changeCount;
    // A QCoro task runs as soon as it is created, so this read is under way before the second one
    // starts.
    auto clipboardCopy = ClipboardSnapshot::take(m.reader, m.clock, life);
    std::optional<QCoro::Task<std::optional<ClipboardSnapshot::Contents>>> primaryCopy;
    if (viaPrimary)
        primaryCopy.emplace(ClipboardSnapshot::take(m.reader, m.clock, life, ClipboardSnapshot::Selection::primary));
    std::optional<ClipboardSnapshot::Contents> snapshot = co_await clipboardCopy;
    std::optional<ClipboardSnapshot::Contents> primarySnapshot;
    if (primaryCopy)
        primarySnapshot = co_await *primaryCopy;
    if (life.isCancelled())
        co_return;
    if (!snapshot)
        m_log.notice("paste ", origin, ": clipboard snapshot took over ", "1.0", " s; pasting without restoring it");

    // Write.
    const QString text = PasteKeystroke::joined(pieces.pieces, PasteKeystroke::intoTerminal(route));
    m.clipboard.setText(text, QClipboard::Clipboard);
    if (viaPrimary)
        m.clipboard.setText(text, QClipboard::Selection);
    // Read after both writes, so the changes they have announced by now count as ours and a later
    // one as somebody else's.
    const quint64 ours = m_changeCount;
    const quint64 oursPrimary = m_selectionChangeCount;
    const qint64 writtenAt = m.clock.monotonicMs();
    m_log.info("paste ", origin, ": clipboard written, the chord follows in ", kBeforeKeystrokeMs, " ms");
    if (pieces.written)
        pieces.written();

    quint64 modifiersHeld = 0;
    bool primaryRestored = false;
    // Captures by reference, so modifiersHeld and primaryRestored are logged with the values they
    // have when it is called, not those set just above.
    auto summary = [&](const Outcome& outcome, const QString& field, bool restored, int bounces, quint64 final) {
        const auto frontNow = m.workspace.frontApplication();
        const QString primary = !viaPrimary ? QString()
            : primaryRestored               ? QStringLiteral(", primary restored true")
                                            : QStringLiteral(", primary restored false");
        m_log.notice("paste ", origin, ": ", outcome.name(), " (field: ", field, ") — target ", targetName,
                     ", front at call ", frontAtCall, ", front at post ", idOf(frontNow), ", reactivated ", reactivated,
                     ", uiTouched ", uiTouched, ", secureInput ", secureInput, ", modifiersHeld 0x",
                     QString::number(modifiersHeld & PasteKeystroke::kLoggedModifiers, 16), ", changeCount ",
                     countBefore, "→", ours, "→", final, ", restored ", restored, primary, ", bounced ", bounces, ", ",
                     Characters::count(text), " chars");
    };

    if (copiedOnly) {
        const Outcome outcome = Outcome::copiedOnly(*copiedOnly);
        answer.set(outcome);
        summary(outcome, QStringLiteral("-"), false, 0, m_changeCount);
        co_return;
    }

    // Keystroke and landing: the chord waits its moment after the write, and the check reads the
    // field before it in that moment rather than after it.
    LandingCheck::Input in;
    in.text = text;
    in.origin = origin;
    in.targetName = targetName;
    in.wanted = wanted;
    in.watchForBounces = wanted->pid != m.ownPid;
    in.route = route;
    in.writtenAtMs = writtenAt;
    // A write at 5000 ms allows the chord from 5100 ms on.
    in.postNotBeforeMs = writtenAt + kBeforeKeystrokeMs;
    const auto landing = co_await m_landing.run(in, life);
    if (life.isCancelled())
        co_return;
    modifiersHeld = landing.modifiersHeld;

    // Outcome.
    const auto effect = PasteRoute::effectOf(landing.landing, secureInput);
    const QString field = PasteRoute::nameOf(landing.landing) + QStringLiteral(" in ") +
        QString::number(m.clock.monotonicMs() - writtenAt) + QStringLiteral(" ms");
    answer.set(effect.outcome);

    bool restored = false;
    quint64 final = m_changeCount;
    if (!effect.keepOnClipboard && effect.restoreDelayMs) {
        // The delay counts from the write, not from the landing: with a delay of 1000 ms and a
        // landing after 300 ms, 700 ms are left.
        const qint64 left = *effect.restoreDelayMs - (m.clock.monotonicMs() - writtenAt);
        if (left > 0)
            co_await sleepUnlessCancelled(left, life, m.clock);
        if (life.isCancelled())
            co_return; // the snapshot goes with this frame, unrestored
        // An unchanged count means the clipboard still holds this paste's text. After any other
        // change the newer content stays and the snapshot is dropped.
        if (m_changeCount == ours) {
            if (snapshot) {
                ClipboardSnapshot::restore(*snapshot, m.clipboard);
                restored = true;
            }
            // Restoring is a change as well, so the log gets the count from before it.
            final = ours;
        } else {
            final = m_changeCount;
        }
        // The primary selection goes back the same way, unless the person selected something since.
        if (viaPrimary && primarySnapshot && m_selectionChangeCount == oursPrimary) {
            ClipboardSnapshot::restore(*primarySnapshot, m.clipboard, ClipboardSnapshot::Selection::primary);
            primaryRestored = true;
        }
    }
    snapshot.reset(); // the person's clipboard is not kept a moment longer
    primarySnapshot.reset();
    summary(effect.outcome, field, restored, landing.bounces, final);
}

} // namespace vq
