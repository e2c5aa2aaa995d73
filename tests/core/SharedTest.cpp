#include "core/Shared.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

struct Wired {
    int links = 0;
};
struct Facility {
    int made = 0;
};

TEST(SharedTest, AnInstanceUsedBeforeItIsInstalledEndsTheProcessNamingItsType)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Shared<Wired>::get(), "Wired::shared\\(\\) was used before the shell installed one");
    EXPECT_DEATH(Shared<Wired>::pointer(), "Wired::shared\\(\\) was used before the shell installed one");
}

TEST(SharedTest, OnlyTheInstalledOneServesAndFindAsksWithoutEnding)
{
    EXPECT_EQ(Shared<Wired>::find(), nullptr);
    {
        ScopedShared<Wired> scoped{std::make_shared<Wired>(Wired{3})};
        EXPECT_EQ(Shared<Wired>::get().links, 3);
        EXPECT_EQ(Shared<Wired>::find(), scoped.pointer());
    }
    EXPECT_EQ(Shared<Wired>::find(), nullptr) << "the scope took it away again";

    // A facility's factory makes its instance once, on first use.
    int makes = 0;
    auto make = [&] {
        ++makes;
        return std::make_shared<Facility>();
    };
    Facility& first = Shared<Facility>::get(make);
    EXPECT_EQ(&Shared<Facility>::get(make), &first);
    EXPECT_EQ(makes, 1);
    Shared<Facility>::reset();
}

} // namespace
