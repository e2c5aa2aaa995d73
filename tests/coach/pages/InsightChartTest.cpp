// The overview's charts of a day series: the bars and the line over them (tops, scale, gaps,
// the accented last bar and the marked last point) and the calendar of the last 56 days.
#include "coach/pages/InsightChart.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Point = Insight::Series::Point;

// Makes two kinds of gap: without `words` the key is left out altogether, while without `slips`
// the key is there with a null value. The chart has to cope with both.
Point day(const QString& x, std::optional<double> words, std::optional<double> slips = std::nullopt)
{
    Point p;
    p.x = x;
    if (words)
        p.values.insert(QStringLiteral("words"), words);
    p.values.insert(QStringLiteral("slipsPer100"), slips);
    return p;
}

// The order of the keys carries meaning: the first names the bars, the second the line.
Insight::Series seriesOf(QStringList keys, QList<Point> points)
{
    Insight::Series s;
    s.keys = std::move(keys);
    s.points = std::move(points);
    return s;
}

const QStringList kBoth{QStringLiteral("words"), QStringLiteral("slipsPer100")};

// Labels such as "Mar 3" depend on the default locale, which is shared by the whole process, so it
// is set for each test and put back afterwards.
class InsightChartTest : public ::testing::Test {
protected:
    InsightChartTest() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    ~InsightChartTest() override { QLocale::setDefault(previous); }
    // Built before the constructor's body runs, so it holds the default locale from before the
    // change.
    const QLocale previous;
};

TEST_F(InsightChartTest, TopsAndScaleKeepTheLinesTopAtNinetyPercentOfTheBars)
{
    // The tops are the largest values, but at least 1 for the bars and 0.1 for the line, so the
    // scale never divides by zero. In "plain" it is 400 / 6 * 0.9 = 60, which puts the line's top
    // of 6 at 360, ninety percent of 400.
    const struct {
        const char* name;
        QList<Point> points;
        double barTop, lineTop;
    } cases[] = {
        {"no points", {}, 1, 1},
        {"bars below one, line below a tenth",
         {day(QStringLiteral("2025-03-03"), 0.5, 0.02), day(QStringLiteral("2025-03-04"), 0.2, 0.05)},
         1,
         0.1},
        {"plain", {day(QStringLiteral("2025-03-03"), 200, 3), day(QStringLiteral("2025-03-04"), 400, 6)}, 400, 6},
    };
    for (const auto& c : cases) {
        const InsightChart::BarsAndLine chart = InsightChart::barsAndLine(seriesOf(kBoth, c.points));
        EXPECT_DOUBLE_EQ(chart.barTop, c.barTop) << c.name;
        EXPECT_DOUBLE_EQ(chart.lineTop, c.lineTop) << c.name;
        EXPECT_DOUBLE_EQ(chart.scale, c.barTop / c.lineTop * 0.9) << c.name;
        // The axis may end above the highest bar; its ticks run from 0 to exactly that end.
        EXPECT_GE(chart.axisTop, chart.barTop) << c.name;
        EXPECT_DOUBLE_EQ(chart.ticks.first().value, 0) << c.name;
        EXPECT_DOUBLE_EQ(chart.ticks.last().value, chart.axisTop) << c.name;
        // `y` is a share of the axis, so multiplying by the axis top gives bar units again. The
        // 1e-9 allows for rounding.
        for (const auto& point : chart.line)
            EXPECT_LE(point.y * chart.axisTop, 0.9 * chart.barTop + 1e-9) << c.name;
    }
}

TEST_F(InsightChartTest, GapsLastBarAndTheMarkedPoint)
{
    // The days hold, in turn, both values, no bar value, no line value under a label that is no
    // date, and the smallest bar last.
    const InsightChart::BarsAndLine chart = InsightChart::barsAndLine(
        seriesOf(kBoth,
                 {day(QStringLiteral("2025-03-03"), 300, 4), day(QStringLiteral("2025-03-04"), std::nullopt, 2.5),
                  day(QStringLiteral("week 10"), 100, std::nullopt), day(QStringLiteral("2025-03-06"), 50, 3.4)}));
    ASSERT_EQ(chart.bars.size(), 4);
    EXPECT_EQ(chart.bars.at(1).value, 0) << "a missing bar value is a bar of nothing";
    EXPECT_EQ(chart.bars.at(0).label, QStringLiteral("Mar 3"));
    EXPECT_EQ(chart.bars.at(2).label, QStringLiteral("week 10")) << "not a day: as it is";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(chart.bars.at(i).accent, i == 3) << "only the last bar, whatever its height";
    ASSERT_EQ(chart.line.size(), 3) << "a null line value leaves its day out";
    // A line point keeps the index of its own bar: the third point belongs to bar 3, as day 2 has
    // none.
    EXPECT_EQ(chart.line.at(2).bar, 3);

    // The scale is 300 / 12 * 0.9 = 22.5, so the last point is drawn at 76.5 in bar units, while
    // its mark has to say 3.4.
    const QVariantMap view = InsightChart::barsAndLineView(
        seriesOf(kBoth, {day(QStringLiteral("2025-03-03"), 300, 12), day(QStringLiteral("2025-03-04"), 100, 3.4)}));
    EXPECT_EQ(view.value(QStringLiteral("mark")).toMap().value(QStringLiteral("text")).toString(),
              QStringLiteral("3.4"))
        << "the unscaled value";
    EXPECT_EQ(view.value(QStringLiteral("barName")).toString(), QStringLiteral("Words"));
    EXPECT_EQ(view.value(QStringLiteral("lineName")).toString(), QStringLiteral("Slips per 100 words"));
}

TEST_F(InsightChartTest, OneKeyOrNoPointsDrawNoLineAndKeepTheLegend)
{
    // The point does carry a slips value, but the series names one key, so there is no line. The
    // mark is then absent from the map, not empty.
    const QVariantMap oneKey = InsightChart::barsAndLineView(
        seriesOf({QStringLiteral("wpm")}, {day(QStringLiteral("2025-03-03"), 120, 2)}));
    EXPECT_TRUE(oneKey.value(QStringLiteral("line")).toList().isEmpty());
    EXPECT_FALSE(oneKey.contains(QStringLiteral("mark")));
    EXPECT_EQ(oneKey.value(QStringLiteral("barName")).toString(), QStringLiteral("Words per minute"));
    EXPECT_EQ(oneKey.value(QStringLiteral("lineName")).toString(), QString());

    // The names come from the keys, so the legend stands without any points.
    const QVariantMap empty = InsightChart::barsAndLineView(seriesOf(kBoth, {}));
    EXPECT_TRUE(empty.value(QStringLiteral("bars")).toList().isEmpty());
    EXPECT_EQ(empty.value(QStringLiteral("lineName")).toString(), QStringLiteral("Slips per 100 words"));
    EXPECT_TRUE(InsightChart::calendar(seriesOf({}, {})).isEmpty());
}

TEST_F(InsightChartTest, TheCalendarShowsTheLastFiftySixDaysWithTheirWins)
{
    QList<Point> points;
    // 57 days from January 1 to February 26, one more than the calendar shows. Even indexes are
    // active, and the last day alone has wins.
    for (int i = 0; i < 57; ++i) {
        Point p;
        p.x = QDate(2025, 1, 1).addDays(i).toString(Qt::ISODate);
        p.values.insert(QStringLiteral("active"), i % 2 == 0 ? 1.0 : 0.0);
        p.values.insert(QStringLiteral("wins"), i == 56 ? std::optional<double>(2) : std::nullopt);
        points.append(p);
    }
    // Index 56 is even and would be active; clearing it gives a day with wins but no activity.
    points[56].values[QStringLiteral("active")] = 0;
    points[55].x = QStringLiteral("someday");
    const QList<InsightChart::Cell> cells = InsightChart::calendar(seriesOf({}, points));
    // The first point is dropped, so cell n shows point n + 1: cell 0 is the inactive January 2,
    // and cell 54 is point 55 with its "someday".
    ASSERT_EQ(cells.size(), 56);
    EXPECT_EQ(cells.first().help, QStringLiteral("Jan 2")) << "the first day is dropped";
    EXPECT_FALSE(cells.first().active);
    EXPECT_TRUE(cells.at(1).active);
    EXPECT_EQ(cells.at(54).help, QStringLiteral("someday"));
    EXPECT_FALSE(cells.last().active) << "active 0";
    EXPECT_TRUE(cells.last().wins) << "wins 2: the gold dot on a soft cell";
}

} // namespace
