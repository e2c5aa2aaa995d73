/*
 * Builds the pill's value objects: a phase tagged with its kind, and a message resolved into the
 * text shown. Each phase factory starts from a bare kind and fills in that kind's own values. The
 * remaining fields keep their defaults, so equality between two phases of one kind rests on the
 * values given.
 */
#include "pill/PillValues.h"

#include "core/Localized.h"

namespace vq {

PillPhase PillPhase::retrying(int attempt)
{
    PillPhase phase(Kind::retrying);
    phase.m_attempt = attempt;
    return phase;
}

PillPhase PillPhase::tip(CoachTip tip, QList<CoachAside> also, int more)
{
    PillPhase phase(Kind::tip);
    phase.m_tip = std::move(tip);
    phase.m_also = std::move(also);
    phase.m_more = more;
    return phase;
}

PillPhase PillPhase::translated(TranslationCard card)
{
    PillPhase phase(Kind::translated);
    phase.m_card = std::move(card);
    return phase;
}

PillPhase PillPhase::proTip(ProTip tip)
{
    PillPhase phase(Kind::proTip);
    phase.m_proTip = std::move(tip);
    return phase;
}

PillPhase PillPhase::celebrating(QStringList words)
{
    PillPhase phase(Kind::celebrating);
    phase.m_words = std::move(words);
    return phase;
}

QString PillPhase::name() const
{
    switch (m_kind) {
    case Kind::idle: return QStringLiteral("idle");
    case Kind::recording: return QStringLiteral("recording");
    case Kind::processing: return QStringLiteral("processing");
    case Kind::retrying: return QStringLiteral("retrying");
    case Kind::coaching: return QStringLiteral("coaching");
    case Kind::coachClear: return QStringLiteral("coachClear");
    case Kind::tip: return QStringLiteral("tip");
    case Kind::translated: return QStringLiteral("translated");
    case Kind::proTip: return QStringLiteral("proTip");
    case Kind::celebrating: return QStringLiteral("celebrating");
    }
    // Reached only for a value outside the enum. With no default label, a compiler can still warn
    // when a new kind is left out of the switch.
    return {};
}

ShownMessage ShownMessage::make(PillMessage message, const std::optional<QString>& argument)
{
    const MessageDef& def = MessageCatalog::def(message);
    QString text;
    // The placeholder is looked for in the raw value, not in the localized text; a raw value
    // without it yields the argument unchanged, even an empty one.
    if (!argument)
        text = localized(message.rawValue());
    else if (message.rawValue().contains(QLatin1String("%@")))
        text = message.text(*argument, PillMessage::micSwitched);
    else
        text = *argument;
    std::optional<QString> detail;
    // Without a detail key the detail stays unset, which differs from an empty string.
    if (const auto key = def.detailKey())
        detail = localized(*key);
    return {def, text, detail};
}

} // namespace vq
