#include "account/SignInGate.h"

#include "core/Shared.h"
#include "window/MainWindowController.h"

namespace vq {

SignInGate& SignInGate::shared() { return Shared<SignInGate>::get(); }

void SignInGate::begin(MainWindowController& window)
{
    if (m_active)
        return;
    m_active = true;
    window.show();
}

} // namespace vq
