/*
 * Answers questions about audio devices by asking the sound server afresh on each call; no answer
 * is cached. A method takes the connection's lock, runs one or two blocking queries from the pulse
 * namespace and turns the facts into an optional, so an unreachable server and an unknown device
 * both come back as nothing. Inputs are identified either by the server's numeric index or by the
 * source name, which serves as the uid.
 */
#include "platform/AudioDevices.h"

#include "platform/linux/PulseConnection.h"

namespace vq {

namespace {

class PulseAudioDevices final : public AudioDevices {
public:
    std::optional<AudioDeviceIndex> defaultInput() override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto server = pulse::server(m_pulse);
        if (!server)
            return std::nullopt;
        // Two round trips: the lock is released while waiting for an answer, so a source that goes
        // away between them gives nothing here.
        const auto source = pulse::source(m_pulse, server->defaultSource);
        return source ? std::optional<AudioDeviceIndex>(source->index) : std::nullopt;
    }

    std::optional<AudioDeviceIndex> deviceID(const QString& uid) override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto source = pulse::source(m_pulse, uid);
        return source ? std::optional<AudioDeviceIndex>(source->index) : std::nullopt;
    }

    std::optional<QString> uid(AudioDeviceIndex device) override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto source = pulse::source(m_pulse, uint32_t(device));
        return source ? std::optional<QString>(source->name) : std::nullopt;
    }

    std::optional<QString> name(AudioDeviceIndex device) override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto source = pulse::source(m_pulse, uint32_t(device));
        // Unlike uid(), a source that exists can still give nothing, when it has no description.
        if (!source || source->description.isEmpty())
            return std::nullopt;
        return source->description;
    }

    std::optional<OutputDescription> defaultOutput() override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto server = pulse::server(m_pulse);
        if (!server)
            return std::nullopt;
        const auto sink = pulse::sink(m_pulse, server->defaultSink);
        if (!sink)
            return std::nullopt;
        return OutputDescription{sink->description.isEmpty() ? server->defaultSink : sink->description, sink->rate};
    }

private:
    // Kept by pointer: the connection outlives every holder, whichever ends first.
    std::shared_ptr<PulseConnection> m_connection = PulseConnection::pointer();
    // Must stay declared after m_connection: members are initialised in declaration order, and
    // this dereferences it.
    PulseConnection& m_pulse = *m_connection;
};

} // namespace

std::shared_ptr<AudioDevices> makeAudioDevices() { return std::make_shared<PulseAudioDevices>(); }

} // namespace vq
