#include "onboarding/MicTest.h"

#include "onboarding/Onboarding.h"

#include <mutex>

namespace vq {

// Carries a recorder's levels from its capture thread to the test on the main thread, until the
// test lets go of that recorder.
struct MicTest::LevelHop {
    explicit LevelHop(MicTest* test) : target(test) { }
    MicTest* current()
    {
        std::lock_guard lock(mutex);
        return target;
    }
    void detach()
    {
        std::lock_guard lock(mutex);
        target = nullptr;
    }

    std::mutex mutex;
    MicTest* target;
};

// One recorder and its start. The start's frame keeps the recorder alive until it returns.
struct MicTest::Attempt {
    std::shared_ptr<AudioRecorder> recorder;
    std::shared_ptr<LevelHop> hop;
    bool running = false;
};

MicTest::MicTest(Links links, Onboarding& flow, Clock& clock, QObject* parent)
    : QObject(parent), m_links(std::move(links)), m_flow(flow), m_clock(clock)
{
    connect(&flow, &Onboarding::stepChanged, this, &MicTest::watchStep);
    connect(&flow, &Onboarding::isActiveChanged, this, &MicTest::watchStep);
    watchStep();
}

MicTest::~MicTest() { end(); }

void MicTest::end()
{
    // Once only: a test put away with deleteLater() may outlive the walkthrough it watched.
    if (m_ended)
        return;
    m_ended = true;
    disconnect(&m_flow, nullptr, this, nullptr);
    if (m_stepCheck)
        m_clock.cancelTimer(*m_stepCheck);
    m_stepCheck.reset();
    if (m_attempt) {
        m_attempt->hop->detach();
        m_attempt->recorder->cancel();
        m_attempt.reset();
    }
    // A start still pending returns now, and its recorder goes with it.
    m_life.cancel();
}

MicTest::State MicTest::state() const
{
    if (!m_attempt)
        return State::stopped;
    return m_attempt->running ? State::running : State::starting;
}

void MicTest::start()
{
    if (m_attempt || m_ended)
        return;
    if (!m_links.microphoneGranted || !m_links.microphoneGranted() || !m_links.makeRecorder)
        return;
    std::unique_ptr<AudioRecorder> made = m_links.makeRecorder();
    if (!made)
        return;
    auto attempt = std::make_shared<Attempt>();
    attempt->recorder = std::move(made);
    attempt->hop = std::make_shared<LevelHop>(this);
    attempt->recorder->setOnLevel([hop = attempt->hop](float level, float) {
        std::lock_guard lock(hop->mutex);
        if (!hop->target)
            return;
        QMetaObject::invokeMethod(
            hop->target,
            [hop, level] {
                if (MicTest* test = hop->current())
                    test->m_meter.push(level);
            },
            Qt::QueuedConnection);
    });
    m_attempt = attempt;
    m_tasks.add(begin(std::move(attempt), m_links.ladder ? m_links.ladder() : AudioRecorder::Ladder{std::nullopt}));
}

QCoro::Task<void> MicTest::begin(std::shared_ptr<Attempt> attempt, AudioRecorder::Ladder ladder)
{
    std::optional<RecorderError> error;
    try {
        error = co_await attempt->recorder->start(std::move(ladder), m_life);
    } catch (const Cancelled&) {
        co_return; // the test went; its destructor already ended the capture
    }
    if (m_attempt != attempt) {
        // Stopped or restarted while this one was coming up.
        attempt->recorder->cancel();
        co_return;
    }
    if (error) {
        // Nothing to show: the bars stay at rest, and the next start tries again.
        attempt->hop->detach();
        m_attempt.reset();
        co_return;
    }
    attempt->running = true;
}

void MicTest::stop()
{
    if (m_attempt) {
        m_attempt->hop->detach();
        m_attempt->recorder->cancel();
        m_attempt.reset();
    }
    m_meter.rest();
}

bool MicTest::onPermissionsStep() const { return m_flow.isActive() && m_flow.step() == OnboardingStep::permissions; }

void MicTest::watchStep()
{
    if (onPermissionsStep() || m_stepCheck)
        return;
    m_stepCheck = m_clock.startTimer(0, [this] {
        m_stepCheck.reset();
        if (!onPermissionsStep())
            stop();
    });
}

} // namespace vq
