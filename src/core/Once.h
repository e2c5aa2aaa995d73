#pragma once

#include <mutex>

namespace vq {

// Lets exactly one of several racing finishers act: the first to claim it wins.
class Once {
public:
    // True for the first caller only.
    bool claim()
    {
        std::lock_guard lock(m_lock);
        if (m_done)
            return false;
        m_done = true;
        return true;
    }
    bool isDone() const
    {
        std::lock_guard lock(m_lock);
        return m_done;
    }

private:
    mutable std::mutex m_lock;
    bool m_done = false;
};

} // namespace vq
