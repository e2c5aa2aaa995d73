#pragma once

#include "app/launch/SchemeUrl.h"
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace vq {

// What the application object asks of its delegate.
class ApplicationDelegate {
public:
    enum class TerminateReply {
        now,
        later
    };

    virtual ~ApplicationDelegate() = default;
    virtual void applicationDidFinishLaunching() = 0;
    virtual void applicationOpenUrls(const QList<SchemeUrl>& urls) = 0;
    virtual bool applicationShouldHandleReopen(bool hasVisibleWindows) = 0;
    // `later` promises a call of Application::replyToApplicationShouldTerminate().
    virtual TerminateReply applicationShouldTerminate() = 0;
};

// The application as a whole: it holds the delegate, hands it URLs and relaunches once
// launching has finished, and runs the one quit path (the Quit command, the status menu and
// SIGTERM/SIGINT all end here).
class Application : public QObject {
    Q_OBJECT
public:
    static Application& shared();

    void setDelegate(ApplicationDelegate* delegate) { m_delegate = delegate; }
    // What ends the event loop (tests replace it).
    void setQuitAction(std::function<void()> quit) { m_quit = std::move(quit); }

    // Tells the delegate that launching finished, then delivers what arrived meanwhile.
    void finishLaunching();
    bool hasFinishedLaunching() const { return m_launched; }

    // URLs of the application's scheme; kept until launching has finished.
    void open(const QList<SchemeUrl>& urls);
    // The application was started again while running.
    void reopen(bool hasVisibleWindows);

    // Asks the delegate whether to end now; ends the event loop now or after its reply. A second
    // request while a reply is awaited is ignored.
    void terminate();
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    bool isTerminating() const { return m_awaitingReply; }

private:
    ApplicationDelegate* m_delegate = nullptr;
    std::function<void()> m_quit;
    bool m_launched = false;
    bool m_awaitingReply = false;
    QList<SchemeUrl> m_pendingUrls;
    bool m_pendingReopen = false;
};

} // namespace vq
