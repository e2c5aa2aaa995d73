#pragma once

#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QPointer>

namespace vq {

// The part of `pill` whose class is Part (the pill state itself for PillState).
template <class Part>
Part& pillPart(PillState& pill)
{
    if constexpr (std::is_same_v<Part, PillState>)
        return pill;
    else if constexpr (std::is_same_v<Part, BarState>)
        return pill.bar();
    else if constexpr (std::is_same_v<Part, CapsuleState>)
        return pill.capsule();
    else if constexpr (std::is_same_v<Part, MicMenuState>)
        return pill.micMenu();
    else if constexpr (std::is_same_v<Part, CardState>)
        return pill.card();
    else
        return pill.message();
}

// Drops every connection from `pill` and its parts to `receiver`.
inline void disconnectPill(PillState& pill, const QObject* receiver)
{
    for (const QObject* sender : std::initializer_list<const QObject*>{&pill, &pill.bar(), &pill.capsule(),
                                                                       &pill.micMenu(), &pill.card(), &pill.message()})
        QObject::disconnect(sender, nullptr, receiver, nullptr);
}

// Points a view model's `field` at `pill`: its connections to the pill it followed (and to its
// parts) go, and each of `changes` (a signal of the pill or of one of its parts) of the new pill
// calls `refresh` on `receiver`. False, with nothing done, when `field` already points there.
template <class Receiver, class Slot, class... Parts>
bool followPill(QPointer<PillState>& field, PillState* pill, Receiver* receiver, Slot refresh,
                void (Parts::*... changes)())
{
    if (field == pill)
        return false;
    if (field)
        disconnectPill(*field, receiver);
    field = pill;
    if (field)
        (QObject::connect(&pillPart<Parts>(*field), changes, receiver, refresh), ...);
    return true;
}

} // namespace vq
