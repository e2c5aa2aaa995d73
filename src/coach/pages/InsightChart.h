#pragma once

#include "coach/LearningOverview.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace vq {

// The geometry of the overview's two charts of a day series, for the views to draw: bars of the
// first key with a line of the second over the same days, and a calendar of the active days.
// Heights and places are fractions of the chart's height, from its foot.
namespace InsightChart {

struct Bar {
    QString label;
    double value = 0;
    double height = 0;
    bool accent = false; // the latest day's
};
struct LinePoint {
    int bar = 0; // the day's bar
    double value = 0;
    double y = 0;
};
struct Tick {
    double value = 0;
    double y = 0;
};
struct BarsAndLine {
    QString barKey;
    QString lineKey;
    QList<Bar> bars;
    QList<LinePoint> line;
    double barTop = 1;
    double lineTop = 1;
    // Line values are drawn times this, so that the line's top sits at 90 % of the bars' top.
    double scale = 0.9;
    // The axis runs from zero to here, in whole steps of the ticks.
    double axisTop = 1;
    QList<Tick> ticks;
};

// The bars and line of a series: a missing or null bar value is a bar of 0, a missing or null
// line value leaves its day out of the line.
BarsAndLine barsAndLine(const Insight::Series& series);

// The day's label: "Mar 4" for a "yyyy-MM-dd" day, any other text as it is.
QString dayLabel(const QString& x);
// The name of a series' key: the words, the slips per 100 words and the speed by their texts, any
// other key as it is.
QString seriesName(const QString& key);

// The calendar's cells: the last 56 days, earliest first.
struct Cell {
    bool active = false;
    bool wins = false;
    QString help;
};
QList<Cell> calendar(const Insight::Series& series);
inline constexpr int kCalendarDays = 56;

// The same for QML: bars (label, height, accent), line (x: the bar's index, y), mark (bar, y,
// text; absent without a line), ticks (text, y), xLabels (bar, text), barName, lineName.
QVariantMap barsAndLineView(const Insight::Series& series);
// The cells for QML: active, wins, help.
QVariantList calendarView(const Insight::Series& series);

} // namespace InsightChart

} // namespace vq
