/*
 * Assembles the delivery of a dictation session from the application's shared services.
 * LiveDelivery is a thin front that has build() make the real Delivery on first need; build()
 * fills the links for delivery, coach requests and practice takes, which share the client, the
 * history and the clock. Pastes from deliveries and from livePaste() go through one LazyPaster,
 * obtained from sessionPaster(), and markOurUITouched() leaves its note on that same object. No
 * static owns the paster, so its life depends on who holds it.
 */
#include "shell/LiveDelivery.h"

#include "account/SessionStore.h"
#include "audio/Transcription.h"
#include "coach/CoachRequests.h"
#include "coach/CoachSettings.h"
#include "coach/TipLedger.h"
#include "core/Shared.h"
#include "delivery/CursorPaster.h"
#include "delivery/Delivery.h"
#include "delivery/RetryLadder.h"
#include "dictionary/CorrectionWatcher.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermStore.h"
#include "history/HistoryStore.h"
#include "onboarding/Onboarding.h"
#include "onboarding/PracticeRoad.h"
#include "platform/Accessibility.h"
#include "platform/ClipboardReader.h"
#include "platform/KeyInjector.h"
#include "platform/Pasteboard.h"
#include "platform/SecureInput.h"
#include "platform/TextDetectors.h"
#include "service/MetricsApi.h"
#include "service/NetSessions.h"
#include "service/NetTrace.h"
#include "service/ServerClient.h"
#include "settings/Settings.h"
#include "shell/LiveCoaching.h"
#include "shell/WalkthroughPractice.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "update/ForceUpdate.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace vq {

namespace {

// Copies the settings into one set of values. The other language is worked out from the same
// preferred languages that are stored in `languages`, so the two agree within one reading; a later
// change shows up at the next call.
Delivery::Preferences readPreferences()
{
    const Settings& s = Settings::shared();
    Delivery::Preferences p;
    p.coaching = s.coach().coaching();
    p.formatting = s.style().formatting();
    p.translate = s.style().translateEnabled();
    p.otherLanguage = SpokenLanguages::other(s.style().preferredLanguages());
    p.showTips = s.coach().showTips();
    p.mixedLanguageRetired = s.coach().tipLedger().retired.contains(QStringLiteral("mixedLanguage"));
    p.contextAccuracy = s.learning().contextAccuracy();
    p.keepAudio = s.keepAudio();
    p.styles = s.style().styles();
    p.styleApps = s.style().styleApps();
    p.languages = s.style().preferredLanguages();
    return p;
}

// The client is taken by value as a shared pointer: the coroutine keeps its own share, so the
// client outlasts the request even though the caller drops the task at once. A reference parameter
// would not give that.
QCoro::Task<void> postTiming(std::shared_ptr<ServerClient> client, qint64 totalMs, qint64 audioMs, bool streamed)
{
    // A failed report changes nothing for the take.
    (void)co_await MetricsApi::reportTiming(*client, QStringLiteral("dictation"), totalMs, audioMs, streamed);
}

QCoro::Task<void> refreshSession()
{
    // Without a session store this finishes at once. The local shared pointer keeps the store
    // alive while the refresh is suspended.
    if (const auto store = Shared<SessionStore>::find())
        co_await store->refresh();
}

// The paste at the cursor, made on first use: a session that never pastes opens no clipboard reader.
class LazyPaster {
public:
    // The first call makes the paster and the request log; later calls return the same paster, so
    // its state carries over from one paste to the next. Callers shouldn't keep the reference
    // beyond their share of the LazyPaster.
    CursorPaster& get()
    {
        if (!m_paster) {
            QClipboard* clipboard = QGuiApplication::clipboard();
            m_paster = std::make_unique<CursorPaster>(
                CursorPaster::Links{Workspace::shared(), KeyInjector::shared(), Accessibility::shared(),
                                    ClipboardReader::shared(), *clipboard, Clock::shared(),
                                    [] { return SecureInput::shared().isOn(); }, QCoreApplication::applicationPid()});
            // Hands over a touch noted before the paster existed. The flag is read just this once,
            // since the paster is not replaced after it is made; later touches go straight to it.
            m_paster->ourUITouched = m_touched;
            m_requests = logClipboardRequests();
        }
        return *m_paster;
    }
    // Our pill was touched: kept for a paster not made yet.
    void touched()
    {
        if (m_paster)
            m_paster->ourUITouched = true;
        else
            m_touched = true;
    }

private:
    std::unique_ptr<CursorPaster> m_paster;
    std::unique_ptr<ClipboardRequestLog> m_requests;
    bool m_touched = false;
};

// The one paster of the session's deliveries and its transforms, so that their pastes run one
// after another; it lives while any of them holds it.
std::shared_ptr<LazyPaster> sessionPaster()
{
    // Weak, so this static does not prolong the paster's life. When the last holder lets go, the
    // paster ends together with any touch it remembered, and the next call makes a new one.
    static std::weak_ptr<LazyPaster> shared;
    std::shared_ptr<LazyPaster> paster = shared.lock();
    if (!paster) {
        paster = std::make_shared<LazyPaster>();
        shared = paster;
    }
    return paster;
}

std::unique_ptr<Delivery> build(std::weak_ptr<AccountGate> account, std::shared_ptr<LazyPaster> paster,
                                LastOtherApp lastOtherApp);

// Made when the session starts, not when it is made: the shell installs the history store, the
// service client and the trace in between.
class LiveDelivery final : public TakeDelivery {
public:
    LiveDelivery(std::weak_ptr<AccountGate> account, LastOtherApp lastOtherApp)
        : m_account(std::move(account)), m_lastOtherApp(std::move(lastOtherApp))
    { }
    void attach(std::shared_ptr<DeliveryHost> host) override { delivery().attach(std::move(host)); }
    void deliver(Handoff handoff, Retire retire) override { delivery().deliver(std::move(handoff), std::move(retire)); }
    void pasteRecent(qint64 count, qint64 offset) override { delivery().pasteRecent(count, offset); }
    bool canPasteRecent(qint64 count, qint64 offset) override { return delivery().canPasteRecent(count, offset); }
    void fileAtQuit(std::vector<Handoff> unsent) override
    {
        // A delivery that was never needed isn't built just to file nothing. One already built is
        // told of the quit even when no take is unsent.
        if (m_delivery || !unsent.empty())
            delivery().fileAtQuit(std::move(unsent));
    }

private:
    // Every method goes through here, so whichever is called first builds the delivery, and the
    // shared services build() looks up must be installed by then. The account and the callback are
    // copied, not moved, out of the members.
    Delivery& delivery()
    {
        if (!m_delivery)
            m_delivery = build(m_account, m_paster, m_lastOtherApp);
        return *m_delivery;
    }
    std::weak_ptr<AccountGate> m_account;
    LastOtherApp m_lastOtherApp;
    // Taken when this object is made rather than in build(): from then on a touch on the pill has
    // a lasting paster to be noted on, even before the first delivery.
    std::shared_ptr<LazyPaster> m_paster = sessionPaster();
    std::unique_ptr<Delivery> m_delivery;
};

std::unique_ptr<Delivery> build(std::weak_ptr<AccountGate> account, std::shared_ptr<LazyPaster> paster,
                                LastOtherApp lastOtherApp)
{
    // The callbacks that call the service each hold a share of the client, so the reference they
    // pass on stays valid as long as the callback exists.
    const std::shared_ptr<ServerClient> client = Shared<ServerClient>::pointer();
    // Captured below as a plain pointer, so the workspace has to outlive the delivery.
    Workspace* workspace = &Workspace::shared();
    const qint64 ownPid = QCoreApplication::applicationPid();

    Delivery::Links links;
    links.transcribe = [client](TranscriptionRequest request, CancelToken token) {
        return TranscriptionApi::transcribe(*client, std::move(request), std::move(token));
    };
    // get() runs when a paste is asked for, not here; building the delivery therefore doesn't make
    // the CursorPaster yet.
    links.paste = [paster](QString text, std::optional<RunningApp> target, QString origin, CancelToken token,
                           std::function<void()> written) {
        return paster->get().paste(std::move(text), std::move(target), std::move(origin), std::move(token),
                                   std::move(written));
    };
    links.pasteSeveral = [paster](QStringList pieces, std::optional<RunningApp> target, QString origin,
                                  CancelToken token) {
        return paster->get().paste(std::move(pieces), std::move(target), std::move(origin), std::move(token));
    };
    links.history = &HistoryStore::shared();
    links.trace = Shared<NetTrace>::pointer();
    links.preferences = readPreferences;
    links.normalizer = [] { return TermStore::shared().normalizer(); };
    links.dictionaryTerms = [] {
        QStringList terms;
        for (const auto& entry : TermStore::shared().entries())
            terms.append(entry.term);
        return terms;
    };
    links.frontApplication = [workspace] { return workspace->frontApplication(); };
    // Started from our tray menu or main window, our own window may be in front: the paste goes
    // to the application the person worked in before.
    links.pasteTargetFromOurUI = [workspace, ownPid, lastOtherApp]() -> std::optional<RunningApp> {
        std::optional<RunningApp> app = lastOtherApp ? lastOtherApp() : std::nullopt;
        // Three cases give no target: no known application, our own process, or one that has quit.
        // With our pid 400, an answer of pid 400 yields none, while pid 512 is returned if it
        // still runs. An empty lastOtherApp is tested first, because calling an empty
        // std::function throws.
        if (!app || app->pid == ownPid || !workspace->isRunning(*app))
            return std::nullopt;
        return app;
    };
    links.retryingMeta = [](const std::optional<QString>& appId) {
        return DictationMeta::retrying(appId, Settings::shared().style().styleApps());
    };
    // Works from the preferences passed in, not the live settings, so the description matches what
    // was read for the take even if a setting changes meanwhile. With formatting off the second
    // argument is false.
    links.currentMeta = [workspace](const Delivery::Preferences& p) {
        return DictationMeta::now(*workspace, p.formatting != FormattingLevel::off, p.styleApps);
    };
    links.reportTiming = [client](qint64 totalMs, qint64 audioMs, bool streamed) {
        // Not kept: the report is detached from the take and ends with its request.
        (void)postTiming(client, totalMs, audioMs, streamed);
    };
    links.reportRetry = RetryLadder::reportingTo(client);
    links.resetConnections = [](const QString& reason) { NetSessions::shared().reset(reason); };
    links.armCorrections = [](const QString& pasted) { CorrectionWatcher::shared().arm(pasted); };
    links.refreshSession = refreshSession;
    // The gate is held weakly: the delivery doesn't keep it alive, and once it is gone the request
    // for consent is dropped.
    links.askConsent = [account] {
        if (const auto gate = account.lock())
            gate->askConsent();
    };
    links.updateMessage = liveUpdateMessage;
    links.clock = &Clock::shared();
    CoachRequests::Links coach;
    coach.client = client;
    coach.history = &HistoryStore::shared();
    coach.languages = [] { return Settings::shared().style().preferredLanguages(); };
    coach.progressScores = [] { return Settings::shared().coach().progressScores(); };
    coach.detectors = &TextDetectors::shared();
    const std::shared_ptr<TipPresentation> presentation = LiveCoaching::presentation();
    coach.presentation = presentation;
    // One object for the delivery's coach link, the presentation's progress and the practice
    // road's scores, so all three work with the same requests.
    auto requests = std::make_shared<CoachRequests>(std::move(coach));
    presentation->setProgress(requests);

    // Practice takes reuse the transcribe, history and clock links, so those must be filled before
    // this point, and `links` may be moved away only after it.
    PracticeRoad::Links practice;
    practice.transcribe = links.transcribe;
    practice.readCoach = [client](CoachApi::Question question, CancelToken token) {
        return CoachApi::coach(*client, std::move(question), std::move(token));
    };
    practice.history = links.history;
    practice.languages = [] { return readPreferences().languages; };
    practice.requestScore = [requests](const QString& text, double seconds, const QUuid& entryId) {
        requests->requestScore(text, seconds, entryId);
    };
    // Passed as a function, so Onboarding::shared() is not called while the delivery is being
    // built.
    practice.walkthrough = std::make_shared<WalkthroughPractice>([]() -> Onboarding& { return Onboarding::shared(); });
    practice.clock = links.clock;
    links.practice = std::make_shared<PracticeRoad>(std::move(practice));
    // Moved last: the score callback above has already taken its own copy of the pointer.
    links.coach = std::move(requests);
    return std::make_unique<Delivery>(std::move(links));
}

} // namespace

// Needs a holder to have an effect: with no delivery or live paste about, the note is made on a
// paster that ends with this statement.
void markOurUITouched() { sessionPaster()->touched(); }

// The returned function owns a share of the paster, so it can go on pasting after the delivery has
// ended, and it keeps remembered touches with it. It gives no cancel token and no callback for the
// written text.
SelectionReader::Paste livePaste()
{
    return [paster = sessionPaster()](QString text, std::optional<RunningApp> target, QString origin) {
        return paster->get().paste(std::move(text), std::move(target), std::move(origin));
    };
}

std::unique_ptr<TakeDelivery> makeLiveDelivery(std::weak_ptr<AccountGate> account, LastOtherApp lastOtherApp)
{
    return std::make_unique<LiveDelivery>(std::move(account), std::move(lastOtherApp));
}

PillMessage liveUpdateMessage()
{
    // Without a configured updater an update is simply on its way; with one, automatic installs
    // may be paused by the loop breaker.
    const BackgroundUpdate* policy = ForceUpdate::shared().backgroundUpdate;
    // Worked out afresh on each call, since the pause depends on the current time. A policy that
    // isn't paused now but still owes a reason also counts as paused; with no policy neither
    // question is asked and the message is `updating`.
    const bool paused = policy && (policy->isPaused(Clock::shared().now()) || policy->owedReason());
    return PillMessage(paused ? PillMessage::updatePaused : PillMessage::updating);
}

} // namespace vq
