// The walkthrough kit's rules: the buttons' fills and inks by kind and state, and the titles'
// emphasised words.
#include "kit/OnboardingTokens.h"
#include "kit/FrameTokens.h"
#include "kit/SystemFont.h"

#include <QTextDocument>
#include <QTextFragment>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Kind = OnboardingTokens::ButtonKind;

// Checks the button rules against a table of kinds and states, and the titles by what a rich text
// engine makes of them. Title markup goes through runs(), which loads it into a QTextDocument and
// lists the stretches of equal look, so the tests hold for any markup that reads the same. The
// colours are compared with the frame's tokens where the rules share them.
TEST(OnboardingTokensTest, ButtonsFillAndInkByKindAndState)
{
    // A disabled dark button has the same fill whether pressed or not, so disabled wins over
    // pressed there. Its text is white at 0.85 opacity, which rounds to an alpha of 217.
    const struct {
        Kind kind;
        bool enabled;
        bool pressed;
        QColor fill;
        QColor text;
    } rows[] = {
        {Kind::dark, true, false, FrameTokens::ink(), Qt::white},
        {Kind::dark, true, true, FrameTokens::inkDeep(), Qt::white},
        {Kind::dark, false, false, QColor(0xCF, 0xD3, 0xCC), QColor(255, 255, 255, qRound(0.85 * 255))},
        {Kind::dark, false, true, QColor(0xCF, 0xD3, 0xCC), QColor(255, 255, 255, qRound(0.85 * 255))},
        {Kind::white, true, false, Qt::white, FrameTokens::ink()},
        {Kind::white, true, true, OnboardingTokens::well(), FrameTokens::ink()},
        {Kind::white, false, false, Qt::white, FrameTokens::faint()},
        {Kind::soft, true, false, FrameTokens::soft(), FrameTokens::ink()},
        {Kind::soft, true, true, FrameTokens::line(), FrameTokens::ink()},
        {Kind::light, true, false, QColor(0xF2, 0xEF, 0xE8), FrameTokens::ink()},
        {Kind::light, false, true, QColor(0xE4, 0xE1, 0xD8), FrameTokens::faint()},
    };
    for (const auto& row : rows) {
        const auto at = testing::Message() << int(row.kind) << " enabled " << row.enabled << " pressed " << row.pressed;
        EXPECT_EQ(OnboardingTokens::buttonFill(row.kind, row.enabled, row.pressed).rgba(), row.fill.rgba()) << at;
        EXPECT_EQ(OnboardingTokens::buttonText(row.kind, row.enabled).rgba(), row.text.rgba()) << at;
    }
    EXPECT_EQ(OnboardingTokens::buttonKind(QStringLiteral("white")), Kind::white);
    // An unknown name falls back to the dark kind and is not an error.
    EXPECT_EQ(OnboardingTokens::buttonKind(QStringLiteral("bogus")), Kind::dark);
    EXPECT_EQ(OnboardingTokens::buttonLine(QStringLiteral("white")), OnboardingTokens::chipLine());
    // Alpha 0 means that a dark button shows no outline.
    EXPECT_EQ(OnboardingTokens::buttonLine(QStringLiteral("dark")).alpha(), 0);
}

// A title's runs as the rich text engine reads them: text, family, italic, pixel size, colour.
struct Run {
    QString text;
    QString family;
    bool italic;
    double size;
    QColor color;
};

// Goes through the blocks and the fragments in each. Neighbouring text of the same format forms
// one fragment, so the length of the list tells how often the look changes. The values are copied
// out because the document ends with this function.
QList<Run> runs(const QString& html)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<Run> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat c = f.charFormat();
            // pixelSize() is -1 for a font sized in points, so the size checks also require titles
            // to be set in pixels.
            out.append(
                {f.text(), c.font().family(), c.fontItalic(), double(c.font().pixelSize()), c.foreground().color()});
        }
    return out;
}

TEST(OnboardingTokensTest, TitlesSetEmphasisedWordsInTheSerifsItalic)
{
    const QColor ink = FrameTokens::ink();
    const QColor accent = FrameTokens::accent();

    auto plain = runs(OnboardingTokens::title(QStringLiteral("Say it once"), 22, ink, false, std::nullopt));
    ASSERT_EQ(plain.size(), 1);
    EXPECT_EQ(plain[0].text, QStringLiteral("Say it once"));
    EXPECT_FALSE(plain[0].italic);
    EXPECT_EQ(plain[0].color, ink);

    auto marked = runs(OnboardingTokens::title(QStringLiteral("Say it *once*, then _send_"), 25, ink, false, accent));
    // The runs are "Say it ", "once", ", then " and "send", so the emphasised words sit at 1 and
    // 3. Asterisks and underscores both mark emphasis.
    ASSERT_EQ(marked.size(), 4);
    EXPECT_EQ(marked[1].text, QStringLiteral("once"));
    EXPECT_TRUE(marked[1].italic);
    EXPECT_EQ(marked[1].family, QStringLiteral("Charis SIL"));
    // 25 * 1.12 = 28.
    EXPECT_NEAR(marked[1].size, 28, 0.5) << "12% larger than the bold title";
    EXPECT_EQ(marked[1].color, accent);
    EXPECT_EQ(marked[3].text, QStringLiteral("send"));

    auto serif = runs(OnboardingTokens::title(QStringLiteral("A *b*"), 42, ink, true, std::nullopt));
    ASSERT_EQ(serif.size(), 2);
    EXPECT_EQ(serif[1].size, 42) << "no growth in a serif title";
    EXPECT_EQ(serif[1].color, ink) << "no emphasis colour: the title's";

    // Strong emphasis keeps the title's look; a lone marker and markup are just text.
    auto strong = runs(OnboardingTokens::title(QStringLiteral("**Big** 5 * 3 <b>&amp;"), 22, ink, false, accent));
    // One run shows that the strong word has the same look as the rest. The typed "&amp;" must
    // come back as those five characters, so it was escaped before it reached the engine.
    ASSERT_EQ(strong.size(), 1);
    EXPECT_EQ(strong[0].text, QStringLiteral("Big 5 * 3 <b>&amp;"));
}

} // namespace
