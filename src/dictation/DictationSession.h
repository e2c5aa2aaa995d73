#pragma once

#include "pill/PillState.h"

#include <QObject>

namespace vq {

// Placeholder until the take engine is built: it owns the pill model, stays idle and starts
// nothing. The application delegate creates the one instance and calls start() at launch.
class DictationSession : public QObject {
    Q_OBJECT
public:
    enum class Phase { recordingHold, recordingHandsFree, idle, starting, transcribing };

    DictationSession() = default;

    Phase phase() const { return Phase::idle; }
    PillState& pill() { return m_pill; }
    const PillState& pill() const { return m_pill; }

    // Wires the session at launch; nothing to wire yet.
    void start() {}

private:
    PillState m_pill;
};

} // namespace vq
