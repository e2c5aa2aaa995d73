/*
 * Fills the levels tab from the coach data: the banner, the scores by dimension and the ladder of
 * bands. show() first settles the current band and the one after it, and almost everything else
 * hangs on these two. Without a band the banner texts are empty and no row is marked, but the
 * ladder still lists each band. The texts are localized when show() runs, so they stay as they are
 * until it runs again.
 */
#include "coach/pages/CoachLevels.h"

#include "coach/pages/CoachDays.h"
#include "coach/pages/LevelCopy.h"
#include "core/LocaleText.h"
#include "core/Localized.h"

namespace vq {

namespace {

// Limits how many working habits are named between the band and the next.
constexpr qsizetype kHabitsNamed = 3;

} // namespace

CoachLevels::CoachLevels(QObject* parent) : QObject(parent) { }

// Relies on CoachData::bands() running from lowest to highest, so B1 gives B2. A missing or
// unknown band becomes -1 and is turned away together with the last one.
std::optional<QString> CoachLevels::nextBand(const std::optional<QString>& band)
{
    const qsizetype at = band ? CoachData::bands().indexOf(*band) : -1;
    if (at < 0 || at + 1 >= CoachData::bands().size())
        return std::nullopt;
    return CoachData::bands().at(at + 1);
}

void CoachLevels::show(const CoachData& coach)
{
    // A band is taken only when scores exist, so the code below may read coach.scores() wherever
    // band is set.
    const std::optional<QString> band = coach.scores() ? coach.band() : std::nullopt;
    const std::optional<QString> next = nextBand(band);
    m_band = band.value_or(QString());
    m_bandName = band ? LevelCopy::name(*band) : QString();
    m_summary = band ? LevelCopy::summary(*band) : QString();
    m_nextLine = next ? localized(QStringLiteral("coach.levels.next %@ %@ %@"),
                                  {*next, LevelCopy::goal(*next), LevelCopy::ielts(*next)})
                      : QString();
    m_early = band && coach.scores()->window.early;
    m_canShare = band.has_value();

    QList<QVariantMap> dimensions;
    if (band) {
        const ScoresResponse::Window& window = coach.scores()->window;
        // QT_TRID_NOOP only marks the ids for the translation tools; the lookup happens in
        // localized(title) below. A dimension without a score gets no row.
        const std::pair<const char*, std::optional<qint64>> scored[] = {
            {QT_TRID_NOOP("report.dimension.grammar"), window.grammar},
            {QT_TRID_NOOP("report.dimension.vocabulary"), window.vocabulary},
            {QT_TRID_NOOP("report.dimension.coherence"), window.coherence},
            {QT_TRID_NOOP("report.dimension.fluency"), window.fluency},
        };
        for (const auto& [title, score] : scored) {
            if (score)
                dimensions.append({{QStringLiteral("title"), localized(title)},
                                   {QStringLiteral("band"), CoachData::bandLabel(*score)}});
        }
    }
    m_dimensions.setRows(dimensions);

    // Stays empty without a next band, and is attached only to the ladder row of that band.
    QVariantMap between;
    if (next) {
        between.insert(QStringLiteral("title"), localized("coach.levels.between %@", *next));
        // Both the overview and its insight may be missing, and the insight may have no sentence;
        // each case leaves the text empty.
        const Insight* step = coach.overview() ? coach.overview()->insight(QStringLiteral("one-step-up")) : nullptr;
        between.insert(QStringLiteral("oneStep"), step && step->sentence() ? step->sentence()->text : QString());
        QStringList working;
        // Keeps the first three working habits in the order of allHabits() and passes over the
        // rest.
        for (const SkillSummary& habit : coach.allHabits()) {
            if (habit.state == QStringLiteral("working") && working.size() < kHabitsNamed)
                working.append(habit.label);
        }
        between.insert(QStringLiteral("habits"), working.join(QStringLiteral(" \u00B7 ")));
    }
    // Where the person started, when the first scored day's band is below today's and its day reads.
    const std::optional<CoachData::Start> start = band ? coach.startBand() : std::nullopt;
    // A start whose day cannot be read leaves startMonth empty, which drops both the "up from"
    // line and the mark on the ladder.
    const std::optional<QDate> startDay = start ? CoachDays::dayDate(start->day) : std::nullopt;
    const QString startMonth = startDay ? LocaleText::formattedDate(*startDay, QStringLiteral("MMMM")) : QString();
    m_upFrom = startMonth.isEmpty() ? QString()
                                    : localized(QStringLiteral("coach.levels.upFrom %@ %@"), {start->band, startMonth});
    QList<QVariantMap> ladder;
    // Walks the bands backwards so that the highest comes first.
    for (auto it = CoachData::bands().crbegin(); it != CoachData::bands().crend(); ++it) {
        const QString& level = *it;
        // An empty optional equals no level, so without a next band no row is marked; the same
        // holds for the current band below.
        const bool isNext = next == level;
        ladder.append({{QStringLiteral("band"), level},
                       {QStringLiteral("name"), LevelCopy::name(level)},
                       {QStringLiteral("summary"), LevelCopy::summary(level)},
                       {QStringLiteral("example"), QStringLiteral("\u201C%1\u201D").arg(LevelCopy::example(level))},
                       {QStringLiteral("ielts"), localized("coach.levels.ielts %@", LevelCopy::ielts(level))},
                       {QStringLiteral("current"), band == level},
                       {QStringLiteral("next"), isNext},
                       {QStringLiteral("startedHere"),
                        band != level && !startMonth.isEmpty() && start->band == level
                            ? localized("coach.levels.startedHere %@", startMonth)
                            : QString()},
                       {QStringLiteral("between"), isNext ? between : QVariantMap()}});
    }
    m_ladder.setRows(ladder);
    Q_EMIT changed();
}

} // namespace vq
