#include "account/SignInGate.h"

#include "account/SessionStore.h"
#include "core/Shared.h"

namespace vq {

SignInGate& SignInGate::shared() { return Shared<SignInGate>::get(); }

void SignInGate::begin(const std::function<void()>& showWindow)
{
    if (m_active)
        return;
    setActive(true);
    // The window opening brings the taskbar presence along.
    showWindow();
}

void SignInGate::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    Q_EMIT isActiveChanged(active);
}

void SignInGate::follow(SessionStore& store)
{
    disconnect(m_following);
    // Only a session the service accepted lowers the gate: a sign-in whose follow-up refresh is
    // rejected leaves it up.
    m_following = connect(&store, &SessionStore::sessionConfirmed, this, [this] { setActive(false); });
}

} // namespace vq
