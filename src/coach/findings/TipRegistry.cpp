/*
 * Holds the fixed table of pro tips: where each may appear, what calls for it, what retires it and
 * how its content is made. The table is built on first use and shared from then on, and lookups by
 * id walk it in order. Each entry ends in a build function that gets the event and the context of
 * the moment and returns nothing when the tip does not apply. Tips about a finished take judge the
 * evidence inside the event, while the others judge the context or apply unconditionally.
 */
#include "coach/findings/TipRegistry.h"

#include <QSet>

namespace vq {

namespace {

using Build = std::function<std::optional<ProTip>(const TipEvent&, const TipContext&)>;

// The gap words without repeats of the same said word (the first of each kept), at most three.
QList<GapWord> firstDistinctGaps(const QList<GapWord>& gaps)
{
    QList<GapWord> words;
    QSet<QString> said;
    for (const GapWord& gap : gaps) {
        if (words.size() == 3)
            break;
        // The comparison is exact, so the same word in different letter case counts as two.
        if (!said.contains(gap.said)) {
            said.insert(gap.said);
            words.append(gap);
        }
    }
    return words;
}

// Evidence exists only on a takeFinished event, so any other event yields nothing. The check for
// empty gaps also ensures that the tip has at least one word to show.
std::optional<ProTip> buildMixedLanguage(const TipEvent& event, const TipContext&)
{
    const auto& e = event.evidence();
    if (!e || e->translateOn || !e->otherLanguage || e->gaps.isEmpty())
        return std::nullopt;
    return ProTip::mixedLanguage(*e->otherLanguage, firstDistinctGaps(e->gaps));
}

std::optional<ProTip> buildTransformsAfterSelection(const TipEvent& event, const TipContext&)
{
    const auto& e = event.evidence();
    // Needs four or more selected words: 3 gives no tip, 4 does.
    if (!e || !e->atCursor || e->selectedWords <= 3)
        return std::nullopt;
    return ProTip::transformsAfterSelection();
}

// The keyHeld event carries no details, so the key's label comes from the context. Without that
// label there is no tip, while a missing hands-free press is passed on for ProTip to handle.
std::optional<ProTip> buildLongHold(const TipEvent&, const TipContext& context)
{
    if (!context.atCursor || !context.heldKey)
        return std::nullopt;
    return ProTip::longHold(context.handsFreePress, *context.heldKey);
}

std::optional<ProTip> buildBarHandsFree(const TipEvent&, const TipContext& context)
{
    if (!context.atCursor)
        return std::nullopt;
    return ProTip::barHandsFree(context.handsFreeBinding);
}

// Needs both sides: the event tells that the text found no field, and the context that the bar is
// there to paste from.
std::optional<ProTip> buildPasteFromBar(const TipEvent& event, const TipContext& context)
{
    const auto& e = event.evidence();
    if (!e || !e->atCursor || !e->copiedNoTarget || !context.barResident)
        return std::nullopt;
    return ProTip::pasteFromBar();
}

std::optional<ProTip> buildTranslateOnBar(const TipEvent&, const TipContext& context)
{
    if (!context.translateAvailable || context.translateOn)
        return std::nullopt;
    return ProTip::translateOnBar();
}

std::optional<ProTip> buildBarItself(const TipEvent&, const TipContext& context)
{
    if (!context.barResident)
        return std::nullopt;
    return ProTip::barItself(context.translateAvailable);
}

// The tip is captured by value when the table is built, and each call returns a copy of it
// whatever the event and context are.
Build always(ProTip tip)
{
    return [tip](const TipEvent&, const TipContext&) { return std::optional<ProTip>(tip); };
}

QList<TipDef> makeAll()
{
    using A = ProTipAnchor;
    using S = TipSurface;
    using K = TipEventKind;
    // Entries are filled by position in the order of TipDef's fields. The two neighbouring flags
    // are budgetExempt, then outranksCoach; swapping them still compiles but changes the
    // behaviour. The order of the entries matters too, since it breaks the last tie.
    QList<TipDef> all{
        {ProTipID::mixedLanguage,
         A::pillTranslateButton,
         S::afterTake,
         90,
         TipTrigger::on(K::takeFinished),
         false,
         true,
         {K::translateTurnedOn},
         buildMixedLanguage},
        {ProTipID::transformsAfterSelection,
         A::pillCapsule,
         S::afterTake,
         85,
         TipTrigger::on(K::takeFinished),
         false,
         true,
         {K::transformUsed},
         buildTransformsAfterSelection},
        {ProTipID::longHold,
         A::pillCapsule,
         S::duringTake,
         80,
         TipTrigger::on(K::keyHeld),
         false,
         false,
         {K::handsFreeByKey},
         buildLongHold},
        {ProTipID::barHandsFree,
         A::pillCapsule,
         S::duringTake,
         75,
         TipTrigger::on(K::takeStartedFromBar),
         false,
         false,
         {K::handsFreeByKey},
         buildBarHandsFree},
        {ProTipID::pasteFromBar,
         A::barPaste,
         S::afterTake,
         70,
         TipTrigger::on(K::takeFinished),
         false,
         false,
         {K::pasteUsed},
         buildPasteFromBar},
        {ProTipID::clickToOpen,
         A::pillCapsule,
         S::afterTake,
         0,
         TipTrigger::on(K::pointerRestedOnCoachLine),
         true,
         false,
         {},
         always(ProTip::clickToOpen())},
        {ProTipID::translateOnBar,
         A::barTranslate,
         S::barOpen,
         50,
         TipTrigger::on(K::barOpened),
         false,
         false,
         {K::translateSwitchedOnBar},
         buildTranslateOnBar},
        {ProTipID::barItself,
         A::barResting,
         S::idle,
         30,
         TipTrigger::ambient(),
         false,
         false,
         {K::barOpened},
         buildBarItself},
    };
    // The four transforms of selected text, in their order; everything but the transform alike.
    const std::pair<TipTransform, K> transforms[] = {{TipTransform::proofread, K::proofreadUsed},
                                                     {TipTransform::polish, K::polishUsed},
                                                     {TipTransform::prompt, K::promptUsed},
                                                     {TipTransform::nativize, K::nativizeUsed}};
    // These four share priority 20, so their order here decides between them. Each is retired by
    // its own kind only: using polish reports transformUsed and polishUsed, which retires
    // transformsAfterSelection and the polish tip but leaves the other three.
    for (const auto& [transform, used] : transforms) {
        const ProTip tip = ProTip::transformOnBar(transform);
        all.append(
            {tip.id(), A::barTransforms, S::barOpen, 20, TipTrigger::ambient(), false, false, {used}, always(tip)});
    }
    return all;
}

} // namespace

bool TipDef::anchoredOnBar() const
{
    return anchor == ProTipAnchor::barTranslate || anchor == ProTipAnchor::barTransforms ||
        anchor == ProTipAnchor::barPaste || anchor == ProTipAnchor::barResting;
}

// The list is made once and lives until the program ends, so references to its entries stay valid.
const QList<TipDef>& TipRegistry::all()
{
    static const QList<TipDef> defs = makeAll();
    return defs;
}

// An id without an entry gives the size of the list, one past the last position.
qsizetype TipRegistry::index(ProTipID id)
{
    const QList<TipDef>& defs = all();
    for (qsizetype i = 0; i < defs.size(); ++i)
        if (defs[i].id == id)
            return i;
    return defs.size();
}

// Requires an entry for the id, because the position is used without a check; a new ProTipID needs
// its row in makeAll().
const TipDef& TipRegistry::def(ProTipID id) { return all()[index(id)]; }

} // namespace vq
