#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace vq {

// One input device as the sound server describes it: what names it, and the facts a person would
// recognise it by (how it is connected, what it looks like).
struct MicrophoneInfo {
    QString uid; // its stable name on the sound server: the identity stored in the favourites
    QString name; // its description, or the uid when it has none
    QString bus; // "usb", "bluetooth", "pci", "firewire"... or empty
    QString formFactor; // "internal", "headset", "handset", "webcam", "microphone"... or empty
    QString iconName; // the server's icon name ("audio-input-microphone", "camera-web"...)
    QString activePort; // the active port's name ("analog-input-internal-mic"...)
    bool hardware = false; // false for null, pipe, remapped and filter sources

    bool operator==(const MicrophoneInfo&) const = default;
};

// The machine's microphones, asked anew at every call; each failure of the sound server turns
// into a neutral answer (an empty list, none). Monitors of outputs are never microphones.
// Callable from any thread; never logs.
class MicrophoneDevices {
public:
    virtual ~MicrophoneDevices() = default;

    virtual QList<MicrophoneInfo> inputs() = 0;
    virtual std::optional<MicrophoneInfo> defaultInput() = 0;
    virtual std::optional<MicrophoneInfo> input(const QString& uid) = 0;

    // Calls `changed` on the sound server's thread (never the caller's) whenever the devices or
    // the default input may have changed; several notices may come for one change.
    virtual quint64 watch(std::function<void()> changed) = 0;
    virtual void unwatch(quint64 id) = 0;

    // The machine runs on a battery (a laptop), and its lid is closed.
    virtual bool isLaptop() = 0;
    virtual bool lidClosed() = 0;

    static MicrophoneDevices& shared();
};

std::shared_ptr<MicrophoneDevices> makeMicrophoneDevices();

} // namespace vq
