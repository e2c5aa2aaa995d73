#pragma once

#include "app/Application.h"
#include "core/Logger.h"
#include "core/Task.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

class QSystemTrayIcon;

namespace vq {

class AppServices;
class BackgroundUpdate;
class DictationSession;
class StatusMenu;
class UpdateUserDriver;
class Updater;

// The application delegate: runs the launch, the start-up's last step (Startup::run), then one
// task that settles the signed-in state and refreshes the session for as long as the process lives;
// answers the application's URLs and relaunches; holds the quit until the takes under way are
// filed in the history and a pending settings push is flushed. It owns the one DictationSession and the self-update
// policy object.
class AppDelegate : public QObject, public ApplicationDelegate {
    Q_OBJECT
public:
    // Refresh intervals of the session loop.
    static constexpr qint64 kSignedInRefreshMs = 3'600'000;
    static constexpr qint64 kTokenStoredRefreshMs = 60'000;
    static constexpr qint64 kNoTokenRefreshMs = 3'600'000;
    // After a silent relaunch, activation is given up for this long.
    static constexpr qint64 kYieldActivationMs = 5'000;
    // The quiet-time rule's idle threshold.
    static constexpr double kQuietIdleSeconds = 300.0;
    // How long quitting waits for a ducked volume to come back.
    static constexpr double kRestoreVolumeTimeoutSeconds = 1.0;

    explicit AppDelegate(std::shared_ptr<AppServices> services);
    ~AppDelegate() override;

    void applicationDidFinishLaunching() override;
    void applicationOpenUrls(const QList<SchemeUrl>& urls) override;
    bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
    TerminateReply applicationShouldTerminate() override;

    // What the quiet-time rule looks at.
    struct QuietFacts {
        double secondsSinceLastInput = 0;
        bool sessionIdle = true;
        bool windowIsOpen = false;
        bool pillSessionShown = false;
        bool barOpen = false;
    };
    // True when an update may be installed now.
    static bool isQuietTime(const QuietFacts& facts);
    QuietFacts quietFacts() const;
    // The facts as `session` and its pill show them, with the desktop's.
    static QuietFacts quietFacts(const DictationSession& session, double secondsSinceLastInput, bool windowIsOpen);

    // The sleep before the next session refresh, and whether that refresh runs. May read the
    // keyring (without interaction) when no token is cached.
    struct RefreshStep {
        qint64 intervalMs = 0;
        bool refresh = false;
    };
    RefreshStep nextRefreshStep();

    DictationSession& session() { return *m_session; }
    BackgroundUpdate& backgroundUpdate() { return *m_backgroundUpdate; }
    Updater* updater() const { return m_updater.get(); }
    QSystemTrayIcon* statusItem() const { return m_statusItem.get(); }
    // The symbol the status item shows and whether it is drawn disabled.
    QString statusSymbol() const { return m_statusSymbol; }
    bool statusAppearsDisabled() const { return m_statusAppearsDisabled; }
    bool isSilentRelaunch() const { return m_silentRelaunch; }

private:
    // The launch's work the first window does not need: the status item, the session and its
    // services, the launch report, the bar.
    void finishLaunchingAfterWindow();
    void setUpStatusItem();
    void updateStatusIcon(bool signedIn);
    void yieldActivation();
    QCoro::Task<void> postLaunch(bool silentRelaunch, CancelToken token);
    QCoro::Task<void> refreshLoop(CancelToken token);
    // Files the takes under way (`takes`), then flushes a pending settings push, then lets the
    // application end.
    QCoro::Task<void> finishTermination(bool takes, CancelToken token);

    const Logger m_log{QStringLiteral("AppDelegate")};
    std::shared_ptr<AppServices> m_services;
    std::unique_ptr<QSystemTrayIcon> m_statusItem;
    std::unique_ptr<StatusMenu> m_statusMenu;
    std::unique_ptr<DictationSession> m_session;
    std::unique_ptr<Updater> m_updater;
    std::unique_ptr<UpdateUserDriver> m_updateUserDriver;
    std::unique_ptr<BackgroundUpdate> m_backgroundUpdate;
    QString m_statusSymbol;
    bool m_statusAppearsDisabled = false;
    bool m_silentRelaunch = false;
    // Cancelled when the delegate goes: every task it started ends at its next await.
    CancelToken m_lifetime;
    std::optional<QCoro::Task<void>> m_launchReport;
    std::optional<QCoro::Task<void>> m_postLaunch;
    std::optional<QCoro::Task<void>> m_termination;
};

} // namespace vq
