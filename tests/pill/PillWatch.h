#pragma once

#include "pill/PillState.h"
#include "pill/surface/CapsuleState.h"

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
        count(m_pill, &PillState::takeChanged, resets);
        count(&pill.capsule(), &CapsuleState::nudgeChanged, nudgeWrites);
        count(&pill.capsule(), &CapsuleState::micQuietHintChanged, quietHintWrites);
        count(&pill.capsule(), &CapsuleState::remainingSecondsChanged, countdownWrites);
    }
    PillWatch(const PillWatch&) = delete;
    PillWatch& operator=(const PillWatch&) = delete;

    // Starts every count again.
    void clear() { static_cast<PillCounts&>(*this) = PillCounts(); }

private:
    template <class Sender, class Signal>
    void count(Sender* sender, Signal signal, int& counter)
    {
        QObject::connect(sender, signal, &m_context, [&counter] { ++counter; });
    }

    PillState* m_pill;
    QObject m_context; // the connections end with the watch
};

} // namespace vq::test
