/*
 * Drives a Delivery through one take at a time without a network, a real paste or real waiting. A
 * test queues answers in script, builds the delivery with make(), hands it a take through
 * deliver() and moves the virtual clock with runUntil(). The delivery then calls back through the
 * functions in links(), which write into the fixture's public vectors, while pill and settling
 * calls go to the attached FakeHost. Host, history and coach are bound when the delivery is built,
 * so a test that replaces one has to call make() afterwards.
 */
#pragma once

// A delivery with every collaborator faked: a session host that records what it is asked to do,
// a scripted transcription on the manual clock, a paste that remembers what the history held
// when it started, a real history store in a temporary folder, and a recording log.

#include "core/Shared.h"
#include "delivery/Delivery.h"
#include "dictation/Take.h"
#include "history/HistoryStore.h"
#include "pill/PillState.h"
#include "service/NetTrace.h"
#include "support/HistoryLinks.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QTemporaryDir>

#include <deque>

namespace vq::test {

// Stands in for the session. Its answers about takes come from plain flags a test sets by hand,
// and its pill calls go to a real PillState, so tests can watch phase changes as signals.
class FakeHost final : public DeliveryHost {
public:
    struct Raised {
        PillMessage message;
        // Empty when the message offers no action; tests convert it to bool to tell an outage that
        // can be sent again from a plain notice.
        std::function<void()> retry;
    };
    // Keeps the message and its action, then puts the pill at idle and shows it. A raise therefore
    // adds one to shows and ends a run of retry phases with idle, which the outage test counts on.
    bool raise(PillMessage message, std::optional<QString>, std::optional<QString>,
               std::function<void()> retry) override
    {
        raised.push_back({message, std::move(retry)});
        pillModel.setPhase(PillPhase::idle());
        showPill();
        return true;
    }
    // Enters the limit in raised as well, with an empty retry, so messages() lists it in order
    // with those that came through raise(). The pill model is left alone here.
    void raiseDailyLimit(const DailyLimit& limit) override
    {
        shownLimit = limit;
        raised.push_back({PillMessage::dailyLimit, {}});
    }
    void setDailyLimit(const DailyLimit& limit) override { keptLimit = limit; }
    void signal(MessageSignal s) override { signals_.push_back(s); }
    // The take is recorded before it is finished, so whoever sees it done already finds it in
    // settled. Tests that cancel a take call this themselves, in the session's place.
    void settle(const std::shared_ptr<Take>& take) override
    {
        settled.push_back(take);
        take->finish();
    }
    // Gives the same answer whichever take is asked about.
    bool ownsSurface(const std::shared_ptr<Take>&) const override { return owns; }
    bool atRest() const override { return !current; }
    bool hasCurrentTake() const override { return current; }
    bool anyInFlight() const override { return inFlight; }
    CardState& card() override { return pillModel.card(); }
    const PillPhase& pillPhase() const override { return pillModel.phase(); }
    void setPillPhase(const PillPhase& phase) override { pillModel.setPhase(phase); }
    bool isPillShown() const override { return pillModel.isSessionShown(); }
    // What showing and hiding for the session does to the model.
    void showPill() override
    {
        ++shows;
        pillModel.setSessionShown(true);
    }
    // Hiding also drops the phase back to idle, so a tip or processing phase does not outlive the
    // pill.
    void hidePill() override
    {
        ++hides;
        pillModel.setSessionShown(false);
        pillModel.setPhase(PillPhase::idle());
    }
    void emitTip(const TipEvent& event) override { tips.push_back(event); }

    // Messages in the order they were raised. Comparing the whole list makes an extra or repeated
    // message fail a test as surely as a missing one.
    QList<PillMessage> messages() const
    {
        QList<PillMessage> out;
        for (const auto& r : raised)
            out.append(r.message);
        return out;
    }

    std::vector<Raised> raised;
    std::optional<DailyLimit> shownLimit;
    std::optional<DailyLimit> keptLimit;
    std::vector<MessageSignal> signals_;
    std::vector<std::shared_ptr<Take>> settled;
    bool owns = true;
    bool current = false;
    bool inFlight = false;
    PillState pillModel;
    int shows = 0;
    int hides = 0;
    std::vector<TipEvent> tips;
};

// Keeps the texts handed to scoring and coaching and drops their other arguments. Two separate
// lists let a test show that an answer was coached but not scored.
class RecordingCoach final : public Delivery::Coach {
public:
    void requestScore(const QString& text, double, const QUuid&) override { scored.append(text); }
    void requestCoaching(const QString& text, const Transcription&, const QUuid&, bool, std::optional<QString>, bool,
                         std::optional<QString>) override
    {
        coached.append(text);
    }
    void takeFinished(const Delivery::TakeEvidence& e) override { evidence.push_back(e); }
    QStringList scored;
    QStringList coached;
    std::vector<Delivery::TakeEvidence> evidence;
};

class DeliveryTest : public ClockTest {
public: // the shaping table's rows arrange the fixture
    // One scripted answer of the service, after `takesMs` of virtual time.
    struct Step {
        // Implicit and with defaults, so a row can say {text(...), 700} for an answer after 700 ms
        // or {unavailable()} for an error at once. A bare Step{} is a successful but empty answer.
        Step(ServiceResult<Transcription> result = Transcription{}, qint64 takesMs = 0)
            : result(std::move(result)), takesMs(takesMs)
        { }
        ServiceResult<Transcription> result;
        qint64 takesMs = 0;
    };
    struct Pasted {
        QString text; // one paste's text; the pieces of a paste of several, one per line
        QStringList pieces; // the pieces of a paste of several; the text alone for one
        std::optional<RunningApp> target;
        QString origin;
        // Size of the history at the moment of the call. A 1 here for the first take shows that
        // filing came before pasting.
        qsizetype entriesAtStart = 0;
        std::optional<QString> newestTextAtStart;
    };

    DeliveryTest()
    {
        trace = std::make_shared<NetTrace>(*clock, [] { return NetworkPath{}; });
        history = std::make_unique<HistoryStore>(dir.path(), historyLinks(), *clock);
        history->activate(QStringLiteral("account-1"));
        host = std::make_shared<FakeHost>();
        coach = std::make_shared<RecordingCoach>();
        // Preferences are read through links() each time they are asked for, so a test may still
        // change prefs after make().
        prefs.formatting = FormattingLevel::medium;
        prefs.keepAudio = true;
    }

    // Raw and final text are the same here; tests about translation or rewriting overwrite rawText
    // afterwards.
    static Transcription text(const QString& t, std::optional<SpeechVerdict> speech = SpeechVerdict::present)
    {
        Transcription answer;
        answer.text = t;
        answer.rawText = t;
        answer.speech = speech;
        return answer;
    }
    static ClientError unavailable() { return ClientError::unavailable(Unavailable::http5xx, std::nullopt, {}); }

    // Static and by value, so the coroutine's frame owns its step and token and needs nothing of
    // the fixture except the clock. With takesMs at 0 it ends without waiting, so no virtual time
    // passes.
    static QCoro::Task<ServiceResult<Transcription>> play(Step step, CancelToken token, Clock* clock)
    {
        if (step.takesMs > 0)
            co_await vq::sleep(step.takesMs, token, *clock);
        co_return step.result;
    }

    // The paste's outcome once `gate` is set; copied only when the caller stops waiting first.
    static QCoro::Task<PasteRoute::Outcome> pasteAfter(std::optional<AsyncEvent> gate, PasteRoute::Outcome outcome,
                                                       CancelToken token)
    {
        if (gate) {
            // The gate arrives by value, yet pasteGate->set() in a test ends this wait: copies of
            // an AsyncEvent share one state.
            AsyncEvent g = *gate;
            try {
                co_await g.wait(token);
            } catch (const Cancelled&) {
                co_return PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::noTarget);
            }
        }
        co_return outcome;
    }

    Delivery& make()
    {
        // The new delivery is built before the old one is destroyed. links() takes the current
        // history pointer and coach, and attach() the current host, so those must be in place by
        // now.
        delivery = std::make_unique<Delivery>(links());
        delivery->attach(host);
        return *delivery;
    }
    // Every collaborator faked, for a delivery made here or handed to a session.
    Delivery::Links links()
    {
        Delivery::Links links;
        links.transcribe = [this](TranscriptionRequest request, CancelToken token) {
            // Recorded before the script is consulted, so an unexpected request still shows up in
            // requests. EXPECT is used because ASSERT cannot return from a lambda that yields a
            // task; the surplus request gets an empty success instead.
            requests.push_back(request);
            EXPECT_FALSE(script.empty()) << "request " << requests.size() << " was not expected";
            Step step = script.empty() ? Step{} : script.front();
            if (!script.empty())
                script.pop_front();
            return play(step, token, clock.get());
        };
        // The fake's words are on the clipboard as soon as it is called.
        links.paste = [this](QString t, std::optional<RunningApp> target, QString origin, CancelToken token,
                             const std::function<void()>& written) {
            // May be empty: one history test withholds the callback to play a paste that never
            // writes its words.
            if (written)
                written();
            return paste({t}, std::move(target), std::move(origin), std::move(token));
        };
        links.pasteSeveral = [this](QStringList pieces, std::optional<RunningApp> target, QString origin,
                                    CancelToken token) {
            return paste(std::move(pieces), std::move(target), std::move(origin), std::move(token));
        };
        // A raw pointer, so the store has to outlive the delivery, and swapping history calls for
        // a new delivery.
        links.history = history.get();
        links.trace = trace;
        links.preferences = [this] { return prefs; };
        links.normalizer = [this] { return std::make_shared<const TermNormalizer>(normalizer); };
        links.dictionaryTerms = [this] { return terms; };
        links.frontApplication = [this] { return front; };
        links.pasteTargetFromOurUI = [this] { return ourUITarget; };
        links.retryingMeta = [](const std::optional<QString>& appId) {
            DictationMeta meta;
            meta.appId = appId;
            return meta;
        };
        // A fixed name unlike the take's "app.editor", which lets a test tell the fallback
        // metadata from the take's own.
        links.currentMeta = [](const Delivery::Preferences&) {
            DictationMeta meta;
            meta.appId = QStringLiteral("app.in.front");
            return meta;
        };
        links.reportTiming = [this](qint64 total, qint64 audio, bool streamed) {
            timings.push_back({total, audio, streamed});
        };
        links.reportRetry = [this](int attempts, bool succeeded, Unavailable) {
            retryReports.push_back({attempts, succeeded});
        };
        links.resetConnections = [this](const QString& reason) { resets.append(reason); };
        links.armCorrections = [this](const QString& t) { armed.append(t); };
        links.refreshSession = [this]() -> QCoro::Task<void> {
            ++refreshes;
            co_return;
        };
        links.askConsent = [this] { ++consentAsks; };
        links.updateMessage = [] { return PillMessage(PillMessage::updating); };
        links.coach = coach;
        links.clock = clock.get();
        return links;
    }

    QCoro::Task<PasteRoute::Outcome> paste(QStringList pieces, std::optional<RunningApp> target, QString origin,
                                           CancelToken token)
    {
        // The history is looked at before the outcome task begins, so the snapshot shows what was
        // filed when the paste was asked for. The newest entry is at the front.
        const auto& entries = history->entries();
        pasted.push_back({pieces.join(QLatin1Char('\n')), pieces, std::move(target), std::move(origin), entries.size(),
                          entries.isEmpty() ? std::nullopt : std::optional(entries.front().text)});
        // Gate and outcome are copied now; changing either later does not affect a paste already
        // begun, though setting the gate does release it.
        return pasteAfter(pasteGate, pasteOutcome, std::move(token));
    }

    // A cursor take into "app.editor" (pid 42).
    std::shared_ptr<Take> cursorTake(std::shared_ptr<Take> previous = nullptr)
    {
        auto take = std::make_shared<Take>(TakeDestination::cursor, std::nullopt, QStringLiteral("app.editor"), true,
                                           clock->monotonicMs());
        take->target = editor();
        DictationMeta meta;
        meta.appId = QStringLiteral("app.editor");
        take->meta = meta;
        // Links the takes in order; a later take's failure message waits for the earlier one
        // through this.
        take->previous = std::move(previous);
        return take;
    }
    static RunningApp editor()
    {
        RunningApp app;
        app.id = QStringLiteral("app.editor");
        app.pid = 42;
        return app;
    }
    // A WAV of `seconds` of audio (44-byte header).
    static QByteArray wavOf(double seconds) { return wavBytes(44 + qsizetype(seconds * 32'000)); }
    // Only the first four bytes follow the format, the rest is filler, since these tests depend on
    // size. At 32,000 bytes a second, wavOf(2.0) gives 64,044 bytes.
    static QByteArray wavBytes(qsizetype bytes)
    {
        QByteArray wav(bytes, '\x01');
        wav.replace(0, 4, "RIFF");
        return wav;
    }
    Handoff handoff(std::shared_ptr<Take> take, QByteArray wav, float peak = 0.2f)
    {
        Handoff h;
        h.take = std::move(take);
        h.wav = std::move(wav);
        h.peak = peak;
        return h;
    }
    // Needs make() first. Takes the delivery gives back through its callback land in retired,
    // which the gate test accepts as an end besides settling.
    void deliver(Handoff h)
    {
        delivery->deliver(std::move(h), [this](const std::shared_ptr<Take>& t) { retired.push_back(t); });
    }
    // Moves virtual time until `done` holds (at most `ms`).
    template <class F>
    bool runUntil(F done, qint64 ms = 60'000)
    {
        // The condition is checked before each 50 ms step, so one that already holds costs no
        // time. An answer due at 700 ms is seen after 14 steps; one due at 720 ms is seen at 750.
        for (qint64 t = 0; t < ms && !done(); t += 50)
            clock->advance(50);
        return done();
    }
    bool settledTake(const std::shared_ptr<Take>& take) const
    {
        return std::find(host->settled.begin(), host->settled.end(), take) != host->settled.end();
    }
    int failedEntries() const
    {
        int n = 0;
        for (const auto& e : history->entries())
            n += e.failed;
        return n;
    }

    QTemporaryDir dir;
    std::shared_ptr<RecordingSystemLog> log = std::make_shared<RecordingSystemLog>();
    // Installs the recording log as the shared one for as long as the fixture lives; it is
    // declared after log because it is built from it.
    ScopedShared<SystemLog> logScope{log};
    std::shared_ptr<NetTrace> trace;
    std::unique_ptr<HistoryStore> history;
    std::shared_ptr<FakeHost> host;
    std::shared_ptr<RecordingCoach> coach;
    // Declared after dir, trace, history and host, so it is destroyed before them while its raw
    // history pointer is still good.
    std::unique_ptr<Delivery> delivery;
    Delivery::Preferences prefs;
    QList<TermNormalizer::Entry> normalizer;
    QStringList terms;
    std::optional<RunningApp> front = editor();
    std::optional<RunningApp> ourUITarget = editor();

    std::deque<Step> script;
    std::vector<TranscriptionRequest> requests;
    std::vector<Pasted> pasted;
    PasteRoute::Outcome pasteOutcome = PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted);
    std::optional<AsyncEvent> pasteGate;
    std::vector<std::shared_ptr<Take>> retired;
    struct Timing {
        qint64 totalMs;
        qint64 audioMs;
        bool streamed;
    };
    std::vector<Timing> timings;
    std::vector<std::pair<int, bool>> retryReports;
    QStringList resets;
    QStringList armed;
    int refreshes = 0;
    int consentAsks = 0;
};

} // namespace vq::test
