#pragma once

#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "dictation/ReleaseGrace.h"
#include "dictation/Take.h"
#include "hotkeys/HotkeyEvent.h"
#include "pill/SessionPhase.h"

#include <QString>

#include <optional>

namespace vq {

class Defaults;

// Turns the gestures of the dictate, hands-free and other keys into the session's actions by
// the phase it is in: a hold take's press and release (with the release grace that rides out a
// key bouncing back), hands-free toggles (a promotion of a held take, the end of one, and the
// echo of the toggle that ended one), Escape and the other keys. Keeps what the gestures leave
// behind between them (the grace's timer, the key last pressed, a promotion asked for while a
// take starts). Main thread only.
class GestureRouter {
public:
    // What the router asks of the session.
    class Host {
    public:
        virtual ~Host() = default;
        virtual SessionPhase phase() const = 0;
        // The take starting or recording; null when none.
        virtual Take* currentTake() const = 0;
        // Takes handed off and not yet settled.
        virtual qint64 takesInFlight() const = 0;
        // A new take may start beside the takes being delivered.
        virtual bool canOverlap() const = 0;
        virtual bool micMenuOpen() const = 0;
        virtual std::optional<QString> micMenuHovered() const = 0;

        virtual void startTake(TakeTrigger trigger) = 0;
        virtual void finishRecording(const QString& reason) = 0;
        virtual void cancelTake(const QString& reason) = 0;
        virtual void abandonStart() = 0;
        // The recording take goes on hands-free.
        virtual void enterHandsFree() = 0;
        virtual void dismissMicrophoneMenu() = 0;
        virtual void chooseMicrophone(const QString& rowId) = 0;
        virtual void toggleTranslation() = 0;
        virtual void pasteRecent(qint64 count, qint64 offset) = 0;
        // The transforms of selected text and the findings' arrows; nothing unless wired.
        virtual void beginProofread() { }
        virtual void beginTransform(TransformKind) { }
        virtual void navigateFindings(int) { }
    };

    // A hands-free toggle this soon after the one that ended a take is its echo.
    static constexpr qint64 kEchoGuardMs = 249;

    // The grace timer's wait ends with `life` (the session's).
    GestureRouter(Host& host, Defaults& defaults, ReleaseGrace::Pin gracePin, CancelToken life, Logger logger);
    ~GestureRouter();

    void route(const HotkeyEvent& event);

    ReleaseGrace& grace() { return m_grace; }
    bool isReleaseGraceRunning() const { return m_releaseSeenAtMs.has_value(); }
    // The grace key of the dictate key last pressed: the key a new hold take is held by.
    const std::optional<QString>& lastPressedKey() const { return m_lastPressedKey; }
    // Whether a hands-free toggle came while the take started; asking clears it.
    bool takePromotion() { return std::exchange(m_promoteWhenReady, false); }
    // Set by the floating bar's dictate button before its hands-free toggle; asking clears it.
    void setNextTakeFromBar(bool on) { m_nextTakeFromBar = on; }
    bool takeFromBar() { return std::exchange(m_nextTakeFromBar, false); }
    // A take ends: a grace still waiting goes with it.
    void cancelReleaseGrace();

private:
    void notePress(const HotkeyEvent& event, bool inWait);
    void release(const HotkeyEvent& event);
    void beginReleaseGrace(qint64 ms);
    void promoteToHandsFree();
    void endHandsFree();
    void startHandsFree();
    QCoro::Task<void> graceTimer(qint64 ms, CancelToken token, CancelToken life);

    Host& m_host;
    ReleaseGrace m_grace;
    CancelToken m_life;
    Logger m_log;
    KeptTasks m_tasks;

    std::optional<CancelToken> m_releaseGraceTask;
    std::optional<qint64> m_releaseSeenAtMs;
    std::optional<QString> m_lastPressedKey;
    std::optional<qint64> m_restartGuardEndedAtMs;
    bool m_promoteWhenReady = false;
    bool m_nextTakeFromBar = false;
};

} // namespace vq
