#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// Where the username-account screens of one sign-in page stand: the page makes one and forgets
// it when it goes. The save-code step is not held here but by the account actions (a code must
// not be lost with the page).
class AuthFlow : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Step step READ step NOTIFY changed)
    // The recovery code as typed and the account it belongs to (the new-password step).
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString username READ username NOTIFY changed)
public:
    enum class Step {
        Chooser,
        Create,
        SignIn,
        RecoverCode,
        RecoverPassword
    };
    Q_ENUM(Step)

    using QObject::QObject;

    Step step() const { return m_step; }
    QString code() const { return m_code; }
    QString username() const { return m_username; }

    // A step without a payload (the new-password step needs its code and account).
    Q_INVOKABLE void go(vq::AuthFlow::Step step);
    void showRecoverPassword(QString code, QString username);

Q_SIGNALS:
    void changed();

private:
    Step m_step = Step::Chooser;
    QString m_code;
    QString m_username;
};

} // namespace vq
