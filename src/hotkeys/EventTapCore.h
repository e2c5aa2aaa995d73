#pragma once

#include "core/Logger.h"
#include "hotkeys/GestureMatcher.h"
#include "hotkeys/HotkeyBindings.h"
#include "hotkeys/HotkeyEvent.h"
#include "hotkeys/ShortcutRecorder.h"
#include "platform/EventSource.h"

#include <QList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace vq {

// The part of the hotkey monitor that lives with the event tap: it takes every event of the
// source on the source's thread, hands it to the shortcut recorder while a capture runs and to the
// gesture matcher otherwise, writes a trace line when something happened, and hands the results
// on. The recorder and the matcher sit behind one lock, taken once per event and by the main
// thread's setters; it is never held while logging, calling back or telling the source.
class EventTapCore final : public EventSink {
public:
    using CaptureOutcome = ShortcutRecorder::Outcome;

    // The core must be the source's last owner: its destructor ends the source, whose thread calls
    // into the core until then.
    explicit EventTapCore(std::shared_ptr<EventSource> source);
    ~EventTapCore() override;

    // Set once, before install(); called on the source's thread.
    std::function<void(const HotkeyEvent&)> onEvent;
    std::function<void(const CaptureOutcome&)> onCaptureOutcome;
    // Every press seen while presses are watched; called on the source's thread.
    std::function<void(const SeenPress&)> onPress;

    // Starts the source delivering to this core; none once it runs.
    Result<void, EventSource::Error> install();
    bool isInstalled() const;
    EventSource& source() const { return m_source; }

    // Main thread. Equal bindings change nothing. Different ones reset the held flags and gates,
    // except that every shortcut present in both the old and the new lists of a gesture keeps its
    // state; a held dictate shortcut that disappears produces dictateUp.
    void setBindings(const HotkeyBindings& bindings);
    // The dictate shortcuts believed held, in binding order.
    QList<Shortcut> believedHeldDictation() const;
    void setInterceptEscape(bool on);
    void setInterceptArrows(bool on);
    // Whether onPress hears of presses. Any thread.
    void setWatchingPresses(bool on) { m_watchingPresses.store(on); }
    // Into or out of capture mode; both directions start from a fresh recorder.
    void setCapturing(bool on);
    bool isCapturing() const;

    // EventSink, on the source's thread.
    bool handle(const TapEvent& event) override;
    void disabled(TapDisabled reason) override;
    SwallowSet swallowSet() const override;
    void seen(const SeenPress& press) override;

private:
    void trace(const TapEvent& e, quint64 nowMs, const GestureMatcher::Match& match) const;

    std::shared_ptr<EventSource> m_sourceOwner;
    // Every call goes through this, which stays valid while the source is being destroyed: its
    // thread may still be inside the core then, and may still call enable() or swallowSetChanged().
    EventSource& m_source;
    Logger m_log{QStringLiteral("EventTap")};

    mutable std::mutex m_lock;
    bool m_installed = false;
    GestureMatcher m_matcher{HotkeyBindings{}.gestures()};
    std::optional<ShortcutRecorder> m_recorder; // while capturing
    int m_timeouts = 0;
    std::atomic<bool> m_watchingPresses = false;
};

} // namespace vq
