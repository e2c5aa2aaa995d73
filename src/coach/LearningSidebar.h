#pragma once

#include "coach/LearningSidebarPayload.h"
#include "core/Clock.h"
#include "core/KeptTasks.h"
#include "core/Logger.h"
#include "core/Task.h"
#include "service/ClientError.h"

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

namespace vq {

// The sidebar's learning summary: loaded from the service when the signed-in account changes
// and a few seconds after the newest history entry changes, kept until the next load. Signed
// out, before the first answer and after a failed load it is the empty summary. An account
// change empties it at once, so another account's habits never show while the new account's
// load is under way. Main thread.
class LearningSidebar : public QObject {
    Q_OBJECT
public:
    // How long after the newest history entry changes the summary is loaded again: the service
    // scores a take before it counts it.
    static constexpr qint64 kAfterTakeMs = 8000;

    struct Links {
        // The signed-in account's user id; nothing when signed out. Unset: always signed out.
        std::function<std::optional<QString>()> userId;
        // The id of the history's newest entry; nothing when it is empty.
        std::function<std::optional<QUuid>()> newestEntry;
        // Fetches the summary for the signed-in account.
        std::function<QCoro::Task<ServiceResult<LearningSidebarPayload>>(CancelToken)> fetch;
    };

    // Reads the account and the newest entry as they are now; signed in, a load starts at once.
    explicit LearningSidebar(Links links = {}, Clock& clock = Clock::shared());
    ~LearningSidebar() override;

    static LearningSidebar& shared();

    const LearningSidebarPayload& payload() const { return m_payload; }

    // Loads the summary after `delayMs` (continuous time), replacing any pending refresh. A
    // delayed request never holds back a load due at once (an account change, the window shown):
    // it waits behind that load instead, for its full delay.
    void refresh(qint64 delayMs);

    // The session published: when the account differs from the last one seen, the summary is
    // emptied and loaded at once.
    void accountMayHaveChanged();
    // The history published: when its newest entry differs from the last one seen, the summary is
    // loaded again after kAfterTakeMs.
    void historyMayHaveChanged();

Q_SIGNALS:
    // Every load publishes, an equal summary too.
    void payloadChanged();

private:
    QCoro::Task<void> run(CancelToken token);
    QCoro::Task<void> load(CancelToken token);
    void publish(LearningSidebarPayload payload);

    Links m_links;
    Clock& m_clock;
    const Logger m_log{QStringLiteral("LearningSidebar")};
    LearningSidebarPayload m_payload;
    std::optional<QString> m_account;
    std::optional<QUuid> m_newest;
    // The pending refresh: its token, when it loads (continuous ms), whether it was asked for at
    // once (until that load ends), and a delayed request waiting behind it.
    CancelToken m_pending;
    qint64 m_dueMs = 0;
    bool m_atOnce = false;
    std::optional<qint64> m_followUpMs;
    CancelToken m_life;
    KeptTasks m_tasks;
};

} // namespace vq
