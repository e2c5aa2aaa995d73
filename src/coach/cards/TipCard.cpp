#include "coach/cards/TipCard.h"

#include "core/Localized.h"
#include "pill/PillState.h"
#include "pill/surface/CardState.h"

namespace vq {

TipCard::TipCard(QObject* parent) : QObject(parent) { }

void TipCard::show(const CoachTip& tip, const QList<CoachAside>& also, int more, const QString& utterance)
{
    m_tip = tip;
    m_more = more;
    m_line = BriefText::compact(tip.kind, tip.before, tip.after, tip.form, utterance);
    QList<Finding> list{Finding::of(tip)};
    for (const CoachAside& aside : also)
        list.append(Finding::of(aside));
    m_findings.setFindings(list, utterance);
    m_findings.setOpenedIndex(0);
    Q_EMIT changed();
}

void TipCard::setPill(PillState* pill)
{
    if (pill == m_pill)
        return;
    for (const QMetaObject::Connection& link : std::as_const(m_links))
        disconnect(link);
    m_links.clear();
    m_pill = pill;
    if (pill) {
        m_links = {
            connect(pill, &PillState::phaseChanged, this, &TipCard::follow),
            connect(&pill->card(), &CardState::counterChanged, this,
                    [this] {
                        // A new card opens on its lead finding.
                        if (m_pill)
                            m_pill->card().setOpenedFinding(0);
                    }),
            connect(&pill->card(), &CardState::isExpandedChanged, this, &TipCard::followState),
            connect(&pill->card(), &CardState::isChattingChanged, this, &TipCard::followState),
            connect(&pill->card(), &CardState::findingsPendingChanged, this, &TipCard::followState),
            connect(&pill->card(), &CardState::openedFindingChanged, this, &TipCard::followState),
            connect(&pill->card(), &CardState::correctionChanged, this, &TipCard::followState),
            connect(&pill->card(), &CardState::correctionNoticeChanged, this, &TipCard::followState),
            connect(this, &TipCard::engaged, &pill->card(), &CardState::tipEngaged),
            connect(this, &TipCard::dismissRequested, &pill->card(), &CardState::dismissTip),
            connect(this, &TipCard::seeAllRequested, &pill->card(), &CardState::seeMore),
            connect(this, &TipCard::replaceRequested, &pill->card(), &CardState::replaceSelection),
            connect(this, &TipCard::copyRequested, &pill->card(), &CardState::copyCorrection),
            connect(this, &TipCard::openChatRequested, &pill->card(), &CardState::openChat),
            connect(this, &TipCard::closeChatRequested, &pill->card(), &CardState::closeChat),
            connect(this, &TipCard::openedFindingPicked, &pill->card(), &CardState::setOpenedFinding),
            connect(&pill->card(), &CardState::chatChanged, this, [this] { m_turns.setTurns(m_pill->card().chat()); }),
        };
        m_turns.setTurns(pill->card().chat());
        follow();
    }
    Q_EMIT pillChanged();
}

void TipCard::follow()
{
    if (!m_pill)
        return;
    const PillPhase& phase = m_pill->phase();
    if (phase.is(PillPhase::Kind::tip)) {
        show(phase.coachTip(), phase.also(), phase.more(), m_pill->card().utterance);
        m_findings.setProgress(m_pill->card().saidInEnglish);
    }
    followState();
}

void TipCard::followState()
{
    if (!m_pill)
        return;
    m_expanded = m_pill->card().isExpanded();
    m_chatting = m_pill->card().isChatting();
    m_pending = m_pill->card().findingsPending();
    m_correction = m_pill->card().correction();
    m_notice = m_pill->card().correctionNotice();
    m_findings.setOpenedIndex(m_pill->card().openedFinding());
    Q_EMIT changed();
}

void TipCard::setExpanded(bool expanded)
{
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
    return kDetailsWidth + 2 * kSidePadding + (m_chatting ? kChatGap + kChatWidth : 0);
}

QString TipCard::countText() const { return localized("pill.suggestions.count %lld", m_findings.rowCount()); }

QString TipCard::seeAllText() const
{
    return m_more < 1 ? localized("pill.seeAll") : localized("pill.seeAll.more %lld", m_more);
}

void TipCard::engage()
{
    Q_EMIT engaged();
    if (m_pill)
        m_pill->card().setExpanded(true);
    else
        setExpanded(true);
}

void TipCard::openFinding(int index)
{
    m_findings.setOpenedIndex(index);
    Q_EMIT openedFindingPicked(index);
}

} // namespace vq
