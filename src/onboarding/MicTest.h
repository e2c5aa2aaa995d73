#pragma once

#include "audio/AudioRecorder.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Task.h"
#include "onboarding/MicMeter.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

class Onboarding;

// The walkthrough's microphone check: a recorder of its own, beside the dictation session's,
// kept only for its levels (nothing is stored, uploaded or pasted), which move the meter. It
// stops by itself once the walkthrough leaves the permissions step or closes. Destroying it
// ends its start and its recorders. Main thread.
class MicTest : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The microphone check makes its test.")
    Q_PROPERTY(MicMeter* meter READ meter CONSTANT)
public:
    struct Links {
        std::function<bool()> microphoneGranted;
        // A fresh recorder, beside any other.
        std::function<std::unique_ptr<AudioRecorder>()> makeRecorder;
        // The microphones to try, best first, as the selection stands now.
        std::function<AudioRecorder::Ladder()> ladder;
    };
    enum class State {
        stopped,
        starting,
        running
    };

    MicTest(Links links, Onboarding& flow, Clock& clock = Clock::shared(), QObject* parent = nullptr);
    ~MicTest() override;

    MicMeter* meter() { return &m_meter; }
    State state() const;

    // Starts a recorder unless one runs or starts, and only while the microphone is granted. A
    // recorder that cannot start leaves the bars at rest; the next start tries again.
    Q_INVOKABLE void start();
    // Ends the recorder (one still starting is ended once it comes up) and rests the bars.
    Q_INVOKABLE void stop();
    // Ends the test for good: a pending start returns now, its recorder goes, the step watch
    // ends and nothing starts again.
    void end();

private:
    struct LevelHop;
    struct Attempt;

    QCoro::Task<void> begin(std::shared_ptr<Attempt> attempt, AudioRecorder::Ladder ladder);
    // The walkthrough's step or activity changed: once the change has landed, a walkthrough
    // that is closed or on another step stops the test.
    void watchStep();
    bool onPermissionsStep() const;

    Links m_links;
    Onboarding& m_flow;
    Clock& m_clock;
    MicMeter m_meter;
    std::shared_ptr<Attempt> m_attempt;
    std::optional<Clock::TimerId> m_stepCheck;
    bool m_ended = false;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
