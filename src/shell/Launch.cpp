#include "shell/Launch.h"

#include "app/AppServices.h"
#include "app/MainMenu.h"
#include "app/StatusIcon.h"
#include "app/StatusMenu.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "dictation/DictationSession.h"
#include "platform/AppActivation.h"
#include "shell/LaunchStages.h"
#include "shell/UpdateChain.h"
#include "update/BackgroundUpdate.h"
#include "update/ForceUpdate.h"
#include "update/UpdateBreaker.h"

#include <QPointer>
#include <QSystemTrayIcon>

namespace vq {

Launch::Launch(std::shared_ptr<AppServices> services, DictationSession& session, std::function<bool()> isQuiet)
    : m_services(std::move(services)), m_session(session), m_isQuiet(std::move(isQuiet))
{ }

Launch::~Launch()
{
    // Tasks still suspended end at their next await without touching the launch.
    m_lifetime.cancel();
}

void Launch::run()
{
    // The local log starts; its first line says "---- launch" with the version and the process id.
    LocalLog::start();
    LaunchStages::mark("finishing launching");
    // Relaunched by an automatic update moments ago: the application stays in the tray.
    stayInTrayIfSilentlyRelaunched();
    // The update framework, started with automatic downloads on.
    startUpdates();
    // Updates are installed only at a quiet time.
    m_updates->setQuietRule(m_isQuiet);
    // The main thread's watchdog, with the install identifier.
    m_services->startWatchdog();
    // An output volume an earlier process left ducked is put back.
    m_services->recoverStrandedDucking();
    // The main menu; the session store's account followed by the dictionary, the sign-in screen
    // and the home page; the status item and its menu.
    MainMenu::install();
    m_services->followSessionStore();
    afterLaunchFrame([this] { setUpStatusItem(); });
    // The text transforms offered to other applications.
    afterLaunchFrame([this] { m_services->registerServicesProvider(m_session); });
    // The dictation session: its microphone, shortcuts, tap and pill.
    afterLaunchFrame([this] {
        m_session.start();
        LaunchStages::mark("session started");
    });
    // Crash diagnostics; then the launch-health and pending-hang reports go out.
    m_services->installDiagnostics();
    afterLaunchFrame([this] { m_launchReport.emplace(m_services->reportLaunch()); });
    // The settings sync, the learning sidebar and the forced-update hook.
    m_services->startSettingsSync();
    afterLaunchFrame([this] {
        m_services->refreshLearningSidebar();
        LaunchStages::mark("launch reported");
    });
    ForceUpdate::shared().backgroundUpdate = m_updates->policy();
    // The resting bar, with the pill's window made: the launch's last work, after the first window
    // the account read chooses, so loading the pill's view never holds back that window.
    afterFirstWindow([this] {
        m_services->startBarResidency();
        LaunchStages::mark("launched");
    });
    // The account settled, the first window chosen, then the session refreshed in a loop.
    LaunchStages::mark("choosing the first window");
    m_account.emplace(settleAccount(m_lifetime));
    // A window the launch showed by now (the sign-in screen) is drawn first; the work above
    // follows its first frame, or comes at once when none shows, so the dictation keys of a
    // launch with nothing to draw are not kept waiting for the account read.
    m_launchFrameRequested = true;
    m_services->afterWindowFrame([self = QPointer<Launch>(this)] {
        if (self)
            self->launchFrameDrawn();
    });
    // The status icon follows the session state from the next turn of the event loop on.
    followSessionState();
}

void Launch::stayInTrayIfSilentlyRelaunched()
{
    m_silentRelaunch = UpdateBreaker(Defaults::shared()).takeSilentRelaunch(Clock::shared().now());
    if (!m_silentRelaunch)
        return;
    m_log.notice("Relaunched by an automatic update — staying in the menu bar");
    yieldActivation();
}

void Launch::yieldActivation()
{
    AppActivation& activation = AppActivation::shared();
    const QMetaObject::Connection observer = connect(&activation, &AppActivation::becameActive, this, [this] {
        if (!m_services->mainWindowIsKey())
            AppActivation::shared().deactivate();
    });
    QMetaObject::invokeMethod(
        this,
        [this] {
            AppActivation& a = AppActivation::shared();
            if (a.isActive() && !m_services->mainWindowIsKey())
                a.deactivate();
        },
        Qt::QueuedConnection);
    Clock::shared().startTimer(kYieldActivationMs, [observer] { QObject::disconnect(observer); });
}

void Launch::startUpdates()
{
    m_updates = std::make_unique<UpdateChain>(
        [self = QPointer<Launch>(this)] { return self && self->m_services->mainWindowIsKey(); });
    m_updates->start(m_log);
}

void Launch::setUpStatusItem()
{
    m_statusItem = std::make_unique<QSystemTrayIcon>();
    updateStatusIcon(m_services->isSignedIn());
    m_statusMenu = std::make_unique<StatusMenu>(m_session, m_updates->policy(), m_services->statusMenuLinks());
    m_statusItem->setContextMenu(m_statusMenu->menu());
    m_statusItem->show();
    LaunchStages::mark("status item shown");
}

void Launch::followSessionState()
{
    connect(
        m_services.get(), &AppServices::sessionStateChanged, this,
        [this] { updateStatusIcon(m_services->isSignedIn()); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { updateStatusIcon(m_services->isSignedIn()); }, Qt::QueuedConnection);
}

void Launch::updateStatusIcon(bool signedIn)
{
    if (!m_statusItem)
        return;
    m_statusSymbol = StatusIcon::symbolName(signedIn);
    m_statusAppearsDisabled = !signedIn;
    m_statusItem->setIcon(StatusIcon::icon(m_statusSymbol, m_statusAppearsDisabled));
    m_statusItem->setToolTip(QStringLiteral("Voxquill"));
}

QCoro::Task<void> Launch::settleAccount(CancelToken token)
{
    const std::shared_ptr<AppServices> services = m_services;
    // An account read that does not answer keeps the resting bar waiting only so long.
    const Clock::TimerId patience = Clock::shared().startTimer(kFirstWindowChoiceMs, [self = QPointer<Launch>(this)] {
        if (self)
            self->firstWindowChosen();
    });
    co_await services->refreshSession();
    if (token.isCancelled())
        co_return;
    // A walkthrough finished in an earlier run whose completion never reached the service goes
    // first, so the account is not walked through again.
    co_await services->resendOnboardingCompletion();
    if (token.isCancelled())
        co_return;
    co_await services->pullSettings();
    if (token.isCancelled())
        co_return;
    co_await services->refreshTerms();
    if (token.isCancelled())
        co_return;
    LaunchStages::mark("account read");

    Defaults& defaults = Defaults::shared();
    const bool showWindow = BackgroundUpdate::showWindowAfterRelaunch.read(defaults);
    defaults.remove(BackgroundUpdate::showWindowAfterRelaunch.key);
    chooseFirstWindow();
    LaunchStages::mark("first window chosen");
    services->offerLaunchAtLogin();
    restoreWindowAfterRelaunch(showWindow);

    m_refreshLoop.emplace(refreshLoop(token));
    Clock::shared().cancelTimer(patience);
    firstWindowChosen();
}

void Launch::chooseFirstWindow()
{
    const bool signedIn = m_services->isSignedIn();
    // The note is taken on every launch, a silent one included.
    const std::optional<Onboarding::RelaunchNote> note = m_services->takeRelaunchNote();
    if (m_silentRelaunch)
        return;
    std::optional<OnboardingRun> run;
    if (signedIn && note) {
        m_services->resumeOnboarding(*note);
    } else if (signedIn && (run = m_services->automaticOnboardingRun())) {
        m_services->beginOnboarding(*run);
    } else if (!signedIn && !m_services->hasCachedToken()) {
        // Only a keyring that says no token exists opens the gate; a refused read opens nothing.
        if (m_services->rememberStoredToken() == AppServices::TokenLookup::missing)
            m_services->beginSignInGate();
    } else if (signedIn && !m_services->accessibilityIsGranted()) {
        m_services->promptForAccessibility();
    }
}

void Launch::restoreWindowAfterRelaunch(bool showWindow)
{
    if (!showWindow || m_services->onboardingIsActive() || m_services->signInGateIsActive())
        return;
    if (m_silentRelaunch)
        m_services->restoreMainWindowBehind();
    else
        m_services->showMainWindow();
}

Launch::RefreshStep Launch::nextRefreshStep()
{
    if (m_services->isSignedIn())
        return {kSignedInRefreshMs, true};
    if (m_services->hasCachedToken())
        return {kTokenStoredRefreshMs, true};
    switch (m_services->rememberStoredToken()) {
    case AppServices::TokenLookup::found:
    case AppServices::TokenLookup::refused: return {kTokenStoredRefreshMs, true};
    case AppServices::TokenLookup::missing: break;
    }
    return {kNoTokenRefreshMs, false};
}

QCoro::Task<void> Launch::refreshLoop(CancelToken token)
{
    const std::shared_ptr<AppServices> services = m_services;
    for (;;) {
        const RefreshStep step = nextRefreshStep();
        // The loop ends with its task; a cancelled sleep never spins it round. The wait counts
        // time asleep: a session an hour old after a night with the lid closed is refreshed.
        if (!co_await continuousSleepUnlessCancelled(step.intervalMs, token))
            co_return;
        if (services->isSignedIn() || step.refresh) {
            co_await services->refreshSession();
            if (token.isCancelled())
                co_return;
        }
    }
}

void Launch::afterLaunchFrame(std::function<void()> step) { m_afterLaunchFrame.push_back(std::move(step)); }

void Launch::afterFirstWindow(std::function<void()> step) { m_afterFirstWindow.push_back(std::move(step)); }

void Launch::launchFrameDrawn()
{
    LaunchStages::mark("first window drawn or none shown");
    m_launchFrameDrawn = true;
    runSteps(m_afterLaunchFrame);
    // A window chosen before the frame was asked for is the one that drew.
    if (m_firstWindowChosen)
        runSteps(m_afterFirstWindow);
}

void Launch::firstWindowChosen()
{
    if (std::exchange(m_firstWindowChosen, true) || !m_launchFrameRequested)
        return;
    // The window the account read chose (the walkthrough, the main window restored) is drawn
    // before the resting bar comes, or the bar comes at once when it chose none.
    m_services->afterWindowFrame([self = QPointer<Launch>(this)] {
        // Never before the work of the launch's own frame, which runs it then.
        if (self && self->m_launchFrameDrawn)
            self->runSteps(self->m_afterFirstWindow);
    });
}

void Launch::runSteps(std::vector<std::function<void()>>& steps)
{
    for (const std::function<void()>& step : std::exchange(steps, {}))
        step();
}

} // namespace vq
