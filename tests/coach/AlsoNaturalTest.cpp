// The further natural ways to say something: the words the alternatives share with a finding's
// after, and the words of a phrase the speaker did not say.
#include "coach/AlsoNatural.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

TEST(AlsoNaturalTest, DistilsSharedWordsAndFindsUnsaidOnes)
{
    const auto distilled = AlsoNatural::distil(u("I'd love to come"),
                                               {u("I'd love to join"), u("I'd love to be there")});
    EXPECT_EQ(distilled, (AlsoNatural::Distilled{u("I'd love to"), {u("join"), u("be there")}}));
    EXPECT_EQ(AlsoNatural::distil(u("I'd love to come"), {u("I'd love to come")}),
              (AlsoNatural::Distilled{u("I'd love to"), {u("come")}}));
    EXPECT_FALSE(AlsoNatural::distil(u("I'd love to come"), {u("Sure")}));
    EXPECT_FALSE(AlsoNatural::distil(u("I'd love to come"), {}));
    EXPECT_FALSE(AlsoNatural::distil(u(" "), {u("a b")}));

    const QString phrase = u("I'd rather stay home");
    EXPECT_EQ(AlsoNatural::keywords(phrase, u("I want stay home")), (QList<TextRange>{TextRange{0, 10}}));
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u("we go out")).isEmpty());
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u("I'd rather stay home.")).isEmpty());
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u("")).isEmpty());
}

} // namespace
