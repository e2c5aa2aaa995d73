/*
 * Decides, one event at a time, what to do with a staged or offered update. reduce() hands events
 * to handlers that edit the shared State and answer the replies or checks to carry out. An install
 * typically starts with a trigger that sets `pending` and wants a check; installerAsked() then
 * peeks at the feed, and feedSaw() and decide() settle the reply. When a higher version is known,
 * the staged one is skipped and the higher one chased in the cycle that cycleFinished() starts.
 */
#include "update/UpdateModel.h"

#include "update/UpdateVersion.h"

namespace vq {

using Action = UpdateModel::Action;
using AKind = UpdateModel::Action::Kind;
using SessionKind = UpdateModel::Session::Kind;
using StagedKind = UpdateModel::Staged::Kind;

QString UpdateModel::describe(Trigger trigger)
{
    switch (trigger) {
    case Trigger::quiet: return QStringLiteral("quiet");
    case Trigger::user: return QStringLiteral("user");
    case Trigger::forced: return QStringLiteral("forced");
    }
    return {};
}

bool UpdateModel::isNewer(const QString& v) const { return UpdateVersion::isNewer(v, m_running); }

void UpdateModel::noteNewest(State& s, const QString& v) const
{
    if (isNewer(v) && (!s.newestKnown || isHigher(v, *s.newestKnown)))
        s.newestKnown = v;
}

// The first version to turn up ends a chase. If 1.3 was chased and 1.2 came back, 1.3 is marked
// unreachable, so worthwhileNewer() lets 1.2 through the next time instead of skipping it again
// and again.
void UpdateModel::settleChase(State& s, const QString& v) const
{
    if (!s.chasing)
        return;
    const QString chased = *s.chasing;
    s.chasing.reset();
    if (isHigher(chased, v))
        s.unreachable.insert(chased);
}

// Looks at `newestKnown` alone: once that one is unreachable, nothing is worth waiting for until
// noteNewest() records a higher version.
std::optional<QString> UpdateModel::worthwhileNewer(const State& s, const QString& staged) const
{
    if (s.newestKnown && !s.unreachable.contains(*s.newestKnown) && isHigher(*s.newestKnown, staged))
        return s.newestKnown;
    return std::nullopt;
}

// Outside idle the wish is only noted in `checkWanted`, and cycleFinished() starts the check, so
// two cycles are not started on top of each other.
QList<Action> UpdateModel::check(State& s)
{
    if (s.session.kind == SessionKind::idle) {
        s.session = Session::running();
        return {Action::plain(AKind::startCheck)};
    }
    s.checkWanted = true;
    return {};
}

// An open installer question is still to be answered by way of decide(), which reads the `pending`
// just set, so no further check is needed.
QList<Action> UpdateModel::checkUnlessAsking(State& s)
{
    if (s.session.kind == SessionKind::asking)
        return {};
    return check(s);
}

// Answers the open installer question with exactly one reply. `staged` is taken by value because a
// caller may pass the session's own version, which the first statement overwrites.
QList<Action> UpdateModel::decide(State& s, QString staged) const
{
    s.session = Session::running();
    // `installWhenReady` and `forced` are left set on a skip, so ready() can raise the trigger
    // again when the chased version arrives.
    if (const std::optional<QString> newer = worthwhileNewer(s, staged)) {
        s.staged = Staged{};
        s.pending.reset();
        s.checkWanted = true;
        s.chasing = newer;
        return {Action::plain(AKind::replySkip)};
    }
    Trigger trigger;
    if (s.pending) {
        // A user's wish outranks a forced update, even when `pending` has since been turned to
        // forced.
        if (*s.pending == Trigger::user || s.installWhenReady)
            trigger = Trigger::user;
        else if (*s.pending == Trigger::forced || s.forced)
            trigger = Trigger::forced;
        else
            trigger = Trigger::quiet;
    } else if (s.installWhenReady) {
        trigger = Trigger::user;
    } else if (s.forced && !s.autoPaused) {
        trigger = Trigger::forced;
    } else {
        s.pending.reset();
        return {Action::plain(AKind::replyDismiss)};
    }
    s.pending.reset();
    s.installWhenReady = false;
    s.checkWanted = false;
    return {Action::replyInstall(trigger)};
}

QList<Action> UpdateModel::feedSaw(State& s, const std::optional<QString>& v) const
{
    if (v)
        noteNewest(s, *v);
    if (s.session.kind != SessionKind::asking)
        return {};
    const QString asked = s.session.version;
    // A user's click needs a confirmation first. The session stays asking until confirmed or
    // declined arrives, and the question names the version to be installed: 1.3 if the staged 1.2
    // is to be skipped for it.
    if (s.pending == Trigger::user && !s.installWhenReady)
        return {Action::confirmRestart(worthwhileNewer(s, asked).value_or(asked))};
    return decide(s, asked);
}

QList<Action> UpdateModel::ready(State& s, const QString& v) const
{
    settleChase(s, v);
    noteNewest(s, v);
    s.staged = Staged::ready(v);
    // A version that is not newer also leads to a check, as installerAsked() is where it gets
    // discarded.
    if (!isNewer(v) || s.pending)
        return check(s);
    if (s.forced && !s.autoPaused) {
        s.pending = Trigger::forced;
        return check(s);
    }
    if (s.installWhenReady) {
        s.pending = Trigger::user;
        return check(s);
    }
    if (s.userWaiting) {
        s.userWaiting = false;
        s.pending = Trigger::user;
        return check(s);
    }
    return {};
}

QList<Action> UpdateModel::installerAsked(State& s, const QString& v, bool userInitiated) const
{
    settleChase(s, v);
    noteNewest(s, v);
    if (!isNewer(v)) {
        s.session = Session::running();
        s.staged = Staged{};
        // The user's wish outlives the discarded version: cycleFinished() shows the platform UI
        // for it if nothing else turns up.
        if (s.pending == Trigger::user || s.installWhenReady)
            s.userWaiting = true;
        s.pending.reset();
        s.installWhenReady = false;
        return {Action::replyDiscard(v)};
    }
    s.staged = Staged::ready(v);
    s.session = Session::asking(v);
    const bool forcing = s.forced && !s.autoPaused;
    if (!s.pending) {
        if (userInitiated)
            s.pending = Trigger::user;
        if (forcing)
            s.pending = Trigger::forced;
    } else if (forcing) {
        // A click overtaken by a forced update is kept in `installWhenReady`, so decide() still
        // names the user as the trigger, and feedSaw() asks for no confirmation.
        if (*s.pending == Trigger::user)
            s.installWhenReady = true;
        s.pending = Trigger::forced;
    }
    return {Action::plain(AKind::peekFeed)};
}

QList<Action> UpdateModel::offered(State& s, const QString& v) const
{
    settleChase(s, v);
    if (!isNewer(v))
        return {Action::replyDiscard(v)};
    if (const std::optional<QString> newer = worthwhileNewer(s, v)) {
        s.checkWanted = true;
        s.chasing = newer;
        return {Action::plain(AKind::replySkip)};
    }
    return {Action::plain(AKind::replyContinue)};
}

QList<Action> UpdateModel::cycleFinished(State& s)
{
    s.session = Session{};
    if (s.staged.kind == StagedKind::downloading)
        s.staged = Staged{};
    // Comes before the clearing below, so a chase begun by a skip gets its own cycle before it is
    // judged, and `pending` survives into that cycle.
    if (s.checkWanted) {
        s.checkWanted = false;
        s.session = Session::running();
        return {Action::plain(AKind::startCheck)};
    }
    // The chase ended with nothing staged, so its version is not chased again.
    if (s.staged.kind == StagedKind::none && s.chasing) {
        s.unreachable.insert(*s.chasing);
        s.chasing.reset();
    }
    QList<Action> result;
    // A trigger still pending here got no answer and no further check is due, so a ready version
    // is given up; only a user's click leads to something visible.
    if (s.pending) {
        const Trigger cleared = *s.pending;
        s.pending.reset();
        if (s.staged.kind == StagedKind::ready)
            s.staged = Staged{};
        if (cleared == Trigger::user)
            result.append(Action::plain(AKind::showPlatformUI));
    }
    if (s.userWaiting) {
        s.userWaiting = false;
        if (result.isEmpty())
            result.append(Action::plain(AKind::showPlatformUI));
    }
    return result;
}

QList<Action> UpdateModel::userClicked(State& s)
{
    if (s.session.kind == SessionKind::asking && s.pending == Trigger::user)
        return {};
    switch (s.staged.kind) {
    case StagedKind::downloading: s.userWaiting = true; return {Action::plain(AKind::sayDownloading)};
    case StagedKind::none:
        if (s.session.kind == SessionKind::idle)
            return {Action::plain(AKind::showPlatformUI)};
        s.userWaiting = true;
        return {};
    case StagedKind::ready:
        s.pending = Trigger::user;
        s.installWhenReady = false;
        return checkUnlessAsking(s);
    }
    return {};
}

QList<Action> UpdateModel::forced(State& s)
{
    const bool wasForced = s.forced;
    s.forced = true;
    // The flag is kept while paused; ready() and decide() can act on it once the pause is over.
    if (s.autoPaused)
        return {};
    switch (s.staged.kind) {
    case StagedKind::downloading: return {};
    case StagedKind::none: return check(s);
    case StagedKind::ready:
        if (wasForced && s.pending == Trigger::forced)
            return {};
        if (s.pending == Trigger::user)
            s.installWhenReady = true;
        s.pending = Trigger::forced;
        return checkUnlessAsking(s);
    }
    return {};
}

QList<Action> UpdateModel::declined(State& s) const
{
    s.pending.reset();
    if (s.session.kind != SessionKind::asking)
        return {};
    if (const std::optional<QString> newer = worthwhileNewer(s, s.session.version)) {
        s.session = Session::running();
        s.staged = Staged{};
        s.checkWanted = true;
        s.chasing = newer;
        return {Action::plain(AKind::replySkip)};
    }
    // `staged` is left as it is, so a later quiet tick can still install this version.
    s.session = Session::running();
    return {Action::plain(AKind::replyDismiss)};
}

QList<Action> UpdateModel::reduce(State& s, const Event& event) const
{
    const QString v = event.version.value_or(QString());
    switch (event.kind) {
    case Event::Kind::feedSaw: return feedSaw(s, event.version);
    case Event::Kind::downloadStarted:
        settleChase(s, v);
        noteNewest(s, v);
        s.staged = Staged::downloading(v);
        return {};
    case Event::Kind::ready: return ready(s, v);
    case Event::Kind::installerAsked: return installerAsked(s, v, event.userInitiated);
    case Event::Kind::offered: return offered(s, v);
    case Event::Kind::sessionStarted:
        if (s.session.kind == SessionKind::idle)
            s.session = Session::running();
        return {};
    case Event::Kind::checkBusy:
        if (s.session.kind == SessionKind::idle)
            s.session = Session::running();
        s.checkWanted = true;
        return {};
    case Event::Kind::cycleFinished: return cycleFinished(s);
    case Event::Kind::userClicked: return userClicked(s);
    case Event::Kind::quietTick:
        if (s.autoPaused || s.staged.kind != StagedKind::ready || s.pending)
            return {};
        s.pending = Trigger::quiet;
        return checkUnlessAsking(s);
    case Event::Kind::forced: return forced(s);
    case Event::Kind::confirmed:
        // Set even when no question is open, so a later ready() can go on to install without
        // asking.
        s.installWhenReady = true;
        if (s.session.kind == SessionKind::asking)
            return decide(s, s.session.version);
        return {};
    case Event::Kind::declined: return declined(s);
    }
    return {};
}

} // namespace vq
