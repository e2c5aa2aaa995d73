#include "kit/TextMeasure.h"
#include "core/Shared.h"
#include "kit/KitFonts.h"
#include "kit/SystemFont.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QRawFont>

using namespace vq;

namespace {

// The advance width of `text` in one built-in face, straight from its glyph metrics.
double rawWidth(const QString& face, const QString& text, double pixelSize)
{
    QFile file(face);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QRawFont raw(file.readAll(), pixelSize, QFont::PreferNoHinting);
    const QList<quint32> glyphs = raw.glyphIndexesForString(text);
    double width = 0;
    for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs))
        width += advance.x();
    return width;
}

TEST(SystemFontTest, TheBuiltInFacesAreRegistered)
{
    for (const QString& face : SystemFont::builtInFaces())
        EXPECT_TRUE(QFile::exists(face)) << qPrintable(face);
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/fonts/Inter-LICENSE.txt")));
    SystemFont font;
    font.require(SystemFont::Faces::serif);
    EXPECT_TRUE(font.isComplete());
    EXPECT_EQ(font.family(), QStringLiteral("Inter"));
    SystemFont::start();
    EXPECT_EQ(QGuiApplication::font().family(), QStringLiteral("Inter"));
}

// Made, the instance registers the sans and the symbols; the serif's faces the first time the kit
// asks for its family, after which a font of that family draws in the face itself.
TEST(SystemFontTest, TheSerifIsRegisteredWhenItsFamilyIsFirstAskedFor)
{
    ScopedShared<SystemFont> fresh{std::make_shared<SystemFont>()};
    SystemFont& font = SystemFont::shared();
    EXPECT_TRUE(font.hasRegistered(SystemFont::Faces::sans));
    EXPECT_TRUE(font.hasRegistered(SystemFont::Faces::symbols));
    EXPECT_FALSE(font.hasRegistered(SystemFont::Faces::serif));
    EXPECT_EQ(KitFonts::symbols(), QStringLiteral("Material Design Icons"));
    EXPECT_FALSE(font.hasRegistered(SystemFont::Faces::serif)) << "naming another family registers no serif";
    const QString family = KitFonts::serif();
    EXPECT_TRUE(font.hasRegistered(SystemFont::Faces::serif));
    EXPECT_TRUE(QFontDatabase::families().contains(family));
    EXPECT_EQ(QFontInfo(KitFonts::sized(family, 20)).family(), family);
    EXPECT_EQ(KitFonts::serif(), family);
    EXPECT_TRUE(font.isComplete());
}

// A size in points is that many device-independent pixels, fractions included, and each weight is
// measured in its own face. (A text without kerning pairs, so glyph advances add up.)
TEST(TextMeasureTest, MeasuresInTheBuiltInFaceOfEachWeight)
{
    FontTextMeasure measure;
    const QString text = QStringLiteral("mmmm iiii");
    const struct {
        FontWeight weight;
        const char* face;
        double size;
    } cases[] = {
        {FontWeight::regular, ":/fonts/Inter-Regular.otf", 12},
        {FontWeight::regular, ":/fonts/Inter-Regular.otf", 12.5},
        {FontWeight::medium, ":/fonts/Inter-Medium.otf", 13},
        {FontWeight::semibold, ":/fonts/Inter-SemiBold.otf", 13},
        {FontWeight::bold, ":/fonts/Inter-Bold.otf", 9.5},
    };
    for (const auto& c : cases) {
        const double expected = rawWidth(QString::fromLatin1(c.face), text, c.size);
        ASSERT_GT(expected, 0) << c.face;
        // The face's own advances at that size are rounded to 1/64 pixel; ours are not.
        EXPECT_NEAR(measure.width(text, c.size, c.weight), expected, text.size() / 64.0) << c.face << " at " << c.size;
    }
    EXPECT_GT(measure.width(text, 13, FontWeight::medium), measure.width(text, 13, FontWeight::regular));
}

TEST(TextMeasureTest, WidthsScaleWithTheSizeAndEmptyTextIsZero)
{
    FontTextMeasure measure;
    const QString text = QStringLiteral("Your microphone went silent");
    const double at13 = measure.width(text, 13, FontWeight::regular);
    EXPECT_DOUBLE_EQ(measure.width(text, 26, FontWeight::regular), 2 * at13);
    EXPECT_LT(measure.width(text, 12.9, FontWeight::regular), at13);
    EXPECT_GT(measure.width(text, 13.1, FontWeight::regular), at13);
    EXPECT_EQ(measure.width(QString(), 13, FontWeight::medium), 0.0);
    // Characters the face lacks are still measured (in a fallback face).
    EXPECT_GT(measure.width(QStringLiteral("\u9EA6\u514B\u98CE"), 13, FontWeight::medium), 0.0);
}

} // namespace
