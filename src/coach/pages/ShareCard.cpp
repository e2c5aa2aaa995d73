/*
 * Paints the score card into an image, working in points at two pixels a point. `render` walks
 * down the card with a running `top`, and a drawing helper paints each part from there. The
 * geometry of the sparkline and the columns and the choice of arrow come from functions that need
 * no painter; the helpers only paint what these return. All helpers share one painter, so each
 * sets the pens, fonts and brushes it needs.
 */
#include "coach/pages/ShareCard.h"

#include "coach/CoachData.h"
#include "core/Localized.h"
#include "kit/KitFonts.h"
#include "kit/PaletteTokens.h"
#include "kit/SymbolTable.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace vq::ShareCard {

namespace {

constexpr double kScale = 2.0;
constexpr double kPadding = 28;
// The width between the side paddings: 1120 / 2 - 2 * 28 = 504 points.
constexpr double kInner = kWidth / kScale - 2 * kPadding;

// The five parts from top to bottom, each its own height; the height they leave is shared by the
// four gaps between them.
constexpr double kHeaderHeight = 20;
constexpr double kHeadlineHeight = 80;
constexpr double kSparklineHeight = 64;
constexpr double kLabelHeight = 13;
constexpr double kTrackHeight = 6;
constexpr double kValueHeight = 16;
constexpr double kColumnSpacing = 4;
// 13 + 4 + 6 + 4 + 16 = 43 points; `columns` stacks its boxes by the same sums, so the two must
// change together.
constexpr double kBarsHeight = kLabelHeight + kColumnSpacing + kTrackHeight + kColumnSpacing + kValueHeight;
constexpr double kFooterHeight = 16;
// 340 - 56 of padding leaves 284 points, the parts take 223, and the remaining 61 give gaps of
// 15.25. A taller part narrows the gaps and leaves the footer's bottom edge in place; parts above
// 284 in all would make the gaps negative.
constexpr double kGap = (kHeight / kScale - 2 * kPadding - kHeaderHeight - kHeadlineHeight - kSparklineHeight -
                         kBarsHeight - kFooterHeight) /
    4;

constexpr double kSingleDot = 6;
constexpr double kDot = 5;
constexpr double kColumnsApart = 16;

QString dash() { return QStringLiteral("\u2014"); }

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// Draws `text` with its baseline at `baseline`, leading edge at `x` (or trailing edge, when
// `trailing`); gives the advance.
double drawOnBaseline(QPainter& p, const QFont& font, const QColor& colour, double x, double baseline,
                      const QString& text, bool trailing = false)
{
    p.setFont(font);
    p.setPen(colour);
    // Measured after setFont, as the painter's metrics are those of its current font.
    const double advance = p.fontMetrics().horizontalAdvance(text);
    p.drawText(QPointF(trailing ? x - advance : x, baseline), text);
    return advance;
}

void drawHeader(QPainter& p, double top)
{
    const QColor green = PaletteTokens::evergreen();
    const QRectF box(kPadding, top, kInner, kHeaderHeight);
    p.setPen(green);
    p.setFont(KitFonts::system(15, QFont::DemiBold));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Voxquill"));
    p.setPen(faded(green, 0.6));
    p.setFont(KitFonts::system(11));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, localized("share.header"));
}

// The score, its band and the trend's arrow on one baseline; the percentile on the right.
void drawHeadline(QPainter& p, const ScoresResponse& scores, double top)
{
    const QColor green = PaletteTokens::evergreen();
    const std::optional<qint64> overall = scores.window.overall;
    const QFont scoreFont = KitFonts::sized(KitFonts::serif(), 64, QFont::Medium);
    // The ascent puts the top of the score's line at `top`; the band, the arrow and the percentile
    // share this baseline whatever their size.
    const double baseline = top + QFontMetricsF(scoreFont, p.device()).ascent();
    double x = kPadding;
    // `x` moves past the drawn text plus 10 points, so the next item follows a score of any width.
    x += drawOnBaseline(p, scoreFont, green, x, baseline, overall ? QString::number(*overall) : dash()) + 10;
    // Without a score no band is drawn, and the arrow comes right after the dash.
    if (overall)
        x += drawOnBaseline(p, KitFonts::system(22, QFont::DemiBold), PaletteTokens::oak(), x, baseline,
                            CoachData::bandLabel(*overall)) +
            10;
    if (const auto glyph = trendGlyph(scores.trend.overall))
        drawOnBaseline(p, KitFonts::sized(KitFonts::symbols(), 22), glyph->colour, x, baseline,
                       SymbolTable::glyph(glyph->symbol));
    if (scores.window.percentile) {
        const QFont percentFont = KitFonts::system(17, QFont::DemiBold);
        const QFont detailFont = KitFonts::system(11);
        const double right = kPadding + kInner;
        drawOnBaseline(p, percentFont, green, right, baseline,
                       localized("share.percentile %lld", *scores.window.percentile), true);
        // Steps down by the percentile's descent, 2 points of space and the detail's own ascent,
        // so the second line clears the first whatever the fonts measure.
        const double detailBaseline = baseline + QFontMetricsF(percentFont, p.device()).descent() + 2 +
            QFontMetricsF(detailFont, p.device()).ascent();
        drawOnBaseline(p, detailFont, faded(green, 0.6), right, detailBaseline, localized("share.percentile.detail"),
                       true);
    }
}

void drawSparkline(QPainter& p, const ScoresResponse& scores, double top)
{
    // Days without a score are left out, not counted as 0; the rest are spaced evenly, so a
    // missing day leaves no gap in the line.
    QList<qint64> days;
    for (const ScoresResponse::DayPoint& day : scores.series) {
        if (day.overall)
            days.append(*day.overall);
    }
    const Sparkline spark = sparkline(days, QSizeF(kInner, kSparklineHeight));
    p.save();
    // The sparkline's points count from the corner of its own frame; the restore below undoes this
    // shift, so later parts keep the card's coordinates.
    p.translate(kPadding, top);
    const QColor oak = PaletteTokens::oak();
    if (!spark.line.isEmpty()) {
        QPainterPath path(spark.line.first());
        for (qsizetype i = 1; i < spark.line.size(); ++i)
            path.lineTo(spark.line.at(i));
        QPen pen(oak, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        pen.setMiterLimit(10);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(oak);
    // Painted after the line so that the dots lie on top of it; drawEllipse takes radii, hence the
    // halves.
    for (const Dot& dot : spark.dots)
        p.drawEllipse(dot.centre, dot.diameter / 2, dot.diameter / 2);
    p.restore();
}

void drawColumns(QPainter& p, const ScoresResponse& scores, double top)
{
    const QColor green = PaletteTokens::evergreen();
    for (const Column& column : columns(scores.window, QRectF(kPadding, top, kInner, kBarsHeight))) {
        p.setPen(faded(green, 0.6));
        p.setFont(KitFonts::system(10, QFont::Medium));
        p.drawText(column.labelBox, Qt::AlignLeft | Qt::AlignVCenter, column.label);
        p.setPen(Qt::NoPen);
        p.setBrush(faded(green, 0.1));
        p.drawRoundedRect(column.track, kTrackHeight / 2, kTrackHeight / 2);
        // A missing score and a score of 0 both leave the fill without width, so just the pale
        // track shows.
        if (!column.fill.isEmpty()) {
            p.setBrush(PaletteTokens::oak());
            p.drawRoundedRect(column.fill, kTrackHeight / 2, kTrackHeight / 2);
        }
        p.setPen(green);
        p.setFont(KitFonts::system(12, QFont::DemiBold));
        p.drawText(column.valueBox, Qt::AlignLeft | Qt::AlignVCenter, column.value);
    }
}

void drawFooter(QPainter& p, const QString& webDomain, double top)
{
    const QRectF box(kPadding, top, kInner, kFooterHeight);
    p.setPen(faded(PaletteTokens::evergreen(), 0.5));
    p.setFont(KitFonts::system(10));
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, localized("share.footer"));
    p.setPen(PaletteTokens::oak());
    p.setFont(KitFonts::system(11, QFont::Medium));
    p.drawText(box, Qt::AlignRight | Qt::AlignVCenter, webDomain);
}

} // namespace

Sparkline sparkline(const QList<qint64>& scores, QSizeF size)
{
    // Flips the score, as y grows downwards: in a frame 64 high, 75 gives 64 * 0.25 = 16.
    const auto y = [&](qint64 score) { return size.height() * (1 - double(score) / 100); };
    Sparkline spark;
    const qsizetype n = scores.size();
    // Handled apart, since the spacing below divides by n - 1, which is 0 here.
    if (n == 1) {
        spark.dots.append({QPointF(size.width() / 2, y(scores.first())), kSingleDot});
        return spark;
    }
    // Three scores across 504 points land at x = 0, 252 and 504; with no scores the result stays
    // empty.
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF point(size.width() * double(i) / double(n - 1), y(scores.at(i)));
        spark.line.append(point);
        spark.dots.append({point, kDot});
    }
    return spark;
}

QList<Column> columns(const ScoresResponse::Window& window, QRectF area)
{
    const std::pair<const char*, std::optional<qint64>> dimensions[] = {
        {QT_TRID_NOOP("report.dimension.grammar"), window.grammar},
        {QT_TRID_NOOP("report.dimension.vocabulary"), window.vocabulary},
        {QT_TRID_NOOP("report.dimension.coherence"), window.coherence},
        {QT_TRID_NOOP("report.dimension.fluency"), window.fluency},
    };
    const qsizetype count = std::size(dimensions);
    // Across 504 points, three spaces of 16 leave 456, so each column is 114 wide and they start
    // 130 apart.
    const double width = (area.width() - kColumnsApart * double(count - 1)) / double(count);
    QList<Column> result;
    double x = area.left();
    for (const auto& [label, value] : dimensions) {
        Column column;
        column.label = localized(label);
        column.value = value ? QString::number(*value) : dash();
        double y = area.top();
        column.labelBox = QRectF(x, y, width, kLabelHeight);
        y += kLabelHeight + kColumnSpacing;
        column.track = QRectF(x, y, width, kTrackHeight);
        // A score of 50 fills 57 of 114 points; without a score the rectangle stays null.
        if (value)
            column.fill = QRectF(x, y, width * double(*value) / 100, kTrackHeight);
        y += kTrackHeight + kColumnSpacing;
        column.valueBox = QRectF(x, y, width, kValueHeight);
        result.append(column);
        x += width + kColumnsApart;
    }
    return result;
}

std::optional<TrendGlyph> trendGlyph(const std::optional<QString>& trend)
{
    const QColor calm = faded(PaletteTokens::evergreen(), 0.45);
    // An absent trend equals none of these strings, so like an unknown word it falls through to no
    // arrow.
    if (trend == QLatin1String("up"))
        return TrendGlyph{QStringLiteral("arrow.up.right"), PaletteTokens::oak()};
    if (trend == QLatin1String("down"))
        return TrendGlyph{QStringLiteral("arrow.down.right"), calm};
    if (trend == QLatin1String("flat"))
        return TrendGlyph{QStringLiteral("arrow.right"), calm};
    return std::nullopt;
}

QImage render(const ScoresResponse& scores, const QString& webDomain)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(PaletteTokens::fog());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on coordinates are points, doubled onto the 1120 x 680 pixels.
    p.scale(kScale, kScale);
    // With the present heights the parts start at 28, 63.25, 158.5, 237.75 and 296, and the footer
    // ends at 312, where the bottom padding begins.
    double top = kPadding;
    drawHeader(p, top);
    top += kHeaderHeight + kGap;
    drawHeadline(p, scores, top);
    top += kHeadlineHeight + kGap;
    drawSparkline(p, scores, top);
    top += kSparklineHeight + kGap;
    drawColumns(p, scores, top);
    top += kBarsHeight + kGap;
    drawFooter(p, webDomain, top);
    // Painting ends before the image is handed back, so no painter is still active on it.
    p.end();
    return image;
}

} // namespace vq::ShareCard
