// A process killed at each moment of writing a data file (WriteKill's stop, in a test build):
// afterwards the file holds the old bytes or the new ones, whole, never a mix or a part.
#include "core/Files.h"
#include "core/WriteKill.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>

using namespace vq;

namespace {

using Writer = Result<void, Files::Error> (*)(const QString&, const QByteArray&);

struct KillCase {
    const char* name;
    Writer writer;
    WriteKill::Point point;
    bool newInPlace; // the new bytes are in place once the process is gone
};

void PrintTo(const KillCase& c, std::ostream* os)
{
    *os << c.name << " at " << WriteKill::pointName(c.point).constData();
}

class FilesKillTest : public ::testing::TestWithParam<KillCase> { };

QByteArray read(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST_P(FilesKillTest, TheFileHoldsTheOldOrTheNewBytesWhole)
{
    if (!WriteKill::compiledIn())
        GTEST_SKIP() << "this build has no write stop";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const KillCase c = GetParam();
    // The dying child runs this test again from its start, in a process of its own: it finds the
    // parent's folder in the environment.
    constexpr const char* kFolder = "VQ_FILES_KILL_FOLDER";
    std::optional<QTemporaryDir> own;
    if (!qEnvironmentVariableIsSet(kFolder)) {
        own.emplace();
        qputenv(kFolder, QFile::encodeName(own->path()));
    }
    const QString folder = qEnvironmentVariable(kFolder);
    const QString path = folder + QStringLiteral("/history.json");
    const QByteArray after = QByteArray(5000, 'n') + "end";
    // The second write of a history file: the other file's write before it is not counted.
    const QByteArray setting = "2:" + WriteKill::pointName(c.point) + ":history.json";
    qputenv("VOXQUILL_TEST_KILL_AT", setting);
    EXPECT_EXIT(
        {
            (void)c.writer(folder + QStringLiteral("/totals.json"), "{}");
            (void)c.writer(path, "first");
            (void)c.writer(path, after);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "")
        << setting.constData();
    qunsetenv("VOXQUILL_TEST_KILL_AT");
    qunsetenv(kFolder);
    EXPECT_EQ(read(path), c.newInPlace ? after : QByteArray("first")) << setting.constData();
}

const KillCase kKillCases[] = {
    {"flushed", &Files::writeAtomically, WriteKill::Point::begun, false},
    {"flushed", &Files::writeAtomically, WriteKill::Point::written, false},
    {"flushed", &Files::writeAtomically, WriteKill::Point::renamed, true},
    {"unflushed", &Files::writeAtomicallyUnflushed, WriteKill::Point::begun, false},
    {"unflushed", &Files::writeAtomicallyUnflushed, WriteKill::Point::written, false},
    {"unflushed", &Files::writeAtomicallyUnflushed, WriteKill::Point::renamed, true},
};

INSTANTIATE_TEST_SUITE_P(EveryPoint, FilesKillTest, ::testing::ValuesIn(kKillCases),
                         [](const ::testing::TestParamInfo<KillCase>& info) {
                             return std::string(info.param.name) + "_" +
                                 WriteKill::pointName(info.param.point).toStdString();
                         });

TEST(WriteKillTest, ReadsOnlyAWholeStop)
{
    const std::optional<WriteKill::Target> named = WriteKill::parse("3:written:history.json");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->nth, 3);
    EXPECT_EQ(named->point, WriteKill::Point::written);
    EXPECT_EQ(named->namePart, "history.json");
    const std::optional<WriteKill::Target> any = WriteKill::parse("1:renamed");
    ASSERT_TRUE(any);
    EXPECT_EQ(any->point, WriteKill::Point::renamed);
    EXPECT_TRUE(any->namePart.isEmpty());
    for (const char* nonsense : {"", "3", "0:begun", "-1:begun", "x:begun", "2:halfway", "2:begun:a:b"})
        EXPECT_FALSE(WriteKill::parse(nonsense)) << nonsense;
}

} // namespace
