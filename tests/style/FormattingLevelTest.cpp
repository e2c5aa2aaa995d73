/*
 * Pins down the strings that belong to each formatting level: its wire value, the text keys built
 * on that value and the texts found under them. The wire value is the root of the rest, so
 * changing one would alter both the JSON form and the keys.
 */
#include "style/FormattingLevel.h"
#include "core/Decoding.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace vq;

namespace {

TEST(FormattingLevel, FourLevelsInPickerOrderWithExactRawValues)
{
    QStringList raw;
    for (FormattingLevel level : FormattingLevel::allCases())
        raw << toWire(level);
    EXPECT_EQ(raw, (QStringList{"off", "light", "medium", "high"}));
    EXPECT_EQ(FormattingLevel::allCases().front(), FormattingLevel::off);
    EXPECT_EQ(FormattingLevel::allCases().back(), FormattingLevel::high);

    for (FormattingLevel level : FormattingLevel::allCases())
        EXPECT_EQ(fromWire<FormattingLevel>(toWire(level)), level);
    // Decoding neither trims nor changes case. Anything unknown gives no level instead of a
    // default, so the choice of a fallback is left to the caller.
    for (const char* notALevel : {"Light", "LIGHT", " light", "light ", "", "none", "on"})
        EXPECT_EQ(fromWire<FormattingLevel>(QString::fromLatin1(notALevel)), std::nullopt) << notALevel;
}

TEST(FormattingLevel, ThreeDistinctKeysPerLevel)
{
    QSet<QString> seen;
    for (FormattingLevel level : FormattingLevel::allCases()) {
        const QString prefix = QStringLiteral("formatting.") + toWire(level);
        EXPECT_EQ(QLatin1String(level.titleKey()), prefix);
        EXPECT_EQ(QLatin1String(level.blurbKey()), prefix + QStringLiteral(".blurb"));
        EXPECT_EQ(QLatin1String(level.exampleKey()), prefix + QStringLiteral(".example"));
        seen << level.titleKey() << level.blurbKey() << level.exampleKey();
    }
    // Four levels with three keys each: a key used twice would make the set smaller.
    EXPECT_EQ(seen.size(), 12);

    // Never passed on, yet title() and blurb() find their texts through it, so it must stay alive
    // until both have been called.
    test::TestTexts texts({{QStringLiteral("formatting.medium"), QStringLiteral("Medium")},
                           {QStringLiteral("formatting.medium.blurb"), QStringLiteral("Fixes grammar.")}});
    EXPECT_EQ(FormattingLevel(FormattingLevel::medium).title(), QStringLiteral("Medium"));
    EXPECT_EQ(FormattingLevel(FormattingLevel::medium).blurb(), QStringLiteral("Fixes grammar."));
}

TEST(FormattingLevel, JsonIsTheRawValueAndNothingElse)
{
    for (FormattingLevel level : FormattingLevel::allCases()) {
        EXPECT_EQ(Json::decode<FormattingLevel>(QJsonValue(toWire(level))).value(), level);
    }
    // The number 2 is refused although a level stands at that index: positions are not a stored
    // form.
    for (const QJsonValue& bad : {QJsonValue(QStringLiteral("High")), QJsonValue(2), QJsonValue(),
                                  QJsonValue(QJsonValue::Null), QJsonValue(true)})
        EXPECT_FALSE(Json::decode<FormattingLevel>(bad).ok());
}

} // namespace
