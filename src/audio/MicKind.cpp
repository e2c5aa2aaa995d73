/*
 * Sorts a microphone into a kind and picks a symbol for it. For a device the sound server
 * describes, of() first has transportOf() reduce bus, port and form factor to a transport; a port
 * on the machine's own sound chip may then settle the kind, and otherwise classify() weighs name
 * and form factor. Tests run in order and the first match wins, so moving one changes results.
 */
#include "audio/MicKind.h"

namespace vq {

QStringList MicKind::symbols() const
{
    switch (m_value) {
    case airPods: return {QStringLiteral("airpods.gen3"), QStringLiteral("airpods")};
    case airPodsPro: return {QStringLiteral("airpodspro"), QStringLiteral("airpods")};
    case airPodsMax: return {QStringLiteral("airpods.max"), QStringLiteral("airpodsmax"), QStringLiteral("headphones")};
    case headphones: return {QStringLiteral("headphones")};
    case headset: return {QStringLiteral("headset"), QStringLiteral("headphones")};
    case laptop: return {QStringLiteral("laptopcomputer")};
    case desktop: return {QStringLiteral("desktopcomputer")};
    case externalMic: return {QStringLiteral("music.mic"), QStringLiteral("mic.fill")};
    case iPhone: return {QStringLiteral("iphone")};
    case display: return {QStringLiteral("display")};
    case camera: return {QStringLiteral("web.camera"), QStringLiteral("video.fill")};
    case virtualDevice: return {QStringLiteral("waveform")};
    case generic: return {QStringLiteral("mic.fill")};
    }
    // Reached only by a value outside the enum, since each kind above returns.
    return {QStringLiteral("mic.fill")};
}

QString MicKind::symbol(const std::function<bool(const QString&)>& exists) const
{
    for (const QString& name : symbols())
        if (exists(name))
            return name;
    // The last resort is returned without asking `exists`, so the caller gets a name even when
    // every candidate was refused.
    return QStringLiteral("mic.fill");
}

MicKind MicKind::classify(MicTransport transport, const QString& rawName, bool isLaptop, const QString& formFactor)
{
    const QString name = rawName.toLower();
    const auto has = [&](const char* s) { return name.contains(QLatin1String(s)); };
    const bool headsetForm = formFactor == QLatin1String("headset") || formFactor == QLatin1String("handset") ||
        formFactor == QLatin1String("hands-free");
    // The longer names come first because "airpods pro" also contains "airpods", and the plain
    // test would swallow it. These name tests also come before the transport, which would
    // otherwise make Bluetooth AirPods plain headphones.
    if (has("airpods max"))
        return airPodsMax;
    if (has("airpods pro"))
        return airPodsPro;
    if (has("airpods"))
        return airPods;
    if (has("iphone"))
        return iPhone;
    switch (transport) {
    // The conditional binds looser than ||, so either the name or the form factor is enough for a
    // headset.
    case MicTransport::bluetooth: return has("headset") || headsetForm ? headset : headphones;
    case MicTransport::builtIn:
        if (has("external"))
            return externalMic;
        return isLaptop ? laptop : desktop;
    case MicTransport::virtualDevice: return virtualDevice;
    case MicTransport::display: return display;
    case MicTransport::usb:
    // These two transports do not settle the kind, so the name and form factor decide below.
    case MicTransport::other: break;
    }
    if (has("display"))
        return display;
    if (has("camera") || has("webcam") || has("cam link") || formFactor == QLatin1String("webcam"))
        return camera;
    if (has("headset") || has("earpods") || has("jabra") || headsetForm)
        return headset;
    // A USB device that matched nothing above counts as an external microphone; generic is left
    // for the other transport with no "mic" in the name.
    if (transport == MicTransport::usb || has("microphone") || has("mic"))
        return externalMic;
    return generic;
}

MicTransport MicKind::transportOf(const MicrophoneInfo& device)
{
    const QString port = device.activePort.toLower();
    if (device.bus == QLatin1String("bluetooth"))
        return MicTransport::bluetooth;
    // Bluetooth is tested before this, so a Bluetooth device without the hardware flag is not
    // taken for a virtual one.
    if (!device.hardware)
        return MicTransport::virtualDevice;
    if (device.bus == QLatin1String("usb"))
        return MicTransport::usb;
    if (port.contains(QLatin1String("hdmi")) || port.contains(QLatin1String("displayport")))
        return MicTransport::display;
    // The machine's own sound chip: its internal microphone, or a microphone in its jack.
    if (device.formFactor == QLatin1String("internal") || device.bus == QLatin1String("pci") ||
        device.bus == QLatin1String("isa") || device.bus == QLatin1String("platform"))
        return MicTransport::builtIn;
    return MicTransport::other;
}

MicKind MicKind::of(const MicrophoneInfo& device, bool isLaptop)
{
    const MicTransport transport = transportOf(device);
    if (transport == MicTransport::builtIn && !device.activePort.isEmpty()) {
        // A microphone plugged into the machine's jack is not the built-in one.
        const QString port = device.activePort.toLower();
        // Headset goes first because a port such as "analog-input-headset-mic" contains both
        // words; "analog-input-internal-mic" passes both tests and goes on to classify().
        if (port.contains(QLatin1String("headset")))
            return headset;
        if (port.contains(QLatin1String("mic")) && !port.contains(QLatin1String("internal")))
            return externalMic;
    }
    return classify(transport, device.name, isLaptop, device.formFactor);
}

} // namespace vq
