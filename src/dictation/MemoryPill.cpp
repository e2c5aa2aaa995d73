/*
 * Stores what the session writes to the pill in plain fields and counts many of the writes. Phase,
 * visibility and message are read back through the port; the other fields can also be set from
 * outside. The one reaction is in setPhase, which may call back into the session.
 */
#include "dictation/MemoryPill.h"

namespace vq {

void MemoryPill::setPhase(Phase phase)
{
    // Worked out before m_phase changes, because it compares the old phase with the new one. Going
    // idle or repeating the phase takes nothing over.
    const bool taken = m_message && phase != Phase::idle && phase != m_phase;
    m_phase = phase;
    // The pill reports another surface taking it over while a message shows.
    if (taken && callbacks.onSurfaceTaken)
        callbacks.onSurfaceTaken();
}

void MemoryPill::show()
{
    ++shows;
    m_sessionShown = true;
}

void MemoryPill::hide()
{
    ++hides;
    m_sessionShown = false;
    m_phase = Phase::idle;
}

// Writes the fields directly, so onSurfaceTaken does not fire and the write counters stay put. The
// message, nudge, gate state and collected levels survive a reset.
void MemoryPill::reset(bool handsFree)
{
    ++resets;
    m_phase = Phase::recording;
    this->handsFree = handsFree;
    countdown.reset();
    micMenuOpen = false;
    micMenuRows.clear();
    hoveredRow.reset();
    quietHint.reset();
    hintPickerOpen = false;
}

void MemoryPill::setMessage(const std::optional<Message>& message)
{
    ++messageWrites;
    m_message = message;
}

void MemoryPill::closeMicMenu()
{
    micMenuOpen = false;
    micMenuRows.clear();
    hoveredRow.reset();
}

void MemoryPill::openMicMenu(const QList<MicMenuRow>& rows, const QString& selected)
{
    micMenuSelected = selected;
    hoveredRow.reset();
    micMenuRows = rows;
    micMenuOpen = true;
}

void MemoryPill::setMicQuietHint(const std::optional<QString>& name)
{
    ++quietHintWrites;
    quietHint = name;
}

void MemoryPill::setNudge(const std::optional<SpeechNudge>& nudge)
{
    ++nudgeWrites;
    shownNudge = nudge;
}

void MemoryPill::setGateQuiet(bool on)
{
    ++gateQuietWrites;
    quietGate = on;
}

void MemoryPill::setRemainingSeconds(std::optional<int> seconds)
{
    ++countdownWrites;
    countdown = seconds;
}

void MemoryPill::setCanCancelTakes(bool on)
{
    ++canCancelTakesWrites;
    canCancelTakes = on;
}

} // namespace vq
