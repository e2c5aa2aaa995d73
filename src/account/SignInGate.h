#pragma once

#include <QObject>

namespace vq {

// Placeholder until the sign-in screens are built: opening the gate brings the main window
// (itself a placeholder) up and marks the gate active.
class SignInGate : public QObject {
    Q_OBJECT
public:
    static SignInGate& shared();

    bool isActive() const { return m_active; }
    void begin();

private:
    bool m_active = false;
};

} // namespace vq
