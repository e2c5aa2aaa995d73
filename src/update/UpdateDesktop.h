#pragma once

#include "update/BackgroundUpdate.h"

namespace vq {

// The live desktop of the update policy: bringing the application forward, its questions in
// modal alerts, the browser, and the feed read over the network.
class UpdateDesktop {
public:
    // `mainWindowVisible` comes from the application shell.
    static BackgroundUpdate::Desktop live(std::function<bool()> mainWindowVisible);
};

} // namespace vq
