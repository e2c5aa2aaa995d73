#pragma once

// A dictation session on fakes against the fake service, on the manual clock: a scripted
// recorder, the pill's memory, a delivery that keeps every hand-off, a signed-in account, and
// streamed uploads that reach the fake service. Extras (voice detectors, microphones, the focused
// field) are set before `rebuild()`.

#include "TakeFakes.h"
#include "audio/AudioUploader.h"
#include "audio/MicrophoneSelection.h"
#include "audio/SpeechGateRunner.h"
#include "audio/VoiceDetector.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakeMicrophones.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/PillWatch.h"
#include "pill/messages/MessageState.h"
#include "support/UploadTest.h"

#include <cmath>

namespace vq::test {

// A classifier that hears a voice in every window whose samples are loud, and can be told to
// fail from a given window on.
class LoudnessClassifier final : public VoiceClassifier {
public:
    explicit LoudnessClassifier(std::shared_ptr<int> failAfterWindows) : m_failAfter(std::move(failAfterWindows)) { }
    bool analyze(std::span<const qint16> samples, QList<float>& scores) override
    {
        for (qint16 s : samples) {
            if (m_window.size() == kHopSamples) {
                if (*m_failAfter >= 0 && m_windows >= *m_failAfter)
                    return false;
                ++m_windows;
                scores.append(loud() ? 0.9f : 0.1f);
                m_window.clear();
            }
            m_window.push_back(s);
        }
        return true;
    }

private:
    bool loud() const
    {
        double sum = 0;
        for (qint16 s : m_window)
            sum += std::abs(int(s));
        return sum / double(m_window.size()) > 1000;
    }
    std::shared_ptr<int> m_failAfter;
    std::vector<qint16> m_window;
    int m_windows = 0;
};

class SessionTest : public UploadTest {
protected:
    SessionTest() { rebuild(); }
    ~SessionTest() override
    {
        session.reset();
        clock->advance(0); // the session's cancelled tasks end while the clock is still there
    }

    // A new session with the fixture's collaborators as they are now.
    void rebuild()
    {
        session.reset();
        clock->advance(0);
        DictationSession::Collaborators with;
        source = std::make_shared<FakeEventSource>();
        with.source = source;
        auto r = std::make_unique<FakeTakeRecorder>();
        recorder = r.get();
        with.recorder = std::move(r);
        auto d = std::make_unique<FakeDelivery>();
        delivery = d.get();
        with.delivery = std::move(d);
        with.account = std::make_shared<FakeAccountGate>();
        with.defaults = &Defaults::shared();
        with.preferences = sharedPreferencesFeed();
        with.audio.ladder = [] { return AudioRecorder::Ladder{std::nullopt}; };
        with.gracePin = [] { return std::optional<qint64>(0); };
        with.audio.voiceDetectors = voiceDetectors;
        with.audio.microphones = microphones;
        with.audio.micSymbol = [](const std::optional<QString>& uid) {
            return uid ? QStringLiteral("sym:") + *uid : QStringLiteral("sym:default");
        };
        if (field)
            with.context.readContext = [this](std::optional<RunningApp>, CancelToken) -> QCoro::Task<TypingContext> {
                TypingContext read = *field; // a member in co_return would be moved from
                co_return read;
            };
        with.audio.makeUploader = [this](QStringList keywords,
                                         std::optional<DictationMeta> meta) -> std::shared_ptr<AudioUploader> {
            return uploader(std::move(keywords), std::move(meta));
        };
        with.walkthrough.testingKey = [this] { return testingKey; };
        with.walkthrough.testingMicrophone = [this] { return testingMicrophone; };
        with.walkthrough.keyHeld = [this](bool held) { keyHeldReports << held; };
        with.transforms = transforms;
        session = std::make_unique<DictationSession>(std::move(with));
        pill = &session->pill();
        watch.emplace(*pill);
        session->start();
    }

    // Voice detectors whose classifier fails after `failAfterWindows` windows (never when negative).
    void useVoiceDetectors(int failAfterWindows = -1)
    {
        *failAfter = failAfterWindows;
        voiceDetectors = std::make_shared<VoiceDetectorSpare>(
            [fail = failAfter](QString*) { return std::make_unique<LoudnessClassifier>(fail); });
        rebuild();
        voiceDetectors->sync();
    }

    void send(const HotkeyEvent& event)
    {
        session->handle(event);
        clock->advance(0);
    }
    void press() { send(HotkeyEvent::dictateDown(ShortcutSettings::defaultDictation())); }
    // The walkthrough's key step shows, and what the session reported of the key there.
    bool testingKey = false;
    bool testingMicrophone = false;
    QList<bool> keyHeldReports;
    void release() { send(HotkeyEvent::dictateUp(ShortcutSettings::defaultDictation())); }
    void toggle() { send(HotkeyEvent::of(HotkeyEvent::Kind::handsFreeToggle)); }

    // Audio the microphone captures over `ms` while the clock moves on, in 100 ms steps: speech
    // (loud) or silence.
    void capture(qint64 ms, bool loud, bool network = false)
    {
        for (qint64 done = 0; done < ms; done += 100) {
            QByteArray step(3200, '\0');
            for (int i = 0; loud && i + 1 < step.size(); i += 2) {
                const qint16 v = (i / 2) % 2 ? 8000 : -8000;
                step[i] = char(v & 0xff);
                step[i + 1] = char((v >> 8) & 0xff);
            }
            recorder->pcm += step;
            if (network)
                advanceInSteps(100, 100);
            else
                clock->advance(100);
            settleGate();
        }
    }
    // The gate runs on its own thread: its answer comes back before time moves on.
    void settleGate()
    {
        if (const auto& gated = session->gatedAudio(); gated && gated->runner)
            gated->runner->sync();
        QCoreApplication::processEvents();
    }
    // Ends a hands-free take whose gate's last flush runs on the gate's thread.
    void finishGatedTake()
    {
        const std::shared_ptr<SpeechGateRunner> runner = session->gatedAudio() ? session->gatedAudio()->runner
                                                                               : nullptr;
        toggle();
        for (int turn = 0; turn < 3; ++turn) {
            if (runner)
                runner->sync();
            clock->advance(0);
        }
    }
    bool logged(const QString& text) const { return log->contains(text); }
    int logCount(const QString& text) const
    {
        int n = 0;
        for (const auto& entry : log->entries())
            n += entry.text.contains(text);
        return n;
    }
    std::optional<PillMessage> shownMessage() const
    {
        return pill->message().shown() ? std::optional(pill->message().shown()->def.id) : std::nullopt;
    }

    // The transforms of selected text; unset: none runs.
    TransformFlow::Links transforms;
    std::shared_ptr<FakeAccessibilityTrust> trust = FakeAccessibilityTrust::granted();
    ScopedShared<AccessibilityPermission> permission{std::make_shared<AccessibilityPermission>(trust)};
    std::optional<TypingContext> field; // what the focused field holds at a take's start; none: unread
    std::shared_ptr<FakeEventSource> source;
    std::shared_ptr<int> failAfter = std::make_shared<int>(-1);
    std::shared_ptr<VoiceDetectorSpare> voiceDetectors;
    FakeMicrophoneDevices microphoneDevices; // what `microphones` lists, when a test makes it
    std::shared_ptr<MicrophoneSelection> microphones;
    FakeTakeRecorder* recorder = nullptr;
    PillState* pill = nullptr;
    std::optional<test::PillWatch> watch; // what the session tells the pill
    FakeDelivery* delivery = nullptr;
    std::unique_ptr<DictationSession> session;
};

} // namespace vq::test
