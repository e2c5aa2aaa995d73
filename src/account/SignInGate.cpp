#include "account/SignInGate.h"

#include "app/DockPresence.h"
#include "core/Shared.h"
#include "platform/AppActivation.h"
#include "window/MainWindowController.h"

namespace vq {

SignInGate& SignInGate::shared() { return Shared<SignInGate>::get(); }

void SignInGate::begin()
{
    if (m_active)
        return;
    m_active = true;
    DockPresence::shared().windowIsOpen = true;
    DockPresence::shared().apply();
    MainWindowController& controller = MainWindowController::shared();
    controller.makeWindowIfNeeded();
    AppActivation::shared().activate(controller.window());
}

} // namespace vq
