/*
 * Supplies the data-carrying event factories, the mapping from an event to the kinds that trigger
 * or retire tips, and the day keys of a moment; the two flags of an event mean different things
 * per kind, so kinds() reads them case by case.
 */
#include "coach/findings/TipEvent.h"

namespace vq {

TipEvent TipEvent::takeFinished(TakeEvidence evidence)
{
    TipEvent event(Kind::takeFinished);
    event.m_evidence = std::move(evidence);
    return event;
}

TipEvent TipEvent::transformUsed(TipTransform transform)
{
    TipEvent event(Kind::transformUsed);
    event.m_transform = transform;
    return event;
}

TipEventKinds TipEvent::kinds() const
{
    switch (m_kind) {
    case Kind::takeStarted: return m_first ? TipEventKinds{TipEventKind::takeStartedFromBar} : TipEventKinds{};
    case Kind::takeFinished: return {TipEventKind::takeFinished};
    // Here the first flag is "on" and the second "from the bar": switching on at the bar gives
    // both kinds, switching off there only the second, and switching off elsewhere none.
    case Kind::translateSwitched: {
        TipEventKinds kinds;
        if (m_first)
            kinds.append(TipEventKind::translateTurnedOn);
        if (m_second)
            kinds.append(TipEventKind::translateSwitchedOnBar);
        return kinds;
    }
    case Kind::handsFreeUsed: return m_first ? TipEventKinds{TipEventKind::handsFreeByKey} : TipEventKinds{};
    case Kind::transformUsed: {
        // Indexed by the TipTransform value, so the entries must follow that enum's order and
        // cover each of its cases.
        static constexpr TipEventKind used[] = {TipEventKind::proofreadUsed, TipEventKind::polishUsed,
                                                TipEventKind::promptUsed, TipEventKind::nativizeUsed};
        return {TipEventKind::transformUsed, used[int(m_transform)]};
    }
    case Kind::keyHeld: return {TipEventKind::keyHeld};
    case Kind::pointerRested: return {TipEventKind::pointerRestedOnCoachLine};
    case Kind::barOpened: return {TipEventKind::barOpened};
    case Kind::idle: return {TipEventKind::idle};
    case Kind::pasteUsed: return {TipEventKind::pasteUsed};
    }
    return {};
}

TipNow TipNow::at(const QDateTime& moment, const QTimeZone& zone)
{
    const QDate day = moment.toTimeZone(zone).date();
    // Steps back by calendar day rather than 24 hours, so a clock change in the zone cannot skip
    // or repeat a day: 2025-03-01 gives 2025-02-28.
    const QDate before = day.addDays(-1);
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {moment, day.toString(format), (before.isValid() ? before : day).toString(format)};
}

} // namespace vq
