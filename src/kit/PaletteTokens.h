#pragma once

// The brand colours shared with the pill, the bar, the cards and the share card: seven fixed and
// nine dynamic ones, which follow the light or dark appearance (platform/Appearance) live. Reached
// from QML as the singleton `BrandPalette` (`BrandPalette.primary`); a view bound to a dynamic colour is
// redrawn with its other value when the appearance changes, and nothing is made again. Each QML
// engine has its own palette, in the appearance its windows draw in (kit/KitAppearance).

#include "kit/DynamicColor.h"

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQmlEngine;
class QJSEngine;

namespace vq {

class Appearance;

class PaletteTokens : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(BrandPalette)
    QML_SINGLETON
    Q_PROPERTY(QColor evergreen READ evergreen CONSTANT)
    Q_PROPERTY(QColor evergreenDeep READ evergreenDeep CONSTANT)
    Q_PROPERTY(QColor oak READ oak CONSTANT)
    Q_PROPERTY(QColor oakLight READ oakLight CONSTANT)
    Q_PROPERTY(QColor poppy READ poppy CONSTANT)
    Q_PROPERTY(QColor grass READ grass CONSTANT)
    Q_PROPERTY(QColor fog READ fog CONSTANT)
    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor page READ page NOTIFY changed)
    Q_PROPERTY(QColor ink READ ink NOTIFY changed)
    Q_PROPERTY(QColor vocabulary READ vocabulary NOTIFY changed)
    Q_PROPERTY(QColor phrasing READ phrasing NOTIFY changed)
    Q_PROPERTY(QColor meaning READ meaning NOTIFY changed)
    Q_PROPERTY(QColor grammar READ grammar NOTIFY changed)
    Q_PROPERTY(QColor inEnglish READ inEnglish NOTIFY changed)
    Q_PROPERTY(QColor inEnglishFill READ inEnglishFill NOTIFY changed)
public:
    // Without an appearance, the palette stays light.
    explicit PaletteTokens(std::shared_ptr<Appearance> appearance, QObject* parent = nullptr);
    static PaletteTokens* create(QQmlEngine*, QJSEngine*);

    static QColor evergreen();
    static QColor evergreenDeep();
    static QColor oak();
    static QColor oakLight();
    static QColor poppy();
    static QColor grass();
    static QColor fog();

    bool isDark() const;

    QColor primary() const { return primaryToken().resolve(isDark()); }
    QColor page() const { return pageToken().resolve(isDark()); }
    QColor ink() const { return inkToken().resolve(isDark()); }
    QColor vocabulary() const { return vocabularyToken().resolve(isDark()); }
    QColor phrasing() const { return phrasingToken().resolve(isDark()); }
    QColor meaning() const { return meaningToken().resolve(isDark()); }
    QColor grammar() const { return grammarToken().resolve(isDark()); }
    QColor inEnglish() const { return inEnglishToken().resolve(isDark()); }
    QColor inEnglishFill() const { return inEnglishFillToken().resolve(isDark()); }

    // A dynamic token's value in a given appearance, by its name (the gallery shows both);
    // invalid for a name that is not a dynamic token.
    Q_INVOKABLE static QColor valueIn(const QString& name, bool dark);
    Q_INVOKABLE static QStringList dynamicNames();

    // The dynamic tokens themselves, for a caller that draws in a given appearance.
    static DynamicColor primaryToken();
    static DynamicColor pageToken();
    static DynamicColor inkToken();
    static DynamicColor vocabularyToken();
    static DynamicColor phrasingToken();
    static DynamicColor meaningToken();
    static DynamicColor grammarToken();
    static DynamicColor inEnglishToken();
    static DynamicColor inEnglishFillToken();
    // The provider's sign-in button, in its owner's prescribed colours.
    static DynamicColor googleInkToken();
    static DynamicColor googleFillToken();
    static DynamicColor googleEdgeToken();
    // The pill's frosted surface, and the fill of its round buttons on it.
    static DynamicColor pillGlassToken();
    static DynamicColor pillButtonGlassToken();
    // The warning glyph of the pill's error messages.
    static DynamicColor pillWarningToken();
    // The floating bar's icons, captions and key caps, and the knob of its small switches.
    static DynamicColor barInkToken();
    static DynamicColor barSwitchKnobToken();
    static DynamicColor barMarkToken();
    // The bottom surface's celebration wash, its green all-clear disc, and the edge line of its
    // resting sliver (drawn at 0.32 on light, 0.30 on dark).
    static DynamicColor surfaceWashToken();
    static DynamicColor surfaceCoinToken();
    static DynamicColor surfaceSliverEdgeToken();
    // The check mark of the celebration line.
    static DynamicColor celebrationInkToken();
    static DynamicColor statusDotToken();
    static DynamicColor countdownInkToken();
    // The writing-style tag's dot and wash, by style category.
    static DynamicColor styleTagPersonalToken();
    static DynamicColor styleTagWorkToken();
    static DynamicColor styleTagEmailToken();
    static DynamicColor styleTagOtherToken();

    // What stands for the system's window background and label colours in the dark appearance.
    static constexpr quint32 kDarkWindowBackground = 0x242624;
    static constexpr quint32 kDarkLabel = 0xE8EAE8;

Q_SIGNALS:
    // The appearance changed: every dynamic colour has its other value.
    void changed();

private:
    std::shared_ptr<Appearance> m_appearance;
};

} // namespace vq
