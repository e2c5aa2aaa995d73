/*
 * Turns a control's kind, state and size into colours, fonts and numbers, keeping no state between
 * calls. The calls that take a kind as a word first map it to an enum, fall back to dark or
 * vocabulary when the word is unknown, and then go through the same typed functions that C++ can
 * call directly. Light colours come largely from FrameTokens, while those of a dark look are
 * mostly literals here.
 */
#include "kit/KitRules.h"

#include "core/Localized.h"
#include "core/WireValue.h"
#include "kit/DynamicColor.h"
#include "kit/FrameTokens.h"
#include "kit/KitFonts.h"
#include "kit/TickPath.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace vq {

std::optional<KitRules::ButtonKind> KitRules::buttonKind(const QString& word)
{
    if (word == QLatin1String("dark"))
        return ButtonKind::dark;
    if (word == QLatin1String("soft"))
        return ButtonKind::soft;
    if (word == QLatin1String("danger"))
        return ButtonKind::danger;
    return std::nullopt;
}

KitRules::ButtonMetrics KitRules::buttonMetrics(bool compact)
{
    return compact ? ButtonMetrics{12, 10, 5} : ButtonMetrics{13, 14, 8};
}

QColor KitRules::buttonText(ButtonKind kind, bool dark)
{
    if (dark) {
        // A value outside the enum falls through to the light switch below and ends at its last
        // return, so the function gives a colour for every input.
        switch (kind) {
        case ButtonKind::dark: return FrameTokens::ink();
        case ButtonKind::soft: return srgb(0xFFFFFF);
        case ButtonKind::danger: return srgb(0xF0956B);
        }
    }
    switch (kind) {
    case ButtonKind::dark: return srgb(0xFFFFFF);
    case ButtonKind::soft: return FrameTokens::ink();
    case ButtonKind::danger: return FrameTokens::danger();
    }
    return FrameTokens::ink();
}

QColor KitRules::buttonFill(ButtonKind kind, bool pressed, bool dark)
{
    if (dark) {
        if (kind == ButtonKind::dark)
            return pressed ? srgb(0xD6D3CC) : srgb(0xF2F1EC);
        // Soft and danger share their fills, here and in the light look, and differ only in text
        // colour. White at 10 % or 18 % lets whatever lies behind the button show through.
        return pressed ? srgb(0xFFFFFF, 0.18) : srgb(0xFFFFFF, 0.1);
    }
    if (kind == ButtonKind::dark)
        return pressed ? FrameTokens::inkDeep() : FrameTokens::ink();
    return pressed ? FrameTokens::line() : FrameTokens::soft();
}

KitRules::TipColors KitRules::tipColors(TipTone tone)
{
    switch (tone) {
    case TipTone::vocabulary: return {srgb(0xFFF1E4), FrameTokens::bark()};
    case TipTone::phrasing: return {srgb(0xE6F1F8), srgb(0x2A7FAE)};
    case TipTone::meaning: return {srgb(0xF8E8E1), FrameTokens::danger()};
    case TipTone::grammar: return {FrameTokens::accentTint(), FrameTokens::accentText()};
    case TipTone::gap: return {srgb(0xE3EBF2), srgb(0x3D6584)};
    }
    return tipColors(TipTone::vocabulary);
}

KitRules::TipColors KitRules::tipChipColors(TipTone tone, bool tinted)
{
    // The condition is the whole `||`: untinted grammar takes the vocabulary pair, untinted gap
    // keeps its own.
    return tipColors(tinted || tone == TipTone::gap ? tone : TipTone::vocabulary);
}

QFont KitRules::buttonFont(bool compact) { return KitFonts::system(buttonMetrics(compact).fontPoints, QFont::Medium); }

QFont KitRules::systemFont(double points, int weight) { return KitFonts::system(points, QFont::Weight(weight)); }

QFont KitRules::serifFont(double points, int weight)
{
    // Taking the name from serif(), not writing it here, gets the faces registered before the font
    // is made.
    return KitFonts::sized(KitFonts::serif(), points, QFont::Weight(weight));
}

double KitRules::digitWidth(const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    return widest;
}

QFont KitRules::monospacedFont(double points) { return KitFonts::monospaced(points); }

QColor KitRules::buttonTextColor(const QString& kind, bool dark)
{
    return buttonText(buttonKind(kind).value_or(ButtonKind::dark), dark);
}

QColor KitRules::buttonFillColor(const QString& kind, bool pressed, bool dark)
{
    return buttonFill(buttonKind(kind).value_or(ButtonKind::dark), pressed, dark);
}

double KitRules::meterFraction(double fraction)
{
    // NaN fails every comparison, so without its own test it would pass both checks and be
    // returned as it came.
    if (std::isnan(fraction) || fraction >= 1)
        return 1;
    return fraction < 0 ? 0 : fraction;
}

bool KitRules::capsuleContains(double width, double height, double x, double y)
{
    if (x < 0 || y < 0 || x > width || y > height)
        return false;
    // The straight middle, then the two round ends.
    const double r = std::min(width, height) / 2;
    // The nearest point of the capsule's middle line; r is at most half of either side, so the
    // clamp bounds never cross. In a 100 x 20 capsule r is 10: the point (2, 2) is measured from
    // (10, 10), and 64 + 64 exceeds 100, so it is outside; (5, 5) gives 50 and is inside.
    const double cx = std::clamp(x, r, width - r);
    const double cy = std::clamp(y, r, height - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

namespace {

TipTone tipTone(const QString& word) { return fromWire<TipTone>(word).value_or(TipTone::vocabulary); }

} // namespace

QColor KitRules::tipFill(const QString& kind, bool tinted) { return tipChipColors(tipTone(kind), tinted).fill; }

QColor KitRules::tipInk(const QString& kind, bool tinted) { return tipChipColors(tipTone(kind), tinted).ink; }

QColor KitRules::shortcutChipFill(bool emphasized, const QColor& primary, const QColor& label)
{
    QColor fill = emphasized ? primary : label;
    // This replaces the alpha of the colour passed in, unlike faded(), which scales it.
    fill.setAlphaF(emphasized ? 0.16f : 0.08f);
    return fill;
}

QColor KitRules::shortcutSeparator(bool dark) { return dark ? srgb(0xFFFFFF, 0.55) : FrameTokens::muted(); }

QStringList KitRules::slotPieces(const QString& sentence)
{
    // Narrower than QString::trimmed(), which would also take line breaks and no-break spaces.
    const auto trimmed = [](QString text) {
        const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
        qsizetype from = 0;
        qsizetype to = text.size();
        while (from < to && blank(text[from]))
            ++from;
        while (to > from && blank(text[to - 1]))
            --to;
        return text.mid(from, to - from);
    };
    // split() gives at least one piece, so first() is valid even for an empty sentence. With S as
    // the slot, "Press S or S now" gives "Press" and "or  now": later slots vanish and the spaces
    // on both sides of them stay.
    const QStringList pieces = sentence.split(QChar(0x0001));
    return {trimmed(pieces.first()), trimmed(pieces.mid(1).join(QString()))};
}

QPolygonF KitRules::tickPoints(double width, double height, double trim)
{
    return QPolygonF(TickPath::points({width, height}, trim));
}

QColor KitRules::faded(const QColor& color, double opacity)
{
    QColor faded = color;
    // Clamping means the result is never more opaque than the colour given: alpha 0.5 at opacity
    // 0.4 gives 0.2, at opacity 3 still 0.5.
    faded.setAlphaF(float(color.alphaF() * std::clamp(opacity, 0.0, 1.0)));
    return faded;
}

} // namespace vq
