// The version ordering and the "newer than the running build" rule.
#include "update/UpdateVersion.h"
#include "update/VersionComparator.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Turns the ordering into -1, 0 or 1, so that a row can hold a plain number and the swapped
// comparison can be checked by negating it.
int sign(std::strong_ordering o) { return o < 0 ? -1 : o > 0 ? 1 : 0; }

TEST(VersionComparator, OrdersReleasesAndPreReleases)
{
    struct Case {
        const char* a;
        const char* b;
        int order; // -1: a is older, 0: the same, 1: a is newer
    };
    const Case cases[] = {
        {"1.0", "1.1", -1},
        {"1.9", "1.10", -1},
        {"2.0", "1.99.99", 1},
        {"1.0", "1.0", 0},
        {"1.0", "1.0.0", 0},
        {"1.0.0.0", "1", 0},
        {"1.0", "1.0.1", -1},
        {"1.0a1", "1.0", -1},
        {"1.0a1", "1.0b1", -1},
        {"1.0b2", "1.0b10", -1},
        {"1.0b1", "1.0rc1", -1},
        {"1.0rc1", "1.0", -1},
        {"1.0a", "1.0.1", -1},
        {"1.1", "1.a", 1},
        {"007", "7", 0},
        {"99999999999999999999999.1", "99999999999999999999999.0", 1},
        {"123456789012345678901234567890", "2", 1},
        {"", "0.1", -1},
        {"", "", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(VersionComparator::compare(c.a, c.b)), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(sign(VersionComparator::compare(c.b, c.a)), -c.order) << c.b << " vs " << c.a << " (swapped)";
    }
}

TEST(UpdateVersion, PartsOfAVersion)
{
    EXPECT_EQ(UpdateVersion::parts(" 2.0.1+45 \n"), (QList<qint64>{2, 0, 1}));
    // An unreadable part in the middle becomes 0 and keeps its place, while an empty one, as in
    // "1..2", is dropped.
    EXPECT_EQ(UpdateVersion::parts("3.x.7"), (QList<qint64>{3, 0, 7}));
    EXPECT_EQ(UpdateVersion::parts("1..2"), (QList<qint64>{1, 2}));
    EXPECT_EQ(UpdateVersion::parts("1.3-beta+7"), (QList<qint64>{1, 3}));
    EXPECT_EQ(UpdateVersion::parts("1.99999999999999999999"), (QList<qint64>{1, 0})) << "too long to read";
    EXPECT_TRUE(UpdateVersion::parts("").isEmpty());
    // When the first part is unreadable the whole version has no parts.
    EXPECT_TRUE(UpdateVersion::parts("v1.2").isEmpty());
    EXPECT_TRUE(UpdateVersion::parts("-1.2").isEmpty());
}

TEST(UpdateVersion, NewerThanEveryRunningVersion)
{
    struct Case {
        const char* version;
        QStringList running;
        bool newer;
    };
    // The candidate has to beat every running version: 1.5 beats 1.4.2 but not 142, while 143
    // beats both. Suffixes are cut off first, so 1.3-beta counts as 1.3 and is not newer than it.
    // An empty list makes nothing newer; "garbage" has no parts, so 2.0 is above it.
    const Case cases[] = {
        {"1.10", {"1.9"}, true},
        {"1.2", {"1.2.0"}, false},
        {"1.2.0.1", {"1.2"}, true},
        {"1.3-beta", {"1.3"}, false},
        {"1.4-beta", {"1.3"}, true},
        {"v2.0", {"1.0"}, false},
        {"1.5", {"1.4.2", "142"}, false},
        {"143", {"1.4.2", "142"}, true},
        {"1.1", {"1.2"}, false},
        {"9.9.9", {}, false},
        {"", {"1.0"}, false},
        {"2.0", {"garbage"}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateVersion::isNewer(c.version, c.running), c.newer)
            << c.version << " vs " << c.running.join(u',').toStdString();
}

} // namespace
