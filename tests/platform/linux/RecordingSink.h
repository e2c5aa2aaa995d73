#pragma once

#include "platform/EventSource.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace vq::test {

// A sink for a real event source: records every event it is handed (on the source's thread) and
// swallows what the test says.
class RecordingSink final : public EventSink {
public:
    // Which events to swallow (none until told); also while the source runs.
    void setSwallow(std::function<bool(const TapEvent&)> swallow)
    {
        std::lock_guard lock(m_mutex);
        m_swallow = std::move(swallow);
    }

    bool handle(const TapEvent& event) override
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
        m_changed.notify_all();
        return m_swallow(event);
    }
    void disabled(TapDisabled reason) override
    {
        std::lock_guard lock(m_mutex);
        m_disabled.push_back(reason);
        m_changed.notify_all();
    }
    SwallowSet swallowSet() const override
    {
        std::lock_guard lock(m_mutex);
        return m_rules;
    }
    void setRules(SwallowSet rules)
    {
        std::lock_guard lock(m_mutex);
        m_rules = std::move(rules);
    }

    std::vector<TapEvent> events() const
    {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_events.clear();
    }
    size_t disabledCount() const
    {
        std::lock_guard lock(m_mutex);
        return m_disabled.size();
    }
    // Waits until an event matching `match` has been handed over.
    bool waitFor(const std::function<bool(const TapEvent&)>& match, int ms = 5000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms),
                                  [&] { return std::any_of(m_events.begin(), m_events.end(), match); });
    }
    bool waitForDisabled(int ms = 5000)
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !m_disabled.empty(); });
    }
    int count(const std::function<bool(const TapEvent&)>& match) const
    {
        std::lock_guard lock(m_mutex);
        return int(std::count_if(m_events.begin(), m_events.end(), match));
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<TapEvent> m_events;
    std::vector<TapDisabled> m_disabled;
    SwallowSet m_rules;
    std::function<bool(const TapEvent&)> m_swallow = [](const TapEvent&) { return false; };
};

} // namespace vq::test
