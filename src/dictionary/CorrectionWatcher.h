#pragma once

// Learns from the corrections the person makes right after a paste. Armed with the text just
// pasted, it waits a second, then watches the focused field (one reading a second) until the
// person is done: the field stays quiet for 8 s, another application comes forward, the focus
// moves to another element, the field can no longer be read, 180 s pass, or the next take or
// paste begins. It then compares the field with what it held when the session opened, turns the
// differences into edit pairs and sends them to the service, and refreshes the dictionary when
// the service learned a term.
//
// What the field holds stays in memory for the session only and is never logged: the log gets
// counts. Terminals and password fields are never watched (their text holds secrets).

#include "core/Clock.h"
#include "core/Logger.h"
#include "core/Pending.h"
#include "core/Task.h"
#include "dictionary/EditPairs.h"
#include "platform/Workspace.h"
#include "service/ClientError.h"

#include <QObject>

#include <functional>
#include <list>
#include <memory>
#include <optional>

namespace vq {

class Accessibility;

class CorrectionWatcher : public QObject {
public:
    struct Links {
        Accessibility& accessibility;
        Workspace& workspace;
        // Sends one session's pairs and the kind of application they were made in for the
        // service to learn from; answers the terms it learned (TermsApi::learnCorrections).
        std::function<QCoro::Task<ServiceResult<QStringList>>(QList<EditPair>, QString)> learn;
        // Refreshes the dictionary after the service learned a term; none: nothing is refreshed.
        std::function<QCoro::Task<void>()> refreshTerms;
        Clock& clock;
        // Whether the person lets the application learn from their fixes (read when armed).
        std::function<bool()> learning;
    };

    // Why a session ended, as the log names it.
    enum class Reason {
        dictation,
        app,
        focus,
        unreadable,
        idle,
        cap
    };
    static QString nameOf(Reason reason);

    // What happened to the sessions so far; counted for the process's life, logged on each close.
    struct Counts {
        int sessions = 0; // sessions attempted
        int unreadable = 0; // no focused element, or its text could not be read
        int secure = 0; // a password field or a terminal: not watched
        int pasteMissing = 0; // the field did not hold the pasted text
        int tooLarge = 0; // the field held more than kLargestField characters
        int unchanged = 0; // closed sessions without pairs
        int sent = 0; // closed sessions with pairs
        int pairs = 0; // pairs of those sessions
        bool operator==(const Counts&) const = default;
    };

    static constexpr qint64 kOpenDelayMs = 1000;
    static constexpr qint64 kPollMs = 1000;
    static constexpr qint64 kQuietMs = 8000;
    static constexpr qint64 kLongestSessionMs = 180000;
    static constexpr qsizetype kLargestField = 100000; // characters

    CorrectionWatcher() = default;
    explicit CorrectionWatcher(Links links);
    // Stops the watch at once; a send under way ends without touching the watcher.
    ~CorrectionWatcher() override;
    static CorrectionWatcher& shared();

    // Set once by the composition root; an unlinked watcher watches nothing.
    void link(Links links);

    // Right after a take's text was pasted (and landed, or could not be checked): `pastedText` is
    // exactly the text pasted, `target` the application it went to (none: the one in front).
    // Closes a session still open (its pairs are sent), then starts a new one when allowed.
    // Returns at once.
    void arm(QString pastedText, std::optional<RunningApp> target = std::nullopt);

    // Stops watching. `closing`: the open session ends as "dictation" and its pairs are sent (a new
    // take began); otherwise it is dropped unsent.
    void cancel(bool closing);

    // Stops watching (the open session is dropped) and waits until the watch and every send have
    // ended. For the owner, before it lets the watcher go.
    QCoro::Task<void> close();

    const Counts& counts() const { return m_counts; }
    bool isWatching() const { return m_active.has_value(); }

    // The kind of application the service is told about: "chat", "mail", "code", "notes",
    // "browser" or "other", by the application's identities (desktop ids and window classes).
    static QString appKind(const std::optional<RunningApp>& app);

private:
    struct Session {
        quint64 element = 0;
        std::optional<qint64> pid;
        QString baseline;
        QString pasted;
        QString app;
        QString latest;
    };

    QCoro::Task<void> watch(QString pasted, QString kind, std::optional<RunningApp> app, CancelToken token,
                            Pending<bool> done);
    // A session on the focused field, or none (a counter says why).
    QCoro::Task<std::optional<Session>> open(QString pasted, QString kind, std::optional<RunningApp> app,
                                             CancelToken token);
    void closeSession(Reason reason);
    QCoro::Task<void> finish(Session session, Reason reason, CancelToken life, Pending<bool> done);
    void stopWatch();

    std::optional<Links> m;
    Logger m_log{"CorrectionWatcher"};
    Counts m_counts;
    std::optional<Session> m_active;
    CancelToken m_watchToken;
    QMetaObject::Connection m_switchWatch;
    bool m_switched = false;
    CancelToken m_life;
    // Every task started and not yet ended, each with the flag it sets when it ends.
    std::list<std::pair<QCoro::Task<void>, Pending<bool>>> m_tasks;
};

} // namespace vq
