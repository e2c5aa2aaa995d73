#include "shell/AppDelegate.h"

#include "app/AppServices.h"
#include "app/DockPresence.h"
#include "app/MainMenu.h"
#include "app/StatusIcon.h"
#include "app/StatusMenu.h"
#include "app/launch/Relaunch.h"
#include "core/Clock.h"
#include "core/Defaults.h"
#include "core/LocalLog.h"
#include "dictation/DictationSession.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "platform/AppActivation.h"
#include "shell/LaunchStages.h"
#include "update/BackgroundUpdate.h"
#include "update/ForceUpdate.h"
#include "update/UpdateBreaker.h"
#include "update/UpdateDesktop.h"
#include "update/UpdateUserDriver.h"
#include "update/UpdateWindowModel.h"
#include "update/UpdateWindowView.h"
#include "update/Updater.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSystemTrayIcon>

namespace vq {

namespace { }

AppDelegate::AppDelegate(std::shared_ptr<AppServices> services)
    : m_services(std::move(services))
    , m_session(m_services->makeSession())
    , m_backgroundUpdate(std::make_unique<BackgroundUpdate>())
{ }

AppDelegate::~AppDelegate()
{
    // Tasks still suspended end at their next await without touching the delegate.
    m_lifetime.cancel();
}

void AppDelegate::applicationDidFinishLaunching()
{
    LocalLog::start();
    LaunchStages::mark("finishing launching");

    m_silentRelaunch = UpdateBreaker(Defaults::shared()).takeSilentRelaunch(Clock::shared().now());
    if (m_silentRelaunch) {
        m_log.notice("Relaunched by an automatic update — staying in the menu bar");
        yieldActivation();
    }

    m_updateUserDriver = std::make_unique<UpdateUserDriver>(std::make_shared<UpdateWindowModel>(&makeUpdateWindowView));
    m_updater = std::make_unique<Updater>(m_updateUserDriver.get(), m_backgroundUpdate.get());
    m_updater->setRelaunching(
        {[](const QString& launcher) { return Relaunch::start(launcher, QCoreApplication::applicationPid()); },
         [] { Application::shared().terminate(); }});
    m_backgroundUpdate->updater = m_updater.get();
    m_backgroundUpdate->userDriver = m_updateUserDriver.get();
    m_updateUserDriver->owner = m_backgroundUpdate.get();
    if (const Result<void, Updater::Error> started = m_updater->start(); !started)
        m_log.error("The updater failed to start: ", m_updater->describe(started.error()));
    m_updater->setAutomaticallyDownloadsUpdates(true);
    m_backgroundUpdate->isQuiet = [self = QPointer<AppDelegate>(this)] {
        return self && isQuietTime(self->quietFacts());
    };
    m_backgroundUpdate->desktop = UpdateDesktop::live(AppActivation::shared(), [self = QPointer<AppDelegate>(this)] {
        return self && self->m_services->mainWindowIsKey();
    });
    if (m_updater->isConfigured())
        m_backgroundUpdate->startSchedule();

    m_services->startWatchdog();
    m_services->recoverStrandedDucking();
    MainMenu::install();
    m_services->installDiagnostics();
    m_services->startSettingsSync();
    // An updater with nothing to swap counts as none.
    ForceUpdate::shared().backgroundUpdate = m_updater->isConfigured() ? m_backgroundUpdate.get() : nullptr;
    LaunchStages::mark("choosing the first window");
    m_postLaunch.emplace(postLaunch(m_silentRelaunch, m_lifetime));
    // A window the launch showed (the sign-in screen, the walkthrough) is drawn first; the rest
    // follows its first frame, or comes at once when none shows, so the dictation keys of a
    // launch with nothing to draw are not kept waiting.
    m_services->afterWindowFrame([self = QPointer<AppDelegate>(this)] {
        if (self)
            self->finishLaunchingAfterWindow();
    });

    // The icon follows the sign-in state on a later turn of the event loop, starting with the
    // current state.
    connect(
        m_services.get(), &AppServices::sessionStateChanged, this,
        [this] { updateStatusIcon(m_services->isSignedIn()); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this, [this] { updateStatusIcon(m_services->isSignedIn()); }, Qt::QueuedConnection);
}

void AppDelegate::finishLaunchingAfterWindow()
{
    LaunchStages::mark("first window drawn or none shown");
    setUpStatusItem();
    LaunchStages::mark("status item shown");
    m_services->registerServicesProvider(*m_session);
    m_session->start();
    LaunchStages::mark("session started");
    m_launchReport.emplace(m_services->reportLaunch());
    m_services->refreshLearningSidebar();
    LaunchStages::mark("launch reported");
    m_services->startBarResidency();
    LaunchStages::mark("launched");
}

void AppDelegate::setUpStatusItem()
{
    m_statusItem = std::make_unique<QSystemTrayIcon>();
    updateStatusIcon(m_services->isSignedIn());
    m_statusMenu = std::make_unique<StatusMenu>(
        *m_session, m_updater->isConfigured() ? m_backgroundUpdate.get() : nullptr, m_services->statusMenuLinks());
    m_statusItem->setContextMenu(m_statusMenu->menu());
    m_statusItem->show();
}

void AppDelegate::updateStatusIcon(bool signedIn)
{
    if (!m_statusItem)
        return;
    m_statusSymbol = StatusIcon::symbolName(signedIn);
    m_statusAppearsDisabled = !signedIn;
    m_statusItem->setIcon(StatusIcon::icon(m_statusSymbol, m_statusAppearsDisabled));
    m_statusItem->setToolTip(QStringLiteral("Voxquill"));
}

void AppDelegate::yieldActivation()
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

bool AppDelegate::isQuietTime(const QuietFacts& facts)
{
    if (facts.secondsSinceLastInput >= kQuietIdleSeconds)
        return facts.sessionIdle;
    if (!facts.windowIsOpen && facts.sessionIdle)
        return !facts.pillSessionShown && !facts.barOpen;
    return false;
}

AppDelegate::QuietFacts AppDelegate::quietFacts() const
{
    return quietFacts(*m_session, m_services->secondsSinceLastInput(), DockPresence::shared().windowIsOpen);
}

AppDelegate::QuietFacts AppDelegate::quietFacts(const DictationSession& session, double secondsSinceLastInput,
                                                bool windowIsOpen)
{
    QuietFacts facts;
    facts.secondsSinceLastInput = secondsSinceLastInput;
    facts.sessionIdle = session.phase() == DictationSession::Phase::idle;
    facts.windowIsOpen = windowIsOpen;
    facts.pillSessionShown = session.pill().isSessionShown();
    facts.barOpen = session.pill().bar().snapshot().stage == BarStage::open;
    return facts;
}

QCoro::Task<void> AppDelegate::postLaunch(bool silentRelaunch, CancelToken token)
{
    const std::shared_ptr<AppServices> services = m_services;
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

    const bool signedIn = services->isSignedIn();
    const std::optional<Onboarding::RelaunchNote> note = services->takeRelaunchNote();
    Defaults& defaults = Defaults::shared();
    const bool showWindow = BackgroundUpdate::showWindowAfterRelaunch.read(defaults);
    defaults.remove(BackgroundUpdate::showWindowAfterRelaunch.key);

    if (!silentRelaunch) {
        std::optional<OnboardingRun> run;
        if (signedIn && note) {
            services->resumeOnboarding(*note);
        } else if (signedIn && (run = services->automaticOnboardingRun())) {
            services->beginOnboarding(*run);
        } else if (!signedIn && !services->hasCachedToken()) {
            // Only a keyring that says no token exists opens the gate; a refused read opens nothing.
            if (services->rememberStoredToken() == AppServices::TokenLookup::missing)
                services->beginSignInGate();
        } else if (signedIn && !services->accessibilityIsGranted()) {
            services->promptForAccessibility();
        }
    }

    LaunchStages::mark("first window chosen");
    services->offerLaunchAtLogin();

    if (showWindow && !services->onboardingIsActive() && !services->signInGateIsActive()) {
        if (silentRelaunch)
            services->restoreMainWindowBehind();
        else
            services->showMainWindow();
    }

    co_await refreshLoop(token);
}

AppDelegate::RefreshStep AppDelegate::nextRefreshStep()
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

QCoro::Task<void> AppDelegate::refreshLoop(CancelToken token)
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

void AppDelegate::applicationOpenUrls(const QList<SchemeUrl>& urls)
{
    const QString scheme = m_services->callbackScheme();
    for (const SchemeUrl& url : urls) {
        if (url.scheme().compare(scheme, Qt::CaseInsensitive) == 0 && url.host() == QLatin1String("open")) {
            m_services->showMainWindow();
        } else if (m_services->handleSignInCallback(url)) {
            m_log.info("Sign-in callback received on ", url.describe());
            m_services->showMainWindow();
        } else {
            m_log.notice("Ignoring ", url.describe(), " — no sign-in waiting");
        }
    }
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    m_log.info("Reopen requested (hasVisibleWindows: ", hasVisibleWindows, ")");
    m_services->showMainWindow();
    return true;
}

ApplicationDelegate::TerminateReply AppDelegate::applicationShouldTerminate()
{
    m_services->restoreDuckedVolume(kRestoreVolumeTimeoutSeconds);
    if (m_updater)
        m_updater->installOnQuit();
    LocalLog::flushNow();
    // A take under way is filed in the history before the end: quitting loses nothing said.
    const bool takes = m_session->phase() != DictationSession::Phase::idle;
    if (!takes && !m_services->settingsPushPending())
        return TerminateReply::now;
    m_termination.emplace(finishTermination(takes, m_lifetime));
    return TerminateReply::later;
}

QCoro::Task<void> AppDelegate::finishTermination(bool takes, CancelToken token)
{
    const std::shared_ptr<AppServices> services = m_services;
    if (takes) {
        co_await m_session->quit();
        if (token.isCancelled())
            co_return;
    }
    if (services->settingsPushPending()) {
        co_await services->flushSettings();
        if (token.isCancelled())
            co_return;
    }
    Application::shared().replyToApplicationShouldTerminate(true);
}

} // namespace vq
