#pragma once

#include "core/Clock.h"
#include "core/DefaultsRow.h"
#include "core/Logger.h"
#include "update/UpdateBreaker.h"
#include "update/UpdateChoice.h"
#include "update/UpdateFeed.h"
#include "update/UpdateModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace vq {

class Defaults;
class Updater;
class UpdateUserDriver;

// The self-update policy around the updater: its delegate, the holder of its pending answers,
// and the owner of the update state machine. Every updater callback, feed answer, quiet tick and
// click becomes one event; the actions that come back are carried out here: background checks, a
// direct read of the feed, quiet-time installs, the restart confirmation and the escalation of a
// build the service refuses. Automatic installs stay within the loop breaker's three a day.
class BackgroundUpdate : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kFirstCheckMs = 60'000;
    static constexpr qint64 kCheckIntervalMs = 24LL * 3600'000;
    static constexpr qint64 kQuietPollMs = 30'000;
    static constexpr int kQuietPollsToInstall = 10;
    static constexpr qint64 kStartCheckDelayMs = 2'000;
    static constexpr qint64 kAfterBackgroundCycleMs = 3'000;
    static constexpr qint64 kRelaunchWatchMs = 45'000;
    static constexpr qint64 kUrgentThrottleMs = 60'000;
    // That the main window shows again after the next launch: set before a relaunch while it shows
    // (an install, the reset) and taken by that launch.
    static const FlagRow showWindowAfterRelaunch;

    // The waits of the background schedule: the first check after launch and the spacing of the
    // quiet-time polls (kQuietPollsToInstall quiet ones in a row install). A test build
    // (VQ_UPDATE_TEST_KEY) takes shorter ones from kTestPaceVariable, "<first check ms>,<quiet poll
    // ms>", so that its end-to-end run goes through the same steps sooner; every other build, and a
    // test build without the variable, keeps these.
    struct Pace {
        qint64 firstCheckMs = kFirstCheckMs;
        qint64 quietPollMs = kQuietPollMs;
        bool operator==(const Pace&) const = default;
        // The pace `text` names; nothing unless it is two whole numbers of milliseconds above zero.
        static std::optional<Pace> parse(const QString& text);
        // This build's pace.
        static Pace ofBuild();
    };
    static constexpr const char* kTestPaceVariable = "VOXQUILL_UPDATE_TEST_PACE";

    // The updater's remembered skips: a version answered `skip` is never offered again.
    static const QStringList& skipKeys();

    enum class Escalation {
        silent, // nothing shown yet
        updateWindow, // the updater's own window was opened
        downloadPage // the person was pointed at the download page; the last step
    };

    // A modal question to the person; `answered` gets the index of the button pressed (-1 when
    // closed otherwise).
    struct Question {
        QString title;
        QString message;
        QStringList buttons;
    };

    // What the policy needs of the desktop; the live ones are set at launch.
    struct Desktop {
        std::function<void()> activate = [] {};
        std::function<bool()> mainWindowVisible = [] { return false; };
        std::function<void(const Question&, std::function<void(int)> answered)> ask = [](auto&&, auto&&) {};
        std::function<void(const QUrl&)> openUrl = [](const QUrl&) {};
        // GETs the feed within 15 s and 1 MiB, past any cache; the body, or nothing for a
        // transport error or a status outside 200–299.
        std::function<void(const QUrl&, std::function<void(std::optional<QByteArray>)>)> fetchFeed =
            [](const QUrl&, auto&& done) { done(std::nullopt); };
        QUrl siteUrl;
    };

    explicit BackgroundUpdate(QStringList running = runningVersions(), Clock& clock = Clock::shared(),
                              Pace pace = Pace::ofBuild());
    ~BackgroundUpdate() override;

    // The one policy object, none before the application delegate created it.
    static BackgroundUpdate* shared();
    // This build's versions.
    static QStringList runningVersions();

    QPointer<Updater> updater;
    QPointer<UpdateUserDriver> userDriver;
    // Asked by the quiet-time poll: true when now is a quiet moment.
    std::function<bool()> isQuiet = [] { return false; };
    Desktop desktop;
    // This machine as feeds describe it.
    UpdateFeed::Machine machine = UpdateFeed::Machine::current();

    // Background checks: one soon after launch, then daily.
    void startSchedule();

    // The person asked to update (status menu, pill).
    void userAskedToUpdate();
    // The service refused this build: install the newest update as soon as it is ready. False
    // when there is no updater to do it, so the caller tells the person instead.
    bool installUrgently();

    // Automatic installs are paused: three or more in the last 24 hours.
    bool isPaused(const QDateTime& now) const;
    const std::optional<QString>& owedReason() const { return m_owedReason; }
    Escalation escalation() const { return m_escalation; }
    const UpdateModel::State& state() const { return m_state; }

    // For the updater.
    QSet<QString> allowedChannels() const;
    // A check begins; `userCheck` when the person started it.
    void mayPerform(bool userCheck);
    // False (and logged) when `version` is not newer than the running build.
    bool shouldProceed(const QString& version);
    void willDownload(const QString& version);
    // The update is unpacked and waits to be installed at quit or when asked.
    void willInstallOnQuit(const QString& version);
    // `error` is "<code>: <description>" when the cycle failed.
    void didFinishCycle(bool userCheck, const std::optional<QString>& error);

    // For the user driver.
    void installerAsked(const QString& version, bool userInitiated, UpdateReply reply);
    void offered(const QString& version, UpdateReply reply);
    void send(const UpdateModel::Event& event);

private:
    void perform(const UpdateModel::Action& action);
    void installAutomatically(UpdateModel::Trigger trigger);
    void answer(UpdateChoice choice);
    void hold(UpdateReply reply);
    void syncQuietTimer();
    void armQuietTimer();
    void poll();
    void peekFeed();
    void startCheck();
    void showUpdateWindow();
    void replySkipUnremembered();
    void refuseAutomaticInstall(UpdateModel::Trigger trigger, const QDateTime& now);
    void watchRelaunch(bool personClicked);
    void confirmRestart(const QString& version);
    void escalate(const QString& reason, bool personHere);
    void cycleFinished(bool userInitiated, const std::optional<QString>& error);
    void scheduleCheck(qint64 ms);
    // Runs `step` after `ms` on this thread, unless the policy is gone by then.
    void later(qint64 ms, std::function<void(BackgroundUpdate&)> step);

    Clock& m_clock;
    const Pace m_pace;
    Logger m_log{QStringLiteral("BackgroundUpdate")};
    UpdateModel m_model;
    UpdateModel::State m_state;
    UpdateReply m_heldReply;
    int m_quietPolls = 0;
    std::optional<Clock::TimerId> m_timer;
    std::optional<Clock::TimerId> m_scheduleTimer;
    bool m_urgent = false;
    std::optional<qint64> m_lastUrgentCheckMs;
    Escalation m_escalation = Escalation::silent;
    std::optional<QString> m_owedReason;
};

} // namespace vq
