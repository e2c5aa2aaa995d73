#pragma once

#include "core/Logger.h"
#include "core/Task.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSystemTrayIcon;

namespace vq {

class AppServices;
class DictationSession;
class StatusMenu;
class UpdateChain;

// The application's launch, once the event loop runs: run() takes its steps in their order, from
// the local log to the status icon following the session. What a first window does not need (the
// status item, the session's start, the launch report) follows the first frame of the window the
// launch shows by its end, or comes at once when none shows; the resting bar also waits for the
// window the account read chooses and its first frame. Then the session is refreshed for as long
// as the launch lives; its tasks end with it.
class Launch : public QObject {
    Q_OBJECT
public:
    // Refresh intervals of the session loop.
    static constexpr qint64 kSignedInRefreshMs = 3'600'000;
    static constexpr qint64 kTokenStoredRefreshMs = 60'000;
    static constexpr qint64 kNoTokenRefreshMs = 3'600'000;
    // After a silent relaunch, activation is given up for this long.
    static constexpr qint64 kYieldActivationMs = 5'000;
    // How long the resting bar waits for an account read that has not chosen the first window yet
    // (a service that does not answer): the bar comes by then.
    static constexpr qint64 kFirstWindowChoiceMs = 3'000;

    // `session` is started by the launch; `isQuiet` is the quiet-time rule updates are installed
    // by. Both must outlive the launch.
    Launch(std::shared_ptr<AppServices> services, DictationSession& session, std::function<bool()> isQuiet);
    ~Launch() override;

    // The launch's steps, in their order.
    void run();

    // The sleep before the next session refresh, and whether that refresh runs. May read the
    // keyring (without interaction) when no token is cached.
    struct RefreshStep {
        qint64 intervalMs = 0;
        bool refresh = false;
    };
    RefreshStep nextRefreshStep();

    // The self-update, once the launch made it.
    UpdateChain* updates() const { return m_updates.get(); }
    QSystemTrayIcon* statusItem() const { return m_statusItem.get(); }
    // The symbol the status item shows and whether it is drawn disabled.
    QString statusSymbol() const { return m_statusSymbol; }
    bool statusAppearsDisabled() const { return m_statusAppearsDisabled; }
    bool isSilentRelaunch() const { return m_silentRelaunch; }

private:
    void stayInTrayIfSilentlyRelaunched();
    void yieldActivation();
    void startUpdates();
    void setUpStatusItem();
    void followSessionState();
    void updateStatusIcon(bool signedIn);
    // The account settled and the first window chosen, then the loop that refreshes the session.
    QCoro::Task<void> settleAccount(CancelToken token);
    void chooseFirstWindow();
    void restoreWindowAfterRelaunch(bool showWindow);
    QCoro::Task<void> refreshLoop(CancelToken token);
    // Runs `step` once the window the launch shows by its end has drawn its first frame, or at
    // once when none shows; steps run in the order they were handed in.
    void afterLaunchFrame(std::function<void()> step);
    // Runs `step` after those, once the account read has chosen the first window and that window
    // has drawn its first frame, or at once when it chose none.
    void afterFirstWindow(std::function<void()> step);
    void launchFrameDrawn();
    void firstWindowChosen();
    static void runSteps(std::vector<std::function<void()>>& steps);

    const Logger m_log{QStringLiteral("Launch")};
    std::shared_ptr<AppServices> m_services;
    DictationSession& m_session;
    std::function<bool()> m_isQuiet;
    std::unique_ptr<UpdateChain> m_updates;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    std::unique_ptr<StatusMenu> m_statusMenu;
    QString m_statusSymbol;
    bool m_statusAppearsDisabled = false;
    bool m_silentRelaunch = false;
    // The work waiting for the launch's first frame and for the chosen first window, whether
    // that frame was asked for and has drawn, and whether the launch has chosen the window.
    std::vector<std::function<void()>> m_afterLaunchFrame;
    std::vector<std::function<void()>> m_afterFirstWindow;
    bool m_launchFrameRequested = false;
    bool m_launchFrameDrawn = false;
    bool m_firstWindowChosen = false;
    // Cancelled when the launch goes: every task it started ends at its next await.
    CancelToken m_lifetime;
    std::optional<QCoro::Task<void>> m_launchReport;
    std::optional<QCoro::Task<void>> m_account;
    std::optional<QCoro::Task<void>> m_refreshLoop;
};

} // namespace vq
