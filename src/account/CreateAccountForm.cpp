/*
 * Drives the sign-up form from three independent inputs: the name's availability, the password's
 * length and the human verification. Each edit of the name cancels the check before it and starts
 * a delayed one, while the verification is asked for once and then follows what the widget
 * reports. canAct() combines the three, and request() copies their values into the registration.
 * Coroutines test a cancel token after each wait before they touch the form, and the destructor
 * cancels the parent token.
 */
#include "account/CreateAccountForm.h"

#include "account/AccountApi.h"
#include "account/AccountRules.h"
#include "core/Localized.h"
#include "service/Env.h"

namespace vq {

CreateAccountForm::CreateAccountForm(QObject* parent) : AccountForm(parent) { }

CreateAccountForm::~CreateAccountForm() { m_life.cancel(); }

void CreateAccountForm::setUsername(const QString& username)
{
    if (username == m_username)
        return;
    m_username = username;
    // Runs before the signal, so whoever reads the form on stateChanged sees the new name together
    // with its new availability, not the verdict on the previous name.
    scheduleCheck(username);
    Q_EMIT stateChanged();
}

QString CreateAccountForm::usernameNote() const
{
    switch (m_availability) {
    case Availability::Unknown:
    case Availability::Checking:
        // The rule shows on a truly empty field only.
        return m_username.isEmpty() ? localized("account.username.rule") : QString();
    case Availability::Available: return localized("account.username.available");
    case Availability::Taken: return localized("account.error.taken");
    case Availability::Invalid: return localized("account.username.rule");
    }
    return {};
}

CreateAccountForm::Tone CreateAccountForm::usernameTone() const
{
    switch (m_availability) {
    case Availability::Available: return Tone::Good;
    case Availability::Taken:
    case Availability::Invalid: return Tone::Bad;
    default: return Tone::Plain;
    }
}

// While the challenge is still Asking, `verified` is false, so the form waits for the service's
// answer. With On a token is needed too; with Off none is.
bool CreateAccountForm::canAct() const
{
    const bool verified = m_challenge == Challenge::Off ||
        (m_challenge == Challenge::On && m_turnstileToken.has_value());
    return m_availability == Availability::Available && AccountRules::passwordLongEnough(m_password) && !busy() &&
        verified;
}

QUrl CreateAccountForm::widgetURL(const QUrl& server)
{
    QUrl url = server;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + QStringLiteral("turnstile"));
    if (url.host() == QLatin1String("127.0.0.1")) {
        QUrl local = url;
        local.setHost(QStringLiteral("localhost"));
        if (local.isValid())
            return local;
    }
    return url;
}

QUrl CreateAccountForm::widgetUrl() const { return widgetURL(Env::serverURL()); }

void CreateAccountForm::scheduleCheck(const QString& name)
{
    // Cancelled even when the new name is blank; otherwise an older check could still finish and
    // set a verdict on an empty field.
    m_check.cancel();
    const QString trimmed = AccountRules::trimmedName(name);
    if (trimmed.isEmpty()) {
        m_availability = Availability::Unknown;
        return;
    }
    m_availability = Availability::Checking;
    // A child of m_life, so the check ends with the next edit or with the form, whichever comes
    // first.
    m_check = m_life.child();
    m_tasks.add(check(trimmed, m_check));
}

QCoro::Task<void> CreateAccountForm::check(QString name, CancelToken token)
{
    // Every keystroke starts the quiet time again: only the last edit is checked.
    co_await continuousSleepUnlessCancelled(kCheckDelayMs, token);
    if (token.isCancelled() || !actions())
        co_return;
    auto answer = co_await AccountApi::usernameAvailable(actions()->client(), name);
    // The token is tested again because an edit can come during the request: an answer for "ann"
    // must not mark "anna" as available.
    if (token.isCancelled() || !answer)
        co_return; // a failed check stays "checking" until the next edit
    // Validity comes first: a name the service calls invalid shows the rule, whatever `available`
    // says.
    m_availability = !answer->valid ? Availability::Invalid
        : answer->available         ? Availability::Available
                                    : Availability::Taken;
    Q_EMIT stateChanged();
}

void CreateAccountForm::askForChallenge()
{
    // m_asked covers the time while the request runs, when the challenge is still Asking and a
    // second call would otherwise send it again.
    if (m_asked || m_challenge != Challenge::Asking || !actions())
        return;
    m_asked = true;
    m_tasks.add(fetchChallenge());
}

QCoro::Task<void> CreateAccountForm::fetchChallenge()
{
    // A local copy, so the cancellation can be read after the wait without going through the form.
    const CancelToken life = m_life;
    auto key = co_await AccountApi::usernameSignUpSiteKey(actions()->client());
    if (life.isCancelled())
        co_return;
    // Without an answer the registration goes out without a verification: the service decides.
    m_challenge = key && key->has_value() ? Challenge::On : Challenge::Off;
    Q_EMIT stateChanged();
}

void CreateAccountForm::turnstileAnswered(const QString& token, bool interactive)
{
    m_turnstileToken = token;
    m_turnstileInteractive = interactive;
    m_turnstileFailed = false;
    Q_EMIT stateChanged();
}

void CreateAccountForm::turnstileExpired()
{
    // Without the token canAct() turns false again while the challenge is On, until the widget
    // gives a new one.
    m_turnstileToken.reset();
    Q_EMIT stateChanged();
}

void CreateAccountForm::turnstileError(const QString&)
{
    m_turnstileToken.reset();
    m_turnstileFailed = true;
    Q_EMIT stateChanged();
}

void CreateAccountForm::retryTurnstile()
{
    m_turnstileToken.reset();
    m_turnstileInteractive = false;
    m_turnstileFailed = false;
    // The counter changes with each retry, so its property has a new value even when the other
    // fields were already reset.
    ++m_turnstileReload;
    Q_EMIT stateChanged();
}

AccountForm::Request CreateAccountForm::request()
{
    // The name goes out as it was checked: trimmed, so the account is the one found available.
    return [actions = QPointer(actions()), name = AccountRules::trimmedName(m_username), password = m_password,
            token = m_turnstileToken, interactive = m_turnstileInteractive]() -> QCoro::Task<std::optional<QString>> {
        auto answer = co_await AccountApi::registerUsername(actions->client(), name, password, token, interactive);
        if (!answer)
            co_return answer.error().description();
        // The account actions may have gone during the wait, which the QPointer shows as null. The
        // service's spelling of the username is preferred over the typed one.
        if (actions)
            actions->holdCode(*answer, answer->user.username.value_or(name), false);
        co_return std::nullopt;
    };
}

// A Turnstile token is accepted only once, so after a failed registration the widget has to supply
// a fresh one before the next try.
void CreateAccountForm::failed()
{
    if (m_challenge == Challenge::On)
        retryTurnstile();
}

} // namespace vq
