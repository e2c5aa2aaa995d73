/*
 * Tells phantom key releases from real ones by timing the gap to the next press. A press compares
 * itself with the last release, extends the learned expiry if the gap was short, and arms a window
 * that the following release returns. The expiry and glitch count live in the defaults, while gaps
 * wait in memory until report takes them.
 */
#include "dictation/ReleaseGrace.h"

#include "core/Defaults.h"

#include <algorithm>
#include <limits>

namespace vq {

ReleaseGrace::ReleaseGrace(Defaults& defaults, Pin pin, Clock& clock)
    : m_defaults(defaults), m_pin(std::move(pin)), m_clock(clock)
{ }

QString ReleaseGrace::expiresAtKey(const QString& key)
{
    return QStringLiteral("releaseGrace.") + key + QStringLiteral(".expiresAt");
}

QString ReleaseGrace::glitchesKey(const QString& key)
{
    return QStringLiteral("releaseGrace.") + key + QStringLiteral(".glitches");
}

std::optional<qint64> ReleaseGrace::pinnedMs()
{
    const std::optional<qint64> pin = m_pin ? m_pin() : std::nullopt;
    if (!pin)
        return std::nullopt;
    // A pin of 5000 becomes 2000 and a negative one becomes 0.
    const qint64 clamped = std::clamp<qint64>(*pin, 0, kPinCeilingMs);
    // Warns once per value, because this runs at every press.
    if (*pin > kPinCeilingMs && m_clampLogged != *pin) {
        m_log.warning("release grace pinned at ", *pin, " ms by the service; clamped to ", kPinCeilingMs, " ms");
        m_clampLogged = *pin;
    }
    return clamped;
}

qint64 ReleaseGrace::windowMs(const QString& key)
{
    // A pin beats the learned grace either way: a pin of 0 turns waiting off even for a key known
    // to glitch.
    if (const auto pin = pinnedMs())
        return *pin;
    const auto expiry = expiresAt(key);
    return expiry && m_clock.wallMs() < expiry->toMSecsSinceEpoch() ? kWindowMs : 0;
}

std::optional<QDateTime> ReleaseGrace::expiresAt(const QString& key) const
{
    // The test is written as a negation so that NaN is refused too.
    const double seconds = m_defaults.doubleValue(expiresAtKey(key));
    // A stamp past the year 9999 (a hand-edited file) is no date.
    if (!(seconds > 0 && seconds < 253'402'300'800.0))
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0), Qt::UTC);
}

// Returns the window fixed at the press, so an expiry passing while the key is held changes
// nothing. A release without an earlier press works the window out now.
qint64 ReleaseGrace::released(const QString& key, std::optional<qint64> atMs)
{
    m_lastReleaseMs.insert(key, atMs.value_or(m_clock.monotonicMs()));
    const auto armed = m_armed.constFind(key);
    return armed != m_armed.constEnd() ? *armed : windowMs(key);
}

// With the limits at 600 and 3000 ms, a gap of 200 is caught or cut depending on inWait, 1500 is a
// near miss and 5000 stays clean.
ReleaseGrace::Press ReleaseGrace::pressed(const QString& key, bool inWait, std::optional<qint64> atMs)
{
    Press press;
    if (const auto release = m_lastReleaseMs.constFind(key); release != m_lastReleaseMs.constEnd()) {
        // A press stamped before its release counts as a gap of 0.
        const qint64 gap = std::max<qint64>(0, atMs.value_or(m_clock.monotonicMs()) - *release);
        // Each release is judged against one press only.
        m_lastReleaseMs.erase(release);
        if (gap <= kWindowMs) {
            glitch(key);
            press = {inWait ? Press::Kind::caught : Press::Kind::cut, gap};
            (inWait ? m_pendingCaught : m_pendingCuts)[key].append(gap);
        } else if (gap <= kNearMissMs) {
            press = {Press::Kind::nearMiss, gap};
            m_pendingNearMisses[key].append(gap);
        }
    }
    // Armed after any glitch above is learned, so without a pin this press's own release already
    // gets the grace.
    m_armed.insert(key, windowMs(key));
    return press;
}

void ReleaseGrace::glitch(const QString& key)
{
    const qint64 nowMs = m_clock.wallMs();
    const auto current = expiresAt(key);
    // With no grace running, the hour counts from now. With 30 minutes left the end moves to 90
    // minutes ahead; with 23.5 hours left it stops at 24.
    qint64 next = nowMs + kLearnSeconds * 1000;
    if (current && current->toMSecsSinceEpoch() > nowMs)
        next = std::min(current->toMSecsSinceEpoch() + kLearnSeconds * 1000, nowMs + kCeilingSeconds * 1000);
    m_defaults.set(expiresAtKey(key), double(next) / 1000.0);
    const qint64 glitches = m_defaults.integer(glitchesKey(key));
    // The count stays at its maximum, as signed overflow would be undefined.
    m_defaults.set(glitchesKey(key), glitches < std::numeric_limits<qint64>::max() ? glitches + 1 : glitches);
}

// Taking each list also removes it, so a second report has no old gaps. The expiry is only read
// and may already lie in the past.
ReleaseGraceReport ReleaseGrace::report(const QString& key, qint64 graceMs)
{
    ReleaseGraceReport report;
    report.key = key;
    report.graceMs = graceMs;
    report.caught = m_pendingCaught.take(key);
    report.cuts = m_pendingCuts.take(key);
    report.nearMisses = m_pendingNearMisses.take(key);
    report.expiresAt = expiresAt(key);
    return report;
}

} // namespace vq
