/*
 * Checks lists of fields that describe, once per type, how a struct is read from and written to a
 * JSON object. Each entry ties a key to a member and says what happens when the key is missing or
 * wrong; conversions can be attached for either direction. Take has an entry of each kind, and its
 * cases cover good input, the first failure reported, and writing followed by reading. Short and
 * Long then share entries through a common tuple, and a last case filters a list of enum texts.
 */
#include "core/JsonFields.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <algorithm>

using namespace vq;

namespace {

enum class Tone {
    soft,
    loud
};

} // namespace

// Stands outside the unnamed namespace and before the field lists, which need the texts for Tone
// when they read and write.
template <>
struct vq::WireTable<Tone> {
    static constexpr const char* name = "tone";
    static constexpr WireRow<Tone> rows[] = {{Tone::soft, "soft"}, {Tone::loud, "loud"}};
};

namespace {

// One member of each presence, and the conversions stored types use: a score kept within 1 to 5,
// an unknown tone that is no failure, a code that must be four characters and is sent upper-case.
struct Take {
    QString id;
    std::optional<QString> note;
    // The initial values here are also the defaults for reading: without an attempt key the member
    // stays 1, and without a score key it stays 3.
    qint64 attempt = 1;
    std::optional<Tone> tone;
    bool final = false;
    int score = 3;
    QString code;
    std::optional<Tone> mood;
    bool operator==(const Take&) const = default;
};

// Checks and converts in one step: ABCD becomes abcd, while ABC fails with a reason that the
// reader puts after the member's key, as in code: not four characters.
Decoded<QString> fourCharacters(const QString& code)
{
    if (code.size() != 4)
        return Json::invalid("not four characters");
    return code.toLower();
}

// Required members must be present and not null. Optional and defaulted ones may be missing or
// null but fail on a wrong type, while lenient ones ignore what does not decode. readAs names the
// type taken from the JSON before the conversion runs, so a score of 9 is read as qint64 and
// clamped to 5. Mood is read as text first: an unknown word leaves it empty, but a number is an
// error. The order matters, since entries are read in turn and the first failure is the one
// reported.
constexpr auto kTakeFields = Json::fields<Take>(
    "a take", Json::required("id", &Take::id), Json::optional("note", &Take::note),
    Json::defaulted("attempt", &Take::attempt), Json::lenient("tone", &Take::tone),
    Json::lenient("final", &Take::final),
    Json::defaulted("score", &Take::score).readAs<qint64>([](qint64 s) { return int(std::clamp<qint64>(s, 1, 5)); }),
    Json::required("code", &Take::code).readAs<QString>(fourCharacters).writeAs([](const QString& c) {
        // Undoes the lower-casing done on reading, so abcd in memory is ABCD in the JSON.
        return c.toUpper();
    }),
    Json::optional("mood", &Take::mood).readAs<QString>(fromWire<Tone>));

Take take(QString id, QString code)
{
    Take t;
    t.id = std::move(id);
    t.code = std::move(code);
    return t;
}

QByteArray compact(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact); }

TEST(JsonFields, ReadsEachPresenceAndConversion)
{
    struct Row {
        const char* name;
        const char* json;
        Take expected;
    };
    Take full = take(QStringLiteral("t1"), QStringLiteral("abcd"));
    full.note = QStringLiteral("n");
    full.attempt = 4;
    full.tone = Tone::loud;
    full.final = true;
    full.score = 2;
    full.mood = Tone::soft;
    // Differs from a bare take in the score alone: shrill, yes and wistful leave tone, final and
    // mood at their initial values, and 9 is clamped to 5.
    Take lenient = take(QStringLiteral("t1"), QStringLiteral("abcd"));
    lenient.score = 5;
    const Row rows[] = {
        {"only the required members: the others keep their initial values", R"({"id":"t1","code":"ABCD"})",
         take(QStringLiteral("t1"), QStringLiteral("abcd"))},
        {"nulls read as missing", R"({"id":"t1","code":"ABCD","note":null,"attempt":null,"score":null})",
         take(QStringLiteral("t1"), QStringLiteral("abcd"))},
        {"every member",
         R"({"id":"t1","code":"ABCD","note":"n","attempt":4,"tone":"loud","final":true,"score":2,"mood":"soft"})",
         full},
        {"lenient members that do not decode, a score past the range, a mood this build does not know",
         R"({"id":"t1","code":"abcd","tone":"shrill","final":"yes","score":9,"mood":"wistful"})", lenient},
    };
    for (const Row& row : rows) {
        const Decoded<Take> read = kTakeFields.read(Json::parse(row.json).value());
        // Must end the case on failure, because the next line takes the value out of the result.
        ASSERT_TRUE(read.ok()) << row.name << ": " << read.error().description().toStdString();
        EXPECT_EQ(*read, row.expected) << row.name;
    }
}

TEST(JsonFields, TheFirstFailureNamesItsMember)
{
    // A description is the member's key, a colon and the reason. The first row has no key, because
    // the value as a whole is not an object. A missing id and a null id are different kinds of
    // error.
    struct Row {
        const char* json;
        DecodeError::Kind kind;
        const char* description;
    } rows[] = {
        {R"([])", DecodeError::Kind::typeMismatch, "expected an object for a take, found an array"},
        {R"({"code":"ABCD"})", DecodeError::Kind::keyNotFound, "id: missing"},
        {R"({"id":null,"code":"ABCD"})", DecodeError::Kind::valueNotFound, "id: no value"},
        {R"({"id":"t1","code":"ABCD","note":3})", DecodeError::Kind::typeMismatch,
         "note: expected a string, found a number"},
        // A defaulted member may be missing, not wrong.
        {R"({"id":"t1","code":"ABCD","attempt":"4"})", DecodeError::Kind::typeMismatch,
         "attempt: expected a whole number, found a string"},
        {R"({"id":"t1","code":"ABC"})", DecodeError::Kind::dataCorrupted, "code: not four characters"},
        {R"({"id":"t1","code":"ABCD","mood":1})", DecodeError::Kind::typeMismatch,
         "mood: expected a string, found a number"},
        // Read in the list's order: the member before the bad code fails first.
        {R"({"id":"t1","code":"ABC","score":"high"})", DecodeError::Kind::typeMismatch,
         "score: expected a whole number, found a string"},
    };
    for (const Row& row : rows) {
        const Decoded<Take> read = kTakeFields.read(Json::parse(row.json).value());
        ASSERT_FALSE(read.ok()) << row.json;
        EXPECT_EQ(read.error().kind, row.kind) << row.json;
        EXPECT_EQ(read.error().description().toStdString(), row.description) << row.json;
    }
}

TEST(JsonFields, WritesWhatTheListSaysAndReadsItBack)
{
    Take bare = take(QStringLiteral("t1"), QStringLiteral("abcd"));
    // Empty optional members are left out; defaulted and lenient plain members are always there.
    EXPECT_EQ(compact(kTakeFields.write(bare)), R"({"attempt":1,"code":"ABCD","final":false,"id":"t1","score":3})");

    Take full = bare;
    full.note = QStringLiteral("n");
    full.tone = Tone::soft;
    full.mood = Tone::loud;
    EXPECT_EQ(
        compact(kTakeFields.write(full)),
        R"({"attempt":1,"code":"ABCD","final":false,"id":"t1","mood":"loud","note":"n","score":3,"tone":"soft"})");
    // Equality holds only if each read conversion accepts what its write conversion produced, as
    // with the upper-case code.
    for (const Take& t : {bare, full}) {
        const Decoded<Take> again = kTakeFields.read(kTakeFields.write(t));
        ASSERT_TRUE(again.ok()) << again.error().description().toStdString();
        EXPECT_EQ(*again, t);
    }
}

// Types with the same members share one list, spliced into each type's own.
struct Short {
    QString before;
    int score = 3;
};
struct Long {
    QString before;
    int score = 3;
    QString after;
};
// A template over the owning type, because a pointer to Short::before has a different type from
// one to Long::before and one tuple could not serve both.
template <class F>
constexpr auto sharedMembers()
{
    return std::tuple(Json::required("before", &F::before), Json::defaulted("score", &F::score));
}
constexpr auto kShortFields = Json::fields<Short>("a short one", sharedMembers<Short>());
// The shared tuple is joined in ahead of the type's own entry, so before and score are read ahead
// of after.
constexpr auto kLongFields = Json::fields<Long>("a long one", sharedMembers<Long>(),
                                                Json::required("after", &Long::after));

TEST(JsonFields, SharedMembersJoinEachList)
{
    const QJsonValue json = Json::parse(R"({"before":"b","score":2,"after":"a"})").value();
    // The key after is not in the short list, and its presence does not make the read fail.
    EXPECT_EQ(kShortFields.read(json)->score, 2);
    const Decoded<Long> full = kLongFields.read(json);
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->before, QStringLiteral("b"));
    EXPECT_EQ(full->after, QStringLiteral("a"));
    // Score is missing as well but has a default, so the first failure is the required after.
    EXPECT_EQ(kLongFields.read(Json::parse(R"({"before":"b"})").value()).error().description().toStdString(),
              "after: missing");
    EXPECT_EQ(compact(kShortFields.write(Short{QStringLiteral("b"), 4})), R"({"before":"b","score":4})");
}

TEST(JsonFields, ListsKeepTheElementsThatDecode)
{
    // Of five elements two remain, in their order: 3 and null are not text, and shrill is not in
    // the table. They are dropped without failing the list.
    const QJsonArray array = Json::parse(R"(["soft", 3, "loud", "shrill", null])").value().toArray();
    EXPECT_EQ(Json::eachThatDecodes<Tone>(array), (QList<Tone>{Tone::soft, Tone::loud}));
}

} // namespace
