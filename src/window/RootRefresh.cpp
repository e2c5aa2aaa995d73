/*
 * Runs the session refresh to its end before the sidebar's, skipping a step whose link is unset;
 * destruction cancels the token the coroutine checks.
 */
#include "window/RootRefresh.h"

namespace vq {

RootRefresh::RootRefresh(Links links) : m_links(std::move(links)) { }

RootRefresh::~RootRefresh() { m_lifetime.cancel(); }

void RootRefresh::run() { m_tasks.add(refresh(m_lifetime)); }

QCoro::Task<void> RootRefresh::refresh(CancelToken token)
{
    if (m_links.refreshSession)
        co_await m_links.refreshSession();
    // Checked before m_links is read again, as the object may have been destroyed during the
    // await.
    if (token.isCancelled())
        co_return;
    if (m_links.refreshSidebar)
        m_links.refreshSidebar();
}

} // namespace vq
