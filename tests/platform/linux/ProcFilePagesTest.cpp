// What the launch gives back once it settled: the program's own read-only pages leave the
// process and read back the same; what the program wrote stays.
#include "platform/FilePages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

constexpr std::size_t kPage = 4096;

// Read-only data of the program's own, 256 KiB long. A page fault maps the resident neighbours of
// the page it faults in (up to 64 KiB around it), so the page looked at lies in the middle, where
// no other data of the program is that near.
constexpr std::size_t kWords = 256 * 1024 / sizeof(std::uint64_t);
constexpr std::array<std::uint64_t, kWords> filled()
{
    std::array<std::uint64_t, kWords> words{};
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = i * 0x9e3779b97f4a7c15ULL + 1;
    return words;
}
constexpr std::array<std::uint64_t, kWords> kOwnData = filled();

// The program's data, written at run time: its page is now a private copy, which no give-back
// may drop.
int g_written = 1;

// Whether the page at `at` is resident in this process (its page map's "present" bit).
bool resident(const void* at)
{
    QFile map(QStringLiteral("/proc/self/pagemap"));
    if (!map.open(QIODevice::ReadOnly) || !map.seek(qint64(reinterpret_cast<std::uintptr_t>(at) / kPage * 8)))
        return false;
    std::uint64_t entry = 0;
    return map.read(reinterpret_cast<char*>(&entry), sizeof entry) == sizeof entry && (entry >> 63) == 1;
}

// The words of the page holding `at`, read through the page.
std::uint64_t sumOfPage(const std::uint64_t* at)
{
    const auto* first = reinterpret_cast<const volatile std::uint64_t*>(reinterpret_cast<std::uintptr_t>(at) / kPage *
                                                                        kPage);
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < kPage / sizeof(std::uint64_t); ++i)
        sum += first[i];
    return sum;
}

TEST(ProcFilePagesTest, TheProgramsReadOnlyPagesLeaveAndReadBackTheSameWhileItsWrittenDataStays)
{
    const std::uint64_t* middle = kOwnData.data() + kWords / 2;
    const std::uint64_t before = sumOfPage(middle);
    g_written = 4242;
    ASSERT_TRUE(resident(middle)) << "read just now";

    vq::FilePages::giveBack();

    EXPECT_FALSE(resident(middle)) << "the program's own read-only page left the process";
    EXPECT_EQ(g_written, 4242) << "a written page is the program's only copy";
    EXPECT_EQ(sumOfPage(middle), before) << "the page read back from the file";
    EXPECT_TRUE(resident(middle));
}

} // namespace
