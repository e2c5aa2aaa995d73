// Reading the update feed and choosing the newest release this machine may install.
#include "update/UpdateFeed.h"
#include "update/VersionComparator.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The two machines differ only in hardware, so a case can blame the hardware words alone.
const UpdateFeed::Machine kIntel{QStringLiteral("12.8.0"), QStringLiteral("x86_64")};
const UpdateFeed::Machine kArm{QStringLiteral("12.8.0"), QStringLiteral("arm64")};

// Wraps raw item XML. The prefix is bound to a made-up namespace, so these tests pass only if the
// reader does not insist on a certain namespace address.
QByteArray feedOf(const QByteArray& items)
{
    return "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:sparkle=\"http://example.invalid/ns\"><channel>" +
        items + "</channel></rss>";
}

std::optional<QString> newest(const QByteArray& items, const UpdateFeed::Machine& machine = kIntel,
                              const QSet<QString>& channels = {})
{
    return UpdateFeed::newestVersion(feedOf(items), channels, machine, &VersionComparator::compare);
}

TEST(UpdateFeed, ReadsTheReleaseFields)
{
    // The first item sets every field with some disorder: blanks around the signature, a line
    // break before the version, capitals and a comma list in the hardware. The second puts the
    // version element before its enclosure, the third has no version at all.
    const QByteArray items = "<item><title>x</title>"
                             "<enclosure url=\"https://example.invalid/a.tar.gz\" length=\"1234\" signature=\" c2ln \" "
                             "sparkle:version=\"2.0\"/>"
                             "<sparkle:version>\n 2.1 </sparkle:version>"
                             "<sparkle:channel></sparkle:channel>"
                             "<sparkle:minimumSystemVersion>11</sparkle:minimumSystemVersion>"
                             "<sparkle:maximumSystemVersion>13.1</sparkle:maximumSystemVersion>"
                             "<sparkle:hardwareRequirements>ARM64, x86_64</sparkle:hardwareRequirements>"
                             "</item>"
                             "<item><sparkle:version>3.0</sparkle:version>"
                             "<enclosure url=\"u\" sparkle:version=\"2.5\"/></item>"
                             "<item><enclosure url=\"u\"/></item>";
    const std::optional<QList<UpdateFeed::Item>> read = UpdateFeed::read(feedOf(items));
    ASSERT_TRUE(read.has_value());
    // The item without a version is still read; it is dropped later, when the newest is chosen.
    ASSERT_EQ(read->size(), 3);
    const UpdateFeed::Item& first = read->at(0);
    EXPECT_EQ(first.version, QStringLiteral("2.1")) << "the element overrides the attribute";
    EXPECT_FALSE(first.channel.has_value()) << "an empty channel is no channel";
    EXPECT_EQ(first.minimumSystem, QStringLiteral("11"));
    EXPECT_EQ(first.maximumSystem, QStringLiteral("13.1"));
    // ARM64 is lowered and the list split at the comma, so it can be matched with the machine's
    // own word.
    EXPECT_EQ(first.hardware, (QSet<QString>{"arm64", "x86_64"}));
    EXPECT_EQ(first.url, QStringLiteral("https://example.invalid/a.tar.gz"));
    EXPECT_EQ(first.length, 1234);
    EXPECT_EQ(first.signature, QStringLiteral("c2ln"));
    EXPECT_EQ(read->at(1).version, QStringLiteral("3.0")) << "the element wins whichever comes first";
    EXPECT_FALSE(read->at(2).version.has_value());

    // The item is never closed. One such error voids the whole feed, and read gives no list rather
    // than an empty one.
    EXPECT_FALSE(UpdateFeed::read("<rss><channel><item></channel>").has_value()) << "a feed that does not parse";
}

TEST(UpdateFeed, EligibilityAndTheNewest)
{
    struct Case {
        const char* name;
        QByteArray items;
        // Against 12.8.0 a minimum of 13 and a maximum of 11.9 both exclude. Version 3 has 12.8 as
        // minimum and 12.8.0 as maximum and still fits: the bounds are inclusive and a missing
        // part counts as zero. For hardware one matching word is enough.
        UpdateFeed::Machine machine;
        // The channels the machine may see besides the open items. Version 9.0 on dogfood wins
        // over 1.0 when dogfood is listed here and is passed over when it is not.
        QSet<QString> channels;
        // Parts are compared as numbers, so 1.10 beats 1.9. No items, no versions and a feed that
        // does not parse all give no value.
        std::optional<QString> newest;
    };
    const Case cases[] = {
        {"the highest of open items",
         "<item><sparkle:version>1.9</sparkle:version></item><item><sparkle:version>1.10</sparkle:version></item>"
         "<item><sparkle:version>1.2</sparkle:version></item>",
         kIntel,
         {},
         "1.10"},
        {"a channel unseen without being allowed",
         "<item><sparkle:version>1.0</sparkle:version></item>"
         "<item><sparkle:version>9.0</sparkle:version><sparkle:channel>dogfood</sparkle:channel></item>",
         kIntel,
         {},
         "1.0"},
        {"an allowed channel",
         "<item><sparkle:version>1.0</sparkle:version></item>"
         "<item><sparkle:version>9.0</sparkle:version><sparkle:channel>dogfood</sparkle:channel></item>",
         kIntel,
         {"dogfood"},
         "9.0"},
        {"the system too old or too new",
         "<item><sparkle:version>5</sparkle:version><sparkle:minimumSystemVersion>13</sparkle:minimumSystemVersion></"
         "item>"
         "<item><sparkle:version>4</sparkle:version><sparkle:maximumSystemVersion>11.9</sparkle:maximumSystemVersion></"
         "item>"
         "<item><sparkle:version>3</sparkle:version><sparkle:minimumSystemVersion>12.8</sparkle:minimumSystemVersion>"
         "<sparkle:maximumSystemVersion>12.8.0</sparkle:maximumSystemVersion></item>",
         kIntel,
         {},
         "3"},
        {"hardware words against this machine",
         "<item><sparkle:version>5</sparkle:version><sparkle:hardwareRequirements>arm64</"
         "sparkle:hardwareRequirements></item>"
         "<item><sparkle:version>4</sparkle:version><sparkle:hardwareRequirements>ARM64, "
         "x86_64</sparkle:hardwareRequirements></item>",
         kIntel,
         {},
         "4"},
        {"arm64 on an arm machine",
         "<item><sparkle:version>5</sparkle:version><sparkle:hardwareRequirements>arm64</"
         "sparkle:hardwareRequirements></item>"
         "<item><sparkle:version>6</sparkle:version><sparkle:hardwareRequirements>x86_64</"
         "sparkle:hardwareRequirements></item>",
         kArm,
         {},
         "5"},
        {"items without a version are ignored", "<item><enclosure url=\"u\"/></item>", kIntel, {}, std::nullopt},
        {"no items", "", kIntel, {}, std::nullopt},
        {"not a feed", "<item>", kIntel, {}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(newest(c.items, c.machine, c.channels), c.newest) << c.name;
}

TEST(UpdateFeed, EqualVersionsKeepTheEarlierItem)
{
    // 2.0 and 2.0.0 compare as equal, so a later item has to be strictly higher to take the place
    // of the best so far.
    const QByteArray items = "<item><sparkle:version>2.0</sparkle:version><enclosure url=\"first\"/></item>"
                             "<item><sparkle:version>2.0.0</sparkle:version><enclosure url=\"second\"/></item>";
    const std::optional<UpdateFeed::Item> best = UpdateFeed::newestItem(feedOf(items), {}, kIntel,
                                                                        &VersionComparator::compare);
    ASSERT_TRUE(best.has_value());
    EXPECT_EQ(best->url, QStringLiteral("first"));
}

TEST(UpdateFeed, ThisMachine)
{
    EXPECT_EQ(UpdateFeed::Machine::paddedRelease("12"), QStringLiteral("12.0.0"));
    EXPECT_EQ(UpdateFeed::Machine::paddedRelease("12.8"), QStringLiteral("12.8.0"));
    EXPECT_EQ(UpdateFeed::Machine::paddedRelease("11.4.2"), QStringLiteral("11.4.2"));
    // A release name without numbers becomes 0.0.0, so an item with a minimum system such as 11 is
    // not eligible there.
    EXPECT_EQ(UpdateFeed::Machine::paddedRelease("trixie/sid"), QStringLiteral("0.0.0"));
    // The kernel's name for 64-bit ARM is turned into the word the feed uses.
    EXPECT_EQ(UpdateFeed::Machine::hardwareWord("aarch64"), QStringLiteral("arm64"));
    EXPECT_EQ(UpdateFeed::Machine::hardwareWord("x86_64"), QStringLiteral("x86_64"));
    const UpdateFeed::Machine here = UpdateFeed::Machine::current();
    // The values depend on the host, so only their shape is checked: two dots for three parts.
    EXPECT_EQ(here.osVersion.count(u'.'), 2);
    EXPECT_FALSE(here.hardware.isEmpty());
}

} // namespace
