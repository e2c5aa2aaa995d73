#pragma once

#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"

#include <QCoro/QCoroTask>
#include <QObject>

#include <functional>

namespace vq {

class ServerClient;
class Settings;

// Keeps the preferences that follow the account in step with it. A pull fetches the two stored
// snapshots (account scope, then release scope) and adopts what the service holds, or seeds it
// with the local values when it holds nothing; every change of the settings pushes both
// snapshots 2 s after the last change of a burst; flush() pushes what is pending, within 3 s, at
// quit and before a sign-out. Nothing is pushed for an account until one of its pulls had both
// fetches answer: a change before that is held, and pulled over before it is pushed, so this
// device's values never overwrite what the account holds unread. Main thread.
class SettingsSync : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDebounceMs = 2000;
    static constexpr qint64 kFlushMs = 3000;

    struct Links {
        std::function<bool()> isSignedIn;
        // The window preview mode: no request at all.
        std::function<bool()> isWindowPreview;
    };

    SettingsSync(Settings& settings, ServerClient& client, Links links, Clock& clock = Clock::shared());
    ~SettingsSync() override;

    static SettingsSync& shared();

    // Follows the settings' changes from now on; a second call does nothing.
    void start();
    // Fetches both snapshots and adopts or seeds.
    QCoro::Task<void> pull();
    // A push was scheduled since launch or the last flush (its handle is held).
    bool hasPendingPush() const { return m_pushHeld; }
    // Drops the pending push and forgets the account's pull, so nothing is pushed for an account
    // that is leaving.
    void cancelPendingPush();
    // Pushes now when a push is pending, giving up after kFlushMs.
    QCoro::Task<void> flush();
    // True while fetched values are written into the settings: the changes they make are the
    // account's, not the person's.
    bool isApplying() const { return m_applying; }

private:
    enum class Fetch {
        stored,
        nothing,
        failed
    };
    struct PullOutcome {
        Fetch account = Fetch::failed;
        Fetch release = Fetch::failed;
        bool bothAnswered() const { return account != Fetch::failed && release != Fetch::failed; }
    };

    bool idle() const;
    // Restarts the debounce of a push (a change of the settings does so unless it is the
    // account's values being applied).
    void schedulePush();
    QCoro::Task<void> debouncedPush(CancelToken token);
    // Pulls first when this account was never pulled in full, then pushes; holds the push when the
    // pull still cannot read the account.
    QCoro::Task<void> pushOnceSettled(CancelToken token);
    QCoro::Task<PullOutcome> pullNow(CancelToken token);
    QCoro::Task<void> push(CancelToken token);
    template <class Snapshot>
    void apply(const Snapshot& snapshot);

    Settings& m_settings;
    ServerClient& m_client;
    Links m_links;
    Clock& m_clock;
    Logger m_log{QStringLiteral("SettingsSync")};
    bool m_started = false;
    bool m_applying = false;
    bool m_pushHeld = false;
    // A pull of the signed-in account had both fetches answer: pushes may go out.
    bool m_settled = false;
    CancelToken m_pushToken;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
