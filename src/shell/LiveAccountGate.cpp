/*
 * Answers account questions from a session store found on demand and passes consent requests on.
 * The first store found is kept; the consent model is looked up at each request.
 */
#include "shell/LiveAccountGate.h"

#include "account/AIConsent.h"
#include "account/SessionStore.h"
#include "core/Shared.h"

namespace vq {

LiveAccountGate::LiveAccountGate()
    : LiveAccountGate([] { return Shared<SessionStore>::find(); }, [] { return Shared<AIConsent>::find(); })
{ }

LiveAccountGate::LiveAccountGate(StoreLookup store, ConsentLookup consent)
    : m_lookupStore(std::move(store)), m_lookupConsent(std::move(consent))
{ }

const std::shared_ptr<SessionStore>& LiveAccountGate::store() const
{
    // An empty lookup is not remembered, so the next call tries again until there is a store.
    if (!m_store)
        m_store = m_lookupStore();
    return m_store;
}

bool LiveAccountGate::isSignedIn() const { return store() && store()->isSignedIn(); }

bool LiveAccountGate::aiConsented() const { return store() && store()->aiConsented(); }

void LiveAccountGate::personActed()
{
    if (store())
        store()->personActed();
}

void LiveAccountGate::askConsent()
{
    if (const std::shared_ptr<AIConsent> consent = m_lookupConsent())
        consent->ask();
}

void LiveAccountGate::onSignedInChanged(std::function<void(bool)> changed)
{
    if (!store())
        return;
    m_signedIn = store()->isSignedIn();
    connect(store().get(), &SessionStore::stateChanged, this, [this, changed = std::move(changed)] {
        const bool signedIn = store()->isSignedIn();
        // The store's state can change while the sign-in answer stays the same; starting from
        // false, the answers false, true, true call `changed` once.
        if (signedIn == m_signedIn)
            return;
        m_signedIn = signedIn;
        changed(signedIn);
    });
}

} // namespace vq
