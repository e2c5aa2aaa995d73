/*
 * Checks how the account answer is read from JSON and how one server flag is kept in the local
 * defaults. The first tests parse literal answers and compare either the decoded values or the
 * exact path and reason of the failure, then write a decoded answer out and read it again. The
 * fixture puts the flags object on top of a defaults store, so a test can write through one and
 * look through the other, including values of the wrong type. Both halves keep a missing value
 * apart from zero and false.
 */
#include "service/AccountRecord.h"
#include "service/ServerFlags.h"

#include "core/Defaults.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

Decoded<MeResponse> decode(const char* json) { return Json::parseAs<MeResponse>(json); }

TEST(AccountRecordTest, TheMeAnswerDecodesByItsRequiredAndOptionalMembers)
{
    struct Case {
        const char* name;
        const char* json;
        const char* failure; // where and why it does not decode; null: it decodes
    };
    // A null or absent optional member decodes, a missing required one does not, and a present
    // member of the wrong type fails even when it is optional. No value is converted on the way:
    // "300" is not a number, 1 is not true, and 1.5 is not cut to 1.
    const Case cases[] = {
        {"least user", R"({"user":{"id":"u1","onboardingCompleted":false}})", nullptr},
        {"flags null", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":null})", nullptr},
        {"flags empty", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{}})", nullptr},
        {"optional nulls",
         R"({"user":{"id":"u1","onboardingCompleted":true,"email":null,"aiConsent":null,"requiredAiPolicyVersion":null}})",
         nullptr},
        {"no onboardingCompleted", R"({"user":{"id":"u1"}})", "user.onboardingCompleted: missing"},
        {"no id", R"({"user":{"onboardingCompleted":true}})", "user.id: missing"},
        {"numeric id", R"({"user":{"id":7,"onboardingCompleted":true}})", "user.id: expected a string, found a number"},
        {"no user", R"({"flags":{}})", "user: missing"},
        {"grace as string", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"releaseGraceMs":"300"}})",
         "flags.releaseGraceMs: expected a whole number, found a string"},
        {"grace as fraction", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"releaseGraceMs":1.5}})",
         "flags.releaseGraceMs: expected a whole number, found 1.5"},
        {"bool flag as number", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"dogfoodUpdates":1}})",
         "flags.dogfoodUpdates: expected true or false, found a number"},
        {"consent without version", R"({"user":{"id":"u1","onboardingCompleted":true,"aiConsent":{"grantedAt":"x"}}})",
         "user.aiConsent.version: missing"},
        {"email as number", R"({"user":{"id":"u1","onboardingCompleted":true,"email":3}})",
         "user.email: expected a string, found a number"},
    };
    // The text is compared only when a failure both happened and was expected; a mismatch is
    // already reported by the line before, and a null text must not be read.
    for (const auto& c : cases) {
        const Decoded<MeResponse> me = decode(c.json);
        EXPECT_EQ(me.ok(), !c.failure) << c.name;
        if (!me.ok() && c.failure) {
            EXPECT_EQ(me.error().description(), QLatin1String(c.failure)) << c.name;
        }
    }
}

TEST(AccountRecordTest, EveryMemberIsRead)
{
    const auto me = decode(R"({"user":{"id":"u1","email":"a@b.c","displayName":"Ann","username":"ann",
        "onboardingCompleted":true,"aiConsent":{"version":2,"grantedAt":"2026-01-02T03:04:05Z"},
        "requiredAiPolicyVersion":3},
        "flags":{"dogfoodUpdates":true,"releaseGraceMs":0,"archiveRecordings":false}})");
    ASSERT_TRUE(me);
    SessionUser expected{QStringLiteral("u1"),
                         QStringLiteral("a@b.c"),
                         QStringLiteral("Ann"),
                         QStringLiteral("ann"),
                         true,
                         SessionUser::AIConsentGrant{2, QStringLiteral("2026-01-02T03:04:05Z")},
                         3};
    EXPECT_EQ(me->user, expected);
    ASSERT_TRUE(me->flags);
    EXPECT_EQ(me->flags->dogfoodUpdates, true);
    // A grace of 0 is a value of its own, not the same as no grace.
    EXPECT_EQ(me->flags->releaseGraceMs, 0);
    EXPECT_EQ(me->flags->archiveRecordings, false);
    // The answer doesn't mention this flag, so it is empty and not false, unlike
    // archiveRecordings, which was sent as false.
    EXPECT_EQ(me->flags->advancedDiagnostics, std::nullopt);
    // What the fake service sends reads back the same.
    EXPECT_EQ(MeResponse::fromJson(me->toJson())->user, expected);
    EXPECT_EQ(MeResponse::fromJson(me->toJson())->flags, me->flags);
}

class ServerFlagsTest : public ::testing::Test {
protected:
    // The flags are built from the defaults, so the defaults have to be declared first.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    ServerFlags flags{*defaults};
};

TEST_F(ServerFlagsTest, ThePinnedGraceIsAnExactIntegerOrNone)
{
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    flags.setReleaseGraceMs(0);
    EXPECT_EQ(flags.releaseGraceMs(), 0);
    EXPECT_EQ(defaults->typeOf(QStringLiteral("flags.releaseGraceMs")), Defaults::Type::integer);
    // Setting no value removes the key instead of storing a marker, so contains() turns false.
    flags.setReleaseGraceMs(std::nullopt);
    EXPECT_FALSE(defaults->contains(QStringLiteral("flags.releaseGraceMs")));

    const QString key = QStringLiteral("flags.releaseGraceMs");
    // Written past the setter, the stored value can have any type. The text "300" is ignored, not
    // parsed.
    defaults->set(key, QStringLiteral("300"));
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    // A double counts when it is whole: 250.0 reads as 250, while 250.5 gives none and is not
    // rounded.
    defaults->set(key, 250.0);
    EXPECT_EQ(flags.releaseGraceMs(), 250);
    defaults->set(key, 250.5);
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    // A boolean gives none too; it must not pass as the number 1.
    defaults->set(key, true);
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
}

} // namespace
