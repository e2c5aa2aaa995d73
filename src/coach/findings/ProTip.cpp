/*
 * Builds pro tips through named factories and derives a tip's identity and its optional card from
 * what it carries. Each factory fixes the kind through the private constructor and fills only the
 * members that kind uses; the rest keep their defaults, so two tips of one kind compare equal
 * exactly when their own data does.
 */
#include "coach/findings/ProTip.h"

#include <QtGlobal>

namespace vq {

ProTip ProTip::mixedLanguage(QString language, QList<GapWord> words)
{
    ProTip tip(Kind::mixedLanguage);
    tip.m_language = std::move(language);
    tip.m_words = std::move(words);
    return tip;
}

// An absent `press` means that the key is unbound, which detail() turns into a card.
ProTip ProTip::longHold(std::optional<QString> press, QString finish)
{
    ProTip tip(Kind::longHold);
    tip.m_press = std::move(press);
    tip.m_finish = std::move(finish);
    return tip;
}

ProTip ProTip::barHandsFree(std::optional<QString> press)
{
    ProTip tip(Kind::barHandsFree);
    tip.m_press = std::move(press);
    return tip;
}

ProTip ProTip::barItself(bool translate)
{
    ProTip tip(Kind::barItself);
    tip.m_translate = translate;
    return tip;
}

ProTip ProTip::transformOnBar(TipTransform transform)
{
    ProTip tip(Kind::transformOnBar);
    tip.m_transform = transform;
    return tip;
}

ProTipID ProTip::id() const
{
    switch (m_kind) {
    case Kind::mixedLanguage: return ProTipID::mixedLanguage;
    case Kind::longHold: return ProTipID::longHold;
    case Kind::barHandsFree: return ProTipID::barHandsFree;
    case Kind::barItself: return ProTipID::barItself;
    case Kind::clickToOpen: return ProTipID::clickToOpen;
    case Kind::transformsAfterSelection: return ProTipID::transformsAfterSelection;
    case Kind::pasteFromBar: return ProTipID::pasteFromBar;
    case Kind::translateOnBar: return ProTipID::translateOnBar;
    // This kind alone does not settle the identity, so it leaves the switch and the transform
    // decides: transformOnBar with polish gives transformPolish.
    case Kind::transformOnBar: break;
    }
    switch (m_transform) {
    case TipTransform::proofread: return ProTipID::transformProofread;
    case TipTransform::polish: return ProTipID::transformPolish;
    case TipTransform::prompt: return ProTipID::transformPrompt;
    case TipTransform::nativize: return ProTipID::transformNativize;
    }
    // Reached only by a value outside the four transforms; it keeps every path returning an
    // identity.
    return ProTipID::transformProofread;
}

std::optional<RichDetail> ProTip::detail() const
{
    // The test is on presence, not content: only an absent `press` on one of the two hold kinds
    // gets past it.
    if ((m_kind != Kind::longHold && m_kind != Kind::barHandsFree) || m_press)
        return std::nullopt;
    const bool hold = m_kind == Kind::longHold;
    // QT_TRID_NOOP marks an id for the translation tools and leaves it unchanged, so the card
    // carries translation ids here, not translated words.
    return RichDetail{
        QStringLiteral("hand.raised"),
        QString::fromUtf8(hold ? QT_TRID_NOOP("pill.protip.hold.title") : QT_TRID_NOOP("pill.protip.bar.title")),
        QString::fromUtf8(hold ? QT_TRID_NOOP("pill.protip.hold.unbound") : QT_TRID_NOOP("pill.protip.bar.unbound")),
        std::nullopt,
        {DetailButton{QString::fromUtf8(QT_TRID_NOOP("pill.protip.setShortcut")),
                      DetailAction::open(DetailPlace::shortcuts)}}};
}

} // namespace vq
