/*
 * Holds what the pill's coach card shows and ties it to a CardState. Changes of the state arrive
 * through follow() and followState(), which copy its values here and emit changed(), while the
 * view's actions leave as signals connected to the state's calls. Without a state, the setters and
 * show() fill the card directly. Most values share the changed() signal, so it is emitted after
 * the fields are set.
 */
#include "coach/cards/TipCard.h"

#include "core/Localized.h"

namespace vq {

TipCard::TipCard(QObject* parent) : QObject(parent) { }

void TipCard::show(const CoachTip& tip, const QList<CoachAside>& also, int more, const QString& utterance)
{
    m_tip = tip;
    m_more = more;
    // Built from the lead tip alone, so opening another finding leaves the collapsed line as it
    // is.
    m_line = BriefText::compact(tip.kind, tip.before, tip.after, tip.form, utterance);
    QList<Finding> list{Finding::of(tip)};
    for (const CoachAside& aside : also)
        list.append(Finding::of(aside));
    m_findings.setFindings(list, utterance);
    // The model keeps its stored index across setFindings(), so it has to be reset for the new
    // card.
    m_findings.setOpenedIndex(0);
    Q_EMIT changed();
}

void TipCard::setCardState(CardState* state)
{
    if (state == m_state)
        return;
    // The links run in both directions. Left in place, the former state would go on driving this
    // card and receiving its actions.
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_state = state;
    if (state) {
        // The handles are kept so that the next call can undo exactly these connections.
        m_links = {
            connect(state, &CardState::phaseChanged, this, &TipCard::follow),
            connect(state, &CardState::counterChanged, this,
                    [this] {
                        // A new card opens on its lead finding.
                        if (m_state)
                            m_state->setOpenedFinding(0);
                    }),
            connect(state, &CardState::isExpandedChanged, this, &TipCard::followState),
            connect(state, &CardState::isChattingChanged, this, &TipCard::followState),
            connect(state, &CardState::findingsPendingChanged, this, &TipCard::followState),
            connect(state, &CardState::openedFindingChanged, this, &TipCard::followState),
            connect(state, &CardState::correctionChanged, this, &TipCard::followState),
            connect(state, &CardState::correctionNoticeChanged, this, &TipCard::followState),
            connect(this, &TipCard::engaged, state, &CardState::tipEngaged),
            connect(this, &TipCard::dismissRequested, state, &CardState::dismissTip),
            connect(this, &TipCard::seeAllRequested, state, &CardState::seeMore),
            connect(this, &TipCard::replaceRequested, state, &CardState::replaceSelection),
            connect(this, &TipCard::copyRequested, state, &CardState::copyCorrection),
            connect(this, &TipCard::openChatRequested, state, &CardState::openChat),
            connect(this, &TipCard::closeChatRequested, state, &CardState::closeChat),
            connect(this, &TipCard::openedFindingPicked, state, &CardState::setOpenedFinding),
            connect(state, &CardState::chatChanged, this, [this] { m_turns.setTurns(m_state->chat()); }),
        };
        // The connections report later changes only, so the current chat, phase and flags are
        // fetched once here. With a null state this is skipped and the card keeps its last values.
        m_turns.setTurns(state->chat());
        follow();
    }
    Q_EMIT cardStateChanged();
}

void TipCard::follow()
{
    if (!m_state)
        return;
    const PillPhase& phase = m_state->phase();
    // In other phases the last tip and its findings stay as they are.
    if (phase.is(PillPhase::Kind::tip)) {
        show(phase.coachTip(), phase.also(), phase.more(), m_state->utterance);
        m_findings.setProgress(m_state->saidInEnglish);
    }
    // Has to come after show(), which opens finding 0; this puts back the finding the state has
    // open.
    followState();
}

void TipCard::followState()
{
    if (!m_state)
        return;
    m_expanded = m_state->isExpanded();
    m_chatting = m_state->isChatting();
    m_pending = m_state->findingsPending();
    m_correction = m_state->correction();
    m_notice = m_state->correctionNotice();
    m_findings.setOpenedIndex(m_state->openedFinding());
    Q_EMIT changed();
}

void TipCard::setExpanded(bool expanded)
{
    // Changes this card alone; with a state attached, the next followState() overwrites it with
    // the state's value.
    m_expanded = expanded;
    Q_EMIT changed();
}

void TipCard::setChatting(bool chatting)
{
    m_chatting = chatting;
    Q_EMIT changed();
}

void TipCard::setOpenedFinding(int index) { m_findings.setOpenedIndex(index); }

void TipCard::setCorrection(const std::optional<QString>& correction, const std::optional<QString>& notice)
{
    m_correction = correction;
    m_notice = notice;
    Q_EMIT changed();
}

qreal TipCard::expandedWidth() const
{
    // 436 + 2 * 18 = 472, and the open chat adds 15 + 300. The parentheses are needed because ?:
    // binds more loosely than +.
    return kDetailsWidth + 2 * kSidePadding + (m_chatting ? kChatGap + kChatWidth : 0);
}

QString TipCard::countText() const { return localized("pill.suggestions.count %lld", m_findings.rowCount()); }

QString TipCard::seeAllText() const
{
    // Zero and negative counts both take the text without a number.
    return m_more < 1 ? localized("pill.seeAll") : localized("pill.seeAll.more %lld", m_more);
}

void TipCard::engage()
{
    Q_EMIT engaged();
    // With a state, expansion goes through it and comes back by isExpandedChanged and
    // followState(), so the two stay in step. Without one, the card expands itself.
    if (m_state)
        m_state->setExpanded(true);
    else
        setExpanded(true);
}

void TipCard::openFinding(int index)
{
    // Set here first, so a click also works without a state. If the state then reports the same
    // index back, setOpenedIndex() finds no difference and the model signals nothing more. Unlike
    // this, setOpenedFinding() does not report a pick.
    m_findings.setOpenedIndex(index);
    Q_EMIT openedFindingPicked(index);
}

} // namespace vq
