// The kit's tokens as views see them: every colour in the light and the dark appearance, a live
// change of appearance, the fonts and the symbol table.
#include "app/QmlPlugins.h"
#include "fakes/FakeAppearance.h"
#include "kit/DynamicColor.h"
#include "kit/FrameTokens.h"
#include "kit/KitFonts.h"
#include "kit/KitRules.h"
#include "kit/PaletteTokens.h"
#include "kit/SymbolTable.h"
#include "kit/TextStyles.h"
#include "platform/linux/PortalAppearance.h"

#include "core/Shared.h"

#include <QDBusVariant>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace vq;

namespace {

// Checks the design values against what C++ and QML code receive from the kit. The fixture
// installs a fake appearance and then creates a QML engine; make() builds small QML objects in
// that engine, and token() asks such an object for a colour by owner and name. The colour tests
// switch the fake between light and dark and read again, either with a new engine or with the
// views already made. The font, contrast and symbol tests mainly call the C++ tokens and rules
// directly, and the portal test needs no fixture because it only converts plain values.
struct TokenRow {
    const char* owner;
    const char* name;
    quint32 light;
    quint32 dark;
    // Rows that leave this out are opaque. The same opacity applies in both appearances, so scrim
    // with 0.32 is expected at an alpha of about 82 of 255 in light and in dark.
    double opacity = 1.0;
};

// Every colour token, as a person would check it against the design: the value drawn in the light
// appearance and in the dark one (the frame's tokens never change).
const TokenRow kTokens[] = {
    {"Frame", "ink", 0x1F2F24, 0x1F2F24},
    {"Frame", "inkDeep", 0x0C1610, 0x0C1610},
    {"Frame", "text2", 0x3B433C, 0x3B433C},
    {"Frame", "text3", 0x4A524B, 0x4A524B},
    {"Frame", "muted", 0x6B716B, 0x6B716B},
    {"Frame", "faint", 0x8A908A, 0x8A908A},
    {"Frame", "line", 0xE2E0DA, 0xE2E0DA},
    {"Frame", "rowLine", 0xE7E5DF, 0xE7E5DF},
    {"Frame", "groupFill", 0xF4F2EE, 0xF4F2EE},
    {"Frame", "soft", 0xECEAE4, 0xECEAE4},
    {"Frame", "accent", 0x2F7042, 0x2F7042},
    {"Frame", "accentTint", 0xDCEBDF, 0xDCEBDF},
    {"Frame", "accentText", 0x245934, 0x245934},
    {"Frame", "fixedDot", 0xCFE3D4, 0xCFE3D4},
    {"Frame", "danger", 0xB0491C, 0xB0491C},
    {"Frame", "poppy", 0xFF9A3D, 0xFF9A3D},
    {"Frame", "bark", 0x9A4A0E, 0x9A4A0E},
    {"Frame", "avatar", 0xC9B38A, 0xC9B38A},
    {"Frame", "statFill", 0xF1EFEA, 0xF1EFEA},
    {"Frame", "panelFill", 0xFAF9F6, 0xFAF9F6},
    {"Frame", "chartFill", 0xCFE3D4, 0xCFE3D4},
    {"Frame", "slipLine", 0xB45309, 0xB45309},
    {"Frame", "surface", 0xFFFFFF, 0xFFFFFF},
    {"Frame", "onDark", 0xFFFFFF, 0xFFFFFF},
    {"Frame", "edge", 0xE4E2DC, 0xE4E2DC},
    {"Frame", "hairline", 0xEFEDE8, 0xEFEDE8},
    {"Frame", "rowHover", 0xF7F6F2, 0xF7F6F2},
    {"Frame", "sheetSide", 0xF7F6F2, 0xF7F6F2},
    {"Frame", "struck", 0x9AA09A, 0x9AA09A},
    {"Frame", "tipBefore", 0xB78A68, 0xB78A68},
    {"Frame", "warmTint", 0xFFE7D1, 0xFFE7D1},
    {"Frame", "alert", 0xFF3B30, 0xFF3B30},
    {"Frame", "knobShadow", 0x000000, 0x000000, 0.15},
    {"Frame", "bannerFill", 0xFBFAF4, 0xFBFAF4},
    {"Frame", "frost", 0xFFFFFF, 0xFFFFFF, 0.9},
    {"Frame", "washSky", 0x9EC4E2, 0x9EC4E2},
    {"Frame", "washSun", 0xF0CE7C, 0xF0CE7C},
    {"Frame", "washSage", 0xA8C38E, 0xA8C38E},
    {"Frame", "glass", 0xFFFFFF, 0xFFFFFF, 0.58},
    {"Frame", "glass2", 0xFFFFFF, 0xFFFFFF, 0.72},
    {"Frame", "scrim", 0x1E201C, 0x1E201C, 0.32},
    {"BrandPalette", "evergreen", 0x1F2F24, 0x1F2F24},
    {"BrandPalette", "evergreenDeep", 0x0C1610, 0x0C1610},
    {"BrandPalette", "oak", 0x2F7042, 0x2F7042},
    {"BrandPalette", "oakLight", 0x7FB98F, 0x7FB98F},
    {"BrandPalette", "poppy", 0xFF9A3D, 0xFF9A3D},
    {"BrandPalette", "grass", 0xF2C94C, 0xF2C94C},
    {"BrandPalette", "fog", 0xFAF9F2, 0xFAF9F2},
    {"BrandPalette", "primary", 0x2F7042, 0x7FB98F},
    {"BrandPalette", "page", 0xFAF9F2, PaletteTokens::kDarkWindowBackground},
    {"BrandPalette", "ink", 0x1F2F24, PaletteTokens::kDarkLabel},
    {"BrandPalette", "vocabulary", 0xB45309, 0xFF9A3D},
    {"BrandPalette", "phrasing", 0x2A7FAE, 0x6CC0EA},
    {"BrandPalette", "meaning", 0xB0491C, 0xE0865A},
    {"BrandPalette", "grammar", 0x2F7042, 0x7FB98F},
    {"BrandPalette", "inEnglish", 0x3D6584, 0x8FB4D3},
    {"BrandPalette", "inEnglishFill", 0x3D6584, 0x4F7AA0},
};

class KitTokensTest : public ::testing::Test {
protected:
    // Puts the two imports in front of the snippet, so callers pass just the object. A snippet
    // that doesn't compile or create gives null and a recorded failure with the engine's error
    // text, but the test goes on, which is why callers assert the result before they use it. The
    // caller owns the object, and it must be gone before the engine is.
    std::unique_ptr<QObject> make(const QByteArray& qml)
    {
        QQmlComponent component(engine.get());
        component.setData("import Voxquill\nimport QtQuick\n" + qml, QUrl(QStringLiteral("qrc:/kit-test.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << qPrintable(component.errorString());
        return object;
    }

    QColor token(QObject* reader, const char* owner, const char* name)
    {
        QVariant value;
        // An untyped QML function takes and returns QVariant, so both arguments and the result are
        // passed as that type. If the call fails or the name is unknown, no colour comes back and
        // the QColor is invalid; its rgba() is opaque black, which differs from the literal values
        // in the table.
        QMetaObject::invokeMethod(reader, "read", Q_RETURN_ARG(QVariant, value),
                                  Q_ARG(QVariant, QString::fromLatin1(owner)),
                                  Q_ARG(QVariant, QString::fromLatin1(name)));
        return value.value<QColor>();
    }

    // The tests keep their own pointer to the fake, so they can change the scheme after it has
    // been installed.
    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    ScopedShared<Appearance> installed{appearance};
    // Declared last on purpose: members are built in order and destroyed in reverse, so the engine
    // starts with the fake already installed and ends before the fake is released.
    std::unique_ptr<QQmlEngine> engine = std::make_unique<QQmlEngine>();
};

TEST_F(KitTokensTest, EveryColourTokenHasItsValueInTheLightAndTheDarkAppearance)
{
    for (const Appearance::Scheme scheme : {Appearance::Scheme::light, Appearance::Scheme::dark}) {
        appearance->setDesktop(scheme);
        engine = std::make_unique<QQmlEngine>(); // views made in this appearance
        // The function picks the singleton by its owner, and anything other than "Frame" is looked
        // up in BrandPalette. A third owner in the table would need a branch here.
        const auto reader = make(
            "QtObject { function read(owner, name) { return (owner === 'Frame' ? Frame : BrandPalette)[name] } }");
        ASSERT_TRUE(reader);
        for (const TokenRow& row : kTokens) {
            const bool dark = scheme == Appearance::Scheme::dark;
            const QColor expected = srgb(dark ? row.dark : row.light, row.opacity);
            const QColor seen = token(reader.get(), row.owner, row.name);
            // Compares the 8-bit channels instead of the QColor objects, so an opacity such as
            // 0.58 may be stored with different precision on the two sides and still match.
            EXPECT_EQ(seen.rgba(), expected.rgba()) << row.owner << "." << row.name << (dark ? " (dark)" : " (light)")
                                                    << ": " << qPrintable(seen.name(QColor::HexArgb));
        }
    }
}

TEST_F(KitTokensTest, ALiveAppearanceChangeRedrawsTheSameViewsWithTheOtherValues)
{
    // The alias makes the inner DynamicColor reachable from C++ as a property of the rectangle.
    // The three colours cover a token with two values, a frame token that stays the same and a
    // pair given in place.
    const auto view = make(R"(Rectangle {
        property alias tint: tint
        color: BrandPalette.primary
        border.color: Frame.ink
        DynamicColor { id: tint; light: "#456A85"; dark: "#8FB3CF" }
    })");
    ASSERT_TRUE(view);
    QObject* tint = view->property("tint").value<QObject*>();
    ASSERT_TRUE(tint);
    EXPECT_EQ(view->property("color").value<QColor>(), srgb(0x2F7042));
    EXPECT_EQ(tint->property("value").value<QColor>(), srgb(0x456A85));

    appearance->setDesktop(Appearance::Scheme::dark);
    EXPECT_EQ(view->property("color").value<QColor>(), srgb(0x7FB98F));
    EXPECT_EQ(tint->property("value").value<QColor>(), srgb(0x8FB3CF));
    EXPECT_EQ(view->property("tint").value<QObject*>(), tint); // the same objects, re-resolved
    // The border is a grouped property, so its object is fetched first and then its colour.
    // Frame.ink has one value for both schemes and must come through the change untouched.
    EXPECT_EQ(view->property("border").value<QObject*>()->property("color").value<QColor>(), srgb(0x1F2F24));

    // An override pins the scheme whatever the desktop says next.
    appearance->setOverride(Appearance::Scheme::light);
    // The desktop is still dark at this point, so the light value can come only from the override.
    EXPECT_EQ(view->property("color").value<QColor>(), srgb(0x2F7042));
    appearance->setDesktop(Appearance::Scheme::dark);
    EXPECT_EQ(view->property("color").value<QColor>(), srgb(0x2F7042));
}

TEST_F(KitTokensTest, FontsComeFromTheBundledFacesAtTheirDesignSizes)
{
    // The faces must be registered under exactly these family names. Otherwise Qt would quietly
    // pick a substitute for the fonts below.
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {KitFonts::sans(), KitFonts::serif(), KitFonts::symbols()})
        EXPECT_TRUE(families.contains(family)) << qPrintable(family);

    struct Row {
        QFont font;
        QString family;
        double points;
        int weight;
    };
    const Row rows[] = {
        {FrameTokens::brand(), KitFonts::serif(), 21, QFont::Normal},
        {FrameTokens::modalTitle(), KitFonts::serif(), 27, QFont::Normal},
        {FrameTokens::sheetTitle(), KitFonts::serif(), 28, QFont::Normal},
        {FrameTokens::caps(), KitFonts::sans(), 10.5, QFont::DemiBold},
        {FrameTokens::nav(), KitFonts::sans(), 14, QFont::Normal},
        {FrameTokens::navSmall(), KitFonts::sans(), 12.5, QFont::Normal},
        {FrameTokens::rowTitle(), KitFonts::sans(), 14, QFont::DemiBold},
        {FrameTokens::rowDetail(), KitFonts::sans(), 13, QFont::Normal},
        {TextStyles::pageTitle(), KitFonts::serif(), 26, QFont::Medium},
        {TextStyles::brand(), KitFonts::serif(), 15, QFont::DemiBold},
        {TextStyles::title(), KitFonts::sans(), 15, QFont::DemiBold},
        {TextStyles::body(), KitFonts::sans(), 13, QFont::Normal},
        {TextStyles::caption(), KitFonts::sans(), 12, QFont::Normal},
    };
    for (const Row& row : rows) {
        // QFontInfo reports the face that was really matched, while QFont::family() just repeats
        // the request, so a substituted face shows up here.
        EXPECT_EQ(QFontInfo(row.font).family(), row.family);
        EXPECT_DOUBLE_EQ(KitFonts::pointsOf(row.font), row.points) << qPrintable(row.family);
        EXPECT_EQ(row.font.weight(), row.weight);
    }

    // QML sees the same fonts.
    const auto reader = make("QtObject { property font caps: Frame.caps; property font caption: Style.caption }");
    ASSERT_TRUE(reader);
    // Compares whole fonts, so a difference in family, size or weight between the QML property and
    // the C++ function fails the test.
    EXPECT_EQ(reader->property("caps").value<QFont>(), FrameTokens::caps());
    EXPECT_EQ(reader->property("caption").value<QFont>(), TextStyles::caption());
}

// The contrast ratio of two opaque colours (1 to 21), over `ground` for a translucent one.
double contrast(const QColor& a, const QColor& b, const QColor& ground)
{
    // Blends a colour with the ground channel by channel, c * alpha + ground * (1 - alpha). Black
    // at alpha 0.5 over white gives 0.5, and an opaque colour comes out as it was. The ground's
    // own alpha is not used, so it has to be opaque.
    const auto over = [&](const QColor& c) {
        const double alpha = c.alphaF();
        return QColor::fromRgbF(float(c.redF() * alpha + ground.redF() * (1 - alpha)),
                                float(c.greenF() * alpha + ground.greenF() * (1 - alpha)),
                                float(c.blueF() * alpha + ground.blueF() * (1 - alpha)));
    };
    const auto luminance = [](const QColor& c) {
        // Turns an sRGB channel from 0 to 1 into linear light, with a straight line near black and
        // a power curve above it. A value of 0.5 becomes about 0.214.
        const auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The weights add up to 1, so black has luminance 0 and white 1.
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(over(a));
    const double lb = luminance(over(b));
    // The lighter colour goes on top, so the order of the arguments doesn't matter. The 0.05 keeps
    // the divisor above zero: white against black gives 1.05 / 0.05 = 21, and two equal colours
    // give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(KitTokensTest, ButtonsKeepTheirLightFormsContrastInTheDarkLook)
{
    using ButtonKind = KitRules::ButtonKind;
    // The tokens are resolved with an explicit flag, so both pages are at hand at once without
    // changing the fake appearance.
    const QColor lightPage = PaletteTokens::pageToken().resolve(false);
    const QColor darkPage = PaletteTokens::pageToken().resolve(true);
    for (const ButtonKind kind : {ButtonKind::dark, ButtonKind::soft, ButtonKind::danger}) {
        SCOPED_TRACE(int(kind));
        // Without the last argument the rules answer for the light look, and with true for the
        // dark one. The check below allows a fifth less contrast: a light button at 10 needs at
        // least 8 in the dark look.
        const QColor lightFill = KitRules::buttonFill(kind, false);
        const QColor darkFill = KitRules::buttonFill(kind, false, true);
        // Its text reads on it as well as in the light look, give or take a little.
        EXPECT_GE(contrast(KitRules::buttonText(kind, true), darkFill, darkPage),
                  0.8 * contrast(KitRules::buttonText(kind), lightFill, lightPage));
    }
    // The main button stands out from its page more than the soft one, in either look.
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        const QColor page = dark ? darkPage : lightPage;
        // The page serves as the second colour and as the ground, so this measures how far a fill
        // stands off its own page. A fill equal to the page would give 1.
        EXPECT_GT(contrast(KitRules::buttonFill(ButtonKind::dark, false, dark), page, page),
                  contrast(KitRules::buttonFill(ButtonKind::soft, false, dark), page, page));
    }
}

TEST_F(KitTokensTest, EverySymbolNameDrawsAGlyphOfTheIconFace)
{
    // The size is arbitrary, since whether a face contains a character doesn't depend on it.
    const QFontMetricsF metrics(KitFonts::sized(KitFonts::symbols(), 16));
    QStringList seen;
    for (const SymbolTable::Entry& entry : SymbolTable::entries()) {
        const QString name = QString::fromLatin1(entry.name);
        // Symbols are looked up by name, so a name listed twice could reach just one of its
        // glyphs.
        EXPECT_FALSE(seen.contains(name)) << entry.name << " is listed twice";
        seen.append(name);
        EXPECT_TRUE(metrics.inFontUcs4(entry.glyph)) << entry.name;
        // The expected text is a single QChar, so a glyph in the table must fit in one UTF-16
        // unit.
        EXPECT_EQ(SymbolTable::glyph(name), QString(QChar(entry.glyph)));
    }
    EXPECT_TRUE(SymbolTable::glyph(QStringLiteral("no.such.symbol")).isEmpty());
}

TEST(PortalAppearanceTest, ReadsTheSchemeFromThePortalsValue)
{
    using S = Appearance::Scheme;
    // Two variant layers around the number 1. The conversion has to unwrap both before it sees the
    // value.
    const QVariant wrapped = QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(1u)))));
    struct Row {
        QVariant value;
        // Empty when the value is not a number at all, which callers can tell apart from light. An
        // unknown number such as 7 still counts as an answer and gives light.
        std::optional<S> scheme;
    } rows[] = {
        {QVariant(0u), S::light}, // no preference
        {QVariant(1u), S::dark}, // prefers dark
        {QVariant(2u), S::light}, // prefers light
        {QVariant(7u), S::light}, // unknown
        {wrapped, S::dark}, // as Read answers it
        {QVariant(QStringLiteral("dark")), std::nullopt},
        {QVariant(), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PortalAppearance::schemeOf(row.value), row.scheme) << qPrintable(row.value.toString());
}

} // namespace
