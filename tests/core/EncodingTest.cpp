/*
 * Checks JSON objects written member by member with ObjectWriter and, for a small nested type,
 * read back with ObjectReader. The types defined here supply what the writer needs: an enum gets
 * its text from a WireTable specialisation, and Note brings its own toJson and fromJson. The first
 * case runs a table of small writes, each on a fresh writer, and compares the resulting text. The
 * second sends Note values out and back and looks at which members were present.
 */
#include "core/Encoding.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <limits>

using namespace vq;

namespace {

// Sits in an unnamed namespace that closes before the specialisation below, because a template can
// be specialised only from a namespace that encloses it.
enum class Pitch {
    low,
    high
};

} // namespace

// Has to come before the first use of Pitch in a read or write, as a specialisation must be
// declared before the template would be instantiated for that type.
template <>
struct vq::WireTable<Pitch> {
    static constexpr const char* name = "pitch";
    // The text high-pitched differs from the enumerator's name, so the expected JSON below can
    // come only from this table.
    static constexpr WireRow<Pitch> rows[] = {{Pitch::low, "low"}, {Pitch::high, "high-pitched"}};
};

namespace {

// A nested type written and read the way every stored and wire type is.
struct Note {
    qint64 at = 0;
    std::optional<Pitch> pitch;
    std::optional<QString> label;
    bool operator==(const Note&) const = default;

    // The reads are not checked one by one. A missing or wrong member shows in what finish
    // returns, so finish has to be the last call and its result the only one handed out.
    static Decoded<Note> fromJson(const QJsonValue& json)
    {
        Json::ObjectReader read(json, "a note");
        Note note;
        note.at = read.required<qint64>("at");
        note.pitch = read.optional<Pitch>("pitch");
        note.label = read.optional<QString>("label");
        return read.finish(std::move(note));
    }
    QJsonObject toJson() const
    {
        Json::ObjectWriter write;
        write.required("at", at);
        write.optional("pitch", pitch);
        write.optional("label", label);
        return write.finish();
    }
};

TEST(ObjectWriterTest, WritesEachKindOfMemberAsItsJsonText)
{
    // Expected texts list keys in sorted order, whatever the order of the writes, because
    // QJsonObject keeps them sorted. In the unsigned row 1 << 63 is 9223372036854775808, too large
    // for a signed 64-bit number; it is written as a double, whose shortest digits are
    // 9223372036854776000.
    struct Row {
        const char* name;
        std::function<void(Json::ObjectWriter&)> write;
        const char* json;
    } rows[] = {
        {"nothing written", [](auto&) {}, "{}"},
        {"a string", [](auto& w) { w.required("s", QStringLiteral("a \"b\"")); }, R"({"s":"a \"b\""})"},
        {"an empty string stays", [](auto& w) { w.required("s", QString()); }, R"({"s":""})"},
        {"booleans", [](auto& w) { w.required("t", true).required("f", false); }, R"({"f":false,"t":true})"},
        {"a fraction", [](auto& w) { w.required("d", 2.5); }, R"({"d":2.5})"},
        {"whole numbers of each width",
         [](auto& w) {
             // The qint64 maximum must keep its last digits: a double would round
             // 9223372036854775807 up to 9223372036854775808.
             w.required("i", -3).required("u16", quint16(65535)).required("i64", std::numeric_limits<qint64>::max());
         },
         R"({"i":-3,"i64":9223372036854775807,"u16":65535})"},
        {"an unsigned 64-bit number past the signed range", [](auto& w) { w.required("u", quint64(1) << 63); },
         R"({"u":9223372036854776000})"},
        {"a wire enum as its text", [](auto& w) { w.required("p", Pitch::high); }, R"({"p":"high-pitched"})"},
        {"an optional with a value", [](auto& w) { w.optional("o", std::optional<qint64>(4)); }, R"({"o":4})"},
        {"an optional without one is left out", [](auto& w) { w.optional("o", std::optional<QString>()); }, "{}"},
        {"a required empty optional is null", [](auto& w) { w.required("n", std::optional<QString>()); },
         R"({"n":null})"},
        {"a required optional with a value", [](auto& w) { w.required("n", std::optional<Pitch>(Pitch::low)); },
         R"({"n":"low"})"},
        {"a list of strings",
         [](auto& w) {
             w.required("l", QStringList{"a", "b"});
         },
         R"({"l":["a","b"]})"},
        {"an empty list stays", [](auto& w) { w.required("l", QList<qint64>()); }, R"({"l":[]})"},
        {"a map of lists",
         [](auto& w) {
             // The list under y is empty and still written, as [] inside the map.
             w.required("m", QMap<QString, QStringList>{{"x", {"1"}}, {"y", {}}});
         },
         R"({"m":{"x":["1"],"y":[]}})"},
        {"a type with its own form, absent optionals left out",
         [](auto& w) {
             // Goes through Note's own toJson, so the empty label is left out at the inner level
             // too.
             w.required("n", Note{7, Pitch::low, std::nullopt});
         },
         R"({"n":{"at":7,"pitch":"low"}})"},
        {"a list of such types",
         [](auto& w) {
             w.required("ns", QList<Note>{{1, {}, {}}, {2, {}, "two"}});
         },
         R"({"ns":[{"at":1},{"at":2,"label":"two"}]})"},
        {"JSON values as they are",
         [](auto& w) {
             // A null given as a QJsonValue is a value and is written, unlike an empty optional
             // passed to optional().
             w.required("v", QJsonValue(QJsonValue::Null)).required("o", QJsonObject{{"k", 1}});
         },
         R"({"o":{"k":1},"v":null})"},
        {"a key given as a string", [](auto& w) { w.required(QStringLiteral("dynamic"), 1); }, R"({"dynamic":1})"},
        {"a later write of a key wins", [](auto& w) { w.required("k", 1).required("k", 2); }, R"({"k":2})"},
    };
    for (const Row& row : rows) {
        Json::ObjectWriter write;
        row.write(write);
        EXPECT_EQ(Json::text(write.finish()), QByteArray(row.json)) << row.name;
    }
}

TEST(ObjectWriterTest, WhatAReaderReadsBackIsTheSameValue)
{
    // The middle note has a label that is empty but present; it has to come back as an empty
    // string and not as no label.
    for (const Note& note : {Note{}, Note{-1, Pitch::high, QStringLiteral("")}, Note{5, std::nullopt, "x"}}) {
        const QJsonObject json = note.toJson();
        EXPECT_EQ(Note::fromJson(json).value(), note) << Json::text(json).constData();
        // Looks at the JSON itself: the key is there exactly when the optional holds a value.
        EXPECT_EQ(json.contains(QStringLiteral("pitch")), note.pitch.has_value());
        EXPECT_EQ(json.contains(QStringLiteral("label")), note.label.has_value());
    }
}

} // namespace
