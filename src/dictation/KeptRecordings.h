#pragma once

// PLACEHOLDER until delivery (transcription, pasting, history) is built: keeps the latest
// finished recording, logs what it received and retires the take, as if nothing was heard.

#include "core/Logger.h"
#include "dictation/SessionPorts.h"

#include <QObject>

namespace vq {

class KeptRecordings final : public QObject, public TakeDelivery {
    Q_OBJECT
public:
    void deliver(Handoff handoff, Retire retire) override;

    static constexpr qsizetype kKept = 8;
    // The latest recordings received, oldest first.
    const QList<Handoff>& received() const { return m_received; }

private:
    Logger m_logger{QStringLiteral("Delivery")};
    QList<Handoff> m_received;
};

} // namespace vq
