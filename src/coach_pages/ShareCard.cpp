/*
 * Paints the score card from top to bottom into one image. Positions are fixed numbers in points,
 * which the painter doubles into pixels, so a part that grows needs those below it moved by hand.
 * Scores pass through `drawn` where they become heights or lengths, while the printed numbers keep
 * their value. The painter's pen and font carry over from one step to the next, so the order of
 * the calls matters.
 */
#include "coach_pages/ShareCard.h"

#include "coach/CoachData.h"
#include "core/Localized.h"
#include "kit/KitFonts.h"
#include "kit/PaletteTokens.h"

#include <QPainter>
#include <QPainterPath>

namespace vq::ShareCard {

namespace {

constexpr double kScale = 2.0;
constexpr double kPadding = 28;
// 1120 / 2 by 680 / 2, so 560 x 340 points.
constexpr QSizeF kPoints{kWidth / kScale, kHeight / kScale};

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(opacity);
    return color;
}

// Gives plain arrow characters; an absent or unknown trend gives an empty string, which draws
// nothing.
QString trendGlyph(const std::optional<QString>& trend)
{
    if (trend == QLatin1String("up"))
        return QStringLiteral("\u2191");
    if (trend == QLatin1String("down"))
        return QStringLiteral("\u2193");
    if (trend == QLatin1String("flat"))
        return QStringLiteral("\u2192");
    return {};
}

} // namespace

// Keeps a score inside its frame or track: 120 is drawn as 100 and -5 as 0.
qint64 drawn(qint64 score) { return std::clamp<qint64>(score, 0, 100); }

QList<QPointF> sparkline(const QList<qint64>& scores, QSizeF size)
{
    QList<QPointF> points;
    const qsizetype n = scores.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Of three scores across 504 points the second lies at 252; a single one sits at x = 0,
        // since n - 1 would divide by zero.
        const double x = n > 1 ? size.width() * double(i) / double(n - 1) : 0;
        points.append({x, size.height() * (1 - double(drawn(scores.at(i))) / 100)});
    }
    return points;
}

QImage render(const ScoresResponse& scores)
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(PaletteTokens::fog());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(kScale, kScale);
    const QColor green = PaletteTokens::evergreen();
    const double inner = kPoints.width() - 2 * kPadding;

    // Header.
    p.setPen(green);
    p.setFont(KitFonts::system(15, QFont::DemiBold));
    p.drawText(QRectF(kPadding, kPadding, inner, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Voxquill"));
    p.setPen(faded(green, 0.6));
    p.setFont(KitFonts::system(11));
    p.drawText(QRectF(kPadding, kPadding, inner, 20), Qt::AlignRight | Qt::AlignVCenter, localized("share.header"));

    // Headline: the score, its band and the trend; the percentile on the right.
    const std::optional<qint64> overall = scores.window.overall;
    QFont score = KitFonts::sized(KitFonts::serif(), 64, QFont::Medium);
    p.setFont(score);
    p.setPen(green);
    const QString scoreText = overall ? QString::number(*overall) : QStringLiteral("\u2014");
    const QRectF scoreBox(kPadding, 64, inner, 80);
    QRectF used;
    // `used` receives the box the text really took, and its right edge places the next item.
    p.drawText(scoreBox, Qt::AlignLeft | Qt::AlignBottom, scoreText, &used);
    double x = used.right() + 10;
    if (overall) {
        p.setFont(KitFonts::system(22, QFont::DemiBold));
        p.setPen(PaletteTokens::oak());
        QRectF band;
        // This box ends at 136, 8 points above the score's, since the smaller font needs less room
        // below its baseline.
        p.drawText(QRectF(x, 64, inner, 72), Qt::AlignLeft | Qt::AlignBottom, CoachData::bandLabel(*overall), &band);
        x = band.right() + 10;
    }
    p.setFont(KitFonts::system(22, QFont::DemiBold));
    // Still in force for the percentile below, which sets just its font.
    p.setPen(green);
    p.drawText(QRectF(x, 64, 40, 72), Qt::AlignLeft | Qt::AlignBottom, trendGlyph(scores.trend.overall));
    if (scores.window.percentile) {
        p.setFont(KitFonts::system(17, QFont::DemiBold));
        p.drawText(QRectF(kPadding, 86, inner, 24), Qt::AlignRight | Qt::AlignVCenter,
                   localized("share.percentile %lld", *scores.window.percentile));
        p.setPen(faded(green, 0.6));
        p.setFont(KitFonts::system(11));
        p.drawText(QRectF(kPadding, 110, inner, 18), Qt::AlignRight | Qt::AlignVCenter,
                   localized("share.percentile.detail"));
    }

    // The sparkline of the overall score by day.
    QList<qint64> days;
    // Days without an overall score are skipped and the others close up, so the line shows no gap.
    for (const ScoresResponse::DayPoint& day : scores.series) {
        if (day.overall)
            days.append(*day.overall);
    }
    const QList<QPointF> line = sparkline(days, QSizeF(inner, 64));
    if (!line.isEmpty()) {
        QPainterPath path(line.first());
        for (const QPointF& point : line)
            path.lineTo(point);
        p.save();
        // `sparkline` counts from its own corner, so the origin moves to the frame, which runs
        // from 138 to 202 points down; the restore puts it back for the bars.
        p.translate(kPadding, 138);
        p.setPen(QPen(PaletteTokens::grass(), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
        p.restore();
    }

    // A bar per scored dimension.
    const std::pair<const char*, std::optional<qint64>> rows[] = {
        {QT_TRID_NOOP("report.dimension.grammar"), scores.window.grammar},
        {QT_TRID_NOOP("report.dimension.vocabulary"), scores.window.vocabulary},
        {QT_TRID_NOOP("report.dimension.coherence"), scores.window.coherence},
        {QT_TRID_NOOP("report.dimension.fluency"), scores.window.fluency},
    };
    // Rows 18 points apart start at 212, 230, 248 and 266; the last ends at 280, above the footer
    // at 298.
    double y = 212;
    for (const auto& [label, value] : rows) {
        p.setPen(green);
        p.setFont(KitFonts::system(11, QFont::Medium));
        p.drawText(QRectF(kPadding, y, 90, 14), Qt::AlignLeft | Qt::AlignVCenter, localized(label));
        // The track runs from 124 to 500 (504 - 96 - 32 = 376 wide), and the number's box after it
        // from 508 to 532, the right edge of the content.
        const QRectF track(kPadding + 96, y + 4, inner - 96 - 32, 6);
        p.setPen(Qt::NoPen);
        p.setBrush(faded(green, 0.12));
        p.drawRoundedRect(track, 3, 3);
        // A score of 50 fills 188 of the 376 points; without one the pale track stays bare beside
        // a dash.
        if (value) {
            p.setBrush(PaletteTokens::grass());
            p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * double(drawn(*value)) / 100, 6)), 3, 3);
        }
        // The bars are filled without a pen, so it is set again for the number; the font is still
        // the label's.
        p.setPen(green);
        p.drawText(QRectF(track.right() + 8, y, 24, 14), Qt::AlignRight | Qt::AlignVCenter,
                   value ? QString::number(*value) : QStringLiteral("\u2014"));
        y += 18;
    }

    // Footer.
    p.setPen(faded(green, 0.6));
    p.setFont(KitFonts::system(11));
    p.drawText(QRectF(kPadding, kPoints.height() - kPadding - 14, inner, 14), Qt::AlignLeft | Qt::AlignVCenter,
               localized("share.footer"));
    p.end();
    return image;
}

} // namespace vq::ShareCard
