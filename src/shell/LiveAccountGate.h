#pragma once

#include "dictation/SessionPorts.h"

#include <QObject>

#include <functional>
#include <memory>

namespace vq {

class AIConsent;
class SessionStore;

// Who may dictate, as the session store says, with the consent model asking for consent. The
// shell makes both during start-up, after the session exists, so they are looked up when first
// needed; without a store nobody is signed in, without a consent model nothing is asked.
class LiveAccountGate final : public QObject, public AccountGate {
public:
    using StoreLookup = std::function<std::shared_ptr<SessionStore>()>;
    using ConsentLookup = std::function<std::shared_ptr<AIConsent>()>;

    // By default the application's shared store and consent model.
    LiveAccountGate();
    LiveAccountGate(StoreLookup store, ConsentLookup consent);

    bool isSignedIn() const override;
    bool aiConsented() const override;
    void personActed() override;
    void askConsent() override;
    void onSignedInChanged(std::function<void(bool)> changed) override;

private:
    const std::shared_ptr<SessionStore>& store() const;

    StoreLookup m_lookupStore;
    ConsentLookup m_lookupConsent;
    mutable std::shared_ptr<SessionStore> m_store;
    bool m_signedIn = false;
};

} // namespace vq
