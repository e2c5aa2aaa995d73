#include "core/Defaults.h"

#include "support/FileMode.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace vq;

namespace {

// Each test gets its own folder, even when the cases run in one process.
class DefaultsTest : public ::testing::Test {
protected:
    QString storePath() const { return dir.path() + QStringLiteral("/Voxquill/defaults.json"); }
    QTemporaryDir dir;
};

TEST_F(DefaultsTest, EveryValueTypeSurvivesARestart)
{
    {
        Defaults d(storePath());
        d.set(QStringLiteral("a.bool"), true);
        d.set(QStringLiteral("a.int"), Defaults::Value(qint64(9'007'199'254'740'993))); // beyond 2^53
        d.set(QStringLiteral("a.double"), 2.0);
        d.set(QStringLiteral("a.string"), QStringLiteral("héllo"));
        d.set(QStringLiteral("a.data"), QByteArray("\x00\xff\x10", 3));
        d.set(QStringLiteral("a.array"), QJsonArray{1, QStringLiteral("x")});
        d.set(QStringLiteral("a.object"), QJsonObject{{QStringLiteral("k"), true}});
    }
    Defaults d(storePath());
    EXPECT_EQ(d.typeOf(QStringLiteral("a.bool")), Defaults::Type::boolean);
    EXPECT_EQ(d.typeOf(QStringLiteral("a.int")), Defaults::Type::integer);
    EXPECT_EQ(d.typeOf(QStringLiteral("a.double")), Defaults::Type::real); // 2.0 stays a double
    EXPECT_EQ(d.typeOf(QStringLiteral("a.string")), Defaults::Type::string);
    EXPECT_EQ(d.typeOf(QStringLiteral("a.data")), Defaults::Type::data);
    EXPECT_EQ(d.typeOf(QStringLiteral("a.array")), Defaults::Type::array);
    EXPECT_EQ(d.typeOf(QStringLiteral("a.object")), Defaults::Type::object);
    EXPECT_TRUE(d.boolValue(QStringLiteral("a.bool")));
    EXPECT_EQ(d.integer(QStringLiteral("a.int")), 9'007'199'254'740'993);
    EXPECT_EQ(d.doubleValue(QStringLiteral("a.double")), 2.0);
    EXPECT_EQ(d.string(QStringLiteral("a.string")), QStringLiteral("héllo"));
    EXPECT_EQ(d.data(QStringLiteral("a.data")), QByteArray("\x00\xff\x10", 3));
    EXPECT_EQ(d.array(QStringLiteral("a.array")), (QJsonArray{1, QStringLiteral("x")}));
    EXPECT_EQ(d.dictionary(QStringLiteral("a.object")), (QJsonObject{{QStringLiteral("k"), true}}));
}

TEST_F(DefaultsTest, FolderAndFileArePrivate)
{
    Defaults d(storePath());
    d.set(QStringLiteral("k"), 1);
    EXPECT_EQ(test::fileMode(storePath()), 0600);
    EXPECT_EQ(test::fileMode(QFileInfo(storePath()).absolutePath()), 0700);
}

TEST_F(DefaultsTest, WritesAreAtomicAndLeaveNoTemporaryFiles)
{
    Defaults d(storePath());
    for (int i = 0; i < 20; ++i)
        d.set(QStringLiteral("k%1").arg(i), i);
    const QStringList files = QDir(QFileInfo(storePath()).absolutePath()).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{QStringLiteral("defaults.json")});
    Defaults again(storePath());
    EXPECT_EQ(again.keys().size(), 20);
}

TEST_F(DefaultsTest, ACorruptFileIsMovedAsideNotOverwritten)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    f.close();
    Defaults d(storePath());
    EXPECT_TRUE(d.keys().isEmpty());
    const QStringList aside =
        QDir(QFileInfo(storePath()).absolutePath()).entryList({QStringLiteral("defaults.json.corrupt-*")}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(storePath()).absolutePath() + QLatin1Char('/') + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{ not json"));
}

TEST_F(DefaultsTest, TheSharedStoreLivesInTheConfigFolder)
{
    EXPECT_EQ(Defaults::defaultFilePath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Voxquill/defaults.json"));
}

TEST_F(DefaultsTest, OneChangeSignalPerChangedKey)
{
    Defaults d;
    QSignalSpy spy(&d, &Defaults::changed);
    d.set(QStringLiteral("a"), true);
    d.set(QStringLiteral("a"), true); // same value: no change
    d.set(QStringLiteral("b"), QStringLiteral("x"));
    d.remove(QStringLiteral("a"));
    d.remove(QStringLiteral("missing"));
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("a"));
    EXPECT_EQ(spy.at(1).at(0).toString(), QStringLiteral("b"));
    EXPECT_EQ(spy.at(2).at(0).toString(), QStringLiteral("a"));
}

TEST_F(DefaultsTest, TypedReadsConvertLikeAPreferencesStore)
{
    Defaults d;
    struct Case {
        Defaults::Value value;
        bool asBool;
        qint64 asInteger;
        std::optional<QString> asString;
    };
    const std::vector<Case> cases = {
        {true, true, 1, std::nullopt},
        {qint64(0), false, 0, QStringLiteral("0")},
        {qint64(7), true, 7, QStringLiteral("7")},
        {2.9, true, 2, QStringLiteral("2.9")},
        {QStringLiteral("YES"), true, 0, QStringLiteral("YES")},
        {QStringLiteral("12"), false, 12, QStringLiteral("12")},
        {QStringLiteral("nope"), false, 0, QStringLiteral("nope")},
        {QByteArray("x"), false, 0, std::nullopt},
        {QJsonArray{}, false, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        d.set(QStringLiteral("k"), c.value);
        SCOPED_TRACE(int(c.value.index()));
        EXPECT_EQ(d.boolValue(QStringLiteral("k")), c.asBool);
        EXPECT_EQ(d.integer(QStringLiteral("k")), c.asInteger);
        EXPECT_EQ(d.string(QStringLiteral("k")), c.asString);
    }
    EXPECT_FALSE(d.boolValue(QStringLiteral("absent")));
    EXPECT_EQ(d.integer(QStringLiteral("absent")), 0);
    d.set(QStringLiteral("list"), QJsonArray{QStringLiteral("a"), 1});
    EXPECT_FALSE(d.stringArray(QStringLiteral("list")).has_value());
}

} // namespace
