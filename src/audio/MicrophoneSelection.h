#pragma once

#include "audio/AudioDevice.h"
#include "audio/MicResolver.h"
#include "core/Clock.h"
#include "core/Logger.h"
#include "core/SerialQueue.h"
#include "platform/MicrophoneDevices.h"

#include <QObject>

#include <functional>
#include <optional>

namespace vq {

class MicrophoneSettings;

// Which microphone to use: follows the sound server's devices and default input, keeps the
// person's favourites (Settings "audio.favouriteMicrophones"), re-resolves the current microphone
// when either changes, and says when the microphone in use changed in a way the person should
// hear about. Main thread; the sound server is asked on a queue of its own.
class MicrophoneSelection : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kRelistDelayMs = 300;

    struct MenuRow {
        AudioDevice device;
        bool isConnected = false;
        bool operator==(const MenuRow&) const = default;
    };

    MicrophoneSelection(MicrophoneDevices& devices, MicrophoneSettings& settings, Clock& clock = Clock::shared());
    ~MicrophoneSelection() override;

    // Starts following the sound server and lists the devices at once; a second call does nothing.
    void startListening();
    // None: follow the system default (no favourites). A uid: that device becomes the first favourite.
    void choose(const std::optional<QString>& uid);
    // Lists the devices afresh now (a picker coming on screen shows what is connected then).
    void relist() { devicesDidChange(); }

    const ResolvedMic& resolved() const { return m_resolved; }
    const QList<AudioDevice>& connected() const { return m_connected; }
    const std::optional<AudioDevice>& systemDefault() const { return m_systemDefault; }
    MicLadder ladder() const;
    QList<MenuRow> menuRows() const;
    std::optional<QString> tickedUID() const;

    // A switch of the microphone in use the person should hear about: a favourite is back, the
    // one in use went and another is used now, or it went and none is connected.
    enum class Switch {
        favouriteBack,
        otherInUse,
        noneConnected
    };

    // The take controller's: such a switch, with the name of the microphone used now (none when
    // none is connected), and a microphone appearing after none or a new one.
    std::function<void(Switch, std::optional<QString>)> onSwitch;
    std::function<void()> onConnected;

Q_SIGNALS:
    void resolvedChanged();
    void connectedChanged();
    void systemDefaultChanged();
    // A listing of the devices was applied (whether or not anything changed).
    void listingApplied();

private:
    struct Listing {
        QList<AudioDevice> connected;
        std::optional<AudioDevice> systemDefault;
    };

    void scheduleRelist();
    void devicesDidChange();
    void apply(const Listing& listing);
    void reresolve(bool announce);
    QList<AudioDevice> favourites() const;

    MicrophoneDevices& m_devices;
    MicrophoneSettings& m_settings;
    Clock& m_clock;
    Logger m_log{"MicrophoneSelection"};
    ResolvedMic m_resolved;
    QList<AudioDevice> m_connected;
    std::optional<AudioDevice> m_systemDefault;
    quint64 m_listing = 0;
    bool m_listed = false;
    bool m_listening = false;
    std::optional<Clock::TimerId> m_debounce;
    std::optional<quint64> m_watch;
    // Last: destroyed first, so a listing still queued finishes while the rest is alive.
    SerialQueue m_queue{QStringLiteral("com.voxquill.app.microphones")};
};

} // namespace vq
