/*
 * Lowers the output volume during a take and puts it back afterwards. Requests are queued on
 * m_queue, where the record of the current duck is set, read and cleared. Each duck() also starts
 * a deadline timer tied to its request number, so a take that never ends is still undone. A crumb
 * file with the original level lets recover() repair the volume after a run that ended while
 * ducked. Both ways back leave the volume alone when it no longer stands where ducking put it.
 */
#include "audio/AudioDucking.h"

#include "core/Decoding.h"
#include "core/Files.h"
#include "core/Paths.h"
#include "core/Shared.h"

#include <QFile>
#include <QJsonObject>

#include <charconv>
#include <cmath>
#include <future>
#include <thread>

namespace vq {

namespace {

// A volume in the shortest decimal form its single-precision value has ("0.5", "0.05").
QString shortest(double value)
{
    char buffer[32];
    // The cast keeps the text short: a 0.05 that was once a float is 0.05000000074505806 as a
    // double, but prints as "0.05" again from a float.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

ChannelVolumes between(const ChannelVolumes& from, const ChannelVolumes& to, int step, int steps)
{
    ChannelVolumes v = to;
    // From 0.1 to 0.5, step 2 of 4 gives 0.3. The result starts as a copy of the target, so a
    // channel missing from the starting volumes takes its target value at once.
    for (qsizetype c = 0; c < v.channels.size() && c < from.channels.size(); ++c)
        v.channels[c] = from.channels[c] + (to.channels[c] - from.channels[c]) * step / steps;
    for (double& c : v.channels)
        c = std::max(0.0, c);
    return v;
}

} // namespace

AudioDucking::AudioDucking(OutputVolume& volume, QString crumbPath, Clock& clock, std::function<void(int)> pause)
    : m_volume(volume), m_crumbPath(std::move(crumbPath)), m_clock(clock), m_pause(std::move(pause))
{ }

AudioDucking::~AudioDucking()
{
    // The timer callbacks hold this object, so they must not fire after it is gone.
    for (const Clock::TimerId id : m_deadlines)
        m_clock.cancelTimer(id);
}

QString AudioDucking::defaultCrumbPath() { return Paths::dataDir() + QStringLiteral("/ducked-volume.json"); }

AudioDucking& AudioDucking::shared() { return Shared<AudioDucking>::get(); }

void AudioDucking::step(int ms)
{
    if (m_pause)
        m_pause(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void AudioDucking::duck(double restoringAfterSeconds)
{
    // Taken here and not on the queue, so that the duck and its deadline carry the same number.
    const quint64 request = ++m_requests;
    m_queue.async([this, request] { duckNow(request); });
    // The deadline belongs to the duck this request made, if it made one.
    m_deadlines.push_back(m_clock.startTimer(qint64(restoringAfterSeconds * 1000.0), [this, request] {
        // The check is queued so that it reads the record where the other jobs do. If this duck is
        // over and a later request made a new one, the numbers differ and the new one stays.
        m_queue.async([this, request] {
            if (m_current && m_current->request == request)
                undo(QStringLiteral("deadline \u2014 the take never ended"));
        });
    }));
}

void AudioDucking::duckNow(quint64 request)
{
    // The first duck stands. Reading the volume again now would record the lowered level as the
    // original.
    if (m_current)
        return;
    const std::optional<QString> device = m_volume.defaultOutput();
    const std::optional<ChannelVolumes> original = device ? m_volume.volume(*device) : std::nullopt;
    if (!original) {
        m_log.info("Nothing to duck: no settable output volume");
        return;
    }
    const double level = original->level();
    // Output that is already quiet is left alone, with no record and no crumb, so the later undo()
    // returns at once.
    if (level <= kDuckAbove)
        return;
    // Must come before the first volume change: from then on, the original level is on disk if the
    // process ends unexpectedly.
    writeCrumb(*device, level);
    m_current = Duck{*device, *original, kDuckedLevel, request};
    for (int i = 1; i <= kDuckSteps; ++i) {
        // Each step scales the original volumes, not the last result, so rounding does not build
        // up. Going from 0.8 to 0.2 in 3 steps would set 0.6, 0.4 and 0.2.
        m_volume.setVolume(*device, original->scaledTo(level + (kDuckedLevel - level) * i / kDuckSteps));
        if (i < kDuckSteps)
            step(kStepMs);
    }
    // The level is read back because a device may not land exactly on the one asked for, and
    // undo() compares against this value.
    const std::optional<ChannelVolumes> after = m_volume.volume(*device);
    m_current->applied = after ? after->level() : kDuckedLevel;
    m_log.info("Ducked output ", shortest(level), " \u2192 ", shortest(m_current->applied));
}

void AudioDucking::restore()
{
    m_queue.async([this] { undo(QStringLiteral("take ended")); });
}

void AudioDucking::restoreNow(double timeoutSeconds)
{
    // Shared with the queued job, because after a timeout this function returns while the job may
    // still have to set the promise.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    m_queue.async([this, done] {
        undo(QStringLiteral("process is ending"));
        done->set_value();
    });
    finished.wait_for(std::chrono::milliseconds(qint64(timeoutSeconds * 1000.0)));
}

void AudioDucking::undo(const QString& reason)
{
    if (!m_current)
        return;
    // Takes the record and empties it in one go, so a second undo(), from a deadline or another
    // restore, finds nothing to do.
    const Duck duck = *std::exchange(m_current, std::nullopt);
    const std::optional<ChannelVolumes> now = m_volume.volume(duck.device);
    if (now) {
        // A level further off than the tolerance means it was changed during the take, and that
        // change is kept.
        if (std::abs(now->level() - duck.applied) <= kTolerance) {
            for (int i = 1; i <= kRestoreSteps; ++i) {
                m_volume.setVolume(duck.device, between(*now, duck.original, i, kRestoreSteps));
                if (i < kRestoreSteps)
                    step(kStepMs);
            }
            m_log.info("Restored output volume (", reason, ")");
        } else {
            m_log.info("Output volume was changed while ducked; leaving it");
        }
    }
    // Also done when the device is gone or its volume was changed, so the next recover() does not
    // act on a duck that is over.
    clearCrumb();
}

void AudioDucking::recover()
{
    m_queue.async([this] { recoverNow(); });
}

void AudioDucking::recoverNow()
{
    const Result<QByteArray, Files::Error> bytes = Files::readAll(m_crumbPath);
    if (!bytes)
        return;
    const Decoded<QJsonValue> json = Json::parse(*bytes);
    if (!json || !json.value().isObject())
        return;
    const QJsonObject crumb = json.value().toObject();
    const QJsonValue device = crumb.value(QLatin1String("deviceUID"));
    const QJsonValue original = crumb.value(QLatin1String("original"));
    if (!device.isString() || !original.isDouble() || !std::isfinite(original.toDouble()))
        return; // not ours to delete: left for a person to look at
    // Removed before the volume is looked at, so a crumb is used once at most, even if its device
    // is absent now.
    clearCrumb();
    const std::optional<ChannelVolumes> now = m_volume.volume(device.toString());
    // The level actually reached is not in the crumb, so the constant is compared instead.
    if (!now || std::abs(now->level() - kDuckedLevel) > kTolerance)
        return;
    // The crumb holds one level and no channels, so the volumes read just now are scaled to it.
    if (m_volume.setVolume(device.toString(), now->scaledTo(std::max(0.0, original.toDouble()))))
        m_log.warning("Put back an output volume left ducked by a previous run");
}

void AudioDucking::writeCrumb(const QString& device, double original)
{
    // The keys must match those recoverNow() reads. A failed write does not stop the duck; there
    // is then just no crumb to recover from.
    const QByteArray json = "{\"deviceUID\":" + Json::text(device) + ",\"original\":" + shortest(original).toLatin1() +
        "}";
    (void)Files::writeAtomically(m_crumbPath, json);
}

void AudioDucking::clearCrumb() { QFile::remove(m_crumbPath); }

void AudioDucking::sync()
{
    m_queue.sync([] {});
}

} // namespace vq
