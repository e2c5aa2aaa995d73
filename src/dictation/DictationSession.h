#pragma once

#include "core/Logger.h"
#include "dictation/HotkeyMonitor.h"
#include "pill/PillState.h"

#include <QMetaObject>
#include <QObject>

#include <memory>

namespace vq {

class EventSource;

// The one controller of dictation. The application delegate creates it and calls start() once
// when launching has finished; it lives until the process ends. Main thread only: the tap's
// events reach it through the hotkey monitor, already on the main thread.
//
// Built so far: the hotkey wiring (bindings from the settings, kept in step with every change, and
// the tap installed once the accessibility trust is given). The takes themselves (recording,
// delivery, the pill's callbacks) are not built yet: a gesture is traced by the tap and goes no
// further.
class DictationSession : public QObject {
    Q_OBJECT
public:
    enum class Phase { recordingHold, recordingHandsFree, idle, starting, transcribing };

    // The tap reads `source` once started. Nothing is asked or installed here.
    explicit DictationSession(std::shared_ptr<EventSource> source);
    ~DictationSession() override;

    Phase phase() const { return m_phase; }
    PillState& pill() { return m_pill; }
    const PillState& pill() const { return m_pill; }
    HotkeyMonitor& hotkey() { return m_hotkey; }

    // Wires the session: gestures to handle(), the bindings from the settings (again after every
    // change of a setting), and the tap, now or once the accessibility trust is given. Called
    // once; never fails.
    void start();

    // One gesture, from the tap, the floating bar or the status menu.
    void handle(const HotkeyMonitor::Event& event);

    // Hands the shortcut settings to the hotkey monitor. Idempotent and cheap.
    void applyBindings();
    // Installs the tap now, or as soon as the accessibility trust is given.
    void installTapWhenPermitted();

private:
    Logger m_logger{QStringLiteral("DictationSession")};
    HotkeyMonitor m_hotkey;
    PillState m_pill;
    Phase m_phase = Phase::idle;
    QMetaObject::Connection m_tapInstall; // waits for the trust
};

} // namespace vq
