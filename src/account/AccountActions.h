#pragma once

#include "account/AppleSignIn.h"
#include "account/GoogleSignIn.h"
#include "core/KeptTasks.h"
#include "core/Task.h"
#include "service/Env.h"

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace vq {

class LaunchAtLogin;
class ServerClient;
class SessionStore;
class SignInGate;
struct SessionUser;

// What the sign-in views start: the two browser sign-ins with their cancel, the follow-up after
// every sign-in, deleting the account, and the pages the views link to. Progress and failures
// reach the views only through the session store (busy, the browser waited on, the last error).
// Main thread.
class AccountActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the account actions.")
    Q_PROPERTY(QUrl termsUrl READ termsUrl CONSTANT)
    Q_PROPERTY(QUrl privacyUrl READ privacyUrl CONSTANT)
    // A new account's or a recovery's code, shown until the person continues.
    Q_PROPERTY(bool hasPendingCode READ hasPendingCode NOTIFY pendingCodeChanged)
    Q_PROPERTY(QString pendingCode READ pendingCode NOTIFY pendingCodeChanged)
    Q_PROPERTY(QString pendingUsername READ pendingUsername NOTIFY pendingCodeChanged)
    Q_PROPERTY(bool pendingRecovered READ pendingRecovered NOTIFY pendingCodeChanged)
public:
    // What the actions ask of the rest of the application; an unset link does nothing (a task
    // link: finishes at once).
    struct Links {
        // Opens a page in the browser; false when it could not.
        std::function<bool(const QUrl&)> openPage;
        // Makes sure the desktop hands "voxquill://" links to this program (the Apple answer
        // comes that way).
        std::function<void()> ensureCallbackHandler;
        // What a person calls the default browser, when there is one.
        std::function<std::optional<QString>()> defaultBrowserName;
        // The application and its main window come forward.
        std::function<void()> bringForward;
        // The account's settings are pulled; the personal dictionary is refreshed.
        std::function<QCoro::Task<void>()> pullSettings;
        std::function<QCoro::Task<void>()> refreshTerms;
        // Begins the walkthrough run this account needs here, if any.
        std::function<void(const SessionUser&)> beginDueWalkthrough;
        // After a deletion: the overlay closes, the walkthrough is put away, the gate comes up.
        std::function<void()> closeOverlay;
        std::function<void()> dismissWalkthrough;
        std::function<void()> raiseGate;
        // Launch at login is offered after a sign-in: `signedIn` is whether the session survived
        // the follow-up (only a ready session turns it on).
        std::function<void(bool signedIn)> offerLaunchAtLogin;
        // Puts a secret on the clipboard, marked for clipboard managers not to keep.
        std::function<void(const QString&)> copySecret;
    };

    // The three collaborators must outlive the actions.
    AccountActions(SessionStore& store, ServerClient& client, SignInGate& gate, Links links,
                   Clock& clock = Clock::shared());
    ~AccountActions() override;

    // Turns launch at login on once for a signed-in person on this machine (at launch and after
    // each sign-in). It counts as asked only once the entry is there: a first try that failed is
    // tried again at the next launch or sign-in. Turned off later, it stays off.
    static void offerLaunchAtLogin(LaunchAtLogin& launchAtLogin, bool signedIn);

    Q_INVOKABLE void signInWithApple();
    Q_INVOKABLE void signInWithGoogle();
    // Ends whichever browser sign-in is waiting, silently; nothing when none is.
    Q_INVOKABLE void cancelPending();
    Q_INVOKABLE void openPage(const QUrl& url);
    Q_INVOKABLE void deleteAccount();

    QCoro::Task<void> runAppleSignIn();
    QCoro::Task<void> runGoogleSignIn();
    QCoro::Task<void> runDeleteAccount();
    // After a sign-in: settings, session and dictionary, one after another; then, when the
    // session survived, the gate comes down and a walkthrough that is due begins.
    QCoro::Task<void> finishSignIn();

    // A "voxquill://auth" answer for the waiting Apple sign-in (see AppleSignIn::handleCallback).
    bool handleCallback(const SchemeUrl& url) { return m_apple.handleCallback(url); }
    AppleSignIn& apple() { return m_apple; }
    GoogleSignIn& google() { return m_google; }

    // The sign-in page's footer: its text with the terms and privacy pages as links in `tint`,
    // as rich text (our own text, everything but the links escaped).
    Q_INVOKABLE static QString footer(const QColor& tint);
    // The links a text writes as [words](address) made anchors in `tint`; the rest escaped.
    static QString linkedText(const QString& text, const QColor& tint);

    ServerClient& client() { return m_client; }
    // Keeps a task of the account screens until it ends: it outlives the screen that started it.
    void keep(QCoro::Task<void> task) { m_tasks.add(std::move(task)); }
    // Signs in with a session the service handed out (a username sign-in).
    QCoro::Task<void> adoptSession(SessionResponse session);

    // A session that came with a new recovery code waits here, outside any page, until the
    // person has seen the code and continues; `username` is the account's name as shown.
    void holdCode(const CodedSessionResponse& answer, const QString& username, bool recovered);
    bool hasPendingCode() const { return m_pending.has_value(); }
    QString pendingCode() const { return m_pending ? m_pending->code : QString(); }
    QString pendingUsername() const { return m_pending ? m_pending->username : QString(); }
    bool pendingRecovered() const { return m_pending && m_pending->recovered; }
    // Signs in with the held session, once: a second press finds nothing to adopt.
    Q_INVOKABLE void adoptPendingCode();
    // The code in its grouped form on the clipboard.
    Q_INVOKABLE void copyRecoveryCode(const QString& code);
    // The code as it is shown: normalized, in groups of four.
    Q_INVOKABLE static QString groupedCode(const QString& code);

    static QUrl termsUrl() { return Env::termsURL(); }
    static QUrl privacyUrl() { return Env::privacyURL(); }

Q_SIGNALS:
    void pendingCodeChanged();

private:
    struct PendingCode {
        QString code;
        QString username;
        SessionResponse session;
        bool recovered = false;
    };

    void begin();
    void end();
    void fail(const QString& text);
    QCoro::Task<void> adopt(const SessionResponse& session, bool comeForward);

    SessionStore& m_store;
    ServerClient& m_client;
    SignInGate& m_gate;
    Links m_links;
    AppleSignIn m_apple;
    GoogleSignIn m_google;
    std::optional<PendingCode> m_pending;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
