#include "dictation/MemoryPill.h"

namespace vq {

void MemoryPill::setPhase(Phase phase)
{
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

void MemoryPill::reset(bool handsFree)
{
    ++resets;
    m_phase = Phase::recording;
    this->handsFree = handsFree;
    remainingSeconds.reset();
    micMenuOpen = false;
    hoveredRow.reset();
}

void MemoryPill::setMessage(const std::optional<Message>& message)
{
    ++messageWrites;
    m_message = message;
}

void MemoryPill::closeMicMenu()
{
    micMenuOpen = false;
    hoveredRow.reset();
}

void MemoryPill::setCanCancelTakes(bool on)
{
    ++canCancelTakesWrites;
    canCancelTakes = on;
}

} // namespace vq
