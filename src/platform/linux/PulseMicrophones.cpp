/*
 * Lists microphones, reads the laptop's battery and lid state, and gets or sets output volumes.
 * Device facts come from the sound server through blocking queries made under the connection's
 * lock, while laptop and lid facts are read from files of the kernel. Monitors of sinks are kept
 * out on every path that returns a microphone. Volumes cross this boundary as fractions, with 1.0
 * standing for the server's normal level.
 */
#include "platform/MicrophoneDevices.h"
#include "platform/OutputVolume.h"

#include "core/Shared.h"
#include "platform/linux/PulseConnection.h"

#include <QDir>
#include <QFile>

namespace vq {

namespace {

// The source name doubles as the title when the server gives no description.
MicrophoneInfo info(const pulse::SourceFacts& f)
{
    return MicrophoneInfo{
        f.name,    f.description.isEmpty() ? f.name : f.description, f.bus, f.formFactor, f.iconName, f.activePort,
        f.hardware};
}

class PulseMicrophones final : public MicrophoneDevices {
public:
    QList<MicrophoneInfo> inputs() override
    {
        PulseConnection::Lock lock(m_pulse);
        QList<MicrophoneInfo> list;
        // A server that cannot be asked gives an empty list, the same answer as having no
        // microphone.
        for (const pulse::SourceFacts& f : pulse::sources(m_pulse).value_or(QList<pulse::SourceFacts>{}))
            if (!f.monitor && !f.name.isEmpty())
                list.append(info(f));
        return list;
    }

    std::optional<MicrophoneInfo> defaultInput() override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto server = pulse::server(m_pulse);
        if (!server)
            return std::nullopt;
        // The default source may be the monitor of a sink; the answer is then nothing rather than
        // another microphone.
        return microphone(server->defaultSource);
    }

    std::optional<MicrophoneInfo> input(const QString& uid) override
    {
        PulseConnection::Lock lock(m_pulse);
        return microphone(uid);
    }

    // The callback runs on the loop's thread with the lock held, so it must not block or query the
    // server itself.
    quint64 watch(std::function<void()> changed) override { return m_pulse.watchChanges(std::move(changed)); }
    void unwatch(quint64 id) override { m_pulse.unwatchChanges(id); }

    bool isLaptop() override
    {
        // Worked out on the first call and kept for the life of the process.
        static const bool laptop = [] {
            const QDir supplies(QStringLiteral("/sys/class/power_supply"));
            for (const QString& entry : supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile type(supplies.filePath(entry) + QStringLiteral("/type"));
                // The kernel ends the value with a newline, so it is trimmed before comparing.
                if (type.open(QIODevice::ReadOnly) && type.readAll().trimmed() == "Battery")
                    return true;
            }
            return false;
        }();
        return laptop;
    }

    // Read afresh on each call, as the lid moves while the program runs. Without the directory the
    // entry list is empty and the answer is false.
    bool lidClosed() override
    {
        const QDir lids(QStringLiteral("/proc/acpi/button/lid"));
        for (const QString& entry : lids.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile state(lids.filePath(entry) + QStringLiteral("/state"));
            // The file holds a label and padding before the word, hence a search instead of a
            // comparison.
            if (state.open(QIODevice::ReadOnly) && state.readAll().contains("closed"))
                return true;
        }
        return false;
    }

private:
    // Under the lock.
    std::optional<MicrophoneInfo> microphone(const QString& uid)
    {
        const auto source = pulse::source(m_pulse, uid);
        if (!source || source->monitor)
            return std::nullopt;
        return info(*source);
    }

    // Kept by pointer: the connection outlives every holder, whichever ends first.
    std::shared_ptr<PulseConnection> m_connection = PulseConnection::pointer();
    // Must stay declared after m_connection, which it dereferences on initialisation.
    PulseConnection& m_pulse = *m_connection;
};

class PulseOutputVolume final : public OutputVolume {
public:
    std::optional<QString> defaultOutput() override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto server = pulse::server(m_pulse);
        if (!server || server->defaultSink.isEmpty())
            return std::nullopt;
        return server->defaultSink;
    }

    std::optional<ChannelVolumes> volume(const QString& device) override
    {
        PulseConnection::Lock lock(m_pulse);
        const auto sink = pulse::sink(m_pulse, device);
        if (!sink || sink->volume.channels == 0)
            return std::nullopt;
        ChannelVolumes v;
        // One value per channel, in the server's order: a raw 32768 over the norm of 65536 gives
        // 0.5.
        for (uint8_t i = 0; i < sink->volume.channels; ++i)
            v.channels.append(double(sink->volume.values[i]) / double(PA_VOLUME_NORM));
        return v;
    }

    bool setVolume(const QString& device, const ChannelVolumes& volume) override
    {
        // Checked before anything is written: cv.values is a fixed array of PA_CHANNELS_MAX
        // entries.
        if (volume.channels.isEmpty() || volume.channels.size() > PA_CHANNELS_MAX)
            return false;
        pa_cvolume cv{};
        cv.channels = uint8_t(volume.channels.size());
        // The reverse of volume(): 0.5 gives 32768.5, cut to 32768. Adding 0.5 turns the cut into
        // rounding, so a value read by volume() is written back unchanged. Clamping comes first,
        // so that negative or huge fractions stay within the range libpulse accepts.
        for (int i = 0; i < volume.channels.size(); ++i)
            cv.values[i] = pa_volume_t(
                std::clamp(volume.channels[i], 0.0, double(PA_VOLUME_MAX) / PA_VOLUME_NORM) * PA_VOLUME_NORM + 0.5);
        // Taken this late because the conversion above touches nothing shared.
        PulseConnection::Lock lock(m_pulse);
        return pulse::setSinkVolume(m_pulse, device, cv);
    }

private:
    // Kept by pointer: the connection outlives every holder, whichever ends first.
    std::shared_ptr<PulseConnection> m_connection = PulseConnection::pointer();
    PulseConnection& m_pulse = *m_connection;
};

} // namespace

std::shared_ptr<MicrophoneDevices> makeMicrophoneDevices() { return std::make_shared<PulseMicrophones>(); }
MicrophoneDevices& MicrophoneDevices::shared() { return Shared<MicrophoneDevices>::get(makeMicrophoneDevices); }

std::shared_ptr<OutputVolume> makeOutputVolume() { return std::make_shared<PulseOutputVolume>(); }

} // namespace vq
