#pragma once

#include "dictation/SessionPorts.h"

#include <QPointer>

namespace vq {

class DictationSession;
class PillState;

// What delivery may do to the session: the session's own public rules, reached weakly (nothing
// happens once the session is gone).
class SessionDeliveryHost final : public DeliveryHost {
public:
    explicit SessionDeliveryHost(DictationSession& session);
    bool raise(PillMessage message, std::optional<QString> argument, std::optional<QString> words,
               std::function<void()> retry) override;
    void raiseDailyLimit(const DailyLimit& limit) override;
    void setDailyLimit(const DailyLimit& limit) override;
    void signal(MessageSignal signal) override;
    void settle(const std::shared_ptr<Take>& take) override;
    bool ownsSurface(const std::shared_ptr<Take>& take) const override;
    bool atRest() const override;
    bool hasCurrentTake() const override;
    bool anyInFlight() const override;
    CardState& card() override;
    const PillPhase& pillPhase() const override;
    void setPillPhase(const PillPhase& phase) override;
    bool isPillShown() const override;
    void showPill() override;
    void hidePill() override;
    void emitTip(const TipEvent& event) override;

private:
    QPointer<DictationSession> m_session;
    PillState* m_pill; // the session's, which the delivery lives within
};

} // namespace vq
