/*
 * Carries the tap's results to the main thread and the session's settings to the core. Core
 * callbacks only post queued calls, which emit the signals later, while the setters keep a local
 * copy and pass the value on. The check for a physically held key asks the event source about the
 * shortcuts the core believes held.
 */
#include "hotkeys/HotkeyMonitor.h"

#include <algorithm>

namespace vq {

HotkeyMonitor::HotkeyMonitor(std::shared_ptr<EventSource> source, QObject* parent)
    : QObject(parent), m_core(std::make_unique<EventTapCore>(std::move(source)))
{
    // Each result goes to the main thread as its own queued call, so they arrive in order and a
    // monitor that is gone by then drops them.
    m_core->onEvent = [this](const HotkeyEvent& event) {
        QMetaObject::invokeMethod(
            this, [this, event] { Q_EMIT eventRecognised(event); }, Qt::QueuedConnection);
    };
    m_core->onCaptureOutcome = [this](const EventTapCore::CaptureOutcome& outcome) {
        QMetaObject::invokeMethod(
            this, [this, outcome] { Q_EMIT captureEnded(outcome); }, Qt::QueuedConnection);
    };
    m_core->onPress = [this](const SeenPress& press) {
        QMetaObject::invokeMethod(
            this,
            [this, press] {
                // Tested on delivery, not when posted: a press still queued when the last watcher
                // turns off is dropped, and the count is touched on the main thread alone.
                if (m_pressWatchers > 0)
                    Q_EMIT pressSeen(press.key, press.keyCode);
            },
            Qt::QueuedConnection);
    };
}

void HotkeyMonitor::watchPresses(bool on)
{
    // Stopping at 0 keeps a surplus "off" from cancelling the next "on". Two on and one off leave
    // 1, so watching goes on.
    m_pressWatchers = std::max(0, m_pressWatchers + (on ? 1 : -1));
    m_core->setWatchingPresses(m_pressWatchers > 0);
}

HotkeyMonitor::~HotkeyMonitor() = default;

bool HotkeyMonitor::start()
{
    if (m_core->isInstalled())
        return true;
    if (!m_core->install()) {
        m_log.error("Failed to create event tap — Accessibility permission missing?");
        return false;
    }
    m_log.info("Event tap installed on its own thread");
    return true;
}

void HotkeyMonitor::setBindings(const Bindings& bindings)
{
    m_bindings = bindings;
    m_core->setBindings(bindings);
}

void HotkeyMonitor::setShouldInterceptEscape(bool on)
{
    m_interceptEscape = on;
    m_core->setInterceptEscape(on);
    note(QStringLiteral("interceptingEscape"), on);
}

void HotkeyMonitor::setShouldInterceptArrows(bool on)
{
    m_interceptArrows = on;
    m_core->setInterceptArrows(on);
    note(QStringLiteral("interceptingArrows"), on);
}

void HotkeyMonitor::note(const QString& key, bool on)
{
    Q_EMIT noted(key, on ? QStringLiteral("true") : QStringLiteral("false"));
}

std::optional<bool> HotkeyMonitor::isDictatePhysicallyHeld() const
{
    QList<Shortcut> candidates = m_core->believedHeldDictation();
    // With nothing believed held, every bound dictate shortcut is asked about instead.
    if (candidates.isEmpty())
        candidates = m_bindings.dictate;
    std::optional<bool> answer;
    for (const Shortcut& s : candidates) {
        // A key shortcut is down when its key is, as the desktop's keymap tells.
        if (const auto* key = s.as<Shortcut::Key>()) {
            const std::optional<bool> down = m_core->source().isKeyDown(key->code);
            // List order matters: an unreadable state ends the search with none, unless an earlier
            // shortcut was already found down.
            if (!down)
                return std::nullopt;
            if (*down)
                return true;
            answer = false;
            continue;
        }
        const auto* chord = s.as<Shortcut::Modifiers>();
        if (!chord)
            return std::nullopt;
        const quint64 mask = Shortcut::deviceMask(chord->codes);
        // An empty chord or an unknown code gives mask 0, which the test below would take as held
        // whatever the flags are.
        if (mask == 0)
            continue;
        const std::optional<quint64> flags = m_core->source().currentFlags();
        if (!flags)
            return std::nullopt;
        // Every bit of the chord must be set: with mask 0b11, flags 0b01 do not count as held.
        if ((*flags & mask) == mask)
            return true;
        answer = false;
    }
    // Still none when there were no candidates or each one was skipped for its zero mask.
    return answer;
}

} // namespace vq
