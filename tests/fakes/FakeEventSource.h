#pragma once

#include "platform/EventSource.h"

#include <functional>
#include <mutex>
#include <optional>
#include <set>

namespace vq::test {

// An event source driven by the test: each scripted event goes to the sink at once, on the
// calling thread, and the sink's answer comes back. It keeps the swallow set the sink published
// and acts out the grabs a real source would hold for it, counting every event the sink
// swallowed that those grabs would not have held (a swallow set that does not cover the core's
// decisions).
class FakeEventSource final : public EventSource {
public:
    std::optional<Error> startError; // the answer of start() while it fails
    std::optional<quint64> flagsNow; // what currentFlags() answers
    std::optional<std::set<quint16>> keysDownNow; // the keys isKeyDown() finds down; none: unreadable

    Result<void, Error> start(EventSink& sink) override
    {
        std::lock_guard lock(m_mutex);
        ++m_starts;
        if (m_sink)
            return {};
        if (startError)
            return *startError;
        m_sink = &sink;
        m_set = sink.swallowSet();
        return {};
    }
    bool isRunning() const override
    {
        std::lock_guard lock(m_mutex);
        return m_sink != nullptr;
    }
    void enable() override
    {
        std::lock_guard lock(m_mutex);
        ++m_enables;
    }
    void swallowSetChanged() override
    {
        EventSink* sink = this->sink();
        SwallowSet set = sink ? sink->swallowSet() : SwallowSet{};
        std::lock_guard lock(m_mutex);
        ++m_setChanges;
        if (sink)
            m_set = std::move(set);
    }
    std::optional<quint64> currentFlags() const override { return flagsNow; }
    std::optional<bool> isKeyDown(quint16 keyCode) const override
    {
        if (!keysDownNow)
            return std::nullopt;
        return keysDownNow->count(keyCode) > 0;
    }

    // Scripting. Each answers whether the sink swallowed the event (false when not started).
    bool deliver(const TapEvent& event)
    {
        EventSink* sink = this->sink();
        if (!sink)
            return false;
        bool grabbed = false;
        {
            // The grabs in place when the event arrives decide, as on a real display.
            std::lock_guard lock(m_mutex);
            grabbed = grabs(event);
        }
        // A real source also reports every fresh press as seen.
        if ((event.type == TapEventType::keyDown && !event.autorepeat) || event.type == TapEventType::otherMouseDown)
            sink->seen({event.type == TapEventType::keyDown, event.keyCode});
        const bool swallowed = sink->handle(event);
        std::lock_guard lock(m_mutex);
        if (swallowed && !grabbed)
            ++m_swallowedOutsideGrabs;
        return swallowed;
    }
    bool keyDown(quint16 code, quint64 flags = 0, bool repeat = false)
    {
        return deliver({TapEventType::keyDown, code, repeat, 0, flags});
    }
    bool keyUp(quint16 code, quint64 flags = 0) { return deliver({TapEventType::keyUp, code, false, 0, flags}); }
    // A modifier key went down or up; `flags` is the state afterwards.
    bool modifier(quint16 code, quint64 flags) { return deliver({TapEventType::flagsChanged, code, false, 0, flags}); }
    bool buttonDown(qint64 button, quint64 flags = 0)
    {
        return deliver({TapEventType::otherMouseDown, 0, false, button, flags});
    }
    bool buttonUp(qint64 button, quint64 flags = 0)
    {
        return deliver({TapEventType::otherMouseUp, 0, false, button, flags});
    }
    // A left or right click somewhere: seen, never handed to the sink.
    void click()
    {
        if (EventSink* sink = this->sink())
            sink->seen({false, 0});
    }
    void disable(TapDisabled reason)
    {
        if (EventSink* sink = this->sink())
            sink->disabled(reason);
    }
    // What the source's thread still does in the sink while the source is being destroyed: a real
    // source's destructor waits for its thread, which may be inside the sink at that moment.
    std::function<void(FakeEventSource&)> whileStopping;
    ~FakeEventSource() override
    {
        if (whileStopping && sink())
            whileStopping(*this);
    }

    SwallowSet swallowSet() const
    {
        std::lock_guard lock(m_mutex);
        return m_set;
    }
    int starts() const
    {
        std::lock_guard lock(m_mutex);
        return m_starts;
    }
    int enables() const
    {
        std::lock_guard lock(m_mutex);
        return m_enables;
    }
    int swallowSetChanges() const
    {
        std::lock_guard lock(m_mutex);
        return m_setChanges;
    }
    int swallowedOutsideGrabs() const
    {
        std::lock_guard lock(m_mutex);
        return m_swallowedOutsideGrabs;
    }

private:
    EventSink* sink() const
    {
        std::lock_guard lock(m_mutex);
        return m_sink;
    }

    static bool ruleTakes(const SwallowRule& rule, SwallowRule::Kind kind, quint16 code, qint64 button, quint64 flags)
    {
        if (rule.modifiers && *rule.modifiers != (flags & EventFlag::shortcutModifiers))
            return false;
        return rule.kind == kind && (kind == SwallowRule::Kind::key ? rule.keyCode == code : rule.button == button);
    }
    bool takesEvery(SwallowRule::Kind kind) const
    {
        const auto every = kind == SwallowRule::Kind::key ? SwallowRule::Kind::everyKey
                                                          : SwallowRule::Kind::everyButton;
        for (const SwallowRule& rule : m_set)
            if (rule.kind == every)
                return true;
        return false;
    }
    bool matchesSet(SwallowRule::Kind kind, quint16 code, qint64 button, quint64 flags) const
    {
        if (takesEvery(kind))
            return true;
        for (const SwallowRule& rule : m_set)
            if (ruleTakes(rule, kind, code, button, flags))
                return true;
        return false;
    }
    // Whether the grabs of the current swallow set hold this event, as a passive grab would: a
    // press that matches a rule starts a grab that holds its repeats and its release.
    bool grabs(const TapEvent& e)
    {
        switch (e.type) {
        case TapEventType::keyDown:
            if (m_grabbedKeys.count(e.keyCode))
                return true;
            if (matchesSet(SwallowRule::Kind::key, e.keyCode, 0, e.flags)) {
                m_grabbedKeys.insert(e.keyCode);
                return true;
            }
            return false;
        case TapEventType::keyUp: return m_grabbedKeys.erase(e.keyCode) > 0 || takesEvery(SwallowRule::Kind::key);
        case TapEventType::otherMouseDown:
            if (matchesSet(SwallowRule::Kind::button, 0, e.button, e.flags)) {
                m_grabbedButtons.insert(e.button);
                return true;
            }
            return false;
        case TapEventType::otherMouseUp:
            return m_grabbedButtons.erase(e.button) > 0 || takesEvery(SwallowRule::Kind::button);
        case TapEventType::flagsChanged: return false;
        }
        return false;
    }

    mutable std::mutex m_mutex;
    EventSink* m_sink = nullptr;
    SwallowSet m_set;
    std::set<quint16> m_grabbedKeys;
    std::set<qint64> m_grabbedButtons;
    int m_starts = 0;
    int m_enables = 0;
    int m_setChanges = 0;
    int m_swallowedOutsideGrabs = 0;
};

} // namespace vq::test
