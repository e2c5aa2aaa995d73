#pragma once

#include "core/Logger.h"
#include "hotkeys/EventTapCore.h"

#include <QObject>

#include <memory>
#include <optional>

namespace vq {

// The main-thread face of the event tap. The dictation session creates one, hands it the
// bindings, says when Escape and the arrows are taken over, starts it once the accessibility trust
// is given, and receives every recognised gesture on the main thread, in the order the tap saw
// them, each in its own turn of the event loop.
class HotkeyMonitor : public QObject {
    Q_OBJECT
public:
    using Event = HotkeyEvent;
    using Bindings = HotkeyBindings;

    // Creates the core for `source`; does not start the source.
    explicit HotkeyMonitor(std::shared_ptr<EventSource> source, QObject* parent = nullptr);
    ~HotkeyMonitor() override;

    // Starts the tap unless it runs already; true when it runs afterwards.
    bool start();

    const Bindings& bindings() const { return m_bindings; }
    void setBindings(const Bindings& bindings);
    bool shouldInterceptEscape() const { return m_interceptEscape; }
    void setShouldInterceptEscape(bool on);
    bool shouldInterceptArrows() const { return m_interceptArrows; }
    void setShouldInterceptArrows(bool on);

    // While at least one watcher is on, every click and key press of the desktop is reported by
    // pressSeen (observed only: nothing is swallowed for it). Each watcher turns on and off once.
    void watchPresses(bool on);

    // Whether a dictate key is down right now by the desktop's modifier state (modifier chords)
    // or keymap (key shortcuts): true, false, or none when it cannot be told (a mouse shortcut, or
    // an unreadable state). For the session's check for a lost key-up.
    std::optional<bool> isDictatePhysicallyHeld() const;

    EventTapCore& core() { return *m_core; }

Q_SIGNALS:
    // A recognised gesture, on the main thread.
    void eventRecognised(const vq::HotkeyEvent& event);
    // The end of a shortcut capture, on the main thread; for the capture object.
    void captureEnded(const vq::EventTapCore::CaptureOutcome& outcome);
    // A click (`key` false) or a key press somewhere on the desktop, while presses are watched.
    void pressSeen(bool key, quint16 keyCode);
    // A fact for a hang report (key, value): which keys the tap is taking over.
    void noted(const QString& key, const QString& value);

private:
    void note(const QString& key, bool on);

    Bindings m_bindings;
    bool m_interceptEscape = false;
    bool m_interceptArrows = false;
    int m_pressWatchers = 0;
    Logger m_log{QStringLiteral("HotkeyMonitor")};
    // Last, so it goes first: the source's thread calls back through it.
    std::unique_ptr<EventTapCore> m_core;
};

} // namespace vq
