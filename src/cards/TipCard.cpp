/*
 * Holds what a coach tip's card displays and signals its view when that changes. show() replaces
 * the tip, its compact line and its findings, while the state held by the setters, such as
 * expanded or the correction, stays as it was. The user's actions emit signals of their own
 * besides.
 */
#include "cards/TipCard.h"

#include "core/Localized.h"

namespace vq {

TipCard::TipCard(QObject* parent) : QObject(parent) { }

void TipCard::show(const CoachTip& tip, const QList<CoachAside>& also, int more, const QString& utterance)
{
    m_tip = tip;
    m_more = more;
    m_line = BriefLine::compact(tip.kind, tip.before, tip.after, tip.form, utterance);
    // The tip's own finding comes first, so index 0, opened below, is the tip itself and the
    // asides start at 1.
    QList<Finding> list{Finding::of(tip)};
    for (const CoachAside& aside : also)
        list.append(Finding::of(aside));
    m_findings.setFindings(list, utterance);
    m_findings.setOpenedIndex(0);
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
    // Emitted before the card expands, so a directly connected listener still sees the former
    // state.
    Q_EMIT engaged();
    setExpanded(true);
}

void TipCard::openFinding(int index)
{
    m_findings.setOpenedIndex(index);
    Q_EMIT openedFindingPicked(index);
}

} // namespace vq
