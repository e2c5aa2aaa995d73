#pragma once

#include <QObject>

namespace vq {

class MainWindowController;

// Placeholder until the sign-in screens are built: opening the gate brings the main window
// (itself a placeholder) up and marks the gate active.
class SignInGate : public QObject {
    Q_OBJECT
public:
    static SignInGate& shared();

    bool isActive() const { return m_active; }
    // Marks the gate active and brings `window` up (once).
    void begin(MainWindowController& window);

private:
    bool m_active = false;
};

} // namespace vq
