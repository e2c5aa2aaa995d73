#include "service/AccountRecord.h"
#include "service/ServerFlags.h"

#include "core/Defaults.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

using namespace vq;

namespace {

std::optional<MeResponse> decode(const char* json)
{
    return MeResponse::fromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(AccountRecordTest, TheMeAnswerDecodesByItsRequiredAndOptionalMembers)
{
    struct Case {
        const char* name;
        const char* json;
        bool decodes;
    };
    const Case cases[] = {
        {"least user", R"({"user":{"id":"u1","onboardingCompleted":false}})", true},
        {"flags null", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":null})", true},
        {"flags empty", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{}})", true},
        {"optional nulls", R"({"user":{"id":"u1","onboardingCompleted":true,"email":null,"aiConsent":null,"requiredAiPolicyVersion":null}})", true},
        {"no onboardingCompleted", R"({"user":{"id":"u1"}})", false},
        {"no id", R"({"user":{"onboardingCompleted":true}})", false},
        {"numeric id", R"({"user":{"id":7,"onboardingCompleted":true}})", false},
        {"no user", R"({"flags":{}})", false},
        {"grace as string", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"releaseGraceMs":"300"}})", false},
        {"grace as fraction", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"releaseGraceMs":1.5}})", false},
        {"bool flag as number", R"({"user":{"id":"u1","onboardingCompleted":true},"flags":{"dogfoodUpdates":1}})", false},
        {"consent without version", R"({"user":{"id":"u1","onboardingCompleted":true,"aiConsent":{"grantedAt":"x"}}})", false},
        {"email as number", R"({"user":{"id":"u1","onboardingCompleted":true,"email":3}})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decode(c.json).has_value(), c.decodes) << c.name;
}

TEST(AccountRecordTest, EveryMemberIsRead)
{
    const auto me = decode(R"({"user":{"id":"u1","email":"a@b.c","displayName":"Ann","username":"ann",
        "onboardingCompleted":true,"aiConsent":{"version":2,"grantedAt":"2026-01-02T03:04:05Z"},
        "requiredAiPolicyVersion":3},
        "flags":{"dogfoodUpdates":true,"releaseGraceMs":0,"archiveRecordings":false}})");
    ASSERT_TRUE(me);
    SessionUser expected{QStringLiteral("u1"), QStringLiteral("a@b.c"), QStringLiteral("Ann"), QStringLiteral("ann"), true,
                         SessionUser::AIConsentGrant{2, QStringLiteral("2026-01-02T03:04:05Z")}, 3};
    EXPECT_EQ(me->user, expected);
    ASSERT_TRUE(me->flags);
    EXPECT_EQ(me->flags->dogfoodUpdates, true);
    EXPECT_EQ(me->flags->releaseGraceMs, 0);
    EXPECT_EQ(me->flags->archiveRecordings, false);
    EXPECT_EQ(me->flags->advancedDiagnostics, std::nullopt);
    // What the fake service sends reads back the same.
    EXPECT_EQ(MeResponse::fromJson(me->toJson())->user, expected);
    EXPECT_EQ(MeResponse::fromJson(me->toJson())->flags, me->flags);
}

class ServerFlagsTest : public ::testing::Test {
protected:
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    ServerFlags flags{*defaults};
};

TEST_F(ServerFlagsTest, ThePinnedGraceIsAnExactIntegerOrNone)
{
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    flags.setReleaseGraceMs(0);
    EXPECT_EQ(flags.releaseGraceMs(), 0);
    EXPECT_EQ(defaults->typeOf(QStringLiteral("flags.releaseGraceMs")), Defaults::Type::integer);
    flags.setReleaseGraceMs(std::nullopt);
    EXPECT_FALSE(defaults->contains(QStringLiteral("flags.releaseGraceMs")));

    const QString key = QStringLiteral("flags.releaseGraceMs");
    defaults->set(key, QStringLiteral("300"));
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    defaults->set(key, 250.0);
    EXPECT_EQ(flags.releaseGraceMs(), 250);
    defaults->set(key, 250.5);
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
    defaults->set(key, true);
    EXPECT_EQ(flags.releaseGraceMs(), std::nullopt);
}

} // namespace
