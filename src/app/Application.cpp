/*
 * Holds URLs and relaunches back until a delegate is set and finishLaunching() has run; after that
 * they pass straight to the delegate. terminate() asks the delegate, and
 * replyToApplicationShouldTerminate() ends the event loop, at once or when a delayed answer
 * arrives. Without a delegate, terminate() quits directly.
 */
#include "app/Application.h"

#include "core/Shared.h"

#include <QCoreApplication>

namespace vq {

Application& Application::shared() { return Shared<Application>::get(); }

void Application::finishLaunching()
{
    if (m_launched || !m_delegate)
        return;
    // Set before the delegate is called, so that an open() or reopen() made from inside it is
    // delivered directly, not queued.
    m_launched = true;
    m_delegate->applicationDidFinishLaunching();
    if (m_pendingReopen) {
        m_pendingReopen = false;
        m_delegate->applicationShouldHandleReopen(false);
    }
    if (!m_pendingUrls.isEmpty())
        m_delegate->applicationOpenUrls(std::exchange(m_pendingUrls, {}));
}

void Application::open(const QList<SchemeUrl>& urls)
{
    if (urls.isEmpty())
        return;
    if (!m_launched || !m_delegate) {
        m_pendingUrls += urls;
        return;
    }
    m_delegate->applicationOpenUrls(urls);
}

void Application::reopen(bool hasVisibleWindows)
{
    if (!m_launched || !m_delegate) {
        m_pendingReopen = true;
        return;
    }
    m_delegate->applicationShouldHandleReopen(hasVisibleWindows);
}

void Application::terminate()
{
    if (m_awaitingReply)
        return;
    if (m_delegate && m_delegate->applicationShouldTerminate() == ApplicationDelegate::TerminateReply::later) {
        m_awaitingReply = true;
        return;
    }
    replyToApplicationShouldTerminate(true);
}

void Application::replyToApplicationShouldTerminate(bool shouldTerminate)
{
    // Cleared on a refusal too, so the next terminate() asks again.
    m_awaitingReply = false;
    if (!shouldTerminate)
        return;
    if (m_quit)
        m_quit();
    else
        QCoreApplication::exit(0);
}

} // namespace vq
