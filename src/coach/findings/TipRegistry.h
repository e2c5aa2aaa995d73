#pragma once

#include "coach/findings/ProTip.h"
#include "coach/findings/TipEvent.h"

#include <QList>

#include <functional>
#include <optional>

namespace vq {

// Where a tip may appear.
enum class TipSurface {
    duringTake, // on the pill while a take is recorded
    afterTake, // on the pill when a take's results are presented
    barOpen, // on the floating bar when it opens
    idle // on the resting bar
};

// What calls for a tip: one kind of event, or its surface opening (ambient).
struct TipTrigger {
    std::optional<TipEventKind> event; // none: ambient

    static TipTrigger on(TipEventKind kind) { return {kind}; }
    static TipTrigger ambient() { return {}; }
    bool isAmbient() const { return !event; }
    friend bool operator==(const TipTrigger&, const TipTrigger&) = default;
};

// One tip's registry entry.
struct TipDef {
    ProTipID id;
    ProTipAnchor anchor;
    TipSurface surface = TipSurface::afterTake;
    int priority = 0; // the higher wins
    TipTrigger trigger;
    // Ignores the daily budget, the pacing and the one-tip-per-take rule; retired after its first
    // showing.
    bool budgetExempt = false;
    // After a take, goes ahead of the coach's findings.
    bool outranksCoach = false;
    // Any of these retires the tip for good.
    TipEventKinds retireOn;
    // The tip's content for the event at the moment; none: the tip does not apply now.
    std::function<std::optional<ProTip>(const TipEvent&, const TipContext&)> build;

    bool anchoredOnBar() const;
};

// The twelve pro tips, in the order that breaks the last tie.
class TipRegistry {
public:
    static const QList<TipDef>& all();
    // Every id has one definition.
    static const TipDef& def(ProTipID id);
    // The position of `id` in all().
    static qsizetype index(ProTipID id);
};

} // namespace vq
