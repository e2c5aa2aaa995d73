/*
 * Declares a state machine whose caller owns the State, while the model holds only the version
 * comparison and the running versions. Events report what happened, Actions say what to do, and
 * the outcome of an Action comes back as a later Event: peekFeed is answered by feedSaw, and
 * confirmRestart by confirmed or declined. `staged` and `session` track the updater, while most
 * other fields remember wishes that must wait for it. Events must be reduced one after another on
 * the same State, since each builds on what the last one left.
 */
#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <compare>
#include <functional>
#include <optional>

namespace vq {

// The pure decision core of the self-update policy: every updater callback, feed answer, quiet
// tick, forced update and click becomes one Event; `reduce` changes the State in place and
// answers the Actions the policy carries out, in order. It reads no clock and does no I/O.
class UpdateModel {
public:
    using Compare = std::function<std::strong_ordering(const QString&, const QString&)>;

    // What the updater holds of a newer version.
    struct Staged {
        // A download that is not ready when its cycle finishes goes back to none.
        enum class Kind {
            downloading,
            ready,
            none
        };
        Kind kind = Kind::none;
        QString version;
        static Staged downloading(const QString& v) { return {Kind::downloading, v}; }
        static Staged ready(const QString& v) { return {Kind::ready, v}; }
        bool operator==(const Staged&) const = default;
    };

    // Where the updater's cycle stands; `asking` holds the version the installer asks about.
    struct Session {
        enum class Kind {
            asking,
            idle,
            running
        };
        Kind kind = Kind::idle;
        QString version;
        static Session asking(const QString& v) { return {Kind::asking, v}; }
        static Session running() { return {Kind::running, {}}; }
        bool operator==(const Session&) const = default;
    };

    // What set an install off, carried to the caller by replyInstall. When wishes compete in
    // decide(), user outranks forced and forced outranks quiet.
    enum class Trigger {
        quiet,
        user,
        forced
    };
    static QString describe(Trigger trigger);

    struct State {
        Staged staged;
        // Only rises, and holds only versions newer than the running build.
        std::optional<QString> newestKnown;
        Session session;
        // The install wish waiting for the installer's question to be answered; dropped if the
        // cycle ends without an answer and no further check is due.
        std::optional<Trigger> pending;
        // A user's install that needs no further confirmation; it outlives a skip to a newer
        // version.
        bool installWhenReady = false;
        // Once set by `reduce` it stays set; `autoPaused` only holds back its effect.
        bool forced = false;
        // A click made before anything was ready; ready() can turn it into a user trigger, and
        // cycleFinished() into the platform UI.
        bool userWaiting = false;
        // A check to start when the present cycle ends.
        bool checkWanted = false;
        // The higher version for which a lower one was skipped.
        std::optional<QString> chasing;
        // Versions chased in vain. `reduce` only adds to it, so the same version is not chased
        // again.
        QSet<QString> unreachable;
        bool autoPaused = false; // set by the policy before every event, never by `reduce`
        bool operator==(const State&) const = default;
    };

    struct Event {
        enum class Kind {
            feedSaw,
            downloadStarted,
            ready,
            installerAsked,
            offered,
            sessionStarted,
            checkBusy,
            cycleFinished,
            userClicked,
            quietTick,
            forced,
            confirmed,
            declined
        };
        Kind kind;
        // Left unset in feedSaw when there is no version to report; an open installer question is
        // settled all the same.
        std::optional<QString> version;
        bool userInitiated = false;

        static Event feedSaw(std::optional<QString> v) { return {Kind::feedSaw, std::move(v)}; }
        static Event downloadStarted(const QString& v) { return {Kind::downloadStarted, v}; }
        static Event ready(const QString& v) { return {Kind::ready, v}; }
        static Event installerAsked(const QString& v, bool userInitiated)
        {
            return {Kind::installerAsked, v, userInitiated};
        }
        static Event offered(const QString& v) { return {Kind::offered, v}; }
        static Event plain(Kind kind) { return {kind, std::nullopt}; }
        bool operator==(const Event&) const = default;
    };

    struct Action {
        enum class Kind {
            replyInstall,
            replyDiscard,
            confirmRestart,
            peekFeed,
            startCheck,
            replyContinue,
            replySkip,
            replyDismiss,
            showPlatformUI,
            sayDownloading
        };
        Kind kind;
        Trigger by = Trigger::quiet; // replyInstall only
        QString version; // replyDiscard and confirmRestart only

        static Action replyInstall(Trigger t) { return {Kind::replyInstall, t, {}}; }
        static Action replyDiscard(const QString& v) { return {Kind::replyDiscard, Trigger::quiet, v}; }
        static Action confirmRestart(const QString& v) { return {Kind::confirmRestart, Trigger::quiet, v}; }
        static Action plain(Kind kind) { return {kind, Trigger::quiet, {}}; }
        bool operator==(const Action&) const = default;
    };

    // `compare` must hold a callable, as calling an empty std::function throws.
    UpdateModel(Compare compare, QStringList running) : m_compare(std::move(compare)), m_running(std::move(running)) { }

    QList<Action> reduce(State& state, const Event& event) const;
    const QStringList& running() const { return m_running; }

private:
    bool isNewer(const QString& v) const;
    bool isHigher(const QString& a, const QString& b) const { return m_compare(a, b) > 0; }
    void noteNewest(State& s, const QString& v) const;
    void settleChase(State& s, const QString& v) const;
    std::optional<QString> worthwhileNewer(const State& s, const QString& staged) const;
    static QList<Action> check(State& s);
    static QList<Action> checkUnlessAsking(State& s);
    QList<Action> decide(State& s, QString staged) const;

    QList<Action> feedSaw(State& s, const std::optional<QString>& v) const;
    QList<Action> ready(State& s, const QString& v) const;
    QList<Action> installerAsked(State& s, const QString& v, bool userInitiated) const;
    QList<Action> offered(State& s, const QString& v) const;
    static QList<Action> cycleFinished(State& s);
    static QList<Action> userClicked(State& s);
    static QList<Action> forced(State& s);
    QList<Action> declined(State& s) const;

    Compare m_compare;
    QStringList m_running;
};

} // namespace vq
