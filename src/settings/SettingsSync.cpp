/*
 * Moves preferences between the local settings and the account through coroutines that share a few
 * flags. A settings change restarts a debounce, whose task pulls first if the account has not been
 * read in full and then sends both snapshots; flush() takes the same route without the wait.
 * Adopted values raise m_applying, which keeps their own change signals from starting another
 * push. Each task runs on a child token of m_life and checks it after every request, so a
 * cancelled one stops before it touches the settings.
 */
#include "settings/SettingsSync.h"

#include "core/Shared.h"
#include "settings/Settings.h"
#include "settings/SettingsApi.h"
#include "settings/SettingsSnapshot.h"

namespace vq {

SettingsSync& SettingsSync::shared() { return Shared<SettingsSync>::get(); }

SettingsSync::SettingsSync(Settings& settings, ServerClient& client, Links links, Clock& clock)
    : m_settings(settings), m_client(client), m_links(std::move(links)), m_clock(clock)
{ }

SettingsSync::~SettingsSync()
{
    m_pushToken.cancel();
    m_life.cancel();
}

void SettingsSync::start()
{
    if (m_started)
        return;
    m_started = true;
    // Each change is handled on a later turn, after it was made: a change made while fetched
    // values are applied finds isApplying() still set.
    connect(
        &m_settings, &Settings::willChange, this,
        [this] {
            if (!m_applying)
                schedulePush();
        },
        Qt::QueuedConnection);
}

// A missing isSignedIn link counts as signed out and a missing isWindowPreview as no preview, so
// with empty links no push is scheduled.
bool SettingsSync::idle() const
{
    return (m_links.isWindowPreview && m_links.isWindowPreview()) || !m_links.isSignedIn || !m_links.isSignedIn();
}

void SettingsSync::schedulePush()
{
    if (idle())
        return;
    // Cancelling the earlier token ends its wait, so only the newest one runs out: changes at 0 s
    // and 1.5 s give one push at 3.5 s.
    m_pushToken.cancel();
    m_pushToken = m_life.child();
    m_pushHeld = true;
    m_tasks.add(debouncedPush(m_pushToken));
}

void SettingsSync::cancelPendingPush()
{
    m_pushToken.cancel();
    m_pushHeld = false;
    // The flag speaks for the account signed in until now; the next push has to pull again first.
    m_settled = false;
}

QCoro::Task<void> SettingsSync::debouncedPush(CancelToken token)
{
    if (!co_await continuousSleepUnlessCancelled(kDebounceMs, token, m_clock))
        co_return;
    try {
        co_await pushOnceSettled(token);
    } catch (const Cancelled&) { }
}

QCoro::Task<void> SettingsSync::pushOnceSettled(CancelToken token)
{
    if (!m_settled) {
        m_log.info("Pulling before the first push for this account");
        const PullOutcome outcome = co_await pullNow(token);
        token.throwIfCancelled();
        if (!outcome.bothAnswered()) {
            m_log.error("Holding the settings push: the account's settings could not be read");
            co_return;
        }
    }
    // A pull made above has already written the stored values into the settings, so the snapshots
    // taken in push() carry them, not the values they replaced.
    co_await push(token);
}

QCoro::Task<void> SettingsSync::pull()
{
    if (idle())
        co_return;
    const CancelToken token = m_life.child();
    try {
        const PullOutcome outcome = co_await pullNow(token);
        if (!outcome.bothAnswered())
            co_return; // nothing seeds the account or overwrites it until it can be read
        const bool adopted = outcome.account == Fetch::stored || outcome.release == Fetch::stored;
        if (!adopted) {
            m_log.info("No stored settings for this account yet; keeping local");
            schedulePush();
            co_return;
        }
        m_log.info("Adopted settings from the account");
        // Here the release scope was stored and the account scope was not. The push sends both
        // snapshots, the release one with the values just adopted.
        if (outcome.account == Fetch::nothing) {
            m_log.info("Seeding the account profile from this build's settings");
            schedulePush();
        }
    } catch (const Cancelled&) { }
}

// The two fetches stand alone: an error leaves that scope's outcome at failed, an empty answer
// means nothing is stored, and a failed account fetch doesn't stop the release one.
QCoro::Task<SettingsSync::PullOutcome> SettingsSync::pullNow(CancelToken token)
{
    PullOutcome outcome;
    auto account = co_await SettingsApi::fetchAccountSettings(m_client, token);
    token.throwIfCancelled();
    if (!account) {
        m_log.error("Couldn't fetch account settings: ", account.error().description());
    } else if (*account) {
        outcome.account = Fetch::stored;
        apply(**account);
    } else {
        outcome.account = Fetch::nothing;
    }
    auto release = co_await SettingsApi::fetchSettings(m_client, token);
    token.throwIfCancelled();
    if (!release) {
        m_log.error("Couldn't fetch settings: ", release.error().description());
    } else if (*release) {
        outcome.release = Fetch::stored;
        apply(**release);
    } else {
        outcome.release = Fetch::nothing;
    }
    if (outcome.bothAnswered())
        m_settled = true;
    co_return outcome;
}

template <class Snapshot>
void SettingsSync::apply(const Snapshot& snapshot)
{
    m_applying = true;
    snapshot.applyTo(m_settings);
    // Cleared after the change announcements queued meanwhile were handled.
    QMetaObject::invokeMethod(
        this, [this] { m_applying = false; }, Qt::QueuedConnection);
}

QCoro::Task<void> SettingsSync::push(CancelToken token)
{
    if (idle())
        co_return;
    // Both snapshots are taken before the first request, so a change made while it is under way
    // can't fall between them.
    const AccountSettingsSnapshot account = AccountSettingsSnapshot::from(m_settings);
    const SettingsSnapshot release = SettingsSnapshot::from(m_settings);
    const ServiceResult<void> savedAccount = co_await SettingsApi::saveAccountSettings(m_client, account, token);
    token.throwIfCancelled();
    if (!savedAccount)
        m_log.error("Couldn't save account settings: ", savedAccount.error().description());
    const ServiceResult<void> saved = co_await SettingsApi::saveSettings(m_client, release, token);
    token.throwIfCancelled();
    if (!saved)
        m_log.error("Couldn't save settings: ", saved.error().description());
}

QCoro::Task<void> SettingsSync::flush()
{
    if (!m_pushHeld)
        co_return;
    // The debounced task is ended first so that it doesn't push alongside this one.
    m_pushToken.cancel();
    m_pushHeld = false;
    const CancelToken token = m_life.child();
    try {
        const auto done = co_await withTimeout<void>(
            kFlushMs, [this](CancelToken t) { return pushOnceSettled(t); }, token, m_clock);
        if (!done)
            m_log.error("Gave up saving the settings after ", kFlushMs / 1000, " s");
    } catch (const Cancelled&) { }
}

} // namespace vq
