/*
 * Chooses at most one tip for an event and works out which tips an event retires. decide walks the
 * registry and drops a tip at the first test it fails: its trigger, its surface, a tip already
 * shown in this take, the pacing, and last its own build, which may still decline. What is left
 * competes on priority, then on fewer showings. The ledger is only read: retiring hands back a
 * changed copy, which the caller must keep for it to count.
 */
#include "coach/TipCoordinator.h"

#include <algorithm>

namespace vq::TipCoordinator {

namespace {

bool sharesKind(const TipEventKinds& a, const TipEventKinds& b)
{
    return std::any_of(a.begin(), a.end(), [&](TipEventKind kind) { return b.contains(kind); });
}

bool triggerMatches(const TipDef& def, const TipEventKinds& kinds)
{
    // A named event decides alone; the surface stands in as the trigger only when no event is
    // named.
    if (def.trigger.event)
        return kinds.contains(*def.trigger.event);
    if (def.surface == TipSurface::barOpen)
        return kinds.contains(TipEventKind::barOpened);
    if (def.surface == TipSurface::idle)
        return kinds.contains(TipEventKind::idle);
    return false;
}

bool surfaceAllows(const TipDef& def, const TipContext& context)
{
    // A during-take tip needs a recording and the other surfaces need none, so the two groups
    // never compete for the same event.
    if (def.surface == TipSurface::duringTake)
        return context.recording;
    if (context.recording)
        return false;
    return !((def.surface == TipSurface::barOpen || def.surface == TipSurface::idle) && context.surfaceBusy);
}

// Every tip shown today so far is a known ambient tip (an empty day passes).
bool onlyAmbientToday(const QStringList& today)
{
    // A key that names no known tip fails the test, so an unknown id shown today holds ambient
    // tips back.
    return std::all_of(today.begin(), today.end(), [](const QString& key) {
        const auto id = fromWire<ProTipID>(key);
        return id && TipRegistry::def(*id).trigger.isAmbient();
    });
}

} // namespace

TipLedger retiring(const TipEvent& event, const TipLedger& ledger, const TipNow& now)
{
    TipLedger next = ledger;
    const TipEventKinds kinds = event.kinds();
    for (const TipDef& def : TipRegistry::all()) {
        const QString key = toWire(def.id);
        if (!next.retired.contains(key) && sharesKind(def.retireOn, kinds))
            next.retired.insert(key);
    }
    if (next.lastShownAt && *next.lastShownAt > now.seconds())
        next.lastShownAt = now.seconds();
    return next;
}

bool paced(const TipDef& def, const TipLedger& ledger, const TipNow& now)
{
    const QString key = toWire(def.id);
    if (ledger.retired.contains(key))
        return false;
    if (def.budgetExempt)
        return true;
    // A day without an entry gives an empty list, which passes the budget.
    const QStringList today = ledger.shownDays.value(now.today);
    if (today.size() >= kDailyBudget)
        return false;
    // A last showing in the future counts as one just now.
    if (ledger.lastShownAt && now.seconds() - std::min(*ledger.lastShownAt, now.seconds()) < kSpacingSeconds)
        return false;
    if (ledger.shownDays.value(now.yesterday).contains(key))
        return false;
    if (!def.trigger.isAmbient())
        return true;
    // An ambient tip can only open the day's budgeted tips; an event tip may still follow it once
    // the spacing has passed.
    return !ledger.ambientDays.contains(now.today) && onlyAmbientToday(today);
}

std::optional<ProTip> decide(const TipEvent& event, const TipContext& context, const TipLedger& ledger,
                             const TipNow& now)
{
    if (!context.tipsEnabled)
        return std::nullopt;
    const bool alreadyShown = context.shownThisTake || (event.evidence() && event.evidence()->tipShownDuringTake);
    const TipEventKinds kinds = event.kinds();
    const TipDef* best = nullptr;
    std::optional<ProTip> chosen;
    for (const TipDef& def : TipRegistry::all()) {
        if (!triggerMatches(def, kinds) || !surfaceAllows(def, context) || (!def.budgetExempt && alreadyShown) ||
            !paced(def, ledger, now))
            continue;
        // A tip that matches but builds nothing is passed over, so one of lower priority can still
        // win.
        std::optional<ProTip> tip = def.build(event, context);
        if (!tip)
            continue;
        // Registry order breaks the last tie: an equal later candidate never replaces the earlier.
        const bool better = !best || def.priority > best->priority ||
            (def.priority == best->priority &&
             ledger.showings.value(toWire(def.id)) < ledger.showings.value(toWire(best->id)));
        if (better) {
            best = &def;
            chosen = std::move(tip);
        }
    }
    return chosen;
}

} // namespace vq::TipCoordinator
