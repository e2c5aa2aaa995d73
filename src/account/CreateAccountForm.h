#pragma once

#include "account/AccountForm.h"
#include "core/KeptTasks.h"
#include "core/Task.h"

#include <QUrl>

namespace vq {

// A new username account: the name's availability checked as it is typed, the password's length,
// the human-verification step when the service asks for one, and the registration, which ends on
// the save-code step.
class CreateAccountForm : public AccountForm {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY stateChanged)
    Q_PROPERTY(QString password MEMBER m_password NOTIFY stateChanged)
    Q_PROPERTY(Availability availability READ availability NOTIFY stateChanged)
    Q_PROPERTY(QString usernameNote READ usernameNote NOTIFY stateChanged)
    Q_PROPERTY(Tone usernameTone READ usernameTone NOTIFY stateChanged)
    Q_PROPERTY(Challenge challenge READ challenge NOTIFY stateChanged)
    Q_PROPERTY(QUrl widgetUrl READ widgetUrl CONSTANT)
    Q_PROPERTY(bool turnstileFailed READ turnstileFailed NOTIFY stateChanged)
    Q_PROPERTY(int turnstileReload READ turnstileReload NOTIFY stateChanged)
    Q_PROPERTY(bool hasTurnstileToken READ hasTurnstileToken NOTIFY stateChanged)
public:
    enum class Availability {
        Unknown,
        Checking,
        Available,
        Taken,
        Invalid
    };
    Q_ENUM(Availability)
    enum class Tone {
        Plain,
        Good,
        Bad
    };
    Q_ENUM(Tone)
    enum class Challenge {
        Asking,
        On,
        Off
    };
    Q_ENUM(Challenge)

    // The quiet time after the last keystroke before the name is checked.
    static constexpr qint64 kCheckDelayMs = 400;

    explicit CreateAccountForm(QObject* parent = nullptr);
    ~CreateAccountForm() override;

    QString username() const { return m_username; }
    void setUsername(const QString& username);
    Availability availability() const { return m_availability; }
    QString usernameNote() const;
    Tone usernameTone() const;
    Challenge challenge() const { return m_challenge; }
    bool turnstileFailed() const { return m_turnstileFailed; }
    int turnstileReload() const { return m_turnstileReload; }
    bool hasTurnstileToken() const { return m_turnstileToken.has_value(); }
    bool canAct() const override;

    // The page that shows the verification: the service's "turnstile" page, on "localhost" for a
    // service on 127.0.0.1 (the verification does not run on a bare address).
    static QUrl widgetURL(const QUrl& server);
    QUrl widgetUrl() const;

    // Asks the service once whether a new account needs the verification.
    Q_INVOKABLE void askForChallenge();
    // What the verification page reports.
    Q_INVOKABLE void turnstileAnswered(const QString& token, bool interactive);
    Q_INVOKABLE void turnstileExpired();
    Q_INVOKABLE void turnstileError(const QString& message);
    // Drops the answer and loads the page again.
    Q_INVOKABLE void retryTurnstile();

protected:
    Request request() override;
    void failed() override;

private:
    void scheduleCheck(const QString& name);
    QCoro::Task<void> check(QString name, CancelToken token);
    QCoro::Task<void> fetchChallenge();

    QString m_username;
    QString m_password;
    Availability m_availability = Availability::Unknown;
    Challenge m_challenge = Challenge::Asking;
    bool m_asked = false;
    std::optional<QString> m_turnstileToken;
    bool m_turnstileInteractive = false;
    bool m_turnstileFailed = false;
    int m_turnstileReload = 0;
    CancelToken m_life;
    CancelToken m_check = CancelToken::none();
    KeptTasks m_tasks;
};

} // namespace vq
