#include "hotkeys/PressLatency.h"

#include "core/Clock.h"
#include "core/Shared.h"

namespace vq {

// A trace of marks that wires nothing, reached through the static marks from the tap's thread
// and the main thread: made on first use, like the log.
PressLatency& PressLatency::shared()
{
    return Shared<PressLatency>::get([] { return std::make_shared<PressLatency>(); });
}

void PressLatency::press(quint64 atNs)
{
    {
        std::lock_guard lock(m_lock);
        m_pressNs = atNs;
        m_marked.clear();
    }
    report("tap", 0.0);
}

void PressLatency::reach(std::string_view name, std::optional<quint64> atNs)
{
    const quint64 t = atNs ? *atNs : Clock::shared().rawNanoseconds();
    quint64 elapsed = 0;
    {
        std::lock_guard lock(m_lock);
        if (m_pressNs == 0 || t < m_pressNs || t - m_pressNs >= kWindowNs)
            return;
        if (m_marked.contains(name))
            return;
        m_marked.emplace(name);
        elapsed = t - m_pressNs;
    }
    report(name, double(elapsed) / 1e6);
}

void PressLatency::report(std::string_view name, double ms) const { m_log.debug(name, " +", fixed(ms, 1), " ms"); }

} // namespace vq
