/*
 * Carries a take's recording from the recorder's stop to delivery. `stop` starts a task that fills
 * a shared Stop and sets its event; `handOff` starts another that waits for that event, splices in
 * the speech gate's last output and delivers. A pair stays in `m_stopping` from the stop until its
 * delivery, so what is left there at quitting is what `takeUnsent` collects. The host has to
 * report quitting before that call, or a hand-off still waiting would deliver the same recording
 * as well.
 */
#include "dictation/TakeHandOff.h"

#include "audio/WavFile.h"
#include "dictation/Take.h"

#include <algorithm>

namespace vq {

namespace {

// Waits for `event`; a cancel of `token` ends the wait early (the caller looks at its token).
QCoro::Task<void> waitUnlessCancelled(AsyncEvent event, CancelToken token)
{
    try {
        co_await event.wait(token);
    } catch (const Cancelled&) { }
}

} // namespace

// One recorder stop: its result once it is there.
struct TakeHandOff::Stop {
    AsyncEvent done;
    // Meaningful only once `done` is set; a cancelled stop leaves the event unset.
    AudioRecorder::Take result;
};

TakeHandOff::TakeHandOff(Host& host, TakeRecorder& recorder, TakeDelivery& delivery, Logger& logger, CancelToken life)
    : m_host(host), m_recorder(recorder), m_delivery(delivery), m_log(logger), m_life(std::move(life))
{ }

void TakeHandOff::stop(const std::shared_ptr<Take>& take)
{
    m_host.noteRecording("stopping");
    auto stop = std::make_shared<Stop>();
    // Kept apart from the list, because the next capture may still ask for this stop after its
    // pair was handed over and erased.
    m_lastStop = stop;
    m_stopping.emplace_back(take, stop);
    m_tasks.add(stopTask(stop, m_life));
}

void TakeHandOff::handOff(std::shared_ptr<Take> take, std::optional<GatedAudio> gated, double stoppedAt,
                          std::optional<std::pair<QString, qint64>> grace)
{
    auto stopping = std::find_if(m_stopping.crbegin(), m_stopping.crend(),
                                 [&](const auto& s) { return s.first == take; });
    if (stopping == m_stopping.crend()) { // never stopped: stopped now
        stop(take);
        // The stop just appended its pair, so the newest entry is this take's.
        stopping = m_stopping.crbegin();
    }
    m_tasks.add(handoffTask(std::move(take), stopping->second, std::move(gated), stoppedAt, std::move(grace), m_life));
}

CaptureLine::After TakeHandOff::afterLastStop(CancelToken token) const
{
    if (!m_lastStop)
        return {};
    // Captures the event, not `this`, so the wait stays on this stop even if a later one replaces
    // `m_lastStop`.
    return [stopped = m_lastStop->done, token] { return waitUnlessCancelled(stopped, token); };
}

QCoro::Task<void> TakeHandOff::stopTask(std::shared_ptr<Stop> stop, CancelToken life)
{
    try {
        stop->result = co_await m_recorder.stopWithPeak(life);
    } catch (const Cancelled&) {
        co_return; // the session is going: everyone waiting for the stop goes with it
    }
    stop->done.set(); // nothing of the session is touched here: a later take may wait on it
}

QCoro::Task<void> TakeHandOff::handoffTask(std::shared_ptr<Take> take, std::shared_ptr<Stop> stop,
                                           std::optional<GatedAudio> gated, double stoppedAt,
                                           std::optional<std::pair<QString, qint64>> grace, CancelToken life)
{
    co_await waitUnlessCancelled(stop->done, life);
    // Once the application quits, quitting files the recording instead.
    if (life.isCancelled() || m_host.isQuitting())
        co_return;
    m_host.noteRecording("stopped");
    Handoff handoff;
    handoff.take = take;
    handoff.wav = stop->result.wav;
    handoff.peak = stop->result.peak;
    // Taken from the stopped recording: the samples captured between the last drain and the
    // stop belong to the take.
    const qsizetype drained = WavFile::kHeaderBytes + qsizetype(std::max<qint64>(0, take->drainedBytes));
    // With 32,000 bytes drained and 40,000 sample bytes in the WAV, the rest is the last 8,000; a
    // WAV that ends at or before the drained mark leaves it empty.
    const QByteArray rest = handoff.wav.size() > drained ? handoff.wav.mid(drained) : QByteArray();
    if (gated && gated->finish) {
        QByteArray out;
        try {
            out = co_await gated->finish(rest, stoppedAt, life);
        } catch (const Cancelled&) {
            co_return;
        }
        // The gate's finish may suspend, so a quit can begin meanwhile; the pair is still listed
        // and the recording can be filed.
        if (life.isCancelled() || m_host.isQuitting())
            co_return;
        GatedAudio::Spliced spliced = GatedAudio::splice(handoff.wav, gated->prefixBytes, out, gated->handed);
        m_log.notice("speech gate sent ", qint64(spliced.wav.size() - WavFile::kHeaderBytes), " of the take's bytes");
        handoff.wav = std::move(spliced.wav);
        handoff.tail = std::move(spliced.tail);
    } else {
        handoff.tail = rest;
    }
    // Asked for before the move below, which takes the key's string out of `grace`.
    if (grace)
        handoff.graceReport = m_host.graceReport(grace->first, grace->second);
    handoff.grace = std::move(grace);
    m_log.notice("recording handed off: ", handoff.wav.size(), " bytes of WAV (",
                 fixed(WavFile::seconds(handoff.wav), 2), " s), ", handoff.tail.size(), " bytes not streamed");
    // No await lies between this erase and the delivery, so `takeUnsent` cannot run between them
    // and miss the recording.
    std::erase_if(m_stopping, [&](const auto& s) { return s.first == take; });
    m_delivery.deliver(std::move(handoff), m_host.retire());
}

QCoro::Task<void> TakeHandOff::waitForStops(CancelToken limit)
{
    // A copy, because hand-offs erase from `m_stopping` while this loop is suspended.
    const std::vector<std::pair<std::shared_ptr<Take>, std::shared_ptr<Stop>>> stopping = m_stopping;
    for (const auto& [take, stop] : stopping)
        co_await waitUnlessCancelled(stop->done, limit);
}

std::vector<Handoff> TakeHandOff::takeUnsent()
{
    std::vector<Handoff> unsent;
    // The list is emptied as it is read, so a second call returns nothing.
    for (const auto& [take, stop] : std::exchange(m_stopping, {})) {
        if (!stop->done.isSet()) {
            m_log.error("the recording of a take did not stop in time as the application quit — not filed");
            continue;
        }
        Handoff handoff;
        handoff.take = take;
        handoff.wav = stop->result.wav;
        handoff.peak = stop->result.peak;
        unsent.push_back(std::move(handoff));
    }
    return unsent;
}

} // namespace vq
