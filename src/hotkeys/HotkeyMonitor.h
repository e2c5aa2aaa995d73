#pragma once

#include "core/Logger.h"
#include "hotkeys/EventTapCore.h"

#include <QObject>

#include <functional>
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

    // Main thread.
    std::function<void(const Event&)> onEvent;
    // The end of a shortcut capture, on the main thread; for the capture object.
    std::function<void(const EventTapCore::CaptureOutcome&)> onCaptureOutcome;
    // A fact for a hang report (key, value): which keys the tap is taking over.
    std::function<void(const QString&, const QString&)> onNote;

    // Starts the tap unless it runs already; true when it runs afterwards.
    bool start();

    const Bindings& bindings() const { return m_bindings; }
    void setBindings(const Bindings& bindings);
    bool shouldInterceptEscape() const { return m_interceptEscape; }
    void setShouldInterceptEscape(bool on);
    bool shouldInterceptArrows() const { return m_interceptArrows; }
    void setShouldInterceptArrows(bool on);

    // Whether a dictate key is down right now by the desktop's modifier state (modifier chords)
    // or keymap (key shortcuts): true, false, or none when it cannot be told (a mouse shortcut, or
    // an unreadable state). For the session's check for a lost key-up.
    std::optional<bool> isDictatePhysicallyHeld() const;

    EventTapCore& core() { return *m_core; }

private:
    void note(const QString& key, bool on);

    Bindings m_bindings;
    bool m_interceptEscape = false;
    bool m_interceptArrows = false;
    Logger m_logger{QStringLiteral("HotkeyMonitor")};
    // Last, so it goes first: the source's thread calls back through it.
    std::unique_ptr<EventTapCore> m_core;
};

} // namespace vq
