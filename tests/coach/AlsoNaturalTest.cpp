// The further natural ways to say something: the words the alternatives share with a finding's
// after, and the words of a phrase the speaker did not say.
#include "coach/AlsoNatural.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

TEST(AlsoNaturalTest, DistilsSharedWordsAndFindsUnsaidOnes)
{
    const auto distilled = AlsoNatural::distil(u8("I'd love to come"),
                                               {u8("I'd love to join"), u8("I'd love to be there")});
    EXPECT_EQ(distilled, (AlsoNatural::Distilled{u8("I'd love to"), {u8("join"), u8("be there")}}));
    EXPECT_EQ(AlsoNatural::distil(u8("I'd love to come"), {u8("I'd love to come")}),
              (AlsoNatural::Distilled{u8("I'd love to"), {u8("come")}}));
    EXPECT_FALSE(AlsoNatural::distil(u8("I'd love to come"), {u8("Sure")}));
    EXPECT_FALSE(AlsoNatural::distil(u8("I'd love to come"), {}));
    EXPECT_FALSE(AlsoNatural::distil(u8(" "), {u8("a b")}));

    const QString phrase = u8("I'd rather stay home");
    EXPECT_EQ(AlsoNatural::keywords(phrase, u8("I want stay home")), (QList<TextRange>{TextRange{0, 10}}));
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u8("we go out")).isEmpty());
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u8("I'd rather stay home.")).isEmpty());
    EXPECT_TRUE(AlsoNatural::keywords(phrase, u8("")).isEmpty());
}

} // namespace
