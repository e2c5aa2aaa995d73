/*
 * Runs one update cycle at a time as a coroutine: get the latest version from the engine, compare
 * it, put the question to the driver, download and unpack, then switch. start() must first find an
 * install root; without one, both kinds of check do nothing. The unpacked version waits in
 * m_staged, where a later check offers it again and installAndRelaunch() or installOnQuit() puts
 * it to use. A cycle that is not cancelled ends through finish(), which clears the session flag
 * and tells the delegate. Destroying the updater cancels m_lifetime, which the cycle checks after
 * its waits.
 */
#include "update/Updater.h"

#include "app/launch/Relaunch.h"
#include "core/Defaults.h"
#include "service/Env.h"
#include "update/BackgroundUpdate.h"
#include "update/InstallRoot.h"
#include "update/UpdateUserDriver.h"
#include "update/UpdateVersion.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vq {

namespace {
// `current` is what switchTo() moves, so after a switch this path leads to the new version.
const QString kLauncher = QStringLiteral("/current/bin/voxquill");
} // namespace

const QString Updater::skippedVersionKey = QStringLiteral("update.skippedVersion");

Updater::Updater(UpdateUserDriver* driver, BackgroundUpdate* delegate)
    : m_driver(driver)
    , m_delegate(delegate)
    , m_relaunching{
          [](const QString& launcher) { return Relaunch::start(launcher, QCoreApplication::applicationPid()); },
          [] { QCoreApplication::quit(); }}
{ }

Updater::~Updater() { m_lifetime.cancel(); }

Updater::Setting Updater::Setting::live()
{
    return {QCoreApplication::applicationFilePath(), UpdateEngine::builtInPublicKey()};
}

Result<void, Updater::Error> Updater::start()
{
    const Setting setting = m_setting.value_or(Setting::live());
    // Cleared first, so a start that fails leaves the updater unconfigured even if an earlier one
    // succeeded.
    m_root.reset();
    if (setting.publicKey.isEmpty()) {
        m_why = QStringLiteral("no update key is built in");
        return Error::notConfigured;
    }
    const std::optional<QString> root = InstallRoot::rootOf(setting.executablePath);
    if (!root) {
        m_why = QStringLiteral("not running from a home-folder install");
        return Error::notConfigured;
    }
    m_root = root;
    m_why.clear();
    return {};
}

QString Updater::describe(Error error) const
{
    Q_UNUSED(error) // not being configured is the one way to fail
    return m_why.isEmpty() ? QStringLiteral("not configured") : QStringLiteral("not configured (%1)").arg(m_why);
}

bool Updater::sessionInProgress() const { return m_inSession; }

void Updater::checkForUpdatesInBackground()
{
    // QCoro tasks run at once up to their first wait, so cycle() has set m_inSession before this
    // returns and a second check is turned away.
    if (isConfigured() && !m_inSession)
        m_tasks.add(cycle(false));
}

void Updater::checkForUpdates()
{
    if (!isConfigured() || m_inSession)
        return;
    // Comes before the cycle, which can put its question about a staged version without waiting
    // first.
    if (m_driver)
        m_driver->showUserInitiatedUpdateCheck();
    m_tasks.add(cycle(true));
}

QUrl Updater::feedUrl() const { return isConfigured() ? UpdateEngine::feedUrl(Env::siteURL()) : QUrl(); }

UpdateEngine::Setup Updater::engineSetup() const
{
    UpdateEngine::Setup setup;
    setup.root = m_root.value_or(QString());
    setup.feed = feedUrl();
    setup.publicKey = m_setting.value_or(Setting::live()).publicKey;
    setup.running = BackgroundUpdate::runningVersions();
    setup.downloads = UpdateEngine::defaultDownloads();
    setup.machine = UpdateFeed::Machine::current();
    if (m_delegate)
        setup.channels = m_delegate->allowedChannels();
    return setup;
}

// Turns a question answered by callback into a value to await: the reply stores the choice and
// sets the event.
QCoro::Task<UpdateChoice> Updater::ask(std::function<void(UpdateReply)> question)
{
    struct Answer {
        AsyncEvent given;
        // Stays dismiss if the wait ends with no answer, so silence never means install.
        UpdateChoice choice = UpdateChoice::dismiss;
    };
    // Shared with the reply, which may be kept and called after this coroutine has ended.
    auto answer = std::make_shared<Answer>();
    question([answer](UpdateChoice c) {
        // Only the first answer counts.
        if (answer->given.isSet())
            return;
        answer->choice = c;
        answer->given.set();
    });
    co_await answer->given.wait(m_lifetime);
    co_return answer->choice;
}

QCoro::Task<void> Updater::cycle(bool userCheck)
{
    m_inSession = true;
    // A copy in the coroutine's own frame, so the checks after each wait need not touch an updater
    // that may be gone.
    const CancelToken lifetime = m_lifetime;
    if (m_delegate)
        m_delegate->mayPerform(userCheck);
    try {
        // An update already unpacked: the question is whether to install it now.
        if (m_staged) {
            const QString version = *m_staged;
            const UpdateChoice choice = co_await ask([&](UpdateReply reply) {
                if (m_driver)
                    m_driver->showUpdateFound(version, {}, true, userCheck, std::move(reply));
                else
                    reply(UpdateChoice::dismiss);
            });
            lifetime.throwIfCancelled();
            if (choice == UpdateChoice::install) {
                // The session ends before the relaunch, which may quit the program.
                finish(userCheck, std::nullopt);
                installAndRelaunch();
                co_return;
            }
            // Skipping empties m_staged, so quitting switches to nothing; dismissing keeps it for
            // installOnQuit() or the next check.
            if (choice == UpdateChoice::skip)
                m_staged.reset();
            finish(userCheck, std::nullopt);
            co_return;
        }

        UpdateEngine engine(engineSetup());
        UpdateResult<UpdateFeed::Item> item = co_await engine.latest(lifetime);
        lifetime.throwIfCancelled();
        if (!item) {
            const QString error = QStringLiteral("1002: ") + item.error().why;
            if (m_driver)
                m_driver->showUpdaterError(item.error().why, [] {});
            finish(userCheck, error);
            co_return;
        }
        const QString version = item->version.value_or(QString());
        // A check the person starts offers a skipped version again.
        const bool skipped = !userCheck && Defaults::shared().string(skippedVersionKey) == version;
        if (skipped || (m_delegate && !m_delegate->shouldProceed(version)) ||
            !UpdateVersion::isNewer(version, engine.setup().running)) {
            if (m_driver)
                m_driver->showUpdateNotFound([] {});
            // A skipped version ends the cycle with no error, while having nothing to offer is
            // passed on as an error text.
            finish(userCheck, skipped ? std::nullopt : std::optional<QString>(QStringLiteral("1001: up to date")));
            co_return;
        }
        // With no driver the download goes ahead, whereas the two questions that lead to a
        // relaunch fall back to dismiss.
        const UpdateChoice go = co_await ask([&](UpdateReply reply) {
            if (m_driver)
                m_driver->showUpdateFound(version, {}, false, userCheck, std::move(reply));
            else
                reply(UpdateChoice::install);
        });
        lifetime.throwIfCancelled();
        if (go == UpdateChoice::skip)
            Defaults::shared().set(skippedVersionKey, version);
        if (go != UpdateChoice::install) {
            finish(userCheck, std::nullopt);
            co_return;
        }

        if (m_delegate)
            m_delegate->willDownload(version);
        const qint64 expected = item->length;
        if (m_driver)
            m_driver->showDownloadProgress(0, expected);
        // Its archive is gone: what an earlier run unpacked is downloaded and checked again.
        if (QFileInfo::exists(InstallRoot(*m_root).versionPath(version)))
            m_log.notice("Voxquill ", version, " was left unpacked by an earlier run; it is checked again");
        // The callback captures its own guarded pointer to the driver and not `this`, so it works
        // without the updater and falls silent once the driver is gone.
        UpdateResult<QString> staged = co_await engine.stage(*item, lifetime,
                                                             [driver = m_driver, expected](qint64 received) {
                                                                 if (driver)
                                                                     driver->showDownloadProgress(received, expected);
                                                             });
        lifetime.throwIfCancelled();
        if (staged && m_driver)
            m_driver->showDownloadProgress(item->length, item->length);
        if (!staged) {
            m_log.error("The update to ", version, " was not installed: ", staged.error().why);
            if (m_driver)
                m_driver->showUpdaterError(staged.error().why, [] {});
            finish(userCheck, QStringLiteral("1003: ") + staged.error().why);
            co_return;
        }
        // From here the version is waiting: if the person puts it off, installOnQuit() still
        // switches to it.
        m_staged = *staged;
        if (!userCheck) {
            if (m_delegate)
                m_delegate->willInstallOnQuit(*m_staged);
            finish(userCheck, std::nullopt);
            co_return;
        }
        const UpdateChoice now = co_await ask([&](UpdateReply reply) {
            if (m_driver)
                m_driver->showReady(std::move(reply));
            else
                reply(UpdateChoice::dismiss);
        });
        lifetime.throwIfCancelled();
        finish(userCheck, std::nullopt);
        if (now == UpdateChoice::install)
            installAndRelaunch();
    } catch (const Cancelled&) {
        // The updater is gone.
    }
}

// The flag falls before the delegate hears, so a check it starts from there is not refused.
void Updater::finish(bool userCheck, const std::optional<QString>& error)
{
    m_inSession = false;
    if (m_delegate)
        m_delegate->didFinishCycle(userCheck, error);
}

bool Updater::installAndRelaunch()
{
    if (!m_staged || !m_root)
        return false;
    // Copied, as the log lines need it after m_staged is emptied.
    const QString version = *m_staged;
    if (UpdateResult<void> switched = InstallRoot(*m_root).switchTo(version); !switched) {
        m_log.error("The update to ", version, " cannot be switched to: ", switched.error().why);
        return false;
    }
    // Emptied as soon as `current` has moved, so installOnQuit() does not switch again during the
    // quit. A failed switch returns earlier and keeps the version waiting.
    m_staged.reset();
    if (!m_relaunching.start || !m_relaunching.start(*m_root + kLauncher)) {
        m_log.error("Voxquill ", version, " did not start; this version keeps running");
        return false;
    }
    m_log.notice("Relaunching into Voxquill ", version);
    if (m_relaunching.quit)
        m_relaunching.quit();
    return true;
}

void Updater::installOnQuit()
{
    if (!m_staged || !m_root)
        return;
    if (UpdateResult<void> switched = InstallRoot(*m_root).switchTo(*m_staged); !switched)
        m_log.error("The update to ", *m_staged, " cannot be switched to: ", switched.error().why);
    else
        m_log.notice("Voxquill ", *m_staged, " starts next time");
    // Emptied after a failure too, so a second call does nothing.
    m_staged.reset();
}

} // namespace vq
