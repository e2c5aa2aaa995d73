#pragma once

#include "core/KeptTasks.h"
#include "core/Task.h"
#include "onboarding/MicCheck.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace vq {

class Onboarding;

// The permissions step: which permission the screen works on (the microphone first, then the
// accessibility bus), its rows, its two buttons and what they do, and the window brought forward
// when a permission is granted. The two choices the person makes here (the accessibility prompt
// was asked for, going on without the microphone) last while the screen shows: enter() starts
// them afresh and leave() ends the screen's tasks. Main thread.
class PermissionsStep : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The shell makes the permissions step.")
    // "mic", "micOff", "ax" or "none".
    Q_PROPERTY(QString open READ openName NOTIFY changed)
    Q_PROPERTY(bool microphoneGranted READ microphoneGranted NOTIFY changed)
    Q_PROPERTY(bool accessibilityGranted READ accessibilityGranted NOTIFY changed)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
    Q_PROPERTY(QString continueKey READ continueKey NOTIFY changed)
    // Empty: no secondary button.
    Q_PROPERTY(QString secondaryKey READ secondaryKey NOTIFY changed)
    Q_PROPERTY(QString microphoneTitleKey READ microphoneTitleKey NOTIFY changed)
    Q_PROPERTY(QString microphoneDetailKey READ microphoneDetailKey NOTIFY changed)
    Q_PROPERTY(bool microphoneOpen READ microphoneOpen NOTIFY changed)
    Q_PROPERTY(bool accessibilityOpen READ accessibilityOpen NOTIFY changed)
    // The live microphone check shown once the microphone is granted; absent: none.
    Q_PROPERTY(MicCheck* micCheck READ micCheck CONSTANT)
public:
    enum class Open {
        mic,
        micOff,
        ax,
        none
    };
    enum class Microphone {
        notDetermined,
        granted,
        blocked
    };
    // What a button does.
    enum class Action {
        none,
        requestMicrophone,
        openMicrophoneSettings,
        goOnWithoutMicrophone,
        promptAccessibility,
        openAccessibilitySettings,
        advance
    };
    struct Buttons {
        const char* continueKey;
        Action onContinue;
        const char* secondaryKey; // empty: none
        Action onSecondary;
    };

    struct Links {
        std::function<Microphone()> microphone;
        std::function<bool()> accessibilityGranted;
        std::function<void()> requestMicrophone;
        // Turns the accessibility bus on; ends early on a cancelled token.
        std::function<QCoro::Task<void>(CancelToken)> promptAccessibility;
        // Opens the desktop's microphone or accessibility settings, when it has them.
        std::function<void()> openMicrophoneSettings;
        std::function<void()> openAccessibilitySettings;
        // Brings the application and its main window to the front.
        std::function<void()> bringForward;
        // Outlives the step.
        MicCheck* micCheck = nullptr;
    };

    PermissionsStep(Links links, Onboarding& flow, QObject* parent = nullptr);
    ~PermissionsStep() override;

    static Open openFor(Microphone microphone, bool withoutMicrophone, bool accessibilityGranted);
    static Buttons buttonsFor(Open open, bool askedAccessibility);
    // The same for this step: where the desktop has no settings to open, the way on without the
    // permission is the only button.
    Buttons buttons() const;

    Open open() const;
    QString openName() const;
    bool microphoneGranted() const;
    bool accessibilityGranted() const;
    QString titleKey() const;
    QString continueKey() const;
    QString secondaryKey() const;
    QString microphoneTitleKey() const;
    QString microphoneDetailKey() const;
    bool microphoneOpen() const;
    bool accessibilityOpen() const { return open() == Open::ax; }
    MicCheck* micCheck() const { return m_links.micCheck; }

    // The screen shows: the person's choices start afresh.
    Q_INVOKABLE void enter();
    // The screen goes: a prompt under way is no longer waited for, and the microphone check ends.
    Q_INVOKABLE void leave();
    Q_INVOKABLE void proceed();
    Q_INVOKABLE void secondary();

    // A permission changed; a grant while the screen shows brings the window forward.
    void accessibilityChanged(bool granted);
    void microphoneChanged(bool granted);

Q_SIGNALS:
    void changed();

private:
    void run(Action action);
    QCoro::Task<void> prompt(CancelToken token);

    Links m_links;
    Onboarding& m_flow;
    bool m_askedAccessibility = false;
    bool m_withoutMicrophone = false;
    // Between enter() and leave(): only then does a grant bring the window forward.
    bool m_showing = false;
    CancelToken m_screen;
    KeptTasks m_tasks;
};

} // namespace vq
