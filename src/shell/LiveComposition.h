#pragma once

#include <memory>

namespace vq {

class AIConsent;
class AccountActions;
class MicrophoneSelection;
class SessionStore;
class TipPresentation;

// The objects of the shell's own that its links reach besides the shared instances LiveInstances
// installs: the account's session store, its consent model and its sign-in actions, the coach's
// presentation on the pill, and the dictation session's microphones once it is made. The
// start-up makes each at its place in the sequence (each step names what must be there before
// it), installs it for the links that reach it, and hands the composition on by reference. The
// instances are shared ones: they end with the rest, the one made last first
// (endSharedInstances()).
class LiveComposition {
public:
    // The session store, after the stores it activates and resets: its making reads the session
    // token and user id from the keyring without interaction and activates that account's
    // history folder; it becomes the service client's token source.
    void makeSessionStore();
    // The consent model and the sign-in actions, after the main window and the sign-in gate;
    // the coach's presentation, which the session's takes and the pill share.
    void makeAccountAndCoaching();

    SessionStore& sessionStore() const { return *m_sessionStore; }
    AIConsent& consent() const { return *m_consent; }
    AccountActions& accountActions() const { return *m_accountActions; }
    TipPresentation& coaching() const { return *m_coaching; }

    // The dictation session's microphone selection, handed over when the session is made: the
    // settings pages show it (nothing before, or once the session is gone).
    void useSessionMicrophones(const std::shared_ptr<MicrophoneSelection>& selection)
    {
        m_sessionMicrophones = selection;
    }
    const std::weak_ptr<MicrophoneSelection>& sessionMicrophones() const { return m_sessionMicrophones; }

private:
    SessionStore* m_sessionStore = nullptr;
    AIConsent* m_consent = nullptr;
    AccountActions* m_accountActions = nullptr;
    TipPresentation* m_coaching = nullptr;
    std::weak_ptr<MicrophoneSelection> m_sessionMicrophones;
};

} // namespace vq
