#pragma once

#include "audio/AudioDevice.h"

#include <QList>
#include <QString>

#include <optional>

namespace vq {

// Why a microphone is the current one.
struct MicReason {
    enum class Kind {
        fallback,
        favourite,
        systemDefault
    };
    Kind kind = Kind::systemDefault;
    QString missing; // fallback: the stored name of the first favourite, which is not connected

    static MicReason fallback(QString missing) { return {Kind::fallback, std::move(missing)}; }
    static MicReason favourite() { return {Kind::favourite, {}}; }
    static MicReason systemDefault() { return {Kind::systemDefault, {}}; }

    bool operator==(const MicReason& other) const
    {
        return kind == other.kind && (kind != Kind::fallback || missing == other.missing);
    }
    // "favourite", "systemDefault", or fallback(missing: "Name").
    QString text() const;
};

// The microphone the program considers current, and why.
struct ResolvedMic {
    std::optional<AudioDevice> device;
    MicReason reason;
    bool operator==(const ResolvedMic&) const = default;
};

// The devices a take tries, best first; an absent entry is the system's default input of the
// moment the recording starts.
using MicLadder = QList<std::optional<QString>>;

// Pure rules that turn the favourites (most recent first), the connected devices and the
// system's default input into the current microphone, a take's ladder, and new favourites.
namespace MicResolver {

inline constexpr qsizetype kMaxFavourites = 5;

ResolvedMic resolve(const QList<AudioDevice>& favourites, const QList<AudioDevice>& connected,
                    const std::optional<AudioDevice>& systemDefault);
MicLadder ladder(const ResolvedMic& resolved, const QList<AudioDevice>& favourites, const QList<AudioDevice>& connected,
                 const std::optional<AudioDevice>& systemDefault);
QList<AudioDevice> choosing(const AudioDevice& chosen, const QList<AudioDevice>& favourites);

} // namespace MicResolver

} // namespace vq
