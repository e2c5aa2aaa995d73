#include "core/Shared.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

// What the test harness reads: each filled slot by its type, installed or made, in fill order.
std::optional<SharedSlot> slotOf(const std::string& type)
{
    for (const SharedSlot& slot : sharedSlots()) {
        if (slot.type == type)
            return slot;
    }
    return std::nullopt;
}

TEST(SharedTest, EachFilledSlotIsKnownByItsTypeAndByHowItWasFilled)
{
    const std::string wired = "(anonymous namespace)::Wired";
    const std::string facility = "(anonymous namespace)::Facility";
    Shared<Facility>::get([] { return std::make_shared<Facility>(); });
    const std::optional<SharedSlot> made = slotOf(facility);
    ASSERT_TRUE(made);
    EXPECT_FALSE(made->installed);
    {
        ScopedShared<Wired> scoped{std::make_shared<Wired>()};
        const std::optional<SharedSlot> installed = slotOf(wired);
        ASSERT_TRUE(installed);
        EXPECT_TRUE(installed->installed);
        EXPECT_GT(installed->serial, made->serial) << "filled later";

        // A scope over an instance made on first use puts it back as it was.
        {
            ScopedShared<Facility> over{std::make_shared<Facility>()};
            EXPECT_TRUE(slotOf(facility)->installed);
        }
        const std::optional<SharedSlot> back = slotOf(facility);
        ASSERT_TRUE(back);
        EXPECT_FALSE(back->installed);
        EXPECT_EQ(back->serial, made->serial);
    }
    EXPECT_FALSE(slotOf(wired)) << "an emptied slot is off the list";
    Shared<Facility>::reset();
    EXPECT_FALSE(slotOf(facility));
}

} // namespace
