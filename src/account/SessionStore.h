#pragma once

#include "account/Keychain.h"
#include "core/Logger.h"
#include "service/SessionUser.h"
#include "service/TokenSource.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class Defaults;
class ServerClient;
struct MeResponse;

// Who is signed in, for the whole application: the published state (signed out, or ready with
// the user record the service sent), the session token and user id kept in the keyring, the
// server flags written to the preferences, and the AI-provider consent inside the user record.
// Main thread only; the keyring calls that may prompt run on the keyring's own thread.
class SessionStore : public QObject, public TokenSource {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the session store.")
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY stateChanged)
    Q_PROPERTY(bool aiConsented READ aiConsented NOTIFY stateChanged)
    Q_PROPERTY(QString lastError READ lastErrorText NOTIFY lastErrorChanged)
    Q_PROPERTY(bool isBusy READ isBusy WRITE setBusy NOTIFY isBusyChanged)
    Q_PROPERTY(QString signInBrowser READ signInBrowserText NOTIFY signInBrowserChanged)
public:
    using User = SessionUser;

    // Signed out, or ready with the current user record.
    class State {
    public:
        static State ready(User user) { return State(std::move(user)); }
        static State signedOut() { return State(std::nullopt); }
        bool isReady() const { return m_user.has_value(); }
        bool isSignedOut() const { return !m_user; }
        // The user of a ready state.
        const std::optional<User>& user() const { return m_user; }
        bool operator==(const State&) const = default;

    private:
        explicit State(std::optional<User> user) : m_user(std::move(user)) { }
        std::optional<User> m_user;
    };

    // What the store asks of the account-bound rest of the application. The application wires
    // these at start-up; an unset one does nothing.
    struct AccountLinks {
        // The history store moves to this account (a no-op when it is already there).
        std::function<void(const QString& userId)> activateHistory;
        // The history store leaves the account.
        std::function<void()> deactivateHistory;
        // The pending settings push is cancelled, so nothing is pushed for a departing account.
        std::function<void()> cancelSettingsPush;
        // Every account-bound preference goes back to its default.
        std::function<void()> resetAccountPreferences;
    };

    // Reads the stored token (and, with one, the user id) without any prompt; the state stays
    // signed out until a refresh or a sign-in. The flags the service sends are kept in
    // `defaults`; the account's endpoints go through `client`; the token and user id are kept in
    // `secrets`. All three must outlive the store.
    SessionStore(Defaults& defaults, ServerClient& client, SecretStore& secrets, AccountLinks links = {});
    ~SessionStore() override;

    // There is one store: the shell makes it with the live links and installs it as the service
    // client's token source (LiveComposition).

    const State& state() const { return m_state; }
    bool isSignedIn() const { return m_state.isReady(); }
    // Signed in, with a consent at least as new as the account's required policy version.
    bool aiConsented() const;

    const std::optional<QString>& lastError() const { return m_lastError; }
    void setLastError(std::optional<QString> text);
    bool isBusy() const { return m_isBusy; }
    void setBusy(bool busy);
    const std::optional<QString>& signInBrowser() const { return m_signInBrowser; }
    void setSignInBrowser(std::optional<QString> name);

    const std::optional<QString>& cachedToken() const { return m_cachedToken; }
    const std::optional<QString>& cachedUserId() const { return m_cachedUserId; }
    bool keychainDenied() const { return m_keychainDenied; }
    bool askingKeychain() const { return m_askingKeychain; }

    void setAccountLinks(AccountLinks links) { m_links = std::move(links); }

    // Resumes the stored session with the service. Never fails: when it returns, the state is
    // settled for this attempt (a missing token item signs out, a refused read or a failed call
    // keeps everything as it was, a 401 signs out). An answer that arrives after a sign-out or
    // a sign-in is dropped.
    QCoro::Task<void> refresh();
    // Adopts a new session from a sign-in; the keyring writes are queued (they may prompt).
    void store(const QString& token, const User& user);
    // Ends the session: keyring items, caches, history and state; the account's preferences go
    // back to their defaults when an account had been loaded.
    void signOut(bool allowKeychainUI);
    // The person is here: when the keyring refused the token earlier, ask again, prompt allowed.
    void personActed();
    // The walkthrough ended: the user record says so at once, and the service is told. Until the
    // service has confirmed it, the account is kept under `kCompletionPendingKey`: the record
    // counts as onboarded, and the next launch sends the completion again.
    QCoro::Task<void> markOnboardingComplete();
    // At launch: sends again a completion the service never confirmed for the signed-in account.
    QCoro::Task<void> resendPendingCompletion();
    // The preference naming the account whose completion the service has not confirmed yet.
    static constexpr const char* kCompletionPendingKey = "onboarding.completionPending";
    // Takes over the consent fields of `user` (the answer of a consent grant).
    void applyConsent(const User& from);
    // The service says the consent is missing: the session stays, the consent goes.
    void consentLapsed() override;

    // Records a read of the token item; answers the token or nothing.
    std::optional<QString> remember(const Keychain::Read& read);
    // The token for a request: the one in memory, else the item read without any prompt.
    std::optional<QString> currentToken();
    QCoro::Task<std::optional<QString>> sessionToken() override;

Q_SIGNALS:
    void stateChanged();
    // The service accepted the session and sent its user record (a refresh that succeeded).
    void sessionConfirmed();
    void lastErrorChanged();
    void isBusyChanged();
    void signInBrowserChanged();

private:
    void apply(const User& user, bool allowKeychainUI);
    void setState(State state);
    bool completionPendingFor(const QString& userId) const;
    void applyFlags(const MeResponse& me);
    void adoptReread(const Keychain::Read& read, quint64 generation);
    QString lastErrorText() const { return m_lastError.value_or(QString()); }
    QString signInBrowserText() const { return m_signInBrowser.value_or(QString()); }

    State m_state = State::signedOut();
    std::optional<QString> m_lastError;
    bool m_isBusy = false;
    std::optional<QString> m_signInBrowser;
    Logger m_log{QStringLiteral("SessionStore")};
    std::optional<QString> m_cachedToken;
    std::optional<QString> m_cachedUserId;
    bool m_keychainDenied = false;
    bool m_askingKeychain = false;
    // Advanced by every sign-in and sign-out: an answer begun under an older value is stale.
    quint64 m_generation = 0;
    Defaults& m_defaults;
    ServerClient& m_client;
    Keychain m_keychain;
    AccountLinks m_links;
};

} // namespace vq
