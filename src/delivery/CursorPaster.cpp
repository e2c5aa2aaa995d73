#include "delivery/CursorPaster.h"

#include "core/Characters.h"
#include "delivery/ClipboardSnapshot.h"

#include <QClipboard>
#include <QMimeData>

namespace vq {

using PasteRoute::Outcome;
using PasteRoute::Reason;

CursorPaster::CursorPaster(Links links)
    : m(std::move(links)), m_landing({m.injector, m.accessibility, m.workspace, m.clock})
{
    m_tail.set(true);
    connect(&m.clipboard, &QClipboard::changed, this, [this](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            ++m_changeCount;
    });
}

CursorPaster::~CursorPaster() { m_token.cancel(); }

QCoro::Task<Outcome> CursorPaster::paste(QString text, std::optional<RunningApp> target, QString origin)
{
    Pending<Outcome> answer;
    Pending<bool> done;
    Pending<bool> previous = std::exchange(m_tail, done);
    m_tasks.remove_if([](const QCoro::Task<void>& t) { return t.isReady(); });
    m_tasks.push_back(chained(previous, done, answer, std::move(text), std::move(target), std::move(origin)));
    const auto outcome = co_await answer.wait();
    co_return outcome.value_or(Outcome::copiedOnly(Reason::noTarget));
}

QCoro::Task<void> CursorPaster::chained(Pending<bool> previous, Pending<bool> done, Pending<Outcome> answer,
                                        QString text, std::optional<RunningApp> target, QString origin)
{
    co_await previous.wait();
    co_await pasteNow(std::move(text), std::move(target), std::move(origin), answer);
    done.set(true);
}

bool CursorPaster::inFront(const RunningApp& app)
{
    const auto front = m.workspace.frontApplication();
    return front && front->pid == app.pid && (app.pid != 0 || front->window == app.window);
}

QCoro::Task<bool> CursorPaster::activate(const RunningApp& app)
{
    m.workspace.activate(app);
    const qint64 deadline = m.clock.monotonicMs() + kActivationWaitMs;
    while (!inFront(app) && m.clock.monotonicMs() < deadline)
        co_await sleepUnlessCancelled(kActivationPollMs, m_token, m.clock);
    co_await sleepUnlessCancelled(kActivationSettleMs, m_token, m.clock);
    co_return inFront(app);
}

QCoro::Task<void> CursorPaster::pasteNow(QString text, std::optional<RunningApp> target, QString origin,
                                         Pending<Outcome> answer)
{
    // Survey.
    const auto front = m.workspace.frontApplication();
    const auto idOf = [](const std::optional<RunningApp>& app) {
        return app && !app->id.isEmpty() ? app->id : QStringLiteral("none");
    };
    const QString frontAtCall = idOf(front);
    std::optional<RunningApp> wanted = target;
    if (!wanted && front && front->pid != m.ownPid)
        wanted = front;
    const QString targetName = idOf(wanted);
    const bool uiTouched = ourUITouched;

    // Decision.
    std::optional<Reason> copiedOnly;
    bool reactivated = false;
    if (!wanted) {
        copiedOnly = Reason::noTarget;
    } else if (!m.workspace.isRunning(*wanted)) {
        copiedOnly = Reason::targetGone;
    } else if (!front || front->pid != wanted->pid || (uiTouched && wanted->pid != m.ownPid)) {
        reactivated = true;
        if (co_await activate(*wanted))
            ourUITouched = false;
        else
            copiedOnly = Reason::didNotComeForward;
    } else {
        ourUITouched = false;
    }

    // The person's clipboard.
    const bool secureInput = m.secureInput();
    const quint64 countBefore = m_changeCount;
    std::optional<ClipboardSnapshot::Contents> snapshot = co_await ClipboardSnapshot::take(m.reader, m.clock);
    if (!snapshot)
        m_log.notice("paste ", origin, ": clipboard snapshot took over ", "1.0", " s; pasting without restoring it");

    // Write.
    const bool terminal = wanted && PasteKeystroke::isTerminal(*wanted);
    m.clipboard.setText(terminal ? PasteKeystroke::forTerminal(text) : text, QClipboard::Clipboard);
    const quint64 ours = m_changeCount;
    const qint64 writtenAt = m.clock.monotonicMs();

    auto summary = [&](const Outcome& outcome, const QString& field, bool restored, int bounces, quint64 final) {
        const auto frontNow = m.workspace.frontApplication();
        m_log.notice("paste ", origin, ": ", outcome.name(), " (field: ", field, ") — target ", targetName,
                     ", front at call ", frontAtCall, ", front at post ", idOf(frontNow), ", reactivated ",
                     reactivated, ", uiTouched ", uiTouched, ", secureInput ", secureInput, ", changeCount ",
                     countBefore, "→", ours, "→", final, ", restored ", restored, ", bounced ", bounces, ", ",
                     Characters::count(text), " chars");
    };

    if (copiedOnly) {
        const Outcome outcome = Outcome::copiedOnly(*copiedOnly);
        answer.set(outcome);
        summary(outcome, QStringLiteral("-"), false, 0, m_changeCount);
        co_return;
    }

    // Keystroke and landing.
    co_await sleepUnlessCancelled(kBeforeKeystrokeMs, m_token, m.clock);
    LandingCheck::Input in;
    in.text = text;
    in.origin = origin;
    in.targetName = targetName;
    in.wanted = wanted;
    in.watchForBounces = wanted->pid != m.ownPid;
    in.terminal = terminal;
    in.writtenAtMs = writtenAt;
    const auto landing = co_await m_landing.run(in, m_token);

    // Outcome.
    const auto effect = PasteRoute::effectOf(landing.landing, secureInput);
    const QString field = PasteRoute::nameOf(landing.landing) + QStringLiteral(" in ")
                          + QString::number(m.clock.monotonicMs() - writtenAt) + QStringLiteral(" ms");
    answer.set(effect.outcome);

    bool restored = false;
    quint64 final = m_changeCount;
    if (!effect.keepOnClipboard && effect.restoreDelayMs) {
        const qint64 left = *effect.restoreDelayMs - (m.clock.monotonicMs() - writtenAt);
        if (left > 0)
            co_await sleepUnlessCancelled(left, m_token, m.clock);
        if (m_changeCount == ours) {
            if (snapshot) {
                ClipboardSnapshot::restore(*snapshot, m.clipboard);
                restored = true;
            }
            final = ours;
        } else {
            final = m_changeCount;
        }
    }
    snapshot.reset(); // the person's clipboard is not kept a moment longer
    summary(effect.outcome, field, restored, landing.bounces, final);
}

} // namespace vq
