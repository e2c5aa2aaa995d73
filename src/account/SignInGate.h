#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class SessionStore;

// Whether the main window shows the sign-in screen instead of its pages (the walkthrough, when
// active, still comes first). Raised when nobody is signed in: at launch without a stored
// token, after a sign-out or an account deletion. Cleared when a session arrives (a sign-in the
// service confirmed) or when the person chooses to look around without an account. Main thread.
class SignInGate : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application owns the sign-in gate.")
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
public:
    static SignInGate& shared();

    bool isActive() const { return m_active; }
    // Raises the gate and brings the main window forward (`showWindow`, which keeps its tab and
    // overlay); nothing at all while the gate is up already.
    void begin(const std::function<void()>& showWindow);
    // The gate comes down when `store` confirms a session with the service.
    void follow(SessionStore& store);
    // The sign-in page's "look around" link: the pages without an account.
    Q_INVOKABLE void lookAround() { setActive(false); }
    void setActive(bool active);

Q_SIGNALS:
    void isActiveChanged(bool active);

private:
    bool m_active = false;
    QMetaObject::Connection m_following;
};

} // namespace vq
