#pragma once

#include "pill/PillState.h"

#include <QObject>

namespace vq::test {

// What the writers of a pill model told it: how often it was shown and hidden for a session and
// reset for a take, and how often some fields were assigned (every assignment notifies, equal
// values included).
struct PillCounts {
    int shows = 0;
    int hides = 0;
    int resets = 0;
    int nudgeWrites = 0;
    int quietHintWrites = 0;
    int countdownWrites = 0;
};

// Keeps the counts of one pill model; lives no longer than the model it watches.
class PillWatch : public PillCounts {
public:
    explicit PillWatch(PillState& pill) : m_pill(&pill)
    {
        QObject::connect(&pill, &PillState::isSessionShownChanged, &m_context,
                         [this] { ++(m_pill->isSessionShown() ? shows : hides); });
        count(&PillState::takeChanged, resets);
        count(&PillState::nudgeChanged, nudgeWrites);
        count(&PillState::micQuietHintChanged, quietHintWrites);
        count(&PillState::remainingSecondsChanged, countdownWrites);
    }
    PillWatch(const PillWatch&) = delete;
    PillWatch& operator=(const PillWatch&) = delete;

    // Starts every count again.
    void clear() { static_cast<PillCounts&>(*this) = PillCounts(); }

private:
    template <class Signal>
    void count(Signal signal, int& counter)
    {
        QObject::connect(m_pill, signal, &m_context, [&counter] { ++counter; });
    }

    PillState* m_pill;
    QObject m_context; // the connections end with the watch
};

} // namespace vq::test
