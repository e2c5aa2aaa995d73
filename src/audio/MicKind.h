#pragma once

#include "platform/MicrophoneDevices.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace vq {

// How a microphone is connected, as far as its kind depends on it.
enum class MicTransport {
    other,
    builtIn,
    bluetooth,
    usb,
    virtualDevice,
    display
};

// What sort of microphone a device is, so menus and the pill can draw a fitting symbol.
class MicKind {
public:
    enum Value {
        airPods,
        airPodsPro,
        airPodsMax,
        headphones,
        headset,
        laptop,
        desktop,
        externalMic,
        iPhone,
        display,
        camera,
        virtualDevice,
        generic
    };

    constexpr MicKind(Value value) : m_value(value) { }
    constexpr operator Value() const { return m_value; }

    // The symbol names tried for the kind, in order.
    QStringList symbols() const;
    // The first of `symbols()` that `exists`, else "mic.fill".
    QString symbol(const std::function<bool(const QString&)>& exists) const;

    // The kind from the transport and the device's name (matched without case); `formFactor` is
    // the sound server's own word for the device ("headset", "webcam"...), which Linux offers
    // beside the name.
    static MicKind classify(MicTransport transport, const QString& name, bool isLaptop, const QString& formFactor = {});
    // The transport a sound server's description of a device amounts to.
    static MicTransport transportOf(const MicrophoneInfo& device);
    // The kind of a device as the sound server describes it.
    static MicKind of(const MicrophoneInfo& device, bool isLaptop);

private:
    Value m_value;
};

} // namespace vq
