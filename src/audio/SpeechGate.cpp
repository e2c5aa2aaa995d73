/*
 * Decides hop by hop which audio of a take is passed on. ingest() cuts the samples into whole
 * hops, and step() scores each one and moves between awaiting, speaking, paused and quiet. m_ring
 * keeps recent silence as the lead-in for the next speech, and m_partial the remainder too short
 * for a hop. flush() releases what is held at the end, while tick() only reads the state to see
 * how long the silence has lasted. Both work from times that must come from the same clock.
 */
#include "audio/SpeechGate.h"

#include "audio/VoiceDetector.h"

#include <cmath>

namespace vq {

namespace {

void append(std::vector<qint16>& to, const std::vector<qint16>& from) { to.insert(to.end(), from.begin(), from.end()); }

} // namespace

SpeechGate::SpeechGate(std::shared_ptr<VoiceDetector> detector, double now, bool speaking, Policy policy)
    : m_policy(policy)
    , m_detector(std::move(detector))
    , m_state(speaking ? State{Speaking{}} : State{AwaitingSpeech{now}})
{ }

std::vector<qint16> SpeechGate::samples(const QByteArray& pcm)
{
    std::vector<qint16> out(size_t(pcm.size() / 2));
    // Read as unsigned, so a low byte of 0x80 or more is not sign-extended over the high one: 0x80
    // 0x01 gives 384.
    const auto* bytes = reinterpret_cast<const uchar*>(pcm.constData());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = qint16(quint16(bytes[2 * i]) | (quint16(bytes[2 * i + 1]) << 8));
    return out;
}

QByteArray SpeechGate::bytes(const std::vector<qint16>& samples)
{
    QByteArray out(qsizetype(samples.size() * 2), Qt::Uninitialized);
    for (size_t i = 0; i < samples.size(); ++i) {
        out[qsizetype(2 * i)] = char(quint16(samples[i]) & 0xff);
        out[qsizetype(2 * i + 1)] = char(quint16(samples[i]) >> 8);
    }
    return out;
}

std::vector<qint16> SpeechGate::ingest(const std::vector<qint16>& samples, double now)
{
    append(m_partial, samples);
    const size_t hop = size_t(m_policy.samples(m_policy.hopSeconds));
    std::vector<qint16> out;
    size_t c = 0;
    // A hop of 0 samples would loop for ever, hence the guard. With the default 4000, 10000
    // buffered samples make two steps and leave 2000.
    while (hop > 0 && m_partial.size() - c >= hop) {
        // `now` belongs to the newest sample, so a hop began as long ago as all unconsumed samples
        // last: with 10000 left at 16 kHz, 0.625 s before `now`.
        const double began = now - double(m_partial.size() - c) / double(m_policy.sampleRate);
        step(std::vector<qint16>(m_partial.begin() + qsizetype(c), m_partial.begin() + qsizetype(c + hop)), began, out);
        c += hop;
    }
    m_partial.erase(m_partial.begin(), m_partial.begin() + qsizetype(c));
    return out;
}

void SpeechGate::keepInRing(const std::vector<qint16>& samples)
{
    append(m_ring, samples);
    const size_t keep = size_t(m_policy.samples(m_policy.leadInSeconds));
    // Drops the oldest samples; the default lead-in keeps 24000, or six hops.
    if (m_ring.size() > keep)
        m_ring.erase(m_ring.begin(), m_ring.end() - qsizetype(keep));
}

void SpeechGate::step(const std::vector<qint16>& hop, double began, std::vector<qint16>& out)
{
    const float score = m_detector ? m_detector->voiceScore(hop) : 0.0f;
    const bool speech = score >= m_policy.threshold; // NaN compares false: silence
    if (std::holds_alternative<AwaitingSpeech>(m_state) || std::holds_alternative<Quiet>(m_state)) {
        // The hop enters the ring before the test, so the lead-in already ends with the speech hop
        // and must not be appended again.
        keepInRing(hop);
        if (speech) {
            append(out, m_ring);
            m_ring.clear();
            m_state = Speaking{};
        }
        return;
    }
    if (std::holds_alternative<Speaking>(m_state)) {
        // The first silent hop is withheld: it may begin a short pause or a long silence.
        if (speech)
            append(out, hop);
        else
            m_state = Paused{began, hop};
        return;
    }
    Paused& paused = std::get<Paused>(m_state);
    if (speech) {
        // The pause stayed within its limit, so it goes out whole and the speech keeps its timing.
        append(out, paused.held);
        append(out, hop);
        m_state = Speaking{};
        return;
    }
    append(paused.held, hop);
    const size_t pause = size_t(m_policy.samples(m_policy.pauseSeconds));
    // By default six silent hops (24000 samples) are still a pause; the seventh makes 28000, of
    // which 8000 go out as the tail and 20000 go to the ring.
    if (paused.held.size() <= pause)
        return;
    const size_t tail = std::min(paused.held.size(), size_t(m_policy.samples(m_policy.pauseTailSeconds)));
    out.insert(out.end(), paused.held.begin(), paused.held.begin() + qsizetype(tail));
    const std::vector<qint16> rest(paused.held.begin() + qsizetype(tail), paused.held.end());
    // `paused` refers into m_state and is gone once Quiet is assigned. The start time carries
    // over, so tick() counts from the first silent hop.
    const double since = paused.since;
    m_ring.clear();
    keepInRing(rest);
    m_state = Quiet{since};
}

// Held audio goes out before the partial hop, in the order it was captured. While still awaiting
// speech nothing is passed and the state stays, so a take without speech yields no audio.
std::vector<qint16> SpeechGate::flush()
{
    std::vector<qint16> out;
    if (auto* paused = std::get_if<Paused>(&m_state)) {
        out = paused->held;
        append(out, m_partial);
    } else if (std::holds_alternative<Quiet>(m_state)) {
        out = m_ring;
        append(out, m_partial);
    } else if (std::holds_alternative<Speaking>(m_state)) {
        out = m_partial;
    }
    if (!std::holds_alternative<AwaitingSpeech>(m_state))
        m_state = Speaking{};
    m_ring.clear();
    m_partial.clear();
    return out;
}

std::optional<SpeechGate::Nudge> SpeechGate::tick(double now) const
{
    if (const auto* awaiting = std::get_if<AwaitingSpeech>(&m_state)) {
        const double elapsed = now - awaiting->since;
        // The longer limit is tested first, or the quiet nudge would hide it.
        if (elapsed >= m_policy.noSpeechSeconds)
            return Nudge::noSpeech();
        if (elapsed >= m_policy.quietNudgeSeconds)
            return Nudge::quiet();
        return std::nullopt;
    }
    std::optional<double> since;
    if (const auto* paused = std::get_if<Paused>(&m_state))
        since = paused->since;
    else if (const auto* quiet = std::get_if<Quiet>(&m_state))
        since = quiet->since;
    // Only Speaking has no start of silence, and it needs no nudge.
    if (!since)
        return std::nullopt;
    const double elapsed = now - *since;
    if (elapsed >= m_policy.autoFinishSeconds)
        return Nudge::autoFinish();
    // By default this runs from 80 s to 90 s. At 83.4 s, 6.6 s remain and are shown as 7; rounding
    // up keeps the count from reaching 0 early.
    if (elapsed >= m_policy.autoFinishSeconds - m_policy.stoppingLeadSeconds)
        return Nudge::stopping(int(std::ceil(m_policy.autoFinishSeconds - elapsed)));
    if (elapsed >= m_policy.stillThereSeconds)
        return Nudge::stillThere();
    return std::nullopt;
}

} // namespace vq
