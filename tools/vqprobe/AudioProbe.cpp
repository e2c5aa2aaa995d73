// vqprobe mics: the microphones as Voxquill sees them (kind, default, the current one and a
//   take's ladder).
// vqprobe duck --hold N: lowers the default output for N seconds, then puts it back.
#include "audio/AudioDucking.h"
#include "audio/MicKind.h"
#include "audio/MicrophoneSelection.h"
#include "core/Task.h"
#include "platform/OutputVolume.h"
#include "settings/Settings.h"

#include <QCoreApplication>

#include <cstdio>
#include <thread>

namespace vq::probe {

// Prints the device list straight from the shared devices, then builds a selection from the stored
// microphone settings to show which one it resolves to and why. It returns 0 even when no
// microphone is found.
int mics()
{
    MicrophoneDevices& devices = MicrophoneDevices::shared();
    const bool laptop = devices.isLaptop();
    // May be empty; then no line below gets the star that marks the default input.
    const std::optional<MicrophoneInfo> fallback = devices.defaultInput();
    for (const MicrophoneInfo& mic : devices.inputs()) {
        const MicKind kind = MicKind::of(mic, laptop);
        std::printf("%s %s\n  name \"%s\", kind %s, bus \"%s\", form \"%s\", port \"%s\", %s\n",
                    fallback && fallback->uid == mic.uid ? "*" : "-", qPrintable(mic.uid), qPrintable(mic.name),
                    qPrintable(kind.symbols().first()), qPrintable(mic.bus), qPrintable(mic.formFactor),
                    qPrintable(mic.activePort), mic.hardware ? "hardware" : "virtual");
    }
    MicrophoneSelection selection(devices, Settings::shared().microphones());
    bool listed = false;
    // Both signals are connected before listening starts, so one emitted during the start is not
    // missed. Either of them ends the wait below.
    QObject::connect(&selection, &MicrophoneSelection::connectedChanged, [&] { listed = true; });
    QObject::connect(&selection, &MicrophoneSelection::systemDefaultChanged, [&] { listed = true; });
    selection.startListening();
    // No event loop runs here, so events are pumped by hand. Without a signal the loop gives up
    // after 100 rounds, at least 2 s of sleeping, and the selection is printed as it then stands.
    for (int i = 0; i < 100 && !listed; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const ResolvedMic& resolved = selection.resolved();
    std::printf(
        "current: %s (%s)\nladder:", qPrintable(resolved.device ? resolved.device->name : QStringLiteral("none")),
        qPrintable(resolved.reason.text()));
    // A rung without an identifier stands for the system default.
    for (const auto& uid : selection.ladder())
        std::printf(" %s", qPrintable(uid.value_or(QStringLiteral("(system default)"))));
    std::printf("\n");
    return 0;
}

int duck(double seconds)
{
    AudioDucking ducking(OutputVolume::shared(), AudioDucking::defaultCrumbPath());
    // The time passed is a minute longer than the hold, 65 for a hold of 5, so that restore()
    // below is called well before it has run out.
    ducking.duck(seconds + 60);
    ducking.sync();
    std::printf("ducked; holding %.1f s\n", seconds);
    // Flushed before the sleep, so that the line shows during the hold even when the output goes
    // to a pipe.
    std::fflush(stdout);
    // Fractions of a second count: 1.5 becomes 1500 ms. The thread is blocked meanwhile and
    // handles no Qt events.
    std::this_thread::sleep_for(std::chrono::milliseconds(qint64(seconds * 1000)));
    ducking.restore();
    ducking.sync();
    std::printf("restored\n");
    return 0;
}

} // namespace vq::probe
