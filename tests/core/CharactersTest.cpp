// User-perceived characters: clusters of several scalars count once and are never cut.
#include "core/Characters.h"
#include "support/TestStrings.h"

#include <gtest/gtest.h>

using namespace vq;
using vq::test::u8;

namespace {

TEST(CharactersTest, ClustersCountOnceAndAreNeverCut)
{
    // Three scalars of two UTF-16 units with two joiners of one unit between them: 8 units, one
    // character.
    const QString family = u8(
        "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"); // ZWJ sequence
    const QString text = u8("e\xCC\x81") + family + QStringLiteral("x\r\n");
    EXPECT_EQ(Characters::count(text), 4);
    // Offsets are in UTF-16 units: the accented e takes 2, the family 8, x 1 and the CR LF pair 2,
    // which gives 0, 2, 10, 11, 13.
    EXPECT_EQ(Characters::boundaries(text),
              (std::vector<qsizetype>{0, 2, 2 + family.size(), 3 + family.size(), 5 + family.size()}));
    EXPECT_EQ(Characters::first(text, 2), u8("e\xCC\x81") + family);
    EXPECT_EQ(Characters::last(text, 2), QStringLiteral("x\r\n"));
    EXPECT_EQ(Characters::first(text, 99), text);
    EXPECT_EQ(Characters::last(text, 99), text);
    EXPECT_EQ(Characters::first(text, 0), QString());
    EXPECT_EQ(Characters::count(QString()), 0);
    EXPECT_EQ(Characters::startOf(text, 1), 0);
    // Offset 4 falls inside the family, which starts at 2; offset 2 is already a start and stays.
    EXPECT_EQ(Characters::startOf(text, 4), 2);
    EXPECT_EQ(Characters::startOf(text, 2), 2);
    // 12 lies between CR and LF, so it moves back to 11.
    EXPECT_EQ(Characters::startOf(text, text.size() - 1), text.size() - 2);
    EXPECT_EQ(Characters::startOf(text, text.size()), text.size());
}

} // namespace
