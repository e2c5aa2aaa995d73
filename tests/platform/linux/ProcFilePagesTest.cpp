// What the launch gives back once it settled: the program's own read-only pages leave the
// process and read back the same; what the program wrote stays.
#include "platform/FilePages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <unistd.h>

namespace {

constexpr std::size_t kPage = 4096;

// Read-only data of the program's own, three pages long so the middle one holds nothing else.
constexpr std::array<unsigned char, 3 * kPage> filled()
{
    std::array<unsigned char, 3 * kPage> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 % 251 + 1);
    return bytes;
}
alignas(kPage) constexpr std::array<unsigned char, 3 * kPage> kOwnData = filled();

// Written at run time: a private copy of the program's page, which no give-back may drop.
int g_written = 0;

// Whether the page at `at` is resident in this process (its page map's "present" bit).
bool resident(const void* at)
{
    QFile map(QStringLiteral("/proc/self/pagemap"));
    if (!map.open(QIODevice::ReadOnly) || !map.seek(qint64(reinterpret_cast<std::uintptr_t>(at) / kPage * 8)))
        return false;
    std::uint64_t entry = 0;
    return map.read(reinterpret_cast<char*>(&entry), sizeof entry) == sizeof entry && (entry >> 63) == 1;
}

unsigned long sumOf(const unsigned char* bytes, std::size_t n)
{
    unsigned long sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += static_cast<const volatile unsigned char*>(bytes)[i];
    return sum;
}

TEST(ProcFilePagesTest, TheProgramsReadOnlyPagesLeaveAndReadBackTheSameWhileItsWrittenDataStays)
{
    const unsigned char* middle = kOwnData.data() + kPage;
    const unsigned long before = sumOf(middle, kPage);
    g_written = 4242;
    ASSERT_TRUE(resident(middle)) << "read just now";

    vq::FilePages::giveBackWithProgram();

    EXPECT_FALSE(resident(middle)) << "the program's own read-only page left the process";
    EXPECT_EQ(g_written, 4242) << "a written page is the program's only copy";
    EXPECT_EQ(sumOf(middle, kPage), before) << "the page read back from the file";
    EXPECT_TRUE(resident(middle));
}

} // namespace
