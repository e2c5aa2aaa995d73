/*
 * Matches devices by uid throughout and keeps no state between calls. resolve() picks the current
 * microphone and the reason, ladder() puts that pick ahead of the other reachable devices, and
 * choosing() makes the favourites list that a later resolve() can take.
 */
#include "audio/MicResolver.h"

#include <QSet>

namespace vq {

QString MicReason::text() const
{
    switch (kind) {
    case Kind::favourite: return QStringLiteral("favourite");
    case Kind::systemDefault: return QStringLiteral("systemDefault");
    case Kind::fallback: return QStringLiteral("fallback(missing: \"%1\")").arg(missing);
    }
    return {};
}

namespace MicResolver {

ResolvedMic resolve(const QList<AudioDevice>& favourites, const QList<AudioDevice>& connected,
                    const std::optional<AudioDevice>& systemDefault)
{
    if (favourites.isEmpty())
        return {systemDefault, MicReason::systemDefault()};
    // Favourites are the outer loop, so their order decides, not that of the connected devices.
    // With favourites A and B and only B connected, B is returned as a fallback naming A.
    for (qsizetype i = 0; i < favourites.size(); ++i)
        for (const AudioDevice& device : connected)
            if (device.uid == favourites[i].uid)
                return {device, i == 0 ? MicReason::favourite() : MicReason::fallback(favourites.first().name)};
    return {systemDefault, MicReason::fallback(favourites.first().name)};
}

MicLadder ladder(const ResolvedMic& resolved, const QList<AudioDevice>& favourites, const QList<AudioDevice>& connected,
                 const std::optional<AudioDevice>& systemDefault)
{
    QSet<QString> available;
    for (const AudioDevice& device : connected)
        available.insert(device.uid);
    // The default counts as available even when the connected list lacks it.
    if (systemDefault)
        available.insert(systemDefault->uid);
    MicLadder ladder;
    const auto add = [&](const QString& uid) {
        // The resolved device is often a favourite or the default as well; the duplicate check
        // keeps it at its first, best place.
        if (available.contains(uid) && !ladder.contains(std::optional<QString>(uid)))
            ladder.append(uid);
    };
    if (resolved.device)
        add(resolved.device->uid);
    for (const AudioDevice& favourite : favourites)
        add(favourite.uid);
    if (systemDefault)
        add(systemDefault->uid);
    if (ladder.isEmpty())
        ladder.append(std::nullopt);
    return ladder;
}

QList<AudioDevice> choosing(const AudioDevice& chosen, const QList<AudioDevice>& favourites)
{
    QList<AudioDevice> list{chosen};
    for (const AudioDevice& favourite : favourites)
        if (favourite.uid != chosen.uid)
            list.append(favourite);
    // The cut takes from the end: a new device chosen over five favourites pushes out the last of
    // them.
    if (list.size() > kMaxFavourites)
        list.resize(kMaxFavourites);
    return list;
}

} // namespace MicResolver

} // namespace vq
