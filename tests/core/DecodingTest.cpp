/*
 * Checks the path from JSON text to typed values or a readable error: parse yields one JSON value,
 * decode turns it into a type, and a type made of members reads them through an ObjectReader that
 * remembers the first failure. Point, Shape and Tone are small samples that nest, so the cases can
 * check that a failure deep inside is reported with its full path, such as points[1].tone. The
 * last case turns to localized texts and how a value is put into them.
 */
#include "core/Decoding.h"
#include "core/Localized.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <vector>

using namespace vq;

namespace {

// The second enumerator's name differs from its wire text, so a mix-up of the two shows.
enum class Tone {
    low,
    high
};

} // namespace

// A specialization has to be declared in a namespace enclosing the template, hence outside the
// unnamed one, and before the first use of the table.
template <>
struct vq::WireTable<Tone> {
    static constexpr const char* name = "tone";
    static constexpr WireRow<Tone> rows[] = {{Tone::low, "low"}, {Tone::high, "high-pitched"}};
};

namespace {

// A nested type read the way every stored and wire type is.
struct Point {
    qint64 x = 0;
    std::optional<Tone> tone;
    bool operator==(const Point&) const = default;

    static Decoded<Point> fromJson(const QJsonValue& json)
    {
        // The second argument names the type in the message when json is no object: expected an
        // object for a point, found a number.
        Json::ObjectReader read(json, "a point");
        Point p;
        // After a failure a read returns a default value and the members that follow are not read,
        // so no check is needed between them.
        p.x = read.required<qint64>("x");
        p.tone = read.optional<Tone>("tone");
        // finish() gives p only if no read failed, otherwise the first error; a half-filled p does
        // not get out.
        return read.finish(p);
    }
};

struct Shape {
    QString name;
    QList<Point> points;
    std::optional<Point> centre;
    bool operator==(const Shape&) const = default;

    static Decoded<Shape> fromJson(const QJsonValue& json)
    {
        Json::ObjectReader read(json, "a shape");
        Shape s;
        s.name = read.required<QString>("name");
        // Uses Point::fromJson for the elements and puts points[i] before the path of an error
        // inside one.
        s.points = read.required<QList<Point>>("points");
        s.centre = read.optional<Point>("centre");
        return read.finish(s);
    }
};

TEST(JsonParse, TakesExactlyOneValueOfAnyKind)
{
    EXPECT_EQ(Json::parse("\"light\"").value(), QJsonValue(QStringLiteral("light")));
    EXPECT_EQ(Json::parse(" 42 ").value(), QJsonValue(42));
    EXPECT_EQ(Json::parse("null").value(), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(Json::parse("[1]").value(), QJsonValue(QJsonArray{1}));
    // Empty text, a bare word, two values, an unclosed or overclosed bracket and a trailing
    // comment are all refused as corrupted data.
    for (const char* bad : {"", "light", "1, 2", "{", "[1]]", "{} {}", "\"a\" // note"}) {
        const auto d = Json::parse(bad);
        ASSERT_FALSE(d.ok()) << bad;
        EXPECT_EQ(d.error().kind, DecodeError::Kind::dataCorrupted) << bad;
    }
    // A round trip through text, with a quote that needs escaping and 2^60, which must not lose
    // digits.
    for (const QJsonValue& v : {QJsonValue(QStringLiteral("a\"b")), QJsonValue(true), QJsonValue(qint64(1) << 60),
                                QJsonValue(QJsonObject{{QStringLiteral("k"), 1}})})
        EXPECT_EQ(Json::parse(Json::text(v)).value(), v);
}

TEST(JsonNumbers, WidthsAndWholeness)
{
    // The range of the target type counts, not that of the JSON number: 65535 fits and 65536 fails
    // instead of wrapping to 0.
    EXPECT_EQ(Json::decode<quint16>(QJsonValue(65535)).value(), 65535);
    EXPECT_FALSE(Json::decode<quint16>(QJsonValue(65536)).ok());
    EXPECT_FALSE(Json::decode<quint16>(QJsonValue(-1)).ok());
    EXPECT_EQ(Json::decode<qint64>(QJsonValue(-5)).value(), -5);
    EXPECT_EQ(Json::decode<qint64>(QJsonValue(3.0)).value(), 3);
    EXPECT_FALSE(Json::decode<qint64>(QJsonValue(3.5)).ok());
    EXPECT_FALSE(Json::decode<qint64>(QJsonValue(QStringLiteral("3"))).ok());
    EXPECT_EQ(Json::decode<qint64>(QJsonValue()).error().kind, DecodeError::Kind::valueNotFound);
    EXPECT_EQ(Json::decode<quint64>(Json::parse("9223372036854775807").value()).value(), 9223372036854775807ull);
    // This is 2^64 - 2048, the largest double below 2^64. The value above still fits a qint64,
    // this one does not, and 2^64 itself is out of range.
    EXPECT_EQ(Json::decode<quint64>(Json::parse("18446744073709549568").value()).value(), 18446744073709549568ull);
    EXPECT_FALSE(Json::decode<quint64>(Json::parse("18446744073709551616").value()).ok());
    EXPECT_FALSE(Json::decode<quint64>(QJsonValue(-1)).ok());
    EXPECT_EQ(Json::decode<quint64>(Json::fromUInt64(18446744073709549568ull)).value(), 18446744073709549568ull);
}

TEST(ObjectReader, MembersOfEachTypeAndTheirFailures)
{
    using K = DecodeError::Kind;
    struct Case {
        const char* json;
        std::function<void(Json::ObjectReader&)> read;
        std::optional<K> kind; // none: reads
        const char* description;
    };
    // The argument serves only for its type: decltype(tag) picks the member type, so
    // req(quint16()) reads a required quint16 and its value is unused.
    const auto req = [](auto tag) { return [](Json::ObjectReader& r) { r.required<decltype(tag)>("m"); }; };
    const auto opt = [](auto tag) { return [](Json::ObjectReader& r) { r.optional<decltype(tag)>("m"); }; };
    const std::vector<Case> cases{
        {R"({"m": "a"})", req(QString()), {}, ""},
        {R"({})", req(QString()), K::keyNotFound, "m: missing"},
        {R"({"m": null})", req(QString()), K::valueNotFound, "m: no value"},
        {R"({"m": 1})", req(QString()), K::typeMismatch, "m: expected a string, found a number"},
        {R"({})", opt(QString()), {}, ""},
        {R"({"m": null})", opt(QString()), {}, ""},
        {R"({"m": false})", opt(QString()), K::typeMismatch, "m: expected a string, found a boolean"},
        {R"({"m": true})", req(bool()), {}, ""},
        {R"({"m": 1})", req(bool()), K::typeMismatch, "m: expected true or false, found a number"},
        {R"({"m": 2.5})", req(double()), {}, ""},
        {R"({"m": "2.5"})", req(double()), K::typeMismatch, "m: expected a number, found a string"},
        {R"({"m": 65535})", req(quint16()), {}, ""},
        {R"({"m": 65536})", req(quint16()), K::typeMismatch, "m: expected a whole number from 0 to 65535, found 65536"},
        {R"({"m": -1})", req(quint16()), K::typeMismatch, "m: expected a whole number from 0 to 65535, found -1"},
        {R"({"m": -2147483648})", req(qint32()), {}, ""},
        {R"({"m": 2147483648})", req(qint32()), K::typeMismatch,
         "m: expected a whole number from -2147483648 to 2147483647, found 2147483648"},
        {R"({"m": 1.5})", req(qint64()), K::typeMismatch, "m: expected a whole number, found 1.5"},
        {R"({"m": 18446744073709549568})", req(quint64()), {}, ""},
        {R"({"m": -1})", req(quint64()), K::typeMismatch,
         "m: expected a whole number from 0 to 18446744073709551615, found -1"},
        {R"({"m": ["a", "b"]})", req(QStringList()), {}, ""},
        {R"({"m": "a"})", req(QStringList()), K::typeMismatch, "m: expected an array, found a string"},
        {R"({"m": ["a", null]})", req(QStringList()), K::valueNotFound, "m[1]: no value"},
        {R"({"m": {"a": 1}})", req(QMap<QString, qint64>()), {}, ""},
        {R"({"m": {"a": 1, "b": "2"}})", req(QMap<QString, qint64>()), K::typeMismatch,
         "m.b: expected a whole number, found a string"},
        {R"({"m": "high-pitched"})", req(Tone()), {}, ""},
        {R"({"m": "High-pitched"})", req(Tone()), K::dataCorrupted, "m: \"High-pitched\" names no tone"},
        {R"({"m": 0})", req(Tone()), K::typeMismatch, "m: expected a string, found a number"},
        {R"([])", req(QString()), K::typeMismatch, "expected an object for a test, found an array"},
        {R"(null)", opt(QString()), K::valueNotFound, "expected an object for a test, found null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Json::ObjectReader read(Json::parse(c.json).value(), "a test");
        c.read(read);
        ASSERT_EQ(read.ok(), !c.kind);
        if (c.kind) {
            EXPECT_EQ(read.error()->kind, *c.kind);
            EXPECT_EQ(read.error()->description(), QLatin1String(c.description));
        }
    }
}

TEST(ObjectReader, KeepsTheFirstFailureAndReadsNothingAfterIt)
{
    // a reads well, b is the first failure, and what follows changes nothing: c's null and the
    // explicit fail() are not recorded and d comes back empty although it holds 4.
    Json::ObjectReader read(Json::parse(R"({"a": 1, "b": "x", "c": null, "d": 4})").value(), "a test");
    EXPECT_EQ(read.required<qint64>("a"), 1);
    EXPECT_EQ(read.required<qint64>("b"), 0);
    EXPECT_EQ(read.required<QString>("c"), QString());
    EXPECT_EQ(read.optional<qint64>("d"), std::nullopt);
    read.fail("d", DecodeError::Kind::dataCorrupted, QStringLiteral("later"));
    ASSERT_FALSE(read.ok());
    EXPECT_EQ(read.error()->description(), QStringLiteral("b: expected a whole number, found a string"));
    // Lenient reads never fail the reading and still answer.
    EXPECT_EQ(read.lenient<qint64>("d"), 4);
    EXPECT_EQ(read.lenient<qint64>("b"), std::nullopt);
    EXPECT_FALSE(read.finish(1).ok());
}

TEST(ObjectReader, NestedTypesNameTheWholePath)
{
    // The JSON leaves out the second tone, writes 2 as 2.0 and adds a member the type does not
    // know; none of this is an error.
    const Shape shape{QStringLiteral("tri"), {{1, Tone::low}, {2, std::nullopt}}, Point{3, Tone::high}};
    EXPECT_EQ(Json::parseAs<Shape>(R"({"name": "tri", "points": [{"x": 1, "tone": "low"}, {"x": 2.0}],
                                     "centre": {"x": 3, "tone": "high-pitched"}, "extra": true})")
                  .value(),
              shape);
    using K = DecodeError::Kind;
    // The members are read in the order of fromJson, not of the text: with both name and points
    // wrong, the missing name is reported. A null description leaves the parser's wording open.
    const struct {
        const char* json;
        K kind;
        const char* description;
    } cases[] = {
        {R"({"name": "a", "points": [{"x": 1}, {"x": 1, "tone": "mid"}]})", K::dataCorrupted,
         "points[1].tone: \"mid\" names no tone"},
        {R"({"name": "a", "points": [{"x": 1}, {}]})", K::keyNotFound, "points[1].x: missing"},
        {R"({"name": "a", "points": [7]})", K::typeMismatch,
         "points[0]: expected an object for a point, found a number"},
        {R"({"name": "a", "points": [], "centre": {"x": null}})", K::valueNotFound, "centre.x: no value"},
        {R"({"name": "a", "points": [], "centre": []})", K::typeMismatch,
         "centre: expected an object for a point, found an array"},
        {R"({"points": [{}]})", K::keyNotFound, "name: missing"},
        {R"({"name": "a", "points": [)", K::dataCorrupted, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Decoded<Shape> d = Json::parseAs<Shape>(c.json);
        ASSERT_FALSE(d.ok());
        EXPECT_EQ(d.error().kind, c.kind);
        if (c.description) {
            EXPECT_EQ(d.error().description(), QLatin1String(c.description));
        }
    }
    // Null is no value for a type decoded whole; a list of types fails at its element.
    EXPECT_EQ(Json::decode<Shape>(QJsonValue()).error().kind, K::valueNotFound);
    EXPECT_EQ(Json::parseAs<QList<Point>>(R"([{"x": 1}, {"x": "1"}])").error().description(),
              QStringLiteral("[1].x: expected a whole number, found a string"));
}

TEST(WireTable, EveryCaseByItsExactText)
{
    EXPECT_EQ(toWire(Tone::high), QStringLiteral("high-pitched"));
    EXPECT_EQ(fromWire<Tone>(u"high-pitched"), Tone::high);
    EXPECT_EQ(fromWire<Tone>(u"low"), Tone::low);
    // The match is exact: a capital, a trailing space, the enumerator's own name and the table's
    // name are refused.
    for (const char16_t* bad : {u"", u"Low", u"low ", u"high", u"tone"})
        EXPECT_EQ(fromWire<Tone>(bad), std::nullopt);
}

TEST(Decoded, ValueOrAndToOptional)
{
    const Decoded<int> good = 3;
    const Decoded<int> bad = DecodeError{};
    EXPECT_EQ(good.valueOr(7), 3);
    EXPECT_EQ(bad.valueOr(7), 7);
    EXPECT_EQ(good.toOptional(), 3);
    EXPECT_EQ(bad.toOptional(), std::nullopt);
}

TEST(Localized, SubstitutesOneValueAsPlainText)
{
    // localized() is not handed the texts, so this object has to live through the calls below.
    test::TestTexts texts({{QStringLiteral("menu.quit %@"), QStringLiteral("Quit %@")},
                           {QStringLiteral("key.unknown %lld"), QStringLiteral("Key %lld (%@)")}});
    // The inserted text is not searched for placeholders again, so its own %@ and %1 stay.
    EXPECT_EQ(localized("menu.quit %@", QStringLiteral("%@ & <b>%1</b>")), QStringLiteral("Quit %@ & <b>%1</b>"));
    // Only the placeholder of the key is replaced: -7 goes in for %lld and the %@ in the text
    // remains.
    EXPECT_EQ(localized("key.unknown %lld", qint64(-7)), QStringLiteral("Key -7 (%@)"));
    // A key without text shows as itself, its value still in place.
    EXPECT_EQ(localized("no.such.key"), QStringLiteral("no.such.key"));
    EXPECT_EQ(localized("no.such.key %@", QStringLiteral("x")), QStringLiteral("no.such.key x"));
}

} // namespace
