#pragma once

#include "audio/WavFile.h"
#include "core/Task.h"
#include "dictation/DictationSession.h"
#include "dictation/GatedAudio.h"
#include "dictation/GestureRouter.h"
#include "dictation/MicrophoneControl.h"
#include "dictation/SessionCollaborators.h"
#include "dictation/SessionMessages.h"
#include "dictation/SessionPorts.h"
#include "dictation/Take.h"
#include "fakes/FakeEventSource.h"
#include "hotkeys/HotkeyMonitor.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "support/TestSettings.h"
#include "transforms/TransformFlow.h"

#include <QStringList>

#include <deque>

namespace vq::test {

// A recorder whose starts and stops end when the test says so (or at once), recording `pcm`.
class FakeTakeRecorder final : public TakeRecorder {
public:
    QCoro::Task<bool> requestAccess() override
    {
        calls << QStringLiteral("access");
        co_return access;
    }
    bool isAuthorised() const override { return authorised; }
    QCoro::Task<std::optional<RecorderError>> start(AudioRecorder::Ladder, CancelToken token) override
    {
        calls << QStringLiteral("start");
        ++starts;
        const std::optional<RecorderError> error = startError;
        if (holdStarts) {
            AsyncEvent gate;
            startGates.push_back(gate);
            co_await gate.wait(token); // a cancel ends it with Cancelled
        }
        co_return error;
    }
    QCoro::Task<AudioRecorder::Take> stopWithPeak(CancelToken token) override
    {
        calls << QStringLiteral("stop");
        std::optional<AsyncEvent> gate;
        if (holdStops)
            gate = stopGates.emplace_back();
        if (gate) {
            // Nothing of the recorder is touched after the wait: it may be gone by then.
            std::shared_ptr<const QByteArray*> source = m_pcmSource;
            co_await gate->wait(token); // a cancel ends it with Cancelled
            if (!*source)
                co_return AudioRecorder::Take{};
        }
        AudioRecorder::Take take{WavFile::fromPcm(pcm), peak};
        pcm.clear();
        drained = 0;
        co_return take;
    }
    void cancel() override
    {
        calls << QStringLiteral("cancel");
        ++cancels;
    }
    QByteArray drainNewSamples() override
    {
        const QByteArray out = pcm.mid(drained);
        drained = pcm.size();
        return out;
    }
    std::optional<QString> activeUID() const override { return active; }
    void setOnLevel(AudioRecorder::LevelHandler handler) override { onLevel = std::move(handler); }
    std::optional<QString> inputName() const override { return input; }

    // Lets the oldest held start or stop end.
    void endStart()
    {
        startGates.front().set();
        startGates.pop_front();
    }
    void endStop()
    {
        stopGates.front().set();
        stopGates.pop_front();
    }

    bool access = true;
    bool authorised = true;
    std::optional<RecorderError> startError;
    bool holdStarts = false;
    bool holdStops = false;
    std::deque<AsyncEvent> startGates;
    std::deque<AsyncEvent> stopGates;
    QByteArray pcm;
    float peak = 0.25f; // the loudest sample of every recording
    qsizetype drained = 0;
    std::optional<QString> input;
    std::optional<QString> active; // the microphone recording
    AudioRecorder::LevelHandler onLevel;
    int starts = 0;
    int cancels = 0;
    QStringList calls;

    ~FakeTakeRecorder() override { *m_pcmSource = nullptr; }

private:
    std::shared_ptr<const QByteArray*> m_pcmSource = std::make_shared<const QByteArray*>(&pcm);
};

// Keeps every hand-off; retires a take only when the test says so.
class FakeDelivery final : public TakeDelivery {
public:
    void deliver(Handoff handoff, Retire retire) override
    {
        handoffs.push_back(std::move(handoff));
        retires.push_back(std::move(retire));
    }
    void retire(std::size_t index) { retires.at(index)(handoffs.at(index).take); }
    void fileAtQuit(std::vector<Handoff> unsent) override
    {
        ++quits;
        filedAtQuit = std::move(unsent);
    }

    std::vector<Handoff> handoffs;
    std::vector<Retire> retires;
    int quits = 0;
    std::vector<Handoff> filedAtQuit; // the stopped recordings handed over at the quit
};

class FakeAccountGate final : public AccountGate {
public:
    bool isSignedIn() const override { return signedIn; }
    bool aiConsented() const override { return consented; }
    void personActed() override { ++personActs; }
    void askConsent() override { ++consentAsks; }
    void onSignedInChanged(std::function<void(bool)> changed) override { this->changed = std::move(changed); }
    void signIn()
    {
        signedIn = true;
        if (changed)
            changed(true);
    }

    bool signedIn = true;
    bool consented = true;
    int personActs = 0;
    int consentAsks = 0;
    std::function<void(bool)> changed;
};

// A session's collaborators for a test: a fake source and recorder (kept in the parts for the
// test to play), the given delivery and account, and a ladder of the default input alone.
struct SessionParts {
    FakeTakeRecorder* recorder = nullptr;
};
inline DictationSession::Collaborators sessionCollaborators(SessionParts& parts, std::unique_ptr<TakeDelivery> delivery,
                                                            std::shared_ptr<AccountGate> account,
                                                            Pasteboard* pasteboard, Defaults* defaults)
{
    DictationSession::Collaborators with;
    with.source = std::make_shared<FakeEventSource>();
    auto recorder = std::make_unique<FakeTakeRecorder>();
    parts.recorder = recorder.get();
    with.recorder = std::move(recorder);
    with.delivery = std::move(delivery);
    with.account = std::move(account);
    with.pasteboard = pasteboard;
    with.defaults = defaults;
    with.preferences = sharedPreferencesFeed();
    with.audio.ladder = [] { return AudioRecorder::Ladder{std::nullopt}; };
    with.gracePin = [] { return std::optional<qint64>(0); };
    return with;
}

} // namespace vq::test
