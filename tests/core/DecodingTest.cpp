#include "core/Decoding.h"
#include "core/Localized.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

using namespace vq;

namespace {

TEST(JsonParse, TakesExactlyOneValueOfAnyKind)
{
    EXPECT_EQ(Json::parse("\"light\"").value(), QJsonValue(QStringLiteral("light")));
    EXPECT_EQ(Json::parse(" 42 ").value(), QJsonValue(42));
    EXPECT_EQ(Json::parse("null").value(), QJsonValue(QJsonValue::Null));
    EXPECT_EQ(Json::parse("[1]").value(), QJsonValue(QJsonArray{1}));
    for (const char* bad : {"", "light", "1, 2", "{", "[1]]", "{} {}", "\"a\" // note"}) {
        const auto d = Json::parse(bad);
        ASSERT_FALSE(d.ok()) << bad;
        EXPECT_EQ(d.error().kind, DecodeError::Kind::dataCorrupted) << bad;
    }
    for (const QJsonValue& v : {QJsonValue(QStringLiteral("a\"b")), QJsonValue(true), QJsonValue(qint64(1) << 60),
                                QJsonValue(QJsonObject{{QStringLiteral("k"), 1}})})
        EXPECT_EQ(Json::parse(Json::text(v)).value(), v);
}

TEST(JsonNumbers, WidthsAndWholeness)
{
    const QString what = QStringLiteral("n");
    EXPECT_EQ(Json::toUInt16(QJsonValue(65535), what).value(), 65535);
    EXPECT_FALSE(Json::toUInt16(QJsonValue(65536), what).ok());
    EXPECT_FALSE(Json::toUInt16(QJsonValue(-1), what).ok());
    EXPECT_EQ(Json::toInt64(QJsonValue(-5), what).value(), -5);
    EXPECT_EQ(Json::toInt64(QJsonValue(3.0), what).value(), 3);
    EXPECT_FALSE(Json::toInt64(QJsonValue(3.5), what).ok());
    EXPECT_FALSE(Json::toInt64(QJsonValue(QStringLiteral("3")), what).ok());
    EXPECT_EQ(Json::toInt64(QJsonValue(), what).error().kind, DecodeError::Kind::valueNotFound);
    EXPECT_EQ(Json::toUInt64(Json::parse("9223372036854775807").value(), what).value(), 9223372036854775807ull);
    EXPECT_EQ(Json::toUInt64(Json::parse("18446744073709549568").value(), what).value(), 18446744073709549568ull);
    EXPECT_FALSE(Json::toUInt64(Json::parse("18446744073709551616").value(), what).ok());
    EXPECT_FALSE(Json::toUInt64(QJsonValue(-1), what).ok());
    EXPECT_EQ(Json::toUInt64(Json::fromUInt64(18446744073709549568ull), what).value(), 18446744073709549568ull);
}

TEST(Localized, SubstitutesOneValueAsPlainText)
{
    test::TestTexts texts({{QStringLiteral("menu.quit %@"), QStringLiteral("Quit %@")},
                           {QStringLiteral("key.unknown %lld"), QStringLiteral("Key %lld (%@)")}});
    EXPECT_EQ(localized("menu.quit %@", QStringLiteral("%@ & <b>%1</b>")), QStringLiteral("Quit %@ & <b>%1</b>"));
    EXPECT_EQ(localized("key.unknown %lld", qint64(-7)), QStringLiteral("Key -7 (%@)"));
    // A key without text shows as itself, its value still in place.
    EXPECT_EQ(localized("no.such.key"), QStringLiteral("no.such.key"));
    EXPECT_EQ(localized("no.such.key %@", QStringLiteral("x")), QStringLiteral("no.such.key x"));
}

} // namespace
