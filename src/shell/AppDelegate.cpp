/*
 * Connects the application's launch, opened addresses, reopening and quitting to the shared
 * services and to the one dictation session made from them. Launch gets a callback that judges
 * from fresh facts whether the moment is quiet. Quitting does its short steps directly, then
 * either ends at once or leaves the remaining work to a coroutine that gives the reply later.
 */
#include "shell/AppDelegate.h"

#include "app/AppServices.h"
#include "app/DockPresence.h"
#include "core/LocalLog.h"
#include "dictation/DictationSession.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "shell/UpdateChain.h"
#include "update/Updater.h"

#include <QPointer>

namespace vq {

AppDelegate::AppDelegate(std::shared_ptr<AppServices> services)
    : m_services(std::move(services))
    , m_session(m_services->makeSession())
    , m_launch(std::make_unique<Launch>(m_services, *m_session, [self = QPointer<AppDelegate>(this)] {
        // The QPointer turns null with the delegate, so a question asked after its end is answered
        // with false.
        return self && isQuietTime(self->quietFacts());
    }))
{ }

AppDelegate::~AppDelegate()
{
    // Tasks still suspended end at their next await without touching the delegate.
    m_lifetime.cancel();
}

void AppDelegate::applicationDidFinishLaunching() { m_launch->run(); }

bool AppDelegate::isQuietTime(const QuietFacts& facts)
{
    // After long idleness only the session counts, and an open window or bar no longer matters.
    // With the window open and the session idle, the moment is quiet from exactly
    // kQuietIdleSeconds on, but not just below it.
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

void AppDelegate::applicationOpenUrls(const QList<SchemeUrl>& urls)
{
    const QString scheme = m_services->callbackScheme();
    for (const SchemeUrl& url : urls) {
        // Checked before the sign-in handler, so a plain open address is never offered to it. The
        // scheme is compared without regard to case, the host exactly.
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
    // The steps up to the log flush stand before the choice of reply, so they run on both ways
    // out.
    m_services->restoreDuckedVolume(kRestoreVolumeTimeoutSeconds);
    if (UpdateChain* updates = m_launch->updates())
        updates->updater().installOnQuit();
    LocalLog::flushNow();
    // A take under way is filed in the history before the end: quitting loses nothing said.
    const bool takes = m_session->phase() != DictationSession::Phase::idle;
    if (!takes && !m_services->settingsPushPending())
        return TerminateReply::now;
    // The reply "later" leaves the quit pending until finishTermination answers it; the task is
    // kept in a member meanwhile.
    m_termination.emplace(finishTermination(takes, m_lifetime));
    return TerminateReply::later;
}

QCoro::Task<void> AppDelegate::finishTermination(bool takes, CancelToken token)
{
    // An own share keeps the services alive while the flush is suspended, even if the delegate
    // goes away.
    const std::shared_ptr<AppServices> services = m_services;
    if (takes) {
        co_await m_session->quit();
        if (token.isCancelled())
            co_return;
    }
    // Asked anew, because finishing the take can last a while and the earlier answer may no longer
    // hold.
    if (services->settingsPushPending()) {
        co_await services->flushSettings();
        if (token.isCancelled())
            co_return;
    }
    Application::shared().replyToApplicationShouldTerminate(true);
}

} // namespace vq
