#pragma once

// The measurable rules of the kit's controls (sizes, fills by state, clamping, case mapping), in
// one place that the QML controls bind to and tests call directly. Reached from QML as the
// singleton `Kit`. Kinds travel as the words QML writes: "dark", "soft", "danger"; tip tones as
// their words ("grammar").

#include "kit/TipTone.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPolygonF>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class KitRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Kit)
    QML_SINGLETON
public:
    enum class ButtonKind {
        dark,
        soft,
        danger
    };
    struct ButtonMetrics {
        double fontPoints;
        double paddingX; // each side
        double paddingY; // above and below
    };
    struct TipColors {
        QColor fill;
        QColor ink;
    };

    explicit KitRules(QObject* parent = nullptr) : QObject(parent) { }

    static std::optional<ButtonKind> buttonKind(const QString& word);
    static ButtonMetrics buttonMetrics(bool compact);
    // In a dark look the kinds keep the contrast of their light forms: the dark button turns
    // light with dark text, the soft one a faint light fill with light text.
    static QColor buttonText(ButtonKind kind, bool dark = false);
    static QColor buttonFill(ButtonKind kind, bool pressed, bool dark = false);
    static TipColors tipColors(TipTone tone);
    // The colours a finding chip draws with: its tone's when tinted (gap always keeps its own),
    // else every chip takes the vocabulary pair.
    static TipColors tipChipColors(TipTone tone, bool tinted);

    // For QML (a kind word it does not know draws as dark).
    Q_INVOKABLE static QFont buttonFont(bool compact);
    Q_INVOKABLE static double buttonPaddingX(bool compact) { return buttonMetrics(compact).paddingX; }
    Q_INVOKABLE static double buttonPaddingY(bool compact) { return buttonMetrics(compact).paddingY; }
    Q_INVOKABLE static QColor buttonTextColor(const QString& kind, bool dark = false);
    Q_INVOKABLE static QColor buttonFillColor(const QString& kind, bool pressed, bool dark = false);

    // The system face at a size in design points (`weight` as QML's Font.Medium...).
    Q_INVOKABLE static QFont systemFont(double points, int weight = QFont::Normal);
    Q_INVOKABLE static QFont serifFont(double points, int weight = QFont::Normal);
    Q_INVOKABLE static QFont monospacedFont(double points);

    // The widest advance of the ten digits in `font`: each digit of a chip gets that width, so
    // texts that differ only in their digits are equally wide.
    Q_INVOKABLE static double digitWidth(const QFont& font);

    // Upper case by the Unicode default mapping, the same in every locale.
    // A sentence with the slot U+0001 where chips or a key cap stand: the text before the first
    // slot and every piece after it joined, each trimmed of spaces and tabs at both ends; a
    // sentence without the slot is all before.
    Q_INVOKABLE static QStringList slotPieces(const QString& sentence);
    Q_INVOKABLE static QString caps(const QString& text) { return text.toUpper(); }
    // A meter's filled share: 0 up to (not including) 1 as it is; below 0 is 0; 1 or more, or
    // not a number, is 1.
    Q_INVOKABLE static double meterFraction(double fraction);
    // Whether a point lies on a capsule of the given size (its hit shape).
    Q_INVOKABLE static bool capsuleContains(double width, double height, double x, double y);

    Q_INVOKABLE static QColor tipFill(const QString& kind, bool tinted);
    Q_INVOKABLE static QColor tipInk(const QString& kind, bool tinted);

    // Shortcut chips: fill and text by emphasis; `primary` is the brand colour drawn with.
    Q_INVOKABLE static QColor shortcutChipFill(bool emphasized, const QColor& primary, const QColor& label);
    // The "or" between shortcut chips, in the dark appearance or the light one.
    Q_INVOKABLE static QColor shortcutSeparator(bool dark);

    // A token's colour with its opacity scaled by `opacity` (0...1), for washes and glows drawn by
    // hand.
    Q_INVOKABLE static QColor faded(const QColor& color, double opacity);

    // The shared check mark in a `width` x `height` frame, drawn `trim` (0...1) of its length.
    Q_INVOKABLE static QPolygonF tickPoints(double width, double height, double trim);
};

} // namespace vq
