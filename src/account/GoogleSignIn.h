#pragma once

#include "account/LoopbackRedirect.h"
#include "account/SignInError.h"
#include "account/SignInValues.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Result.h"
#include "core/Task.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// Google sign-in in the default browser: the authorization-code flow for native applications
// with a loopback redirect and PKCE (S256). The service names the client and the endpoint and
// exchanges the code; the browser's redirect comes to a LoopbackRedirect. One attempt waits at a
// time: a newer one cancels it. Main thread.
class GoogleSignIn {
public:
    static constexpr qint64 kWaitMs = 300'000;

    // What the exchange step answers: the session, or the failure to show.
    using Exchange = std::function<QCoro::Task<Result<SessionResponse, SignInError>>(GoogleCredential)>;

    GoogleSignIn(std::function<bool(const QUrl&)> openPage, Clock& clock = Clock::shared());
    ~GoogleSignIn();

    // The authorization request: `endpoint` with its query replaced by the nine parameters, in
    // order; nothing when no URL can be formed.
    static std::optional<QUrl> authorizationUrl(const GoogleSignInConfig& config, const QString& redirectUri,
                                                const QString& codeVerifier, const QString& state,
                                                const QString& rawNonce);
    // The browser's name for the waiting row: `defaultName` without a trailing ".app", else the
    // fallback text.
    static QString browserName(const std::optional<QString>& defaultName);

    // The whole flow; the tab is told whether the exchange went through.
    QCoro::Task<Result<SessionResponse, SignInError>> signIn(GoogleSignInConfig config, Exchange exchange,
                                                             CancelToken token);
    // Ends a waiting attempt as cancelled; nothing when none waits.
    void cancelPending();
    bool isWaiting() const { return m_pending != nullptr; }
    // The waiting attempt's port (0 when none): for tests.
    quint16 pendingPort() const { return m_pending ? m_pending->port() : 0; }

private:
    std::function<bool(const QUrl&)> m_openPage;
    Clock& m_clock;
    LoopbackRedirect* m_pending = nullptr;
    Logger m_log{QStringLiteral("GoogleSignIn")};
};

} // namespace vq
