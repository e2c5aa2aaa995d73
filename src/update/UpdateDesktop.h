#pragma once

#include "update/BackgroundUpdate.h"

namespace vq {

class AppActivation;

// The live desktop of the update policy: bringing the application forward, its questions in
// modal alerts, the browser, and the feed read over the network.
class UpdateDesktop {
public:
    // `activation` and `mainWindowVisible` come from the application shell.
    static BackgroundUpdate::Desktop live(AppActivation& activation, std::function<bool()> mainWindowVisible);
};

} // namespace vq
