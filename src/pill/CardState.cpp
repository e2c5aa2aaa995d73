/*
 * Keeps the state of a card and its follow-up chat, and signals changes to it. Most setters only
 * hand the field, the new value and the matching signal to one shared helper. Two do more:
 * changing the draft also clears the composer notice, and the tip frame has its own comparison.
 * Ending the chat goes through the same setters, so each reset takes the path of an ordinary
 * change.
 */
#include "pill/CardState.h"

namespace vq {

CardState::CardState(QObject* parent) : QObject(parent) { }

CardState::~CardState() = default;

void CardState::setExpanded(bool value) { assign(m_expanded, value, &CardState::isExpandedChanged); }
void CardState::setOpenedFinding(int index) { assign(m_openedFinding, index, &CardState::openedFindingChanged); }
void CardState::setCounter(int counter) { assign(m_counter, counter, &CardState::counterChanged); }
void CardState::setFindingsPending(bool value) { assign(m_findingsPending, value, &CardState::findingsPendingChanged); }
void CardState::setTipClock(const std::optional<TipClock>& clock)
{
    assign(m_tipClock, clock, &CardState::tipClockChanged);
}
void CardState::setHoldTip(const std::optional<ProTip>& tip) { assign(m_holdTip, tip, &CardState::holdTipChanged); }
void CardState::setLineTip(const std::optional<ProTip>& tip) { assign(m_lineTip, tip, &CardState::lineTipChanged); }
void CardState::setChatting(bool value) { assign(m_chatting, value, &CardState::isChattingChanged); }
void CardState::setChat(const QList<CoachChatTurn>& turns) { assign(m_chat, turns, &CardState::chatChanged); }
void CardState::setDraft(const QString& text)
{
    // Without this early return, writing back the same text would clear a notice although nobody
    // had typed.
    if (text == m_draft)
        return;
    assign(m_draft, text, &CardState::draftChanged);
    // Typing (or dictated words joining the draft) takes the notice away.
    setComposerNotice(std::nullopt);
}
void CardState::setComposerFocused(bool value) { assign(m_composerFocused, value, &CardState::composerFocusedChanged); }
void CardState::setDictatingFollowUp(bool value)
{
    assign(m_dictatingFollowUp, value, &CardState::isDictatingFollowUpChanged);
}
void CardState::setTranscribingFollowUp(bool value)
{
    assign(m_transcribingFollowUp, value, &CardState::isTranscribingFollowUpChanged);
}
void CardState::setComposerNotice(const std::optional<QString>& notice)
{
    assign(m_composerNotice, notice, &CardState::composerNoticeChanged);
}
void CardState::setCorrection(const std::optional<QString>& text)
{
    assign(m_correction, text, &CardState::correctionChanged);
}
void CardState::setCorrectionNotice(const std::optional<QString>& notice)
{
    assign(m_correctionNotice, notice, &CardState::correctionNoticeChanged);
}
void CardState::setHoldTipFrame(const QRectF& frame)
{
    // QRectF compares approximately, so a width of 0 and one of 1e-13 can count as equal although
    // only the first is empty. Comparing emptiness as well lets that change through.
    if (m_holdTipFrame == frame && m_holdTipFrame.isEmpty() == frame.isEmpty())
        return;
    m_holdTipFrame = frame;
    Q_EMIT framesChanged();
}

void CardState::endChat()
{
    setChatting(false);
    setChat({});
    setDraft(QString());
    setComposerFocused(false);
    setDictatingFollowUp(false);
    setTranscribingFollowUp(false);
    // Needed although setDraft() clears the notice too: with an already empty draft that setter
    // returns early and the notice would stay.
    setComposerNotice(std::nullopt);
}

} // namespace vq
