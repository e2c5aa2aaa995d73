#include "settings/SettingsApi.h"

#include "support/ServiceTest.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace vq;
using namespace vq::test;

namespace {

class SettingsApiTest : public ServiceTest {
protected:
    RecordedRequest last() const { return fake->requests().last(); }
};

} // namespace

TEST_F(SettingsApiTest, ReadsTellNothingStoredFromAnEmptySnapshot)
{
    struct Case {
        const char* name;
        FakeAnswer answer;
        bool decodes;
        std::optional<QJsonObject> fields; // none: nothing stored
    };
    const Case cases[] = {
        {"{}", FakeAnswer::json({}), true, std::nullopt},
        {"settings null", FakeAnswer::json({{"settings", QJsonValue::Null}}), true, std::nullopt},
        {"settings {}", FakeAnswer::json({{"settings", QJsonObject()}}), true, QJsonObject()},
        {"known and unknown keys",
         FakeAnswer::json(
             {{"settings", QJsonObject{{"showTips", false}, {"somethingNew", 1}, {"pointerMic", QJsonValue::Null}}}}),
         true, QJsonObject{{"showTips", false}}},
        {"not JSON", FakeAnswer::raw(200, "<html>"), false, std::nullopt},
        {"an empty body", FakeAnswer::raw(200), false, std::nullopt},
        {"settings not an object", FakeAnswer::json({{"settings", "yes"}}), false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->queue("GET", QStringLiteral("/api/v1/settings"), c.answer);
        const auto read = finish(SettingsApi::fetchSettings(client()));
        ASSERT_EQ(read.ok(), c.decodes);
        if (!c.decodes) {
            EXPECT_EQ(read.error().kind, ClientError::Kind::decoding);
            continue;
        }
        EXPECT_EQ(read->has_value(), c.fields.has_value());
        if (*read && c.fields) {
            EXPECT_EQ((*read)->fields, *c.fields);
        }
    }
}

TEST_F(SettingsApiTest, EachScopeIsNamedInTheQueryAndWritesAreNeverWrapped)
{
    AccountSettingsSnapshot account;
    account.fields = {{"preferredLanguages", QJsonArray{"en", "de"}}, {"coaching", true}, {"formatting", "medium"}};
    ASSERT_TRUE(finish(SettingsApi::saveAccountSettings(client(), account)).ok());
    RecordedRequest put = last();
    EXPECT_EQ(put.method, "PUT");
    EXPECT_EQ(put.path, QStringLiteral("/api/v1/settings"));
    EXPECT_EQ(put.query.queryItemValue(QStringLiteral("scope")), QStringLiteral("account"));
    EXPECT_EQ(put.header("Content-Type"), "application/json");
    EXPECT_EQ(put.json(), account.fields);
    EXPECT_FALSE(put.json().contains(QStringLiteral("settings")));
    // Booleans travel as booleans.
    EXPECT_TRUE(put.json().value(QStringLiteral("coaching")).isBool());

    // An empty snapshot is the body {}, still with its scope.
    ASSERT_TRUE(finish(SettingsApi::saveSettings(client(), SettingsSnapshot{})).ok());
    put = last();
    EXPECT_EQ(put.body, "{}");
    EXPECT_EQ(put.query.queryItemValue(QStringLiteral("scope")), QStringLiteral("release"));

    // What was written in one scope is read back there, and only there.
    const auto back = finish(SettingsApi::fetchAccountSettings(client()));
    ASSERT_TRUE(back.ok() && back->has_value());
    EXPECT_EQ((*back)->fields, account.fields);
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(last().query.queryItemValue(QStringLiteral("scope")), QStringLiteral("account"));
    EXPECT_TRUE(last().bearerToken().has_value());
    const auto release = finish(SettingsApi::fetchSettings(client()));
    ASSERT_TRUE(release.ok() && release->has_value());
    EXPECT_TRUE((*release)->fields.isEmpty());
}

TEST_F(SettingsApiTest, AWriteAnsweredWithAnEmptyBodySucceeds)
{
    fake->queue("PUT", QStringLiteral("/api/v1/settings"), FakeAnswer::raw(200));
    EXPECT_TRUE(finish(SettingsApi::saveSettings(client(), SettingsSnapshot{})).ok());
    fake->queue("PUT", QStringLiteral("/api/v1/settings"), FakeAnswer::raw(204));
    EXPECT_TRUE(finish(SettingsApi::saveAccountSettings(client(), AccountSettingsSnapshot{})).ok());

    tokens->setToken(std::nullopt);
    const auto unsent = finish(SettingsApi::saveSettings(client(), SettingsSnapshot{}));
    ASSERT_FALSE(unsent.ok());
    EXPECT_EQ(unsent.error().kind, ClientError::Kind::notSignedIn);
    EXPECT_EQ(fake->requests().size(), 2);
}
