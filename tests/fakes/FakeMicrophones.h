/*
 * Stands in for the microphone list, the laptop lid and the output volume, all held in memory.
 * Changing the microphones, the default or the lid tells nobody: a test makes its changes first
 * and then calls notify() to run the registered watchers. The volume half keeps one entry per
 * output device and logs each accepted change.
 */
#pragma once

#include "platform/MicrophoneDevices.h"
#include "platform/OutputVolume.h"

#include <QMap>

#include <map>
#include <mutex>

namespace vq::test {

// Microphones a test plugs in and out; `notify()` plays the sound server's change notice.
class FakeMicrophoneDevices final : public MicrophoneDevices {
public:
    void plug(const QString& uid, const QString& name)
    {
        std::lock_guard lock(m_mutex);
        m_inputs.append(MicrophoneInfo{uid, name, {}, {}, {}, {}, true});
    }
    void unplug(const QString& uid)
    {
        std::lock_guard lock(m_mutex);
        // Removes every entry with this uid. The default is left as it was, so plugging the uid in
        // again makes it the default input once more.
        m_inputs.removeIf([&](const MicrophoneInfo& m) { return m.uid == uid; });
    }
    void setDefault(std::optional<QString> uid)
    {
        std::lock_guard lock(m_mutex);
        m_default = std::move(uid);
    }
    void setLid(bool laptop, bool closed)
    {
        std::lock_guard lock(m_mutex);
        m_laptop = laptop;
        m_lidClosed = closed;
    }
    void notify()
    {
        std::map<quint64, std::function<void()>> watchers;
        {
            std::lock_guard lock(m_mutex);
            // The watchers run from a copy, after the lock is released: the mutex is not
            // recursive, so a watcher that calls inputs() or unwatch() would otherwise lock it
            // twice. A watcher removed during a round still runs in that round.
            watchers = m_watchers;
        }
        for (auto& [id, w] : watchers)
            w();
    }
    QList<MicrophoneInfo>& inputsForEdit() { return m_inputs; }
    int listings() const { return m_listings; }

    QList<MicrophoneInfo> inputs() override
    {
        std::lock_guard lock(m_mutex);
        ++m_listings;
        return m_inputs;
    }
    std::optional<MicrophoneInfo> defaultInput() override
    {
        std::lock_guard lock(m_mutex);
        // A default uid that is not plugged in gives no device.
        return m_default ? find(*m_default) : std::nullopt;
    }
    std::optional<MicrophoneInfo> input(const QString& uid) override
    {
        std::lock_guard lock(m_mutex);
        return find(uid);
    }
    quint64 watch(std::function<void()> changed) override
    {
        std::lock_guard lock(m_mutex);
        // Ids count up from 1 and are not reused after unwatch().
        m_watchers.emplace(++m_nextWatch, std::move(changed));
        return m_nextWatch;
    }
    void unwatch(quint64 id) override
    {
        std::lock_guard lock(m_mutex);
        m_watchers.erase(id);
    }
    bool isLaptop() override { return m_laptop; }
    bool lidClosed() override { return m_lidClosed; }

private:
    // Takes no lock itself: callers must already hold m_mutex. With duplicate uids the one plugged
    // in first wins.
    std::optional<MicrophoneInfo> find(const QString& uid) const
    {
        for (const MicrophoneInfo& m : m_inputs)
            if (m.uid == uid)
                return m;
        return std::nullopt;
    }

    std::mutex m_mutex;
    QList<MicrophoneInfo> m_inputs;
    std::optional<QString> m_default;
    std::map<quint64, std::function<void()>> m_watchers;
    quint64 m_nextWatch = 0;
    int m_listings = 0;
    bool m_laptop = false;
    bool m_lidClosed = false;
};

// Output devices whose volume a test sets and reads; every volume set is recorded.
class FakeOutputVolume final : public OutputVolume {
public:
    std::optional<QString> output = QStringLiteral("speakers");
    // Devices missing from this map have no volume to read or set; a test adds an entry to make
    // another output work.
    QMap<QString, ChannelVolumes> volumes{{QStringLiteral("speakers"), ChannelVolumes{{0.5, 0.5}}}};
    QList<ChannelVolumes> sets;

    std::optional<QString> defaultOutput() override
    {
        std::lock_guard lock(m_mutex);
        return output;
    }
    std::optional<ChannelVolumes> volume(const QString& device) override
    {
        std::lock_guard lock(m_mutex);
        if (!volumes.contains(device))
            return std::nullopt;
        return volumes.value(device);
    }
    bool setVolume(const QString& device, const ChannelVolumes& v) override
    {
        std::lock_guard lock(m_mutex);
        // An unknown device is refused before anything is stored, so `sets` holds accepted changes
        // only, including those that repeat the current volume.
        if (!volumes.contains(device))
            return false;
        volumes[device] = v;
        sets.append(v);
        return true;
    }

private:
    std::mutex m_mutex;
};

} // namespace vq::test
