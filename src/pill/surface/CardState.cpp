/*
 * Stores what the pill's cards show and signals the changes to their views. Most setters only pass
 * field, value and signal to assignNotifying; the draft, the hold tip's frame and the phase have
 * rules of their own. endChat goes through the setters too, so the views hear of each part it
 * resets.
 */
#include "pill/surface/CardState.h"

#include "pill/PillFields.h"

namespace vq {

CardState::CardState(QObject* parent) : QObject(parent) { }

CardState::~CardState() = default;

void CardState::setExpanded(bool value) { assignNotifying(this, m_expanded, value, &CardState::isExpandedChanged); }
void CardState::setOpenedFinding(int index)
{
    assignNotifying(this, m_openedFinding, index, &CardState::openedFindingChanged);
}
void CardState::setCounter(int counter) { assignNotifying(this, m_counter, counter, &CardState::counterChanged); }
void CardState::setFindingsPending(bool value)
{
    assignNotifying(this, m_findingsPending, value, &CardState::findingsPendingChanged);
}
void CardState::setTipClock(const std::optional<TipClock>& clock)
{
    // The four clock properties share this signal. Without a clock the fraction and the seconds
    // read 0 and running reads false.
    assignNotifying(this, m_tipClock, clock, &CardState::tipClockChanged);
}
void CardState::setHoldTip(const std::optional<ProTip>& tip)
{
    assignNotifying(this, m_holdTip, tip, &CardState::holdTipChanged);
}
void CardState::setLineTip(const std::optional<ProTip>& tip)
{
    assignNotifying(this, m_lineTip, tip, &CardState::lineTipChanged);
}
void CardState::setChatting(bool value) { assignNotifying(this, m_chatting, value, &CardState::isChattingChanged); }
void CardState::setChat(const QList<CoachChatTurn>& turns)
{
    assignNotifying(this, m_chat, turns, &CardState::chatChanged);
}
void CardState::setDraft(const QString& text)
{
    // Needed because assignNotifying notifies for equal values too; without it, writing the same
    // text back would also remove the notice.
    if (text == m_draft)
        return;
    assignNotifying(this, m_draft, text, &CardState::draftChanged);
    // Typing (or dictated words joining the draft) takes the notice away.
    setComposerNotice(std::nullopt);
}
void CardState::setComposerFocused(bool value)
{
    assignNotifying(this, m_composerFocused, value, &CardState::composerFocusedChanged);
}
void CardState::setDictatingFollowUp(bool value)
{
    assignNotifying(this, m_dictatingFollowUp, value, &CardState::isDictatingFollowUpChanged);
}
void CardState::setTranscribingFollowUp(bool value)
{
    assignNotifying(this, m_transcribingFollowUp, value, &CardState::isTranscribingFollowUpChanged);
}
void CardState::setComposerNotice(const std::optional<QString>& notice)
{
    assignNotifying(this, m_composerNotice, notice, &CardState::composerNoticeChanged);
}
void CardState::setCorrection(const std::optional<QString>& text)
{
    assignNotifying(this, m_correction, text, &CardState::correctionChanged);
}
void CardState::setCorrectionNotice(const std::optional<QString>& notice)
{
    assignNotifying(this, m_correctionNotice, notice, &CardState::correctionNoticeChanged);
}
void CardState::setHoldTipFrame(const QRectF& frame)
{
    // Signals only when replaceFrame returns true. framesChanged is not the property's NOTIFY
    // signal, so bindings on holdTipFrame do not run again.
    if (replaceFrame(m_holdTipFrame, frame))
        Q_EMIT framesChanged();
}

void CardState::setPhase(const PillPhase& phase)
{
    // Stored before the signal, so a slot reading phase() gets the new one. Nothing is compared:
    // setting the same phase again signals again.
    m_phase = phase;
    Q_EMIT phaseChanged();
}

void CardState::endChat()
{
    // Chatting goes false before the turns and the draft are emptied. The correction, the tips and
    // the clock are left alone.
    setChatting(false);
    setChat({});
    setDraft(QString());
    setComposerFocused(false);
    setDictatingFollowUp(false);
    setTranscribingFollowUp(false);
    // Not covered by setDraft above, which returns early when the draft is already empty and then
    // leaves the notice standing.
    setComposerNotice(std::nullopt);
}

} // namespace vq
