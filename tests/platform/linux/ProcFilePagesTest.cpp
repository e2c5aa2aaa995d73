// What the launch gives back once it settled: the program's own read-only pages and the
// libraries' leave the process and read back the same; what the program wrote stays.
#include "platform/FilePages.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <dlfcn.h>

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

TEST(ProcFilePagesTest, ALibrarysCodeLeavesAndReadsBackTheSameWhileTheLibraryStaysLoaded)
{
    // The sample-rate converter's library: a system library that nothing else in this test runs.
    void* library = dlopen("libsoxr.so.0", RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto* code = reinterpret_cast<const std::uint64_t*>(dlsym(library, "soxr_create"));
    ASSERT_NE(code, nullptr);
    const std::uint64_t before = sumOfPage(code);
    ASSERT_TRUE(resident(code)) << "read just now";

    vq::FilePages::giveBack();

    EXPECT_FALSE(resident(code)) << "the library's code left the process";
    // Closed by its last user, the library stays mapped: a range the drop read never holds
    // other memory.
    dlclose(library);
    EXPECT_EQ(sumOfPage(code), before) << "the page read back from the file";
}

} // namespace
