#pragma once

#include "core/SystemLog.h"

#include <QString>

#include <mutex>
#include <vector>

namespace vq::test {

// A system log that keeps what it is given, for tests that check what a component logged.
class RecordingSystemLog final : public SystemLog {
public:
    struct Entry {
        LogLevel level;
        QString category;
        QString text;
    };

    bool isEnabled(LogLevel) const override { return true; }
    void write(LogLevel level, const QString&, const QString& category, const QString& text) override
    {
        std::lock_guard lock(m_mutex);
        m_entries.push_back({level, category, text});
    }
    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_mutex);
        return m_entries;
    }
    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_entries.clear();
    }
    // True when some entry's text contains `needle`.
    bool contains(const QString& needle) const
    {
        std::lock_guard lock(m_mutex);
        for (const auto& e : m_entries)
            if (e.text.contains(needle))
                return true;
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Entry> m_entries;
};

} // namespace vq::test
