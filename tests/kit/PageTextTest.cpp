// The page scaffolding's light markup: emphasis in the accent, everything else escaped.
#include "kit/PageText.h"

#include <QColor>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Compares the finished markup with exact strings, so the choice of tags and the spelling of the
// colour count as much as the words.
TEST(PageTextTest, EmphasisTakesTheAccentAndTheRestIsEscaped)
{
    const QColor accent(0x2F, 0x70, 0x42);
    EXPECT_EQ(PageText::accentedMarkup(QStringLiteral("Say *less*, mean **more** & <b>"), accent),
              QStringLiteral("Say <font color=\"#2f7042\">less</font>, mean <b>more</b> &amp; &lt;b&gt;"));
    EXPECT_EQ(PageText::accentedMarkup(QStringLiteral("Plain words"), accent), QStringLiteral("Plain words"));
    // An underscore that is never closed still starts emphasis, which then runs to the end of the
    // text.
    EXPECT_EQ(PageText::accentedMarkup(QStringLiteral("an _open end"), accent),
              QStringLiteral("an <font color=\"#2f7042\">open end</font>"));
}

} // namespace
