/*
 * Fits a series of days into a chart's height and hands the result to QML as maps. barsAndLine()
 * first goes through the points to collect values and the two maxima, and only then sets heights,
 * since these depend on an axis known after the last point. The two view functions call the plain
 * ones and add texts and day labels. Nothing is kept between calls.
 */
#include "coach/pages/InsightChart.h"

#include "coach/pages/CoachDays.h"
#include "coach/pages/CoachNumbers.h"
#include "core/Localized.h"

#include <algorithm>
#include <cmath>

namespace vq::InsightChart {

namespace {

std::optional<double> valueOf(const Insight::Series::Point& point, const QString& key)
{
    // A missing key, a null and a number that is not finite all count as no value; the callers
    // decide what stands in for it.
    const auto it = point.values.constFind(key);
    if (it == point.values.constEnd() || !it->has_value() || !std::isfinite(**it))
        return std::nullopt;
    return **it;
}

// A step of 1, 2 or 5 times a power of ten that cuts `top` into at most four parts.
double tickStep(double top)
{
    // For a top of 37 the rough step is 9.25 and its magnitude 1; 1, 2 and 5 are too small, so the
    // step is 10. `top` must be above 0 for the logarithm, which barsAndLine() ensures by passing
    // at least 1.
    const double rough = top / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0, 10.0}) {
        if (m * magnitude >= rough)
            return m * magnitude;
    }
    return 10 * magnitude;
}

} // namespace

QString dayLabel(const QString& x) { return CoachDays::shortDay(x).value_or(x); }

QString seriesName(const QString& key)
{
    if (key == QLatin1String("words"))
        return localized("insight.key.words");
    if (key == QLatin1String("slipsPer100"))
        return localized("insight.key.slipsPer100");
    if (key == QLatin1String("wpm"))
        return localized("insight.key.wpm");
    return key;
}

BarsAndLine barsAndLine(const Insight::Series& series)
{
    BarsAndLine chart;
    // A series with fewer than two keys gives empty names here: no bar key means bars of 0, no
    // line key means no line.
    chart.barKey = series.keys.value(0);
    chart.lineKey = series.keys.value(1);
    double barMax = 0;
    std::optional<double> lineMax;
    for (qsizetype i = 0; i < series.points.size(); ++i) {
        const auto& point = series.points.at(i);
        const double value = chart.barKey.isEmpty() ? 0 : valueOf(point, chart.barKey).value_or(0);
        chart.bars.append({dayLabel(point.x), value, 0, i == series.points.size() - 1});
        barMax = std::max(barMax, value);
        if (chart.lineKey.isEmpty())
            continue;
        if (const auto line = valueOf(point, chart.lineKey)) {
            // The point keeps its day's index, so a day left out of the line does not shift the
            // later ones.
            chart.line.append({int(i), *line, 0});
            lineMax = std::max(lineMax.value_or(*line), *line);
        }
    }
    // The lower limits keep the divisions below away from 0 when all values are 0 or missing.
    chart.barTop = std::max(barMax, 1.0);
    chart.lineTop = lineMax ? std::max(*lineMax, 0.1) : 1.0;
    // With a bar top of 37 and a line top of 5 the scale is 6.66, which puts the line's top at
    // 33.3 on the bars' axis. The axis ends at 40, so the highest bar is 0.925 of the height and
    // the line's top 0.8325.
    chart.scale = chart.barTop / chart.lineTop * 0.9;
    const double step = tickStep(chart.barTop);
    // The small subtraction keeps a quotient that rounding left just above a whole number from
    // adding an empty step.
    chart.axisTop = std::ceil(chart.barTop / step - 1e-9) * step;
    // A negative value gets no height, but stays in the bar's value.
    for (Bar& bar : chart.bars)
        bar.height = std::max(0.0, bar.value) / chart.axisTop;
    for (LinePoint& point : chart.line)
        point.y = point.value * chart.scale / chart.axisTop;
    // The half step of slack keeps the top tick when the repeated additions end slightly above the
    // axis top.
    for (double v = 0; v <= chart.axisTop + step / 2; v += step)
        chart.ticks.append({v, v / chart.axisTop});
    return chart;
}

QList<Cell> calendar(const Insight::Series& series)
{
    QList<Cell> cells;
    // With 60 points the first 4 are skipped; a shorter series is shown whole, without padding.
    const qsizetype first = std::max<qsizetype>(0, series.points.size() - kCalendarDays);
    for (qsizetype i = first; i < series.points.size(); ++i) {
        const auto& point = series.points.at(i);
        cells.append({valueOf(point, QStringLiteral("active")).value_or(0) > 0,
                      valueOf(point, QStringLiteral("wins")).value_or(0) > 0, dayLabel(point.x)});
    }
    return cells;
}

QVariantMap barsAndLineView(const Insight::Series& series)
{
    const BarsAndLine chart = barsAndLine(series);
    QVariantList bars;
    for (const Bar& bar : chart.bars)
        bars.append(QVariantMap{{QStringLiteral("label"), bar.label},
                                {QStringLiteral("height"), bar.height},
                                {QStringLiteral("accent"), bar.accent}});
    QVariantList line;
    for (const LinePoint& point : chart.line)
        line.append(QVariantMap{{QStringLiteral("x"), point.bar}, {QStringLiteral("y"), point.y}});
    QVariantList ticks;
    for (const Tick& tick : chart.ticks)
        ticks.append(
            QVariantMap{{QStringLiteral("text"), CoachNumbers::oneDecimal(tick.value)}, {QStringLiteral("y"), tick.y}});
    // At most four day labels, spread from the first day to the last.
    QVariantList xLabels;
    const int n = int(chart.bars.size());
    int last = -1;
    for (int i = 0; i < std::min(n, 4); ++i) {
        // Up to four bars are all labelled. Ten bars get labels at 0, 3, 6 and 9, five bars at 0,
        // 1, 3 and 4, so both ends are included.
        const int bar = n <= 4 ? i : int(std::lround(double(i) * (n - 1) / 3));
        if (bar == last)
            continue;
        last = bar;
        xLabels.append(QVariantMap{{QStringLiteral("bar"), bar}, {QStringLiteral("text"), chart.bars.at(bar).label}});
    }
    QVariantMap view{{QStringLiteral("bars"), bars},
                     {QStringLiteral("line"), line},
                     {QStringLiteral("ticks"), ticks},
                     {QStringLiteral("xLabels"), xLabels},
                     {QStringLiteral("barName"), seriesName(chart.barKey)},
                     {QStringLiteral("lineName"), seriesName(chart.lineKey)}};
    if (!chart.line.isEmpty()) {
        // The mark sits on the last day that has a line value, which may be earlier than the last
        // bar.
        const LinePoint& end = chart.line.last();
        view.insert(QStringLiteral("mark"),
                    QVariantMap{{QStringLiteral("bar"), end.bar},
                                {QStringLiteral("y"), end.y},
                                {QStringLiteral("text"), CoachNumbers::oneDecimal(end.value)}});
    }
    return view;
}

QVariantList calendarView(const Insight::Series& series)
{
    QVariantList cells;
    for (const Cell& cell : calendar(series))
        cells.append(QVariantMap{{QStringLiteral("active"), cell.active},
                                 {QStringLiteral("wins"), cell.wins},
                                 {QStringLiteral("help"), cell.help}});
    return cells;
}

} // namespace vq::InsightChart
