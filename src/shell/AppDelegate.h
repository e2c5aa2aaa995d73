#pragma once

#include "app/Application.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "shell/Launch.h"

#include <QObject>

#include <memory>
#include <optional>

namespace vq {

class AppServices;
class DictationSession;

// The application delegate: its launch (Launch, the start-up's last step) runs when launching
// finishes; it answers the application's URLs and relaunches, and holds the quit until the takes
// under way are filed in the history and a pending settings push is flushed. It owns the one
// DictationSession and the launch, and gives the self-update its quiet-time rule.
class AppDelegate : public QObject, public ApplicationDelegate {
    Q_OBJECT
public:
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

    DictationSession& session() { return *m_session; }
    Launch& launch() { return *m_launch; }

private:
    // Files the takes under way (`takes`), then flushes a pending settings push, then lets the
    // application end.
    QCoro::Task<void> finishTermination(bool takes, CancelToken token);

    const Logger m_log{QStringLiteral("AppDelegate")};
    std::shared_ptr<AppServices> m_services;
    std::unique_ptr<DictationSession> m_session;
    std::unique_ptr<Launch> m_launch;
    // Cancelled when the delegate goes: every task it started ends at its next await.
    CancelToken m_lifetime;
    std::optional<QCoro::Task<void>> m_termination;
};

} // namespace vq
