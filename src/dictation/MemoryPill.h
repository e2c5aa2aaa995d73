/*
 * Stands in for the pill in memory: the session writes through the PillPort overrides, and the
 * same values can be read from public fields. Simple setters are inline, while those that count
 * writes or touch several fields are in the .cpp. Counters show how often a call came, and fields
 * show the last value it left.
 */
#pragma once

// PLACEHOLDER until the pill's model and panel are built: keeps what the session writes of the
// pill and shows nothing on screen. The pill's own model replaces it behind PillPort.

#include "dictation/SessionPorts.h"

#include <vector>

namespace vq {

// Phase, session visibility and message are private and change through the port methods alone.
// Everything else is public, so a test can set what a person would cause, such as focus or a
// hovered row.
class MemoryPill final : public PillPort {
public:
    Phase phase() const override { return m_phase; }
    void setPhase(Phase phase) override;
    bool isSessionShown() const override { return m_sessionShown; }
    void show() override;
    void hide() override;
    void reset(bool handsFree) override;
    void setHandsFree(bool on) override { handsFree = on; }
    void setMicSymbol(const QString& symbol) override { micSymbol = symbol; }
    // Returns the live member, so a held reference shows the next message once setMessage runs.
    const std::optional<Message>& message() const override { return m_message; }
    void setMessage(const std::optional<Message>& message) override;
    bool messageDetailShown() const override { return detailShown; }
    void setMessageDetailShown(bool on) override { detailShown = on; }
    bool isMicMenuOpen() const override { return micMenuOpen; }
    std::optional<QString> micMenuHovered() const override { return hoveredRow; }
    void closeMicMenu() override;
    void setCanCancelTakes(bool on) override;
    void openMicMenu(const QList<MicMenuRow>& rows, const QString& selected) override;
    // Levels pile up in order across takes, since neither reset nor hide clears them.
    void pushLevel(float level) override { levels.push_back(level); }
    const std::optional<QString>& micQuietHint() const override { return quietHint; }
    void setMicQuietHint(const std::optional<QString>& name) override;
    void setMicHintPickerOpen(bool open) override { hintPickerOpen = open; }
    const std::optional<SpeechNudge>& nudge() const override { return shownNudge; }
    void setNudge(const std::optional<SpeechNudge>& nudge) override;
    bool gateQuiet() const override { return quietGate; }
    void setGateQuiet(bool on) override;
    const std::optional<int>& remainingSeconds() const override { return countdown; }
    void setRemainingSeconds(std::optional<int> seconds) override;
    void setCountdownLead(int seconds) override { countdownLead = seconds; }
    // No method here writes the field behind this, so it stays false until set from outside.
    bool composerFocused() const override { return composerHasFocus; }
    void setDictatingFollowUp(bool on) override { dictatingFollowUp = on; }
    void setTranscribingFollowUp(bool on) override { transcribingFollowUp = on; }
    // The parameter hides the member of the same name, hence this->.
    void setCallbacks(Callbacks callbacks) override { this->callbacks = std::move(callbacks); }

    // What a view would read, and what a person at the pill would do (tests play them).
    bool handsFree = false;
    QString micSymbol;
    bool detailShown = false;
    bool micMenuOpen = false;
    QList<MicMenuRow> micMenuRows;
    QString micMenuSelected;
    std::optional<QString> hoveredRow;
    std::vector<float> levels;
    std::optional<QString> quietHint;
    // Counts calls to the setter, equal values included, so a repeated write can be told from
    // none. A reset clears the hint without counting.
    int quietHintWrites = 0;
    bool hintPickerOpen = false;
    std::optional<SpeechNudge> shownNudge;
    int nudgeWrites = 0;
    bool quietGate = false;
    int gateQuietWrites = 0;
    bool canCancelTakes = false;
    int canCancelTakesWrites = 0;
    // None while no countdown shows, which differs from 0 seconds left.
    std::optional<int> countdown;
    int countdownWrites = 0;
    int countdownLead = 0;
    bool composerHasFocus = false;
    bool dictatingFollowUp = false;
    bool transcribingFollowUp = false;
    int shows = 0;
    // Goes up even when the pill was already hidden.
    int hides = 0;
    int resets = 0;
    int messageWrites = 0;
    Callbacks callbacks;

private:
    // Written by setPhase, hide and reset; of these, setPhase alone can report a taken surface.
    Phase m_phase = Phase::idle;
    bool m_sessionShown = false;
    // Neither hide nor reset clears it; the session has to write none through setMessage.
    std::optional<Message> m_message;
};

} // namespace vq
