/*
 * Builds a fixed learning report as JSON and serves it from a fake service. Small builders make
 * the cards, rows and skill summaries; overview(), skills(), scores() and detail() assemble them
 * into one body per route. The habit table feeds the skills report, the list of ids and the
 * details, so the same ids run through all three. install() builds each body once and registers it
 * behind an authorization check, so repeated requests get the same answer. Most numbers are
 * literals, and those that appear in several bodies have to be kept in step by hand.
 */
#include "support/FakeLearningReport.h"

#include "support/FakeService.h"

#include <QJsonArray>

namespace vq::test::FakeLearningReport {

namespace {

QString s(const char* text) { return QString::fromUtf8(text); }

// The same text goes in as template and as text, with no substitution: parts travels beside the
// sentence and does not change it.
QJsonObject sentence(const char* id, const char* text, QJsonObject parts = {})
{
    return {{s("id"), s(id)},
            {s("shape"), s("sentence")},
            {s("template"), s(text)},
            {s("text"), s(text)},
            {s("parts"), parts}};
}

// The extras come in first and the common keys are inserted over them, so an extra named id,
// shape, value or unit would be overwritten.
QJsonObject stat(const char* id, double value, const char* unit, QJsonObject more = {})
{
    more.insert(s("id"), s(id));
    more.insert(s("shape"), s("stat"));
    more.insert(s("value"), value);
    more.insert(s("unit"), s(unit));
    return more;
}

QJsonObject row(const char* id, const char* label, double value, QJsonObject detail = {})
{
    QJsonObject r{{s("id"), s(id)}, {s("label"), s(label)}, {s("value"), value}};
    // A row without detail lacks the key altogether instead of carrying an empty object.
    if (!detail.isEmpty())
        r.insert(s("detail"), detail);
    return r;
}

QJsonObject list(const char* id, QJsonArray rows)
{
    return {{s("id"), s(id)}, {s("shape"), s("list")}, {s("rows"), rows}};
}

// A day of December 2026, from the 1st.
QString day(int n) { return QStringLiteral("2026-12-%1").arg(n, 2, 10, QLatin1Char('0')); }

// A series over the days `from`..`to`, each key's value made by `value(key, dayIndex)`.
template <class F>
QJsonObject series(const char* id, QStringList keys, int from, int to, F value)
{
    QJsonArray points;
    // Both ends are included, and value() gets the offset from the first day, not the day of the
    // month: 10 to 16 gives seven points with offsets 0 to 6.
    for (int d = from; d <= to; ++d) {
        QJsonObject values;
        for (const QString& key : keys)
            values.insert(key, value(key, d - from));
        points.append(QJsonObject{{s("x"), day(d)}, {s("values"), values}});
    }
    return {{s("id"), s(id)},
            {s("shape"), s("series")},
            {s("keys"), QJsonArray::fromStringList(keys)},
            {s("points"), points}};
}

// One habit's or word's summary; a habit carries its state.
QJsonObject skill(const char* id, const char* label, const char* state, int hits, int misses)
{
    // Seven days, 10 to 16 December, with value rising from 0.55 to 0.85. The divisions are
    // between integers, so the daily counts need not add up to the totals: 50 hits give 7 a day,
    // 49 in all, and 18 misses give 2, 2, 3, 3, 3, 3, 3, which is 19.
    QJsonArray points;
    for (int d = 1; d <= 7; ++d)
        points.append(QJsonObject{{s("day"), day(d + 9)},
                                  {s("value"), 0.5 + d * 0.05},
                                  {s("hits"), hits / 7},
                                  {s("misses"), (misses + d) / 7},
                                  {s("words"), 120 + d * 10}});
    // A null state is what makes the summary a word instead of a habit. The window counts repeat
    // the overall counts.
    QJsonObject summary{{s("id"), s(id)},
                        {s("kind"), s(state ? "habit" : "word")},
                        {s("key"), s(id)},
                        {s("label"), s(label)},
                        {s("hitCount"), hits},
                        {s("missCount"), misses},
                        {s("lastEncounterAt"), day(16) + s("T10:00:00Z")},
                        {s("measurement"), s("rate")},
                        {s("windowHits"), hits},
                        {s("windowMisses"), misses},
                        {s("points"), points}};
    // Words skip this block, so they have none of these keys; the guard also keeps the null state
    // from being read as text.
    if (state) {
        summary.insert(s("state"), s(state));
        summary.insert(s("stateSince"), day(3));
        // Three clean weeks for a fixed habit, 0 for a habit in any other state. The conditions
        // that follow are the same two for every habit, one met and one not.
        summary.insert(s("weeksClean"), QString::fromUtf8(state) == s("fixed") ? 3 : 0);
        summary.insert(
            s("conditions"),
            QJsonArray{QJsonObject{{s("id"), s("recent")}, {s("value"), 0}, {s("threshold"), 10}, {s("met"), true}},
                       QJsonObject{{s("id"), s("wild")}, {s("value"), 2}, {s("threshold"), 3}, {s("met"), false}}});
        summary.insert(s("apps"), QJsonArray{QJsonObject{{s("appId"), s("org.xfce.mousepad")}, {s("misses"), misses}}});
    }
    return summary;
}

// Builds on skill() with a null state, so the result has kind word and no state, conditions or
// apps. The target form doubles as the label.
QJsonObject word(const char* id, const char* before, const char* target, int hits, int misses)
{
    QJsonObject w = skill(id, target, nullptr, hits, misses);
    w.insert(s("beforeForm"), s(before));
    w.insert(s("targetForm"), s(target));
    return w;
}

// One-off words go in their own array, apart from the items, and that array is empty unless given.
// The weight is 1.0 for every category.
QJsonObject category(QJsonObject habit, const char* description, QJsonArray items, QJsonArray oneOffs = {})
{
    return {{s("skill"), habit},
            {s("description"), s(description)},
            {s("weight"), 1.0},
            {s("items"), items},
            {s("oneOffs"), oneOffs}};
}

// The strings are plain pointers to literals. The state must not be null here, or skill() would
// turn the habit into a word.
struct Habit {
    const char* id;
    const char* label;
    const char* state;
    const char* rule;
};
// skills() picks these entries by position, while habitIds() and detail() walk the table.
// Reordering it therefore changes which habit lands in which category, and a new entry gets an id
// and a detail route but appears in the skills report only once it is added there.
constexpr Habit kHabits[] = {
    {"filler-um", "Filler words", "working", "Pause in silence instead of filling it with um or uh."},
    {"hedging", "Hedging", "working", "Say what you think without softening it with sort of or kind of."},
    {"run-ons", "Run-on sentences", "fixed", "End a sentence before starting the next thought."},
};

} // namespace

// The cards come in four shapes: sentence, stat, series and list. Habit ids such as filler-um and
// run-ons are typed in again here, so renaming one in the table means renaming it in these cards
// too. The 1240 words also stand in the words-this-week card and in the window of scores().
QJsonObject overview()
{
    return {
        {s("belowThreshold"), false},
        {s("coachedWords"), 1240},
        {s("insights"),
         QJsonArray{
             sentence("this-week", "You spoke more this week and slipped less than the week before."),
             stat("words-this-week", 1240, "words", {{s("previous"), 980}}),
             stat("slips-per-100", 2.4, "per100", {{s("previous"), 3.1}}),
             stat("words-owned", 312, "words"),
             stat("streak", 5, "days", {{s("best"), 9}}),
             series("how-much-how-well", {s("words"), s("slips")}, 10, 16,
                    [](const QString& key, int i) { return key == s("words") ? 120.0 + 30 * i : 3.5 - 0.3 * i; }),
             list("best-hour", {row("h9", "9", 1.8), row("h15", "15", 2.6)}),
             list("by-app", {row("mousepad", "org.xfce.mousepad", 2.1), row("evolution", "org.gnome.Evolution", 3.4)}),
             list("changing-mistakes",
                  {row("c1", "Filler words", 4, {{s("habitId"), s("filler-um")}}),
                   row("c2", "Hedging", 6, {{s("habitId"), s("hedging")}})}),
             series("streak-calendar", {s("active"), s("wins")}, 1, 16,
                    [](const QString& key, int i) {
                        // Offset 0 is 1 December. Active is 0 on the 1st, 4th, 7th, 10th, 13th and
                        // 16th and 1 on the other days; wins is 1 on the 2nd, 6th, 10th and 14th.
                        return key == s("active") ? double(i % 3 != 0) : double(i % 4 == 1);
                    }),
             series("speed-and-slips", {s("wpm"), s("slips")}, 10, 16,
                    [](const QString& key, int i) { return key == s("wpm") ? 118.0 + 2 * i : 3.0 - 0.2 * i; }),
             list("one-thing", {row("filler-um", "Filler words", 4, {{s("lastWeek"), 9}})}),
             list("you-fixed-it", {row("run-ons", "Run-on sentences", 3)}),
             stat("best-sentence", 71, "score", {{s("ref"), s("fake-score-1")}}),
             sentence("one-step-up", "Join two short ideas with a linking word instead of a pause.",
                      {{s("nextBand"), s("C1")}}),
             list("levels",
                  {row("overall", "Overall", 64, {{s("band"), s("B2")}}),
                   row("grammar", "Grammar", 70, {{s("band"), s("C1")}}),
                   row("vocabulary", "Vocabulary", 58, {{s("band"), s("B2")}})}),
         }},
    };
}

QJsonObject skills()
{
    // The two words add up to the counts given to their habit below: 30 + 20 = 50 hits and 12 + 6
    // = 18 misses.
    const QJsonArray fillerWords{word("um", "um", "(pause)", 30, 12), word("uh", "uh", "(pause)", 20, 6)};
    const QJsonArray hedgingWords{word("sort-of", "sort of", "(nothing)", 14, 5)};
    // The counts at the end are literals, not computed: three categories, three items (um, uh and
    // sort of) and one one-off (er). Adding a word or a category means changing them as well.
    return {
        {s("windowDays"), 90},
        {s("dimensions"),
         QJsonArray{QJsonObject{{s("dimension"), s("fluency")},
                                {s("label"), s("Fluency")},
                                {s("categories"),
                                 QJsonArray{category(skill(kHabits[0].id, kHabits[0].label, kHabits[0].state, 50, 18),
                                                     "Sounds that fill a pause.", fillerWords,
                                                     {word("er", "er", "(pause)", 0, 1)}),
                                            category(skill(kHabits[1].id, kHabits[1].label, kHabits[1].state, 40, 9),
                                                     "Words that soften what you mean.", hedgingWords)}}},
                    QJsonObject{{s("dimension"), s("clarity")},
                                {s("label"), s("Clarity")},
                                {s("categories"),
                                 QJsonArray{category(skill(kHabits[2].id, kHabits[2].label, kHabits[2].state, 60, 2),
                                                     "Sentences that run on.", {})}}}}},
        {s("categoryCount"), 3},
        {s("itemCount"), 3},
        {s("oneOffCount"), 1}};
}

QJsonObject scores()
{
    // This local array hides the series() helper inside the function. Its last day, the 16th,
    // gives the score values repeated in the window below: overall 52 + 2 * 6 = 64, grammar 66,
    // vocabulary 56, coherence 55 and fluency 60. Changing a slope or the last day means changing
    // the window too.
    QJsonArray series;
    for (int d = 10; d <= 16; ++d)
        series.append(QJsonObject{{s("day"), day(d)},
                                  {s("overall"), 52 + 2 * (d - 10)},
                                  {s("grammar"), 60 + (d - 10)},
                                  {s("vocabulary"), 50 + (d - 10)},
                                  {s("coherence"), 55},
                                  {s("fluency"), 48 + 2 * (d - 10)},
                                  {s("wpm"), 118 + 2 * (d - 10)},
                                  {s("words"), 150 + 10 * (d - 10)}});
    return {{s("language"), s("en")},
            {s("window"),
             QJsonObject{{s("overall"), 64},
                         {s("grammar"), 66},
                         {s("vocabulary"), 56},
                         {s("coherence"), 55},
                         {s("fluency"), 60},
                         {s("percentile"), 72},
                         {s("words"), 1240},
                         {s("dictations"), 41},
                         {s("early"), false}}},
            {s("trend"),
             QJsonObject{{s("overall"), s("up")},
                         {s("grammar"), s("up")},
                         {s("vocabulary"), s("flat")},
                         {s("coherence"), s("down")},
                         {s("fluency"), s("up")}}},
            {s("series"), series}};
}

// Follows the table's order, and install() uses the list to register one detail route per habit.
QStringList habitIds()
{
    QStringList ids;
    for (const Habit& habit : kHabits)
        ids.append(s(habit.id));
    return ids;
}

QJsonObject detail(const QString& id)
{
    for (const Habit& habit : kHabits) {
        // Ids are compared exactly; one that matches no habit falls through to the empty object at
        // the end.
        if (id != s(habit.id))
            continue;
        // Every detail starts from 50 hits and 12 misses, whatever counts skills() gives that
        // habit. The example below is shared too, so among the details the id, label, state and
        // rule are what varies.
        QJsonObject body = skill(habit.id, habit.label, habit.state, 50, 12);
        const QJsonObject example{{s("before"), s("So, um, I think we should go.")},
                                  {s("after"), s("So, I think we should go.")},
                                  {s("headline"), s("A pause says it better")},
                                  {s("explanation"), s("The filler adds nothing the pause does not.")},
                                  {s("day"), day(14)}};
        body.insert(s("examples"), QJsonArray{example});
        // The cluster's id is the habit's with a suffix, such as filler-um-1, and it carries the
        // same example and rule as the body around it.
        body.insert(s("clusters"),
                    QJsonArray{QJsonObject{{s("id"), id + s("-1")},
                                           {s("label"), s("At the start of a sentence")},
                                           {s("rule"), s(habit.rule)},
                                           {s("examples"), QJsonArray{example}}}});
        body.insert(s("clustersPending"), false);
        body.insert(s("rule"), s(habit.rule));
        // Weeks start on 1, 8, 15 and 22 December. The rate is misses per 100 coached words: week
        // 0 has 9 misses in 300 words, 9 / 3 = 3.0, and week 1 has 7 in 350, 7 / 3.5 = 2.0. Its
        // formula repeats the two above it, so the three change together. Only the first week is
        // not counting. Misses would go below zero from a sixth week on.
        QJsonArray weeks;
        for (int w = 0; w < 4; ++w)
            weeks.append(QJsonObject{{s("week"), day(1 + 7 * w)},
                                     {s("coachedWords"), 300 + 50 * w},
                                     {s("misses"), 9 - 2 * w},
                                     {s("wildHits"), w},
                                     {s("rate"), (9.0 - 2 * w) / (3 + 0.5 * w)},
                                     {s("counting"), w > 0}});
        body.insert(s("weeks"), weeks);
        return body;
    }
    return {};
}

void install(FakeService& service)
{
    // Wraps a body in a handler that checks each request and answers 401 when it is not
    // authorized. The body is captured by value, since the argument is gone once the wrapper
    // returns; the service is captured by reference, so no handler may run after it is destroyed.
    const auto authorized = [&service](QJsonObject body) {
        return [&service, body](const RecordedRequest& r) {
            return service.isAuthorized(r) ? FakeAnswer::json(body)
                                           : FakeAnswer::error(401, QStringLiteral("Please sign in again."));
        };
    };
    service.on("GET", QStringLiteral("/api/v1/learning/overview"), authorized(overview()));
    service.on("GET", QStringLiteral("/api/v1/skills"), authorized(skills()));
    service.on("GET", QStringLiteral("/api/v1/scores"), authorized(scores()));
    // Each id is appended to the path as it stands, giving /api/v1/skills/filler-um for the first
    // habit, so ids should hold only characters that need no escaping in a URL.
    for (const QString& id : habitIds())
        service.on("GET", QStringLiteral("/api/v1/skills/") + id, authorized(detail(id)));
}

} // namespace vq::test::FakeLearningReport
