#pragma once

#include "coach/ProTipPort.h"
#include "coach/TakeTips.h"
#include "coach/TipCoordinator.h"
#include "core/Clock.h"
#include "pill/SessionPhase.h"
#include "pill/bar/BarPresence.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace vq {

class KeyLayout;
class PillState;
class CoachSettings;
class ShortcutSettings;
class StyleSettings;

// The dictation session's side of the pro tips: feeds every tip event to the policy, keeps the
// policy's ledger in the settings (written only when it changed), fills in the moment the policy
// decides on, and puts a chosen tip in its place: the hold-tip bubble while a key is held, the
// coach card's line, the resting bar's tip bubble (9 s), or the pill's pro-tip card with its act
// and not-now buttons. It answers the pill's act and not-now buttons and follows the bar opening.
// Main thread only; its timers run on the clock and end with it.
class ProTipSession final : public QObject, public ProTipPort, public TakeTips {
    Q_OBJECT
public:
    // What the card needs of the presentation of cards, which owns the shown card and its dwell.
    struct Cards {
        // Forgets the card shown before: its findings, engagement and countdown.
        std::function<void()> prepare;
        // Starts the shown card's dwell countdown by the settings, and runs it.
        std::function<void()> startDwell;
        // Stops the countdown: the card stays until something else takes it down.
        std::function<void()> stopDwell;
        // Takes the card down, read (closing a stream it shows).
        std::function<void()> dismiss;
        // Shows what waits next, if the pill is free.
        std::function<void()> presentNext;
        // Coach requests running, and the indicator that shows the coach still at work (false
        // when nothing shows it).
        std::function<int()> coachInFlight;
        std::function<bool()> showCoachingIndicator;
    };

    // What the tips read of the take under way.
    struct CurrentTake {
        // Its text goes to the cursor (not to a composer or a practice step).
        bool atCursor = true;
        // The grace key of the dictate shortcut holding it; none: not held by one.
        std::optional<QString> key;
        // A tip was shown above the pill during it.
        bool holdTipShown = false;
    };

    struct Links {
        // The tips' switch and ledger, the translation the pill's tip may turn on, and the keys
        // a tip names.
        CoachSettings* coach = nullptr;
        StyleSettings* style = nullptr;
        ShortcutSettings* shortcuts = nullptr;
        PillState* pill = nullptr;
        const KeyLayout* layout = nullptr; // labels of keys; none: keys are not named
        Clock* clock = nullptr; // none: the shared clock
        std::function<SessionPhase()> phase;
        // The take under way; none between takes.
        std::function<std::optional<CurrentTake>()> currentTake;
        // Notes on the take under way that a tip was shown above its pill.
        std::function<void()> markHoldTipShown;
        // Whether the resting bar shows its chrome now; none: always.
        std::function<BarPresence()> presence;
        // Shows the session's display on the pill.
        std::function<void()> showPill;
        Cards cards;
    };

    static constexpr qint64 kHoldTipMs = 5000; // into a held take at the cursor
    static constexpr qint64 kBarTipMs = 9000;
    static constexpr qint64 kActedLeaveMs = 700;

    explicit ProTipSession(Links links, QObject* parent = nullptr);
    ~ProTipSession() override;

    // The one entry for tip events: retires what the event retires, then places the tip decided
    // for it. A finished take never shows a tip here: the presentation asks decideAfterTake when
    // the pill is free.
    void emitTip(const TipEvent& event) override;
    // The moment as the policy sees it.
    TipContext tipContext() const;
    // Enters what became of a shown tip in the ledger.
    void recordTip(TipLedger::Outcome outcome, ProTipID id);

    // A take has started: 5 s into it, if it is still held at the cursor, the key-held event.
    void scheduleHoldTip() override;
    // The hold tip ends (the key went up, the take finished or was cancelled).
    void endHoldTip() override;
    // The session went idle: the presentation of cards takes over the pill.
    int coachInFlight() const override;
    void presentTipsIfReady() override;
    bool showCoachingIndicator() override;

    // The card's buttons.
    void actOnProTip();
    void notNow();
    const std::optional<ProTip>& visibleProTip() const { return m_visibleProTip; }

    // ProTipPort.
    std::optional<ProTip> decideAfterTake(const TakeEvidence& evidence) override;
    bool outranksCoach(const ProTip& tip) const override;
    void showBarTip(const ProTip& tip) override;
    void showProTip(const ProTip& tip) override;
    void emitIdle() override { emitTip(TipEvent::idle()); }

private:
    TipNow now() const;
    void store(const TipLedger& ledger);
    void place(const TipEvent& event, const ProTip& tip);
    void endBarTip();
    void restartTimer(std::optional<Clock::TimerId>& timer, qint64 ms, std::function<void()> fire);
    void stopTimer(std::optional<Clock::TimerId>& timer);
    std::optional<CurrentTake> currentTake() const;
    std::optional<QString> heldKey(const std::optional<CurrentTake>& take) const;
    std::optional<QString> handsFreePress(const std::optional<CurrentTake>& take) const;

    Links m_links;
    Clock& m_clock;
    std::optional<ProTip> m_visibleProTip;
    std::optional<Clock::TimerId> m_holdTipTimer;
    std::optional<Clock::TimerId> m_barTipTimer;
    std::optional<Clock::TimerId> m_leaveTimer;
};

} // namespace vq
