/*
 * Builds a session on fakes, so that a test drives it with key events and reads the outcome from
 * what the fakes and the fixture's lists have kept. The collaborators' lambdas read the fixture's
 * fields when they are called, so changing `front`, `category` or `serviceUp` needs no new
 * session. Events go in through `send`, which also runs the work already due; anything later waits
 * until the test moves the clock.
 */
#pragma once

// The dictation session on the manual clock with a scripted recorder and delivery, the hotkey
// events it handles and what it tells the pill, its log and the hang reports.
#include "TakeFakes.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "dictation/AccessibilityPermission.h"
#include "dictation/DictationSession.h"
#include "fakes/FakeAccessibilityTrust.h"
#include "fakes/FakeEventSource.h"
#include "fakes/FakePasteboard.h"
#include "hotkeys/ShortcutSettings.h"
#include "pill/PillWatch.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"
#include "support/TestSettings.h"

namespace vq::test {

// Members are initialised before the constructor's body runs, so `makeSession` finds the shared
// defaults, log and permission already in place. A test that wants a fresh session resets the old
// one first, so that two never run side by side.
class TakeEngineTest : public ClockTest {
protected:
    using Phase = DictationSession::Phase;
    using Event = HotkeyEvent;
    using EventKind = HotkeyEvent::Kind;

    TakeEngineTest() { session = makeSession(); }
    ~TakeEngineTest() override
    {
        session.reset();
        clock->advance(0); // the session's cancelled tasks end while the clock is still there
    }

    // The recorder and the delivery move into the session, so their raw pointers are taken
    // beforehand. These and `pill` are valid only while that session lives; the next call points
    // them at the new objects.
    std::unique_ptr<DictationSession> makeSession()
    {
        DictationSession::Collaborators with;
        source = std::make_shared<FakeEventSource>(); // a source serves the one core it started for
        with.source = source;
        auto r = std::make_unique<FakeTakeRecorder>();
        recorder = r.get();
        with.recorder = std::move(r);
        auto d = std::make_unique<FakeDelivery>();
        delivery = d.get();
        with.delivery = std::move(d);
        // Account, pasteboard and defaults belong to the fixture and carry over from one session
        // to the next, unlike the source, the recorder and the delivery, which are new each time.
        with.account = account;
        with.pasteboard = &pasteboard;
        with.defaults = defaults.get();
        with.preferences = sharedPreferencesFeed();
        with.context.frontApplication = [this] { return front; };
        with.audio.ladder = [] { return AudioRecorder::Ladder{std::nullopt}; };
        with.messages.probeService = [this]() { return probe(); };
        // Asked for through the fixture, so a test can change or clear the pin after the session
        // was made.
        with.gracePin = [this] { return pin; };
        with.breadcrumb = [this](const QString& key, const QString& value) {
            // Other breadcrumbs are left out, so the last entry in `crumbs` is the latest
            // recording state.
            if (key == QLatin1String("recording"))
                crumbs << value;
        };
        with.context.readMeta = [this](std::optional<RunningApp>, bool, CancelToken) -> QCoro::Task<DictationMeta> {
            DictationMeta read;
            read.styleCategory = category;
            co_return read;
        };
        with.context.readSelectedWords = [this](std::optional<RunningApp>, CancelToken) -> QCoro::Task<int> {
            ++selectionReads;
            const int words = selectedWords;
            co_return words;
        };
        // The symbol carries the device's id, so a test can tell which microphone it was asked
        // for: "usb-headset" gives "sym:usb-headset".
        with.audio.micSymbol = [](const std::optional<QString>& uid) {
            return uid ? QStringLiteral("sym:") + *uid : QStringLiteral("sym:default");
        };
        with.messages.openPlace = [this](const DetailAction& place) { placesOpened << place; };
        with.messages.askToUpdate = [this] { ++updatesAsked; };
        // Ducking and restoring go into one list, which keeps their order relative to each other.
        with.audio.duck = [this](double) { ducking << QStringLiteral("duck"); };
        with.audio.restoreDucking = [this] { ducking << QStringLiteral("restore"); };
        auto s = std::make_unique<DictationSession>(std::move(with));
        pill = &s->pill();
        // Attached before `start()`, so that what the session tells the pill while starting is
        // seen too.
        watch.emplace(*pill);
        s->start();
        return s;
    }
    QCoro::Task<bool> probe()
    {
        // Counted whatever the answer, so a probe that finds the service down shows up as well.
        ++probes;
        co_return serviceUp;
    }

    // Advancing by zero runs the tasks that are due without letting any time pass.
    void settle() { clock->advance(0); }
    void send(const Event& event)
    {
        session->handle(event);
        settle();
    }
    void press() { send(Event::dictateDown(rightCtrl)); }
    void release() { send(Event::dictateUp(rightCtrl)); }
    void toggle() { send(Event::of(EventKind::handsFreeToggle)); }
    void escape() { send(Event::of(EventKind::cancel)); }
    // A hold take, recording.
    void holdTake()
    {
        press();
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_EQ(session->phase(), Phase::recordingHold);
    }
    bool logged(const QString& text) const { return log->contains(text); }
    std::optional<PillMessage> shownMessage() const
    {
        return pill->message().shown() ? std::optional(pill->message().shown()->def.id) : std::nullopt;
    }

    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    // Put in place before `settings` and the session are made, and taken away after `settings`,
    // since members are destroyed in reverse order.
    ScopedShared<Defaults> defaultsScope{defaults};
    TestSettings settings{*defaults}; // the shared preferences the session follows
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<FakeAccessibilityTrust> trust = FakeAccessibilityTrust::granted();
    ScopedShared<AccessibilityPermission> permission{std::make_shared<AccessibilityPermission>(trust)};
    std::shared_ptr<FakeEventSource> source = std::make_shared<FakeEventSource>();
    std::shared_ptr<FakeAccountGate> account = std::make_shared<FakeAccountGate>();
    FakePasteboard pasteboard;
    FakeTakeRecorder* recorder = nullptr;
    PillState* pill = nullptr;
    std::optional<PillWatch> watch; // what the session tells the pill
    FakeDelivery* delivery = nullptr;
    static RunningApp app(const char* id)
    {
        RunningApp a;
        a.id = QLatin1String(id);
        a.identities = {a.id};
        a.name = a.id;
        return a;
    }
    std::optional<RunningApp> front = app("org.example.Editor");
    // Releases act at once unless a test lets the grace learn: quick re-presses would teach it.
    std::optional<qint64> pin = 0;
    bool serviceUp = false;
    int probes = 0;
    QStringList crumbs;
    QStringList ducking;
    QList<DetailAction> placesOpened;
    int updatesAsked = 0;
    StyleCategory category = StyleCategory::work; // the style category the metadata reads
    int selectedWords = 3; // the words selected in the focused field
    int selectionReads = 0;
    const Shortcut rightCtrl = ShortcutSettings::defaultDictation();
    std::unique_ptr<DictationSession> session;
};

} // namespace vq::test
