/*
 * Looks up a level's texts by its band in one fixed table. Each accessor goes through the same
 * search and reads one field; name, summary and goal pass through `localized`, while the IELTS
 * range and the example are returned as written, the same in every language.
 */
#include "coach/pages/LevelCopy.h"

#include "core/Localized.h"

namespace vq::LevelCopy {

namespace {

// The band is the lookup key; name, summary and goal hold translation ids, while ielts and example
// hold the shown text itself.
struct Level {
    const char* band;
    const char* name;
    const char* summary;
    const char* goal;
    const char* ielts;
    const char* example;
};

// C2 last: the row of every band off the ladder.
constexpr Level kLevels[] = {
    {"A1", QT_TRID_NOOP("level.name.A1"), QT_TRID_NOOP("level.summary.A1"), QT_TRID_NOOP("level.goal.C2"), "< 3",
     "Data first, please."},
    {"A2", QT_TRID_NOOP("level.name.A2"), QT_TRID_NOOP("level.summary.A2"), QT_TRID_NOOP("level.goal.A2"), "3\u20133.5",
     "Wait for data. Then decide."},
    {"B1", QT_TRID_NOOP("level.name.B1"), QT_TRID_NOOP("level.summary.B1"), QT_TRID_NOOP("level.goal.B1"), "4\u20135",
     "We wait for the data, and after we decide."},
    {"B2", QT_TRID_NOOP("level.name.B2"), QT_TRID_NOOP("level.summary.B2"), QT_TRID_NOOP("level.goal.B2"),
     "5.5\u20136.5", "I think we should wait for the data, because if not we will be guessing."},
    {"C1", QT_TRID_NOOP("level.name.C1"), QT_TRID_NOOP("level.summary.C1"), QT_TRID_NOOP("level.goal.C1"), "7\u20138",
     "Let\u2019s hold the launch until the data\u2019s in; otherwise we\u2019re guessing."},
    {"C2", QT_TRID_NOOP("level.name.C2"), QT_TRID_NOOP("level.summary.C2"), QT_TRID_NOOP("level.goal.C2"), "8.5\u20139",
     "It\u2019s less a delay than a deliberate pause; shipping now would cost us more than it saves."},
};

// Compares the whole band, case included, so "b2" or an empty band falls to the last row; a row
// added after C2 would become that fallback.
const Level& levelOf(const QString& band)
{
    for (const Level& level : kLevels) {
        if (band == QLatin1String(level.band))
            return level;
    }
    return kLevels[std::size(kLevels) - 1];
}

} // namespace

QString name(const QString& band) { return localized(levelOf(band).name); }
QString summary(const QString& band) { return localized(levelOf(band).summary); }
QString goal(const QString& band) { return localized(levelOf(band).goal); }
// The table's dashes and curly quotes lie outside Latin-1, so these texts are decoded as UTF-8.
QString ielts(const QString& band) { return QString::fromUtf8(levelOf(band).ielts); }
QString example(const QString& band) { return QString::fromUtf8(levelOf(band).example); }

} // namespace vq::LevelCopy
