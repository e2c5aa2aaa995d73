/*
 * Supplies the key lists that the two settings snapshots use as a filter: fromJson walks the list
 * of its scope and copies just the listed keys that are present, and toJson hands back what was
 * copied.
 */
#include "app/SettingsSnapshot.h"

namespace vq {

template <>
const QStringList& SettingsSnapshot::keys()
{
    // A key left out here is dropped on reading, so a new device-scope preference must be listed
    // before it can survive a fromJson and toJson round trip.
    static const QStringList k{
        QStringLiteral("dictation"),     QStringLiteral("pasteAgain"),      QStringLiteral("handsFree"),
        QStringLiteral("proofread"),     QStringLiteral("polish"),          QStringLiteral("promptTransform"),
        QStringLiteral("nativize"),      QStringLiteral("toggleTranslate"), QStringLiteral("translateEnabled"),
        QStringLiteral("styles"),        QStringLiteral("styleApps"),       QStringLiteral("onboardingProfile"),
        QStringLiteral("coachDisplay"),  QStringLiteral("coachDwell"),      QStringLiteral("duckOtherAudio"),
        QStringLiteral("pointerMic"),    QStringLiteral("showTips"),        QStringLiteral("tipLedger"),
        QStringLiteral("learnFromFixes")};
    return k;
}

template <>
const QStringList& AccountSettingsSnapshot::keys()
{
    static const QStringList k{QStringLiteral("preferredLanguages"), QStringLiteral("coaching"),
                               QStringLiteral("formatting"),         QStringLiteral("progressScores"),
                               QStringLiteral("keepAudio"),          QStringLiteral("contextAccuracy")};
    return k;
}

} // namespace vq
