/*
 * Checks how a row, a key with a type and sometimes a default, reads and writes a Defaults store.
 * The read cases put a raw value under the row's key in a fresh store, or leave it unset, and
 * compare what the row makes of it; the last case writes through the rows and looks at the stored
 * type.
 */
#include "core/DefaultsRow.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

const FlagRow flag{QStringLiteral("test.flag"), PreferenceScope::device, false};
const DefaultsRow<std::optional<qint64>> whole{QStringLiteral("test.whole")};

struct FlagCase {
    const char* name;
    // None leaves the key unset, so the row's default decides.
    std::optional<Defaults::Value> stored;
    bool reads;
};

// A flag reads as the store converts a Boolean, also from the forms a hand-edited file may hold.
TEST(DefaultsRow, AFlagReadsAsTheStoreConvertsABoolean)
{
    const FlagCase cases[] = {
        {"missing", std::nullopt, false},
        {"true", Defaults::Value(true), true},
        {"false", Defaults::Value(false), false},
        {"a non-zero number", Defaults::Value(qint64(2)), true},
        {"zero", Defaults::Value(0.0), false},
        {"the text yes", Defaults::Value(QStringLiteral("YES")), true},
        {"other text", Defaults::Value(QStringLiteral("on")), false},
        {"data", Defaults::Value(QByteArray("1")), false},
    };
    for (const FlagCase& c : cases) {
        Defaults defaults;
        if (c.stored)
            defaults.set(flag.key, *c.stored);
        EXPECT_EQ(flag.read(defaults), c.reads) << c.name;
    }
    // The same key with a default of true tells a default from a value converted to false.
    const FlagRow onWhenMissing{QStringLiteral("test.flag"), PreferenceScope::device, true};
    EXPECT_TRUE(onWhenMissing.read(Defaults{}));
}

struct WholeCase {
    const char* name;
    Defaults::Value stored;
    std::optional<qint64> reads;
};

TEST(DefaultsRow, AWholeNumberReadsOnlyFromANumberThatIsExactlyOne)
{
    // 350.0 is exactly whole and passes. 1e19 is whole too but beyond the largest qint64, about
    // 9.2e18. The string and the Boolean are not converted here, unlike for a flag.
    const WholeCase cases[] = {
        {"an integer", Defaults::Value(qint64(350)), 350},
        {"a double that is whole", Defaults::Value(350.0), 350},
        {"a fraction", Defaults::Value(1.5), std::nullopt},
        {"beyond the integers", Defaults::Value(1e19), std::nullopt},
        {"a string", Defaults::Value(QStringLiteral("300")), std::nullopt},
        {"a Boolean", Defaults::Value(true), std::nullopt},
    };
    for (const WholeCase& c : cases) {
        Defaults defaults;
        defaults.set(whole.key, c.stored);
        EXPECT_EQ(whole.read(defaults), c.reads) << c.name;
    }
}

TEST(DefaultsRow, WritingNoneRemovesTheKey)
{
    Defaults defaults;
    whole.write(defaults, 350);
    // The number is stored as an integer and the flag below as a Boolean, not as text.
    EXPECT_EQ(defaults.typeOf(whole.key), Defaults::Type::integer);
    EXPECT_EQ(whole.read(defaults), 350);
    whole.write(defaults, std::nullopt);
    EXPECT_FALSE(defaults.contains(whole.key));
    flag.write(defaults, true);
    EXPECT_EQ(defaults.typeOf(flag.key), Defaults::Type::boolean);
}

} // namespace
