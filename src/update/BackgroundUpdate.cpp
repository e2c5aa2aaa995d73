/*
 * Funnels everything that happens to an update through send(), which reduces an event into
 * m_state, performs the resulting actions in order and then starts or stops the quiet-time poll to
 * match. The updater's open question waits in m_heldReply until an action answers it, so the reply
 * has to be held before the event that reports it is sent. Automatic installs pass the breaker
 * first, while those the person asked for skip it. Delayed steps go through later(), and a refused
 * build that stays stuck climbs one step at a time in escalate().
 */
#include "update/BackgroundUpdate.h"

#include "core/Defaults.h"
#include "core/Localized.h"
#include "service/ServerFlags.h"
#include "update/UpdateUserDriver.h"
#include "update/UpdateVersion.h"
#include "update/Updater.h"
#include "update/VersionComparator.h"

namespace vq {

namespace {
using Action = UpdateModel::Action;
using Event = UpdateModel::Event;
using Trigger = UpdateModel::Trigger;

const QString kPausedReason =
    QStringLiteral("automatic installs paused after %1 in 24 h").arg(UpdateBreaker::kMaximumInstalls);

// A QPointer goes null when its object is destroyed, so shared() gives null after the policy is
// gone instead of a dangling pointer.
QPointer<BackgroundUpdate>& current()
{
    static QPointer<BackgroundUpdate> p;
    return p;
}

// Made anew for each use, so nothing may be kept in the object between calls; the steps share the
// install record through Defaults.
UpdateBreaker breaker() { return UpdateBreaker(Defaults::shared()); }

QString isoDate(const QDateTime& t) { return t.toUTC().toString(Qt::ISODate); }

QString describe(const Event& e)
{
    // Indexed by the integer value of Event::Kind, so the order must match that enum, and a new
    // kind needs its name here or the lookup reads past the end.
    static const char* const names[] = {
        "feedSaw",       "downloadStarted", "ready",     "installerAsked", "offered",   "sessionStarted", "checkBusy",
        "cycleFinished", "userClicked",     "quietTick", "forced",         "confirmed", "declined"};
    QString text = QString::fromLatin1(names[int(e.kind)]);
    if (e.version)
        text += u'(' + *e.version + u')';
    return text;
}

QString describe(const QList<Action>& actions)
{
    // Indexed by Action::Kind in the same way; keep both lists in the same order.
    static const char* const names[] = {"replyInstall",   "replyDiscard",  "confirmRestart", "peekFeed",
                                        "startCheck",     "replyContinue", "replySkip",      "replyDismiss",
                                        "showPlatformUI", "sayDownloading"};
    QStringList parts;
    for (const Action& a : actions) {
        QString part = QString::fromLatin1(names[int(a.kind)]);
        if (a.kind == Action::Kind::replyInstall)
            part += u'(' + UpdateModel::describe(a.by) + u')';
        else if (!a.version.isEmpty())
            part += u'(' + a.version + u')';
        parts.append(part);
    }
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}
} // namespace

const FlagRow BackgroundUpdate::showWindowAfterRelaunch{QStringLiteral("app.showWindowAfterRelaunch")};

const QStringList& BackgroundUpdate::skipKeys()
{
    // replySkipUnremembered() pairs saved values with these keys by index, so the order must stay
    // fixed while the program runs.
    static const QStringList keys{Updater::skippedVersionKey, QStringLiteral("update.skippedMajorVersion"),
                                  QStringLiteral("update.skippedMajorSubreleaseVersion")};
    return keys;
}

// Spaces around the numbers are accepted: "1000, 200" gives a first check after 1000 ms and polls
// every 200 ms. "1000", "1000,0" and "1s,200" give nothing.
std::optional<BackgroundUpdate::Pace> BackgroundUpdate::Pace::parse(const QString& text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::nullopt;
    bool firstOk = false;
    bool pollOk = false;
    const Pace pace{parts[0].trimmed().toLongLong(&firstOk), parts[1].trimmed().toLongLong(&pollOk)};
    if (!firstOk || !pollOk || pace.firstCheckMs <= 0 || pace.quietPollMs <= 0)
        return std::nullopt;
    return pace;
}

// The variable is read only in a build that defines VQ_UPDATE_TEST_PACE; an unset or malformed
// value falls through to the default waits.
BackgroundUpdate::Pace BackgroundUpdate::Pace::ofBuild()
{
#ifdef VQ_UPDATE_TEST_PACE
    if (const auto pace = parse(qEnvironmentVariable(kTestPaceVariable)))
        return *pace;
#endif
    return {};
}

BackgroundUpdate::BackgroundUpdate(QStringList running, Clock& clock, Pace pace)
    : m_clock(clock), m_pace(pace), m_model(&VersionComparator::compare, std::move(running))
{
    current() = this;
    if (m_pace != Pace{})
        m_log.notice("The test pace: the first check after ", QString::number(m_pace.firstCheckMs),
                     " ms, a quiet-time poll every ", QString::number(m_pace.quietPollMs), " ms");
}

BackgroundUpdate::~BackgroundUpdate()
{
    // Just the two repeating timers are cancelled here. Steps queued by later() keep no id and
    // instead find their QPointer null when they fire.
    if (m_timer)
        m_clock.cancelTimer(*m_timer);
    if (m_scheduleTimer)
        m_clock.cancelTimer(*m_scheduleTimer);
}

BackgroundUpdate* BackgroundUpdate::shared() { return current(); }

QStringList BackgroundUpdate::runningVersions() { return {QStringLiteral(VOXQUILL_VERSION)}; }

bool BackgroundUpdate::isPaused(const QDateTime& now) const { return breaker().pausedUntil(now).has_value(); }

// The timer's id is dropped, so a queued step cannot be called off; a step whose reason may have
// passed has to check the state again when it runs. A wait of 0 still goes through the clock
// instead of calling the step directly.
void BackgroundUpdate::later(qint64 ms, std::function<void(BackgroundUpdate&)> step)
{
    m_clock.startTimer(ms, [self = QPointer<BackgroundUpdate>(this), step = std::move(step)] {
        if (self)
            step(*self);
    });
}

// Scheduling

void BackgroundUpdate::startSchedule() { scheduleCheck(m_pace.firstCheckMs); }

// Replaces a pending check, so at most one scheduled check is waiting at a time.
void BackgroundUpdate::scheduleCheck(qint64 ms)
{
    if (m_scheduleTimer)
        m_clock.cancelTimer(*m_scheduleTimer);
    m_scheduleTimer = m_clock.startTimer(ms, [self = QPointer<BackgroundUpdate>(this)] {
        if (!self)
            return;
        // The timer has fired, so its id is cleared before scheduleCheck() could cancel it. The
        // next check is armed before this one is tried, which keeps the daily rhythm going when
        // there is no updater or a session is already running.
        self->m_scheduleTimer.reset();
        self->scheduleCheck(kCheckIntervalMs);
        if (self->updater && !self->updater->sessionInProgress())
            self->updater->checkForUpdatesInBackground();
    });
}

// Updater callbacks

QSet<QString> BackgroundUpdate::allowedChannels() const
{
    if (ServerFlags(Defaults::shared()).dogfoodUpdates())
        return {QStringLiteral("dogfood")};
    return {};
}

void BackgroundUpdate::mayPerform(bool userCheck)
{
    // Set ahead of the event, so that the driver already knows whose session it is when actions
    // run.
    if (userDriver)
        userDriver->userSession = userCheck;
    send(Event::plain(Event::Kind::sessionStarted));
}

bool BackgroundUpdate::shouldProceed(const QString& version)
{
    if (UpdateVersion::isNewer(version, m_model.running()))
        return true;
    m_log.error("Feed item ", version, " is not newer than the running ", m_model.running().join(u'/'),
                " — not updating to it");
    return false;
}

void BackgroundUpdate::willDownload(const QString& version) { send(Event::downloadStarted(version)); }

void BackgroundUpdate::willInstallOnQuit(const QString& version)
{
    m_log.notice("Update ", version, " staged");
    send(Event::ready(version));
}

void BackgroundUpdate::didFinishCycle(bool userCheck, const std::optional<QString>& error)
{
    // The order matters: the driver's flag is cleared, the model learns that the session ended,
    // and then cycleFinished() judges whether a refused build is stuck, using the state the model
    // left.
    if (userDriver)
        userDriver->userSession = false;
    send(Event::plain(Event::Kind::cycleFinished));
    cycleFinished(userCheck, error);
}

// Held replies

void BackgroundUpdate::hold(UpdateReply reply)
{
    // A reply still open is dismissed before the new one takes its place, so the updater is not
    // left waiting for an answer that can no longer come.
    answer(UpdateChoice::dismiss);
    m_heldReply = std::move(reply);
}

void BackgroundUpdate::answer(UpdateChoice choice)
{
    // The reply is taken out before it is called, because the call may lead back here or into
    // hold(). This way a held reply is answered at most once, and answering with none held does
    // nothing.
    UpdateReply reply = std::exchange(m_heldReply, nullptr);
    if (reply)
        reply(choice);
}

void BackgroundUpdate::installerAsked(const QString& version, bool userInitiated, UpdateReply reply)
{
    // Held first, since the actions returned for the event may answer it before send() returns.
    hold(std::move(reply));
    send(Event::installerAsked(version, userInitiated));
}

void BackgroundUpdate::offered(const QString& version, UpdateReply reply)
{
    hold(std::move(reply));
    send(Event::offered(version));
}

// The machine

void BackgroundUpdate::send(const Event& event)
{
    // Refreshed for every event because installs drop out of the breaker's window as time passes.
    // More than 2 means that the third recent install already pauses.
    m_state.autoPaused = breaker().recentInstalls(m_clock.now()).size() > 2;
    // The state is updated before any action runs. An action may send another event at once, as
    // peekFeed() does without a feed address; that nested event then sees the new state, and its
    // actions run before the rest of this list.
    const QList<Action> actions = m_model.reduce(m_state, event);
    m_log.debug("update event ", describe(event), " → ", describe(actions));
    for (const Action& action : actions)
        perform(action);
    syncQuietTimer();
}

void BackgroundUpdate::perform(const Action& action)
{
    switch (action.kind) {
    case Action::Kind::replyInstall:
        // The person's own request skips the breaker, so restarting by hand keeps working while
        // automatic installs are paused.
        if (action.by != Trigger::user) {
            installAutomatically(action.by);
            return;
        }
        m_log.notice("Installing the newest update and relaunching (asked for by the person)");
        answer(UpdateChoice::install);
        watchRelaunch(true);
        return;
    case Action::Kind::replyDiscard:
        m_log.error("Discarding update ", action.version, ": not newer than the running ",
                    m_model.running().join(u'/'));
        answer(UpdateChoice::skip);
        return;
    case Action::Kind::confirmRestart:
        // Asked from a fresh timer call, so the modal question does not hold up the rest of
        // send().
        later(0, [v = action.version](BackgroundUpdate& self) { self.confirmRestart(v); });
        return;
    case Action::Kind::peekFeed: peekFeed(); return;
    case Action::Kind::startCheck: later(kStartCheckDelayMs, [](BackgroundUpdate& self) { self.startCheck(); }); return;
    // Gives the updater the same answer as replyInstall, but counts no automatic install and
    // starts no relaunch watch.
    case Action::Kind::replyContinue: answer(UpdateChoice::install); return;
    case Action::Kind::replySkip:
        m_log.notice("A newer release is out — discarding the staged update to fetch it");
        replySkipUnremembered();
        return;
    case Action::Kind::replyDismiss: answer(UpdateChoice::dismiss); return;
    case Action::Kind::showPlatformUI: showUpdateWindow(); return;
    case Action::Kind::sayDownloading:
        later(0, [](BackgroundUpdate& self) {
            self.desktop.ask({localized("update.downloading.title"),
                              localized("update.downloading.message"),
                              {localized("update.downloading.ok")}},
                             [](int) {});
        });
        return;
    }
}

void BackgroundUpdate::installAutomatically(Trigger trigger)
{
    UpdateBreaker loopBreaker = breaker();
    const QDateTime now = m_clock.now();
    // Counted before the reply goes out, because the install may end this process. A refusal
    // leaves the held reply for refuseAutomaticInstall() to dismiss.
    if (!loopBreaker.recordAutomaticInstall(now)) {
        refuseAutomaticInstall(trigger, now);
        return;
    }
    Defaults& defaults = Defaults::shared();
    // This mark and the window flag are meant for the next launch, so both must be stored before
    // the answer lets the install proceed. watchRelaunch() takes them back if the process is still
    // here later.
    loopBreaker.markSilentRelaunch(now);
    if (desktop.mainWindowVisible())
        showWindowAfterRelaunch.write(defaults, true);
    m_log.notice("Installing the newest update and relaunching (", UpdateModel::describe(trigger),
                 "; automatic install ", int(loopBreaker.recentInstalls(now).size()), " of ",
                 UpdateBreaker::kMaximumInstalls, " in 24 h)");
    answer(UpdateChoice::install);
    watchRelaunch(false);
}

void BackgroundUpdate::startCheck()
{
    if (!updater)
        return;
    // A check cannot start during a session; the model is told with checkBusy so that it can
    // decide what to do next.
    if (updater->sessionInProgress())
        send(Event::plain(Event::Kind::checkBusy));
    else
        updater->checkForUpdatesInBackground();
}

void BackgroundUpdate::showUpdateWindow()
{
    desktop.activate();
    if (updater)
        updater->checkForUpdates();
}

void BackgroundUpdate::replySkipUnremembered()
{
    // Answering skip makes the updater remember the version and not offer it again. The keys are
    // copied first and put back afterwards, so the staged build is dropped while the person's own
    // earlier skips stay as they were.
    Defaults& defaults = Defaults::shared();
    QList<std::optional<Defaults::Value>> before;
    for (const QString& key : skipKeys())
        before.append(defaults.object(key));
    answer(UpdateChoice::skip);
    // Restored in a later step, after the updater has handled the answer, so that its write does
    // not come last. A key that had no value before is removed rather than set to an empty one.
    later(0, [before](BackgroundUpdate&) {
        Defaults& store = Defaults::shared();
        for (qsizetype i = 0; i < skipKeys().size(); ++i) {
            if (before[i])
                store.set(skipKeys()[i], *before[i]);
            else
                store.remove(skipKeys()[i]);
        }
    });
}

void BackgroundUpdate::refuseAutomaticInstall(Trigger trigger, const QDateTime& now)
{
    // The updater gets its answer even though the install is refused; otherwise its session would
    // stay open.
    answer(UpdateChoice::dismiss);
    const std::optional<QDateTime> until = breaker().pausedUntil(now);
    m_log.error("Update loop suspected: refusing automatic install (", UpdateModel::describe(trigger), ") — ",
                UpdateBreaker::kMaximumInstalls, " automatic installs in the last 24 h; paused until ",
                until ? isoDate(*until) : QStringLiteral("?"), ". Restart to Update still works");
    // Quiet-time refusals are just logged. A forced one means the build cannot work with the
    // service, so the person has to hear of it, unless an earlier step was already shown.
    if (trigger == Trigger::forced && m_escalation == Escalation::silent)
        escalate(kPausedReason, false);
}

void BackgroundUpdate::watchRelaunch(bool personClicked)
{
    // A successful install ends the process within these 45 s and the step never runs. If it does
    // run, the relaunch failed, and the marks are removed so that a later ordinary launch is not
    // taken for a silent one.
    later(kRelaunchWatchMs, [personClicked](BackgroundUpdate& self) {
        breaker().forgetSilentRelaunch();
        Defaults::shared().remove(showWindowAfterRelaunch.key);
        self.escalate(QStringLiteral("still running %1 s after installing").arg(kRelaunchWatchMs / 1000),
                      personClicked);
    });
}

void BackgroundUpdate::confirmRestart(const QString& version)
{
    desktop.activate();
    desktop.ask({localized("update.ready.title %@", version),
                 localized("update.ready.message"),
                 {localized("update.ready.restart"), localized("update.failed.later")}},
                [self = QPointer<BackgroundUpdate>(this), version](int button) {
                    if (!self)
                        return;
                    // Button 0 is the restart; "later" (1) and closing the question (-1) both
                    // count as declined.
                    if (button == 0) {
                        self->m_log.notice("Restart to update ", version, " confirmed from the menu");
                        self->send(Event::plain(Event::Kind::confirmed));
                    } else {
                        self->send(Event::plain(Event::Kind::declined));
                    }
                });
}

// Quiet time

void BackgroundUpdate::syncQuietTimer()
{
    // Polling makes sense only while an update is staged and nothing is pending. A running timer
    // is left alone, so unrelated events do not set the count of quiet polls back to zero.
    const bool wanted = m_state.staged.kind == UpdateModel::Staged::Kind::ready && !m_state.pending;
    if (wanted) {
        if (!m_timer) {
            m_quietPolls = 0;
            armQuietTimer();
        }
        return;
    }
    if (m_timer)
        m_clock.cancelTimer(*m_timer);
    m_timer.reset();
    m_quietPolls = 0;
}

void BackgroundUpdate::armQuietTimer()
{
    m_timer = m_clock.startTimer(m_pace.quietPollMs, [self = QPointer<BackgroundUpdate>(this)] {
        if (!self)
            return;
        // Armed before poll(), because poll() may send quietTick and syncQuietTimer() may then
        // stop the timer. Arming afterwards would bring back a timer that was just stopped.
        self->armQuietTimer();
        self->poll();
    });
}

void BackgroundUpdate::poll()
{
    // Polls during a pause do not count, so a full run of quiet ones is needed once the pause
    // ends.
    if (breaker().recentInstalls(m_clock.now()).size() >= UpdateBreaker::kMaximumInstalls) {
        m_quietPolls = 0;
        return;
    }
    if (!isQuiet()) {
        m_quietPolls = 0;
        return;
    }
    // One busy poll starts the count over. At the normal pace the tenth quiet poll in a row comes
    // 10 × 30 s = 300 s after counting began.
    if (++m_quietPolls < kQuietPollsToInstall)
        return;
    // Cleared before the event, so an install that does not go through waits for another full
    // quiet run instead of being retried at the next poll.
    m_quietPolls = 0;
    m_log.notice("Quiet for ", QString::number(m_pace.quietPollMs * kQuietPollsToInstall / 1000),
                 " s — installing the newest update");
    send(Event::plain(Event::Kind::quietTick));
}

void BackgroundUpdate::peekFeed()
{
    // Without an updater or an address the model still gets its answer, an empty one, so it does
    // not wait for a feed that will not come.
    const QUrl feed = updater ? updater->feedUrl() : QUrl();
    if (feed.isEmpty()) {
        send(Event::feedSaw(std::nullopt));
        return;
    }
    // Channels and machine are copied when the request starts, so the body can be read without
    // touching the policy, which may be gone when the answer arrives.
    desktop.fetchFeed(
        feed,
        [self = QPointer<BackgroundUpdate>(this), channels = allowedChannels(),
         machine = machine](std::optional<QByteArray> body) {
            std::optional<QString> version;
            if (body)
                version = UpdateFeed::newestVersion(*body, channels, machine, &VersionComparator::compare);
            // Sent from a later step, outside the fetch's callback. A failed fetch arrives as
            // feedSaw without a version, just like a missing address.
            if (self)
                self->later(0, [version](BackgroundUpdate& policy) { policy.send(Event::feedSaw(version)); });
        });
}

// Forced updates

bool BackgroundUpdate::installUrgently()
{
    if (!updater)
        return false;
    // Set even when the call is throttled below, since it is what allows escalate() to act;
    // nothing in this class clears it again.
    m_urgent = true;
    const qint64 nowMs = m_clock.monotonicMs();
    // Measured on the monotonic clock, so changing the system time neither blocks nor hastens a
    // check. The first call is not throttled.
    const bool throttled = m_lastUrgentCheckMs && nowMs - *m_lastUrgentCheckMs < kUrgentThrottleMs;
    const std::optional<QDateTime> pausedUntil = breaker().pausedUntil(m_clock.now());
    if (!pausedUntil) {
        // A staged update goes ahead regardless of the throttle, as it needs no new check. With
        // nothing staged, a refusal 10 s after the last one returns true without an event, and one
        // after 60 s goes through.
        if (m_state.staged.kind != UpdateModel::Staged::Kind::ready) {
            if (throttled)
                return true;
            m_lastUrgentCheckMs = nowMs;
        }
        m_log.notice("This build is refused — installing the newest update as soon as it is ready");
        send(Event::plain(Event::Kind::forced));
        return true;
    }
    // During a pause even a staged update is throttled, because it cannot be installed
    // automatically anyway.
    if (throttled)
        return true;
    m_lastUrgentCheckMs = nowMs;
    m_log.error("This build is refused, but automatic installs are paused until ", isoDate(*pausedUntil),
                " — asking the person to update");
    send(Event::plain(Event::Kind::forced));
    // The forced event may already have recorded a reason through refuseAutomaticInstall();
    // escalate() then keeps that one and this call changes nothing.
    if (m_escalation == Escalation::silent)
        escalate(kPausedReason, false);
    return true;
}

void BackgroundUpdate::escalate(const QString& reason, bool personHere)
{
    // Failures of ordinary updates stop here; the person is bothered only when the service has
    // refused the build.
    if (!m_urgent || !updater)
        return;
    const QString stuck = QStringLiteral("Forced update stuck — ") + reason;
    if (!personHere) {
        // With nobody known to be present, the first reason is kept for userAskedToUpdate() and
        // later ones are dropped. After the last step nothing more is owed.
        if (m_escalation != Escalation::downloadPage && !m_owedReason) {
            m_owedReason = reason;
            m_log.error(stuck, "; waiting for the person to use Voxquill before showing anything");
        }
        return;
    }
    switch (m_escalation) {
    case Escalation::silent:
        // Advanced before the window opens, so a failure reported from inside that call moves on
        // to the download page instead of opening the window again.
        m_escalation = Escalation::updateWindow;
        m_log.error(stuck, "; opening the update window");
        showUpdateWindow();
        return;
    case Escalation::updateWindow:
        m_escalation = Escalation::downloadPage;
        m_log.error(stuck, "; pointing at the download page");
        desktop.activate();
        desktop.ask({localized("update.failed.title"),
                     localized("update.failed.message"),
                     {localized("update.failed.openDownloadPage"), localized("update.failed.later")}},
                    [self = QPointer<BackgroundUpdate>(this)](int button) {
                        if (self && button == 0) {
                            QUrl page = self->desktop.siteUrl;
                            QString path = page.path();
                            // The slash keeps the last part of the site's path: "/app" becomes
                            // "/app/download", and an empty path becomes "/download".
                            if (!path.endsWith(u'/'))
                                path += u'/';
                            page.setPath(path + QStringLiteral("download"));
                            self->desktop.openUrl(page);
                        }
                    });
        return;
    case Escalation::downloadPage: return;
    }
}

void BackgroundUpdate::userAskedToUpdate()
{
    // An owed problem takes over this click: the person is here now, so the next escalation step
    // is shown instead of sending userClicked. The reason is cleared first, so a later failure can
    // be recorded.
    if (m_owedReason) {
        const QString reason = *std::exchange(m_owedReason, std::nullopt);
        escalate(reason, true);
        return;
    }
    desktop.activate();
    send(Event::plain(Event::Kind::userClicked));
}

void BackgroundUpdate::cycleFinished(bool userInitiated, const std::optional<QString>& error)
{
    if (!m_urgent)
        return;
    if (userInitiated) {
        // A window the person opened shows that they are present, so its failure escalates at
        // once; one that ended without an error needs nothing.
        if (error)
            escalate(QStringLiteral("the update window ended: ") + *error, true);
        return;
    }
    // Judged 3 s later, because the events that follow a cycle may still stage an update or open a
    // new session. Only an idle model with nothing staged counts as stuck.
    later(kAfterBackgroundCycleMs, [error](BackgroundUpdate& self) {
        if (self.m_state.session.kind == UpdateModel::Session::Kind::idle &&
            self.m_state.staged.kind == UpdateModel::Staged::Kind::none)
            self.escalate(
                QStringLiteral("background check staged nothing (%1)").arg(error.value_or(QStringLiteral("no error"))),
                false);
    });
}

} // namespace vq
