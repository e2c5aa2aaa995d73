#pragma once

#include "account/SignInError.h"
#include "account/SignInValues.h"
#include "app/launch/SchemeUrl.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Pending.h"
#include "core/Result.h"
#include "core/Task.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace vq {

// Sign in with Apple through the provider's web page in the browser. The browser posts the
// answer to the service, which sends it on to "voxquill://auth?..."; the desktop entry's scheme
// handler hands that URL to the running application, which gives it to handleCallback(). One
// sign-in waits at a time, for at most 300 s of continuous time. Main thread.
class AppleSignIn {
public:
    using Answer = Result<AppleCredential, SignInError>;
    static constexpr qint64 kWaitMs = 300'000;

    // `openPage` opens the provider's page in the browser (false when it could not).
    AppleSignIn(std::function<bool(const QUrl&)> openPage, Clock& clock = Clock::shared());
    ~AppleSignIn();

    // The application's URL scheme.
    static QString callbackScheme() { return QStringLiteral("voxquill"); }
    // The provider's authorization page for a state and the hash of the raw nonce.
    static QUrl authorizationUrl(const QString& state, const QString& nonceHash);
    // The first value of `name` in the query, or nothing when its first item has no value.
    static std::optional<QString> parameter(const QUrlQuery& query, const QString& name);
    // Reads an answer already taken for `expectedState`: an error, a wrong state, no token, or
    // the credential. The provider's error value is never shown or logged.
    static Answer credential(const QUrl& callback, const QString& rawNonce, const QString& expectedState);
    // First and last name from the answer's "user" JSON, joined by a space; nothing when empty.
    static std::optional<QString> fullName(const QString& userJson);

    // The whole flow: opens the page and waits for the answer, a cancel, a newer sign-in, the
    // time-out or `token`.
    QCoro::Task<Answer> signIn(CancelToken token);
    // Takes a "voxquill://auth" answer for the waiting sign-in; false (and the wait goes on)
    // for another scheme or host, when nothing waits, or when its state is not the one sent.
    bool handleCallback(const SchemeUrl& url);
    // Ends a waiting sign-in as cancelled; nothing when none waits.
    void cancelPending();
    bool isWaiting() const { return m_waiting != nullptr; }

private:
    using Outcome = std::variant<QUrl, SignInError>;
    struct Waiting {
        QString state;
        Pending<Outcome> outcome;
    };

    std::function<bool(const QUrl&)> m_openPage;
    Clock& m_clock;
    std::shared_ptr<Waiting> m_waiting;
    Logger m_log{QStringLiteral("AppleSignIn")};
};

} // namespace vq
