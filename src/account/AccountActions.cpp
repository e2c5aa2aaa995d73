#include "account/AccountActions.h"

#include "app/LaunchAtLogin.h"

namespace vq {

void AccountActions::offerLaunchAtLogin(LaunchAtLogin& launchAtLogin, bool signedIn)
{
    if (!signedIn || launchAtLogin.hasBeenAsked())
        return;
    if (!launchAtLogin.isEnabled())
        launchAtLogin.setEnabled(true);
    if (launchAtLogin.isEnabled())
        launchAtLogin.markAsked();
}

} // namespace vq
