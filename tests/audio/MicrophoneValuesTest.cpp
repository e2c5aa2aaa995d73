// The pure rules of microphones: what kind a device is, which one is current, a take's ladder
// and the favourites after a choice.
#include "audio/MicKind.h"
#include "audio/MicResolver.h"
#include "audio/TestMicrophones.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// One row of input to classify() with the kind it must give. An empty formFactor means the device
// reports none.
struct KindCase {
    MicTransport transport;
    const char* name;
    bool laptop;
    const char* formFactor;
    MicKind::Value expected;
};

TEST(MicKindTest, ClassifiesByNameThenTransportThenNameAgain)
{
    using T = MicTransport;
    // Rows that share a name or transport show which input wins. AirPods are known by name even
    // over usb, and a "headset" form factor overrides the headphones that bluetooth alone would
    // give. Built-in audio depends on the laptop flag, unless the name says it is external.
    // "Virtual mic" is virtual only by its transport; with other it ends as an external
    // microphone.
    const KindCase cases[] = {
        {T::usb, "AirPods Pro", false, "", MicKind::airPodsPro},
        {T::bluetooth, "Sam's AirPods Max", false, "", MicKind::airPodsMax},
        {T::bluetooth, "AirPods", false, "", MicKind::airPods},
        {T::bluetooth, "Jabra Evolve", false, "", MicKind::headphones}, // the transport decides first
        {T::usb, "Jabra Evolve", false, "", MicKind::headset},
        {T::bluetooth, "WH-1000XM4", false, "headset", MicKind::headset},
        {T::builtIn, "Built-in Audio", true, "", MicKind::laptop},
        {T::builtIn, "Built-in Audio", false, "", MicKind::desktop},
        {T::builtIn, "External Microphone", true, "", MicKind::externalMic},
        {T::usb, "Studio Display Microphone", false, "", MicKind::display},
        {T::usb, "Blue Yeti", false, "", MicKind::externalMic},
        {T::virtualDevice, "Virtual mic", false, "", MicKind::virtualDevice},
        {T::other, "Virtual mic", false, "", MicKind::externalMic},
        {T::other, "Logitech BRIO", false, "webcam", MicKind::camera},
        {T::other, "Elgato Cam Link 4K", false, "", MicKind::camera},
        {T::display, "HDMI input", false, "", MicKind::display},
        {T::other, "Line in", false, "", MicKind::generic},
    };
    for (const KindCase& c : cases)
        EXPECT_EQ(
            MicKind::classify(c.transport, QString::fromUtf8(c.name), c.laptop, QString::fromLatin1(c.formFactor)),
            c.expected)
            << c.name;
}

TEST(MicKindTest, LinuxDevicesMapToTheirKinds)
{
    // Fills a MicrophoneInfo by position, so the order of the values must follow the struct's
    // fields. The fifth field is left empty, as no case here depends on it.
    const auto mic = [](const char* name, const char* bus, const char* form, const char* port, bool hardware) {
        return MicrophoneInfo{QStringLiteral("uid"),
                              QString::fromUtf8(name),
                              QString::fromLatin1(bus),
                              QString::fromLatin1(form),
                              {},
                              QString::fromLatin1(port),
                              hardware};
    };
    struct Case {
        MicrophoneInfo device;
        bool laptop;
        MicKind::Value expected;
    };
    // For the pci device the name stays the same and the active port makes the difference: a
    // headset port gives headset even on a laptop, and a rear port gives an external microphone.
    // For the Bose the form factor decides between headset and headphones. The last two rows have
    // no bus and are not hardware, which makes them virtual whatever their name.
    const Case cases[] = {
        {mic("Built-in Audio Analog Stereo", "pci", "internal", "analog-input-internal-mic", true), true,
         MicKind::laptop},
        {mic("Built-in Audio Analog Stereo", "pci", "", "analog-input-internal-mic", true), false, MicKind::desktop},
        {mic("Built-in Audio Analog Stereo", "pci", "", "analog-input-headset-mic", true), true, MicKind::headset},
        {mic("Built-in Audio Analog Stereo", "pci", "", "analog-input-rear-mic", true), false, MicKind::externalMic},
        {mic("Bose QC35", "bluetooth", "headset", "headset-input", true), false, MicKind::headset},
        {mic("Bose QC35", "bluetooth", "headphone", "", true), false, MicKind::headphones},
        {mic("Blue Yeti Analog Stereo", "usb", "", "analog-input-mic", true), false, MicKind::externalMic},
        {mic("HD Pro Webcam C920 Analog Stereo", "usb", "webcam", "", true), false, MicKind::camera},
        {mic("LG UltraFine Display Audio", "usb", "", "", true), false, MicKind::display},
        {mic("Noise-cancelled microphone", "", "", "", false), false, MicKind::virtualDevice},
        {mic("Test microphone", "", "", "", false), false, MicKind::virtualDevice},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MicKind::of(c.device, c.laptop), c.expected)
            << c.device.name.toStdString() << " " << c.device.activePort.toStdString();
}

TEST(MicKindTest, SymbolIsTheFirstThatExists)
{
    // The caller's predicate says which symbol names exist. When it accepts none, the answer is
    // "mic.fill", so there is a name to show in any case.
    EXPECT_EQ(MicKind(MicKind::airPods).symbol([](const QString& n) { return n == QLatin1String("airpods"); }),
              QStringLiteral("airpods"));
    EXPECT_EQ(MicKind(MicKind::camera).symbol([](const QString&) { return false; }), QStringLiteral("mic.fill"));
}

using test::A;
using test::B;
using test::C;

TEST(MicResolverTest, ResolvesAndLadders)
{
    // No favourites, no default.
    ResolvedMic r = MicResolver::resolve({}, {}, std::nullopt);
    EXPECT_EQ(r, (ResolvedMic{std::nullopt, MicReason::systemDefault()}));
    // Even with nothing to record from, the ladder keeps an entry without a uid, which leaves the
    // choice to the system.
    EXPECT_EQ(MicResolver::ladder(r, {}, {}, std::nullopt), MicLadder{std::nullopt});

    // [A, B] with B and C connected: B under its connected name, A missing.
    const AudioDevice renamedB{QStringLiteral("b"), QStringLiteral("Beta (USB)")};
    r = MicResolver::resolve({A, B}, {renamedB, C}, C);
    EXPECT_EQ(r.device, renamedB);
    // The reason names the favourite that is missing, Alpha, and not the device used in its place.
    EXPECT_EQ(r.reason, MicReason::fallback(QStringLiteral("Alpha")));
    // The ladder runs from the device in use to the default. A is left out because it is not
    // connected.
    EXPECT_EQ(MicResolver::ladder(r, {A, B}, {renamedB, C}, C), (MicLadder{QStringLiteral("b"), QStringLiteral("c")}));

    // A renamed is a change.
    const AudioDevice renamedA{QStringLiteral("a"), QStringLiteral("Alpha 2")};
    // Devices are matched by uid, but the result carries the connected device's name. Two results
    // for the same microphone therefore differ after a rename, while the reason is still
    // favourite.
    EXPECT_NE(MicResolver::resolve({A}, {renamedA}, std::nullopt), MicResolver::resolve({A}, {A}, std::nullopt));
    EXPECT_EQ(MicResolver::resolve({A}, {renamedA}, std::nullopt).reason, MicReason::favourite());

    // Nothing of the favourites connected, default C.
    r = MicResolver::resolve({A, B}, {C}, C);
    EXPECT_EQ(r.device, C);
    EXPECT_EQ(r.reason, MicReason::fallback(QStringLiteral("Alpha")));
    // C is both the device in use and the default, yet it appears once; the two favourites are not
    // connected and add nothing.
    EXPECT_EQ(MicResolver::ladder(r, {A, B}, {C}, C), MicLadder{QStringLiteral("c")});

    // A stale resolved device is left out; a default that is a favourite is listed once.
    EXPECT_EQ(MicResolver::ladder({A, MicReason::favourite()}, {B, C}, {B, C}, C),
              (MicLadder{QStringLiteral("b"), QStringLiteral("c")}));
}

TEST(MicResolverTest, ChoosingKeepsFiveMostRecent)
{
    const AudioDevice D{QStringLiteral("d"), QStringLiteral("Delta")};
    const AudioDevice E{QStringLiteral("e"), QStringLiteral("Epsilon")};
    const AudioDevice F{QStringLiteral("f"), QStringLiteral("Phi")};
    // Choosing a favourite moves it to the front and keeps the others in order, so five stay five.
    EXPECT_EQ(MicResolver::choosing(C, {A, B, C, D, E}), (QList<AudioDevice>{C, A, B, D, E}));
    // A new device makes six, and the last one, E, is dropped to get back to five.
    EXPECT_EQ(MicResolver::choosing(F, {A, B, C, D, E}), (QList<AudioDevice>{F, A, B, C, D}));
    const AudioDevice newNameA{QStringLiteral("a"), QStringLiteral("Alpha renamed")};
    // The old entry is found by uid and replaced, so the list holds A once, under its new name.
    EXPECT_EQ(MicResolver::choosing(newNameA, {B, A}), (QList<AudioDevice>{newNameA, B}));
}

} // namespace
} // namespace vq
