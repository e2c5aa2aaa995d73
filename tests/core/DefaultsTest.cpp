/*
 * Exercises a settings store that keeps typed values in a JSON file. Cases that need a file point
 * a Defaults at a path inside their own temporary folder, set values, and build a second Defaults
 * on the same path to see what reached the disk. Others plant bad bytes or a folder at that path
 * first: the store then starts without what it could not read, and the original turns up beside it
 * as defaults.json.corrupt-*. A recording log, held by the fixture, shows what was reported. Cases
 * about signals and conversions use a Defaults without a path.
 */
#include "core/Defaults.h"

#include "core/Shared.h"
#include "support/FileMode.h"
#include "support/LogCapture.h"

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
    QString folder() const { return QFileInfo(storePath()).absolutePath(); }
    // The copies kept beside the file.
    QStringList aside() const
    {
        // Folders are listed too, because a folder standing where the file belongs is moved aside
        // under the same name pattern.
        return QDir(folder()).entryList({QStringLiteral("defaults.json.corrupt-*")}, QDir::Files | QDir::Dirs);
    }
    // Must return void, as ASSERT_TRUE leaves the function it stands in with a plain return. A
    // failed open therefore ends this helper, while the calling case goes on with its failure
    // recorded.
    void writeStore(const QByteArray& bytes) const
    {
        // QFile::open creates no missing folders, and a fresh temporary folder has no Voxquill
        // folder yet.
        QDir().mkpath(folder());
        QFile f(storePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The bytes are flushed when f goes out of scope, so they are in the file before the
        // caller builds a Defaults on it.
        f.write(bytes);
    }
    QTemporaryDir dir;
    // Declared before logScope, which is initialised from it: members are set up in the order they
    // are declared.
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
};

TEST_F(DefaultsTest, EveryValueTypeSurvivesARestart)
{
    {
        // The block ends the first store before the second one opens the file, so the values below
        // can come from the file alone.
        Defaults d(storePath());
        d.set(QStringLiteral("a.bool"), true);
        // 9007199254740993 is 2^53 + 1, which a double cannot hold: passed through one it would
        // come back as 9007199254740992.
        d.set(QStringLiteral("a.int"), Defaults::Value(qint64(9'007'199'254'740'993))); // beyond 2^53
        d.set(QStringLiteral("a.double"), 2.0);
        d.set(QStringLiteral("a.string"), QStringLiteral("héllo"));
        // The length is given because the bytes begin with a zero; taken as a C string the literal
        // would be empty. The byte 0xff is not valid UTF-8 either, so the bytes cannot go into
        // JSON text as they are.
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
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(d.array(QStringLiteral("a.array")), (QJsonArray{1, QStringLiteral("x")}));
    EXPECT_EQ(d.dictionary(QStringLiteral("a.object")), (QJsonObject{{QStringLiteral("k"), true}}));
}

TEST_F(DefaultsTest, FolderAndFileArePrivate)
{
    Defaults d(storePath());
    d.set(QStringLiteral("k"), 1);
    // Octal modes: 0600 lets the owner alone read and write. The folder's 0700 adds the execute
    // bit, without which the owner could not enter it. Neither exists before the store makes them.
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
    // The first store is still alive here, so all 20 keys have to be in the file without waiting
    // for its destructor.
    Defaults again(storePath());
    EXPECT_EQ(again.keys().size(), 20);
}

TEST_F(DefaultsTest, ACorruptFileIsMovedAsideNotOverwritten)
{
    QDir().mkpath(QFileInfo(storePath()).absolutePath());
    QFile f(storePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    // Needed because f stays in scope: closing flushes the buffered bytes before the store reads
    // the path.
    f.close();
    // No value is set in this case, so the bad file has to be moved aside by opening and reading
    // alone.
    Defaults d(storePath());
    EXPECT_TRUE(d.keys().isEmpty());
    const QStringList aside =
        QDir(QFileInfo(storePath()).absolutePath()).entryList({QStringLiteral("defaults.json.corrupt-*")}, QDir::Files);
    // Has to stop the case on failure, since first() below may not be called on an empty list.
    ASSERT_EQ(aside.size(), 1);
    QFile kept(QFileInfo(storePath()).absolutePath() + QLatin1Char('/') + aside.first());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("{ not json"));
}

// A file edited by hand into something that is no preferences file at all.
TEST_F(DefaultsTest, AFileThatIsNoStoreIsMovedAsideAndTheStoreStartsAfresh)
{
    // The rows fail at different depths: some are not JSON, a list and null are JSON but no
    // object, and one is an object whose values member has the wrong type. The binary row gives
    // its length, 5, because a zero byte sits in the middle.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"not JSON", QByteArray("hello = 1\n")},
        {"a list", QByteArray("[1, 2]")},
        {"null", QByteArray("null")},
        {"values that are no object", QByteArray(R"({"format":1,"values":[true]})")},
        {"binary", QByteArray("\xff\xfe\x00\x01{", 5)},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Clears the previous row's copy and new file; otherwise copies would add up and the count
        // of 1 below would fail from the second row on.
        QDir(folder()).removeRecursively();
        writeStore(bytes);
        {
            Defaults d(storePath());
            EXPECT_TRUE(d.keys().isEmpty());
            d.set(QStringLiteral("k"), 1);
        }
        const QStringList kept = aside();
        ASSERT_EQ(kept.size(), 1);
        QFile copy(folder() + QLatin1Char('/') + kept.first());
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), bytes) << "the unreadable file is kept as it was";
        EXPECT_EQ(Defaults(storePath()).integer(QStringLiteral("k")), 1) << "the new file reads back";
        // Matched up to the folder, as the ending of the copy's name is not known in advance.
        EXPECT_TRUE(log->contains(QStringLiteral("could not be read; it was moved to ") + folder()));
    }
}

TEST_F(DefaultsTest, AFolderInThePlaceOfTheFileIsMovedAside)
{
    // Makes defaults.json itself a folder with a child, so it is not empty and the child can show
    // below that the contents moved along.
    ASSERT_TRUE(QDir().mkpath(storePath() + QStringLiteral("/inside")));
    Defaults d(storePath());
    EXPECT_TRUE(d.keys().isEmpty());
    d.set(QStringLiteral("k"), true);
    EXPECT_TRUE(QFileInfo(storePath()).isFile());
    ASSERT_EQ(aside().size(), 1);
    EXPECT_TRUE(QFileInfo(folder() + QLatin1Char('/') + aside().first() + QStringLiteral("/inside")).isDir());
    EXPECT_TRUE(Defaults(storePath()).boolValue(QStringLiteral("k")));
}

// Each value that does not read starts from its default; the others load, and the file as it was
// is kept before the first write drops what could not be read.
TEST_F(DefaultsTest, ValuesThatDoNotReadAreLeftOutLoggedAndKept)
{
    // Ten entries, of which three read: good, huge.double and long.text, whose 100,000 characters
    // are spliced in between two raw literals. Integers are stored as text, so the plain number 7
    // is refused, and 99999999999999999999 is refused because it is past the qint64 maximum of
    // about 9.22e18.
    const QByteArray file = R"({"format": 1, "values": {
        "good": {"type": "bool", "value": true},
        "huge.double": {"type": "double", "value": 1e308},
        "long.text": {"type": "string", "value": ")" +
        QByteArray(100'000, 'x') + R"("},
        "huge.integer": {"type": "integer", "value": "99999999999999999999"},
        "integer.as.number": {"type": "integer", "value": 7},
        "bool.as.text": {"type": "bool", "value": "yes"},
        "unknown.type": {"type": "colour", "value": "crimson"},
        "no.type": {"value": 1},
        "bad.date": {"type": "date", "value": "yesterday"},
        "not.an.entry": 12
    }})";
    writeStore(file);
    {
        Defaults d(storePath());
        EXPECT_EQ(d.keys().size(), 3) << d.keys().join(u',').toStdString();
        EXPECT_TRUE(d.boolValue(QStringLiteral("good")));
        EXPECT_EQ(d.doubleValue(QStringLiteral("huge.double")), 1e308);
        // Converting 1e308 straight to qint64 would be undefined behaviour in C++, so the read has
        // to limit the value first; the limit is 9200000000000000000, a little under the type's
        // maximum.
        EXPECT_EQ(d.integer(QStringLiteral("huge.double")), qint64(9.2e18)) << "held to a whole number's range";
        EXPECT_EQ(d.string(QStringLiteral("long.text"))->size(), 100'000);
        for (const char* key : {"huge.integer", "integer.as.number", "bool.as.text", "unknown.type", "no.type",
                                "bad.date", "not.an.entry"}) {
            EXPECT_FALSE(d.contains(QString::fromLatin1(key))) << key;
            // The match takes in the parenthesis that follows the key in the message, so it finds
            // the key where it is being reported.
            EXPECT_TRUE(log->contains(QString::fromLatin1(key) + QStringLiteral(" ("))) << key << " is named";
        }
        EXPECT_FALSE(log->contains(QStringLiteral("crimson"))) << "values themselves stay out of the log";
        // This write leaves three entries in the file, while the copy checked below must still
        // hold the original ten.
        d.set(QStringLiteral("good"), false);
    }
    const QStringList kept = aside();
    ASSERT_EQ(kept.size(), 1);
    QFile copy(folder() + QLatin1Char('/') + kept.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), file);
    EXPECT_TRUE(log->contains(QStringLiteral("the file as it was is kept at ") + folder()));

    // The file now holds what was read, and reads whole: no second copy.
    Defaults again(storePath());
    EXPECT_EQ(again.keys().size(), 3);
    EXPECT_FALSE(again.boolValue(QStringLiteral("good")));
    EXPECT_EQ(aside().size(), 1);
}

TEST_F(DefaultsTest, TheSharedStoreLivesInTheConfigFolder)
{
    // Relies on XDG_CONFIG_HOME being set for the case; qEnvironmentVariable gives an empty string
    // for a variable that is not.
    EXPECT_EQ(Defaults::defaultFilePath(),
              qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Voxquill/defaults.json"));
}

TEST_F(DefaultsTest, OneChangeSignalPerChangedKey)
{
    Defaults d;
    // Connected before the first set, since a spy records only what is emitted after it is made.
    QSignalSpy spy(&d, &Defaults::changed);
    d.set(QStringLiteral("a"), true);
    d.set(QStringLiteral("a"), true); // same value: no change
    d.set(QStringLiteral("b"), QStringLiteral("x"));
    d.remove(QStringLiteral("a"));
    d.remove(QStringLiteral("missing"));
    // Five calls give three signals: setting a, setting b and removing a. Removing a key that is
    // not there is as silent as setting an equal value. The count must hold before at() is used.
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
    // Columns are the stored value, then its reading as bool, integer and string. 2.9 is cut to 2,
    // not rounded. Text is read by its content: YES is true but 0 as a number, while 12 is the
    // number 12 but not true. A bool has no string form, and data and lists give false, 0 and no
    // string.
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
        // One key is reused, so each set must replace the earlier value together with its type.
        d.set(QStringLiteral("k"), c.value);
        // index() is the position of the held alternative in the variant, so a failure names the
        // stored type, not the row.
        SCOPED_TRACE(int(c.value.index()));
        EXPECT_EQ(d.boolValue(QStringLiteral("k")), c.asBool);
        EXPECT_EQ(d.integer(QStringLiteral("k")), c.asInteger);
        EXPECT_EQ(d.string(QStringLiteral("k")), c.asString);
    }
    EXPECT_FALSE(d.boolValue(QStringLiteral("absent")));
    EXPECT_EQ(d.integer(QStringLiteral("absent")), 0);
    d.set(QStringLiteral("list"), QJsonArray{QStringLiteral("a"), 1});
    // One element that is not a string makes the whole list unavailable; the strings in it are not
    // returned on their own.
    EXPECT_FALSE(d.stringArray(QStringLiteral("list")).has_value());
}

} // namespace
