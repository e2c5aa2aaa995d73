/*
 * Turns one learning report into what the overview tab binds to: three row models, four card maps,
 * two flags and the week sentence. show() rebuilds all of them on each call and ends with a single
 * changed(). The helpers look up an insight by its id and give null both when it is missing and
 * when it has another shape, so one test in the caller covers both cases. What they return points
 * to data held by the report, so that report has to stay alive while a row or series is being
 * read.
 */
#include "coach/pages/CoachOverview.h"

#include "coach/CoachData.h"
#include "coach/pages/CoachNumbers.h"
#include "coach/pages/InsightChart.h"
#include "core/Localized.h"

#include <QLocale>

#include <algorithm>

namespace vq {

namespace {

// An empty list counts as no row, so the cards and the pill built on this are left out rather than
// shown blank.
const Insight::Row* firstRow(const LearningOverview& overview, const char* id)
{
    const Insight* insight = overview.insight(QString::fromLatin1(id));
    const Insight::List* rows = insight ? insight->list() : nullptr;
    return rows && !rows->isEmpty() ? &rows->first() : nullptr;
}

// Unlike an empty list above, an empty series still comes back as a pointer: a caller that needs a
// point has to check for one itself.
const Insight::Series* seriesOf(const LearningOverview& overview, const char* id)
{
    const Insight* insight = overview.insight(QString::fromLatin1(id));
    return insight ? insight->series() : nullptr;
}

} // namespace

CoachOverview::CoachOverview(QObject* parent) : QObject(parent) { }

// The order of the blocks is the order of the pills. Each block stands alone, so a missing insight
// costs its own pill and no other.
QList<QVariantMap> CoachOverview::chipsOf(const LearningOverview& overview)
{
    QList<QVariantMap> chips;
    const auto chip = [&chips](QString text, bool warm) {
        chips.append({{QStringLiteral("text"), std::move(text)}, {QStringLiteral("warm"), warm}});
    };
    if (const Insight* levels = overview.insight(QStringLiteral("levels")); levels && levels->list()) {
        for (const Insight::Row& row : *levels->list()) {
            if (row.id != QStringLiteral("overall"))
                continue;
            if (const auto band = row.detail.value(QStringLiteral("band")).written())
                chip(localized("coach.overview.chip.level %@", *band), false);
            // The search ends at the first "overall" row even if that row has no written band, so
            // there is at most one level pill.
            break;
        }
    }
    if (const Insight::Series* speed = seriesOf(overview, "speed-and-slips"); speed && !speed->points.isEmpty()) {
        // Just the last point is asked: when it has no "wpm", earlier points are not tried and the
        // pill is left out. Halves go away from zero, so 61.5 shows as 62.
        const std::optional<double> wpm = speed->points.last().values.value(QStringLiteral("wpm"));
        if (const auto rounded = wpm ? CoachNumbers::rounded(*wpm) : std::nullopt)
            chip(localized("coach.overview.chip.wpm %lld", *rounded), false);
    }
    if (const Insight::Row* top = firstRow(overview, "one-thing"))
        chip(localized("coach.overview.chip.topSlip %@", top->label), true);
    if (const Insight::Series* calendar = seriesOf(overview, "streak-calendar")) {
        qint64 wins = 0;
        // Starts seven points from the end, or at the first when there are fewer: 10 points start
        // at index 3, while 5 would give -2, which is held at 0. The size is signed, so the
        // subtraction can go below zero.
        const qsizetype from = std::max<qsizetype>(0, calendar->points.size() - 7);
        for (qsizetype i = from; i < calendar->points.size(); ++i) {
            const std::optional<double> value = calendar->points.at(i).values.value(QStringLiteral("wins"));
            // Each point is cut to a whole number before it is added, so 2.9 adds 2. A missing or
            // non-finite value adds 0 and does not spoil the sum.
            const qint64 day = value ? CoachNumbers::truncated(*value).value_or(0) : 0;
            // Held at the range's end rather than wrapping.
            wins = day > 0 && wins > std::numeric_limits<qint64>::max() - day ? std::numeric_limits<qint64>::max()
                                                                              : wins + day;
        }
        if (wins > 0)
            chip(localized("coach.overview.chip.wins %lld", wins), false);
    }
    return chips;
}

// Both numbers are cut before they are compared, so the trend never shows the same number twice.
// With a value of 4, a "lastWeek" of 7.9 gives the trend 4 and 7, while 4.6 also becomes 4 and
// leaves the count alone. A "lastWeek" that is not a number gives a null pointer here and takes
// the second path.
QString CoachOverview::oneThingLine(const Insight::Row& row)
{
    const qint64 count = CoachNumbers::truncated(row.value).value_or(0);
    const InsightPart lastWeek = row.detail.value(QStringLiteral("lastWeek"));
    if (const auto* number = std::get_if<double>(&lastWeek.value); number && *number > 0) {
        const std::optional<qint64> before = CoachNumbers::truncated(*number);
        if (before && *before != count)
            return localized(QStringLiteral("coach.overview.oneThing.trend %lld %lld"), {count, *before});
    }
    return localized("coach.overview.oneThing.count %lld", count);
}

// Builds the map of one card in a section, with "kind" telling the view which further key holds
// the content. It is empty when the report lacks the insight or there is no copy for its id, which
// show() takes as "leave this card out".
QVariantMap CoachOverview::card(const LearningOverview& overview, const QString& id,
                                const InsightCopy::AppNamer& appName) const
{
    const Insight* insight = overview.insight(id);
    const std::optional<InsightCopy> copy = InsightCopy::of(id);
    if (!insight || !copy)
        return {};
    QVariantMap card{{QStringLiteral("insightId"), id},
                     {QStringLiteral("title"), copy->title},
                     {QStringLiteral("detail"), copy->detail.value_or(QString())}};
    if (const Insight::Stat* stat = insight->stat()) {
        card.insert(QStringLiteral("kind"), QStringLiteral("stat"));
        card.insert(QStringLiteral("valueText"), InsightCopy::format(stat->value, stat->unit));
    } else if (const Insight::Sentence* sentence = insight->sentence()) {
        card.insert(QStringLiteral("kind"), QStringLiteral("sentence"));
        card.insert(QStringLiteral("sentence"), sentence->text);
    } else if (const Insight::Series* series = insight->series()) {
        // The calendar arrives as a series like the others, so the shape cannot tell them apart
        // and the id has to.
        if (id == QLatin1String("streak-calendar")) {
            card.insert(QStringLiteral("kind"), QStringLiteral("calendar"));
            card.insert(QStringLiteral("cells"), InsightChart::calendarView(*series));
        } else {
            card.insert(QStringLiteral("kind"), QStringLiteral("series"));
            card.insert(QStringLiteral("chart"), InsightChart::barsAndLineView(*series));
        }
    } else if (const Insight::List* rows = insight->list()) {
        card.insert(QStringLiteral("kind"), QStringLiteral("list"));
        card.insert(QStringLiteral("rows"), InsightCopy::rowItems(id, *rows, appName));
    }
    return card;
}

void CoachOverview::show(const std::optional<LearningOverview>& overview, const InsightCopy::AppNamer& appName,
                         const QList<HistoryEntry>& history)
{
    m_loaded = overview.has_value();
    // A missing report is replaced by a default one, so everything below follows the same path
    // whether or not a report is loaded.
    const LearningOverview report = overview.value_or(LearningOverview{});
    m_belowThreshold = report.belowThreshold;
    const Insight* week = report.insight(QStringLiteral("this-week"));
    m_weekSentence = week && week->sentence() ? week->sentence()->text : QString();
    // The pills belong to the week sentence: without one the model is emptied, even if the report
    // has insights that would make pills.
    m_chips.setRows(m_weekSentence.isEmpty() ? QList<QVariantMap>() : chipsOf(report));

    QList<QVariantMap> tiles;
    for (const char* id : {"words-this-week", "slips-per-100", "words-owned", "streak"}) {
        const Insight* insight = report.insight(QString::fromLatin1(id));
        const std::optional<InsightCopy> copy = InsightCopy::of(QString::fromLatin1(id));
        // An insight that is missing, is no stat or has no copy is passed over, and the remaining
        // tiles keep their order.
        if (!insight || !insight->stat() || !copy)
            continue;
        const Insight::Stat& stat = *insight->stat();
        const std::optional<InsightCopy::Delta> delta = InsightCopy::delta(stat);
        // With no delta the text is empty and "good" is true, so a figure without a comparison is
        // not marked as a bad change.
        tiles.append({{QStringLiteral("insightId"), QString::fromLatin1(id)},
                      {QStringLiteral("value"), InsightCopy::format(stat.value, stat.unit)},
                      {QStringLiteral("label"), copy->title},
                      {QStringLiteral("delta"), delta ? delta->text : QString()},
                      {QStringLiteral("good"), !delta || delta->good}});
    }
    m_tiles.setRows(tiles);

    QList<QVariantMap> sections;
    // Each inner list is one row of the feed, with its cards in the order given.
    const QList<QStringList> layout = {{QStringLiteral("how-much-how-well")},
                                       {QStringLiteral("best-hour"), QStringLiteral("by-app")},
                                       {QStringLiteral("changing-mistakes")},
                                       {QStringLiteral("streak-calendar"), QStringLiteral("speed-and-slips")}};
    for (const QStringList& ids : layout) {
        QVariantList cards;
        for (const QString& id : ids) {
            if (const QVariantMap one = card(report, id, appName); !one.isEmpty())
                cards.append(one);
        }
        // A row shrinks before it goes: without "best-hour" it holds "by-app" alone, and without
        // either no row is added.
        if (!cards.isEmpty())
            sections.append({{QStringLiteral("cards"), cards}});
    }
    m_sections.setRows(sections);

    // The card maps are cleared first because each is assigned only when its insight is found;
    // otherwise the card of an earlier report would stay on show.
    m_oneThing.clear();
    if (const Insight::Row* row = firstRow(report, "one-thing"))
        m_oneThing = {{QStringLiteral("habitId"), row->id},
                      {QStringLiteral("label"), row->label},
                      {QStringLiteral("line"), oneThingLine(*row)}};
    m_fixed.clear();
    if (const Insight::Row* row = firstRow(report, "you-fixed-it"))
        m_fixed = {{QStringLiteral("habitId"), row->id},
                   {QStringLiteral("label"), row->label},
                   {QStringLiteral("line"),
                    localized("coach.overview.weeksClean %lld", CoachNumbers::truncated(row->value).value_or(0))}};
    m_best.clear();
    if (const Insight* best = report.insight(QStringLiteral("best-sentence"));
        best && best->stat() && best->stat()->ref) {
        // The stat's ref is matched against the takes' score ids. A take without a score id cannot
        // match, and the first match wins, which makes the order of the history matter.
        const auto entry = std::find_if(history.begin(), history.end(), [&](const HistoryEntry& e) {
            return e.scoreId && *e.scoreId == *best->stat()->ref;
        });
        if (entry != history.end()) {
            // The weekday is taken after the change to local time: a take made on Sunday at 23:30
            // UTC reads as Monday two hours to the east.
            const QString when = localized(
                QStringLiteral("coach.overview.bestSentence.when %@ %@"),
                {CoachData::bandLabel(CoachNumbers::truncated(best->stat()->value).value_or(0)),
                 QLocale().dayName(entry->createdAt.toLocalTime().date().dayOfWeek())});
            // Quotes the raw text where the take has one, else its text.
            m_best = {
                {QStringLiteral("quote"), QStringLiteral("\u201C%1\u201D").arg(entry->rawText.value_or(entry->text))},
                {QStringLiteral("when"), when}};
        }
    }
    m_stepUp.clear();
    if (const Insight* step = report.insight(QStringLiteral("one-step-up")); step && step->sentence()) {
        // The sentence alone decides whether the card shows; without a written "nextBand" the
        // label is made with an empty name.
        const QString next = step->sentence()->parts.value(QStringLiteral("nextBand")).written().value_or(QString());
        m_stepUp = {{QStringLiteral("label"), localized("coach.overview.stepUp %@", next)},
                    {QStringLiteral("text"), step->sentence()->text}};
    }
    // Sent last, when every member is set, so a binding that reads several of them sees values of
    // one report and not a mix of two.
    Q_EMIT changed();
}

} // namespace vq
