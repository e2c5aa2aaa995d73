#pragma once

// The main window's task each time it comes on screen: the session is refreshed, and once that
// is done the learning sidebar asks for its summary. A refresh still running when the window
// shows again keeps going; another one starts beside it.

#include "core/KeptTasks.h"
#include "core/Task.h"

#include <functional>

namespace vq {

class RootRefresh {
public:
    struct Links {
        std::function<QCoro::Task<void>()> refreshSession;
        std::function<void()> refreshSidebar;
    };

    explicit RootRefresh(Links links);
    ~RootRefresh();
    RootRefresh(const RootRefresh&) = delete;
    RootRefresh& operator=(const RootRefresh&) = delete;

    // The window came on screen.
    void run();

private:
    QCoro::Task<void> refresh(CancelToken token);

    Links m_links;
    CancelToken m_lifetime;
    KeptTasks m_tasks;
};

} // namespace vq
