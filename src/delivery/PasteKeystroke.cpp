/*
 * Sends the paste chord to the target application and polls its focused field until the landing is
 * settled or the time window closes. The route chosen for the application decides the chord, its
 * log name and the key the bounce watch looks for. A run reads the field, waits for the earliest
 * posting time, arms the watch, posts, then judges later readings against the first. After a
 * cancelled wait it touches no member, since the owner may be gone.
 */
#include "delivery/PasteKeystroke.h"

#include "delivery/paste/FocusedField.h"
#include "platform/Accessibility.h"
#include "platform/KeyCodes.h"
#include "platform/TerminalApps.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vq {

namespace PasteKeystroke {

Route routeFor(const RunningApp& app)
{
    const std::optional<TerminalApps::PasteKeys> keys = TerminalApps::pasteKeysOf(app);
    if (!keys)
        return Route::controlV;
    return *keys == TerminalApps::PasteKeys::shiftInsert ? Route::shiftInsert : Route::controlShiftV;
}

bool intoTerminal(Route route) { return route != Route::controlV; }

bool usesPrimary(Route route) { return route == Route::shiftInsert; }

KeyInjector::Chord chordFor(Route route)
{
    switch (route) {
    case Route::controlV: return {U'v', KeyInjector::control};
    case Route::controlShiftV: return {U'v', quint8(KeyInjector::control | KeyInjector::shift)};
    case Route::shiftInsert: return KeyInjector::Chord::ofKey(KeyCode::insert, KeyInjector::shift);
    }
    return {U'v', KeyInjector::control};
}

QString chordName(Route route)
{
    switch (route) {
    case Route::controlV: return QStringLiteral("Ctrl+V");
    case Route::controlShiftV: return QStringLiteral("Ctrl+Shift+V");
    case Route::shiftInsert: return QStringLiteral("Shift+Insert");
    }
    return {};
}

QString forTerminal(const QString& text)
{
    // Only the end is trimmed and breaks inside the text stay: "a\nb\r\n" shrinks from 5
    // characters to the 3 of "a\nb". Text made of breaks alone comes out empty.
    qsizetype end = text.size();
    while (end > 0 &&
           (text[end - 1] == QLatin1Char('\n') || text[end - 1] == QLatin1Char('\r') ||
            text[end - 1] == QChar(0x2028) || text[end - 1] == QChar(0x2029) || text[end - 1] == QChar(0x85)))
        --end;
    return text.left(end);
}

QString joined(const QStringList& pieces, bool terminal)
{
    if (!terminal)
        return pieces.join(QLatin1Char('\n'));
    QStringList kept;
    for (const QString& piece : pieces) {
        const QString cut = forTerminal(piece);
        // A piece left empty is dropped so that it adds no second space: "ls\n", "\n" and "pwd"
        // become "ls pwd".
        if (!cut.isEmpty())
            kept << cut;
    }
    return kept.join(QLatin1Char(' '));
}

quint64 flagsOf(const QList<quint16>& modifierKeys)
{
    quint64 flags = 0;
    for (quint16 code : modifierKeys)
        if (const ModifierCode* m = modifierCode(code))
            flags |= m->flag;
    return flags;
}

} // namespace PasteKeystroke

// Both Ctrl+V and Ctrl+Shift+V are watched as V with Ctrl: the filter only asks that Ctrl is among
// the modifiers, so an added Shift still matches. The filter sits on the application object to see
// key events whichever object they go to, so the application must already exist.
BounceWatch::BounceWatch(PasteKeystroke::Route route)
    : m_key(route == PasteKeystroke::Route::shiftInsert ? Qt::Key_Insert : Qt::Key_V)
    , m_modifier(route == PasteKeystroke::Route::shiftInsert ? Qt::ShiftModifier : Qt::ControlModifier)
{
    QCoreApplication::instance()->installEventFilter(this);
}

BounceWatch::~BounceWatch()
{
    if (auto* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool BounceWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == m_key && (key->modifiers() & m_modifier)) {
            // The matching release is swallowed too, but only a fresh press marks a bounce, so
            // auto-repeat does not count one chord several times.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                m_seen = true;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

QCoro::Task<quint64> LandingCheck::post(PasteKeystroke::Route route, CancelToken token)
{
    const auto typed = co_await m.injector.type(PasteKeystroke::chordFor(route), token);
    // Comes before the look at the result, because a cancelled call must not reach m_log.
    if (token.isCancelled())
        co_return quint64{0};
    if (!typed) {
        m_log.error("Could not type the paste chord (", int(typed.error()), ")");
        co_return quint64{0};
    }
    co_return PasteKeystroke::flagsOf(typed->heldModifiers);
}

QCoro::Task<LandingCheck::Result> LandingCheck::run(Input in, CancelToken token)
{
    using PasteRoute::Landing;
    const std::optional<qint64> pid = in.wanted && in.wanted->pid ? std::optional<qint64>(in.wanted->pid)
                                                                  : std::nullopt;
    Result result;
    const auto before = co_await FocusedField::probe(m.accessibility, pid, token);
    if (token.isCancelled())
        co_return result;
    // Time spent in the probe counts towards the wait: with posting due at 5000 and the probe done
    // at 4970, 30 ms remain; done at 5010, none.
    if (const qint64 left = in.postNotBeforeMs - m.clock.monotonicMs(); left > 0) {
        co_await sleepUnlessCancelled(left, token, m.clock);
        if (token.isCancelled())
            co_return result;
    }
    // Armed before the chord is posted, so that one coming straight back is still caught.
    std::optional<BounceWatch> watch;
    if (in.watchForBounces && !bounceSource)
        watch.emplace(in.route);
    auto bounced = [&] { return bounceSource ? bounceSource() : (watch && watch->take()); };

    result.modifiersHeld = co_await post(in.route, token);
    if (token.isCancelled())
        co_return result;
    m_log.notice("paste ", in.origin, ": ", PasteKeystroke::chordName(in.route), " posted to ", in.targetName,
                 ", field before ",
                 !before             ? "unreadable"
                     : before->value ? "readable"
                                     : "no value");

    const QString sig = PasteRoute::signature(in.text);
    qint64 deadline = m.clock.monotonicMs() + kWindowMs;
    for (;;) {
        co_await sleepUnlessCancelled(kTickMs, token, m.clock);
        if (token.isCancelled())
            co_return result;
        if (in.watchForBounces && bounced()) {
            m_log.notice("paste ", in.origin, ": ", PasteKeystroke::chordName(in.route), " came back to us (",
                         result.bounces + 1, "), ", m.clock.monotonicMs() - in.writtenAtMs, " ms after the call");
            // If the table held two delays, the first two bounces would be retried and the third
            // would end the check as bounced, with a count of 3.
            if (result.bounces == int(PasteRoute::bounceRetryDelaysMs.size())) {
                result.landing = Landing::bounced;
                result.bounces += 1;
                break;
            }
            if (in.wanted)
                m.workspace.activate(*in.wanted);
            co_await sleepUnlessCancelled(PasteRoute::bounceRetryDelaysMs[size_t(result.bounces)], token, m.clock);
            if (token.isCancelled())
                co_return result;
            // The flags of a repeated chord are dropped; the result keeps those of the first.
            co_await post(in.route, token);
            if (token.isCancelled())
                co_return result;
            deadline = m.clock.monotonicMs() + kWindowMs;
            result.bounces += 1;
            continue;
        }
        // Taken before the probe, so a slow probe does not end the loop by itself: one begun 1990
        // ms into the window and lasting 300 ms is followed by another pass.
        const qint64 now = m.clock.monotonicMs();
        const auto probe = co_await FocusedField::probe(m.accessibility, pid, token);
        if (token.isCancelled())
            co_return result;
        result.landing = PasteRoute::candidate(sig, before, probe);
        if (result.landing == Landing::confirmed || now >= deadline)
            break;
    }
    // Lingers so that a late key event of the chord is still swallowed before the filter goes.
    if (watch) {
        co_await sleepUnlessCancelled(kMonitorLingerMs, token, m.clock);
        watch.reset(); // whether cancelled or not; the watch is this frame's own
    }
    co_return result;
}

} // namespace vq
