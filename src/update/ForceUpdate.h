#pragma once

#include "update/BackgroundUpdate.h"

#include <QPointer>

namespace vq {

// Placeholder until forced updates are built: the hook the application delegate connects.
class ForceUpdate {
public:
    static ForceUpdate& shared();

    QPointer<BackgroundUpdate> backgroundUpdate;
};

} // namespace vq
