/*
 * Turns an estimate, which may be empty, into the lists a view draws as chips and columns. Both
 * builders take their bands from current() and next(), so they agree on which band is the present
 * one and which follows it. Nothing is stored between calls.
 */
#include "onboarding/LevelBands.h"

#include "coach/CoachData.h"
#include "coach/pages/LevelCopy.h"
#include "core/Localized.h"

#include <QVariantMap>

namespace vq {

QString LevelBands::current(const QString& firstRead) { return firstRead.isEmpty() ? QStringLiteral("B1") : firstRead; }

QString LevelBands::next(const QString& band)
{
    const QStringList& bands = CoachData::bands();
    const qsizetype at = bands.indexOf(band);
    // A band that is not on the ladder gives -1 and gets the last band, as the last band itself
    // does.
    return at >= 0 && at + 1 < bands.size() ? bands.at(at + 1) : bands.last();
}

QVariantList LevelBands::chips(const QString& firstRead)
{
    const QString now = current(firstRead);
    const QString after = next(now);
    QVariantList out;
    for (const QString& band : CoachData::bands()) {
        // The current band is tested first: at the top of the ladder both names are equal, and the
        // chip must read "current", with no "next" at all.
        const char* role = band == now ? "current" : band == after ? "next" : "other";
        out << QVariantMap{{QStringLiteral("band"), band},
                           {QStringLiteral("name"), LevelCopy::name(band)},
                           {QStringLiteral("role"), QString::fromLatin1(role)}};
    }
    return out;
}

QVariantList LevelBands::columns(const QString& firstRead)
{
    auto column = [](const QString& caption, const QString& band) {
        return QVariantMap{{QStringLiteral("band"), band},
                           {QStringLiteral("caption"), caption},
                           {QStringLiteral("example"), u'\u201C' + LevelCopy::example(band) + u'\u201D'},
                           {QStringLiteral("note"), LevelCopy::summary(band)}};
    };
    const QString now = current(firstRead);
    const QString after = next(now);
    QVariantList out{column(localized("onboarding.level.soundsLike %@", now), now)};
    if (after != now)
        out << column(localized("onboarding.level.adds %@", after), after);
    return out;
}

} // namespace vq
