/*
 * Decides which pointer shape the window should show and applies it in two steps. settle() turns
 * the recorded intents into a list of effects and updates `taken` at once; run() carries the list
 * out, so a list that is dropped leaves the record and the window out of step.
 */
#include "pill/CursorLedger.h"

#include "core/Logger.h"
#include "platform/OverlayWindow.h"

#include <optional>

namespace vq {

namespace {

std::optional<CursorIntent> wanted(const std::map<CursorSource, CursorIntent>& intents)
{
    // The order is the priority: hover wins over pointer. An intent of none is passed over, so
    // hover none with pointer hand gives hand.
    for (CursorSource source : {CursorSource::hover, CursorSource::pointer}) {
        const auto it = intents.find(source);
        if (it != intents.end() && it->second != CursorIntent::none)
            return it->second;
    }
    return std::nullopt;
}

} // namespace

QList<CursorEffect> CursorLedger::settle()
{
    QList<CursorEffect> effects;
    if (const std::optional<CursorIntent> intent = wanted(intents)) {
        if (!taken) {
            taken = true;
            effects.append(CursorEffect::switchOn());
        }
        // The shape is sent on each settle with an intent, but switchOn only on the first.
        effects.append(CursorEffect::set(*intent));
        return effects;
    }
    // Gives back once; a further settle without intents returns an empty list.
    if (taken) {
        taken = false;
        effects = {CursorEffect::giveBack(), CursorEffect::switchOff()};
    }
    return effects;
}

void CursorLedger::run(const QList<CursorEffect>& effects, OverlayWindow& window, const Logger& log)
{
    // X11 shows a window's own pointer shape whether or not its application is active: taking
    // and giving back the pointer needs no more than the shape itself.
    for (const CursorEffect& effect : effects) {
        switch (effect.kind) {
        case CursorEffect::Kind::set:
            if (effect.intent == CursorIntent::hand)
                window.setPointerShape(OverlayWindow::PointerShape::hand);
            else if (effect.intent == CursorIntent::iBeam)
                window.setPointerShape(OverlayWindow::PointerShape::iBeam);
            break;
        case CursorEffect::Kind::switchOn: log.debug("cursor: taken"); break;
        case CursorEffect::Kind::giveBack: window.setPointerShape(OverlayWindow::PointerShape::arrow); break;
        case CursorEffect::Kind::switchOff: log.debug("cursor: given back"); break;
        }
    }
}

} // namespace vq
