#pragma once

#include "pill/PillState.h"

#include <QPointer>

#include <initializer_list>

namespace vq {

// Points a view model's `field` at `pill`: its connections to the pill it followed go, and each of
// `changes` of the new pill calls `refresh` on `receiver`. False, with nothing done, when `field`
// already points there.
template <class Receiver, class Slot>
bool followPill(QPointer<PillState>& field, PillState* pill, Receiver* receiver,
                std::initializer_list<void (PillState::*)()> changes, Slot refresh)
{
    if (field == pill)
        return false;
    if (field)
        QObject::disconnect(field, nullptr, receiver, nullptr);
    field = pill;
    if (field)
        for (auto change : changes)
            QObject::connect(field, change, receiver, refresh);
    return true;
}

} // namespace vq
