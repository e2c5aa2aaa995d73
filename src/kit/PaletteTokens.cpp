/*
 * Holds the brand colours as light and dark pairs and resolves a pair each time a colour is read,
 * so no resolved value is cached. The appearance's change signal is passed on as changed(), which
 * makes QML read the dynamic properties again. A table of names and token functions lets a caller
 * list the tokens and ask for either half without regard to the current appearance.
 */
#include "kit/PaletteTokens.h"

#include "kit/KitAppearance.h"
#include "platform/Appearance.h"

namespace vq {

// The shared pointer keeps the appearance alive as long as the palette. The body must test the
// member, as the parameter has been moved from by then.
PaletteTokens::PaletteTokens(std::shared_ptr<Appearance> appearance, QObject* parent)
    : QObject(parent), m_appearance(std::move(appearance))
{
    if (m_appearance)
        connect(m_appearance.get(), &Appearance::changed, this, &PaletteTokens::changed);
}

// The QML engine calls this to make its singleton and owns the result, so no parent is given.
PaletteTokens* PaletteTokens::create(QQmlEngine* engine, QJSEngine*)
{
    return new PaletteTokens(KitAppearance::forEngine(engine));
}

namespace {

// Holds the function rather than a colour, so the pair is fetched when asked for.
struct NamedToken {
    const char* name;
    DynamicColor (*token)();
};

// Filled by hand: a token left out here is unknown to valueIn() and dynamicNames(). The entries
// after "inEnglishFill" have no property of their own, so QML reaches them through valueIn().
const NamedToken kDynamic[] = {
    {"primary", &PaletteTokens::primaryToken},
    {"page", &PaletteTokens::pageToken},
    {"ink", &PaletteTokens::inkToken},
    {"vocabulary", &PaletteTokens::vocabularyToken},
    {"phrasing", &PaletteTokens::phrasingToken},
    {"meaning", &PaletteTokens::meaningToken},
    {"grammar", &PaletteTokens::grammarToken},
    {"inEnglish", &PaletteTokens::inEnglishToken},
    {"inEnglishFill", &PaletteTokens::inEnglishFillToken},
    {"googleInk", &PaletteTokens::googleInkToken},
    {"googleFill", &PaletteTokens::googleFillToken},
    {"googleEdge", &PaletteTokens::googleEdgeToken},
    {"pillGlass", &PaletteTokens::pillGlassToken},
    {"pillButtonGlass", &PaletteTokens::pillButtonGlassToken},
    {"pillWarning", &PaletteTokens::pillWarningToken},
    {"barInk", &PaletteTokens::barInkToken},
    {"barSwitchKnob", &PaletteTokens::barSwitchKnobToken},
    {"barMark", &PaletteTokens::barMarkToken},
    {"surfaceWash", &PaletteTokens::surfaceWashToken},
    {"surfaceCoin", &PaletteTokens::surfaceCoinToken},
    {"surfaceSliverEdge", &PaletteTokens::surfaceSliverEdgeToken},
    {"celebrationInk", &PaletteTokens::celebrationInkToken},
    {"statusDot", &PaletteTokens::statusDotToken},
    {"countdownInk", &PaletteTokens::countdownInkToken},
    {"styleTagPersonal", &PaletteTokens::styleTagPersonalToken},
    {"styleTagWork", &PaletteTokens::styleTagWorkToken},
    {"styleTagEmail", &PaletteTokens::styleTagEmailToken},
    {"styleTagOther", &PaletteTokens::styleTagOtherToken},
};

} // namespace

// `dark` comes from the caller, not from the palette's appearance. A QML binding that passes
// BrandPalette.dark is evaluated again when the appearance changes; one that passes a constant is
// not.
QColor PaletteTokens::valueIn(const QString& name, bool dark)
{
    for (const NamedToken& t : kDynamic) {
        if (name == QLatin1String(t.name))
            return t.token().resolve(dark);
    }
    return {};
}

// Names come in table order, each one accepted by valueIn().
QStringList PaletteTokens::dynamicNames()
{
    QStringList names;
    for (const NamedToken& t : kDynamic)
        names.append(QString::fromLatin1(t.name));
    return names;
}

// The null test comes first, so a palette without an appearance reads as light.
bool PaletteTokens::isDark() const { return m_appearance && m_appearance->isDark(); }

// Several fixed colours recur as numbers in the pairs below, this one as the light half of the
// ink, bar mark and countdown tokens. They are not linked, so a change must be made in each place.
QColor PaletteTokens::evergreen() { return srgb(0x1F2F24); }
QColor PaletteTokens::evergreenDeep() { return srgb(0x0C1610); }
QColor PaletteTokens::oak() { return srgb(0x2F7042); }
QColor PaletteTokens::oakLight() { return srgb(0x7FB98F); }
QColor PaletteTokens::poppy() { return srgb(0xFF9A3D); }
QColor PaletteTokens::grass() { return srgb(0xF2C94C); }
QColor PaletteTokens::fog() { return srgb(0xFAF9F2); }

// The numbers of oak() and oakLight(); grammarToken() has the same pair.
DynamicColor PaletteTokens::primaryToken() { return {0x2F7042, 0x7FB98F}; }
DynamicColor PaletteTokens::pageToken() { return {0xFAF9F2, kDarkWindowBackground}; }
DynamicColor PaletteTokens::inkToken() { return {0x1F2F24, kDarkLabel}; }
DynamicColor PaletteTokens::googleInkToken() { return {0x1F1F1F, 0xE3E3E3}; }
DynamicColor PaletteTokens::googleFillToken() { return {0xFFFFFF, 0x131314}; }
DynamicColor PaletteTokens::googleEdgeToken() { return {0x747775, 0x8E918F}; }
DynamicColor PaletteTokens::pillGlassToken() { return {0xF7F4EC, 0x24272B}; }
DynamicColor PaletteTokens::pillButtonGlassToken() { return {0xF4F1E8, 0x2A2D31}; }
DynamicColor PaletteTokens::pillWarningToken() { return {0xFFCC00, 0xFFD60A}; }
DynamicColor PaletteTokens::barInkToken() { return {0x3F4741, 0xD5DBD6}; }
// The same in both appearances, yet still a pair, because the table's functions must return a
// DynamicColor.
DynamicColor PaletteTokens::barSwitchKnobToken() { return {0xFFFFFF, 0xFFFFFF}; }
// The engraved mark: dark green pressed into a light bar, white into a dark one, so that either
// stands as far from its bar.
DynamicColor PaletteTokens::barMarkToken() { return {0x1F2F24, 0xFFFFFF}; }
DynamicColor PaletteTokens::surfaceWashToken() { return {0xE3F1E4, 0x24402B}; }
DynamicColor PaletteTokens::celebrationInkToken() { return {0x3B6B4A, 0x84C497}; }
DynamicColor PaletteTokens::statusDotToken() { return {0x456A85, 0x8FB3CF}; }
DynamicColor PaletteTokens::countdownInkToken() { return {0x1F2F24, 0xE4EAE5}; }
// The same pair as styleTagPersonalToken(), kept as a separate token so either can change alone.
DynamicColor PaletteTokens::surfaceCoinToken() { return {0x34C759, 0x30D158}; }
DynamicColor PaletteTokens::surfaceSliverEdgeToken() { return {0x000000, 0xFFFFFF}; }
DynamicColor PaletteTokens::styleTagPersonalToken() { return {0x34C759, 0x30D158}; }
DynamicColor PaletteTokens::styleTagWorkToken() { return {0xAF52DE, 0xBF5AF2}; }
DynamicColor PaletteTokens::styleTagEmailToken() { return {0x007AFF, 0x0A84FF}; }
DynamicColor PaletteTokens::styleTagOtherToken() { return {0x8E8E93, 0x98989D}; }
// The dark half is the number of poppy().
DynamicColor PaletteTokens::vocabularyToken() { return {0xB45309, 0xFF9A3D}; }
DynamicColor PaletteTokens::phrasingToken() { return {0x2A7FAE, 0x6CC0EA}; }
DynamicColor PaletteTokens::meaningToken() { return {0xB0491C, 0xE0865A}; }
DynamicColor PaletteTokens::grammarToken() { return {0x2F7042, 0x7FB98F}; }
DynamicColor PaletteTokens::inEnglishToken() { return {0x3D6584, 0x8FB4D3}; }
// Shares its light half with inEnglishToken(). In the dark the two part: the ink lightens to
// 0x8FB4D3, while the fill stays deeper at 0x4F7AA0.
DynamicColor PaletteTokens::inEnglishFillToken() { return {0x3D6584, 0x4F7AA0}; }

} // namespace vq
