#include "audio/Transcription.h"
#include "core/Localized.h"
#include "service/DailyLimit.h"
#include "service/Env.h"
#include "service/HeaderValue.h"
#include "service/ServerClient.h"

#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(EnvTest, OriginOverridesAreHttpsOrLoopbackHttpOnly)
{
    struct Case {
        const char* text;
        const char* origin; // null: refused
    };
    const Case cases[] = {
        {"https://api.example.test", "https://api.example.test"},
        {"https://api.example.test:8443/", "https://api.example.test:8443"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
        {"http://127.3.4.5", "http://127.3.4.5"},
        {"http://[::1]:9000", "http://[::1]:9000"},
        {"http://localhost:8080", nullptr}, // a name, not an address
        {"http://10.0.0.8:8080", nullptr}, // plain http off the machine
        {"http://example.test", nullptr},
        {"https://me:secret@api.example.test", nullptr},
        {"https://api.example.test/v2", nullptr},
        {"https://api.example.test/?a=1", nullptr},
        {"https://api.example.test/#x", nullptr},
        {"ftp://127.0.0.1", nullptr},
        {"file:///etc/passwd", nullptr},
        {"127.0.0.1:8080", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto origin = Env::parseOrigin(QString::fromLatin1(c.text));
        if (!c.origin) {
            EXPECT_FALSE(origin.has_value());
            continue;
        }
        ASSERT_TRUE(origin.has_value());
        EXPECT_EQ(origin->toString(), QString::fromLatin1(c.origin));
    }
}

TEST(EnvTest, PathsAreAppendedBelowTheOrigin)
{
    const QUrl base(QStringLiteral("https://api.example.test"));
    EXPECT_EQ(Env::appending(base, QStringLiteral("api/v1/me")).toString(),
              QStringLiteral("https://api.example.test/api/v1/me"));
    EXPECT_EQ(Env::appending(QUrl(QStringLiteral("https://api.example.test/")), QStringLiteral("terms")).toString(),
              QStringLiteral("https://api.example.test/terms"));
}

TEST(EnvTest, AnEmptyWindowPreviewVariableIsNoPreview)
{
    qputenv("VOXQUILL_WINDOW_PREVIEW", "");
    EXPECT_FALSE(Env::isWindowPreview());
}

TEST(EnvTest, WithoutAnOverrideTheBuiltInOriginServesEveryPage)
{
    qunsetenv(Env::kOriginVariable);
    EXPECT_EQ(Env::serverURL(), QUrl(QString::fromLatin1(Env::kBuiltInOrigin)));
    EXPECT_EQ(Env::siteURL(), Env::serverURL());
    EXPECT_EQ(Env::termsURL().toString(), QString::fromLatin1(Env::kBuiltInOrigin) + QStringLiteral("/terms"));
    EXPECT_EQ(Env::privacyURL().toString(), QString::fromLatin1(Env::kBuiltInOrigin) + QStringLiteral("/privacy"));
}

class ClientErrorTest : public test::ClockTest { };

TEST_F(ClientErrorTest, EachErrorHasItsText)
{
    using Kind = ClientError::Kind;
    clock->setWallClock(QDateTime(QDate(2026, 6, 1), QTime(20, 0), Qt::UTC));
    const DailyLimit limit{QDateTime(QDate(2026, 6, 2), QTime(0, 0), Qt::UTC), false};
    const struct {
        ClientError error;
        QString text;
    } cases[] = {
        {ClientError::server(QStringLiteral("Bad request")), QStringLiteral("Bad request")},
        {ClientError::unavailable(Unavailable::http5xx, 3.0, QStringLiteral("Down")), QStringLiteral("Down")},
        {ClientError::refused(QStringLiteral("c"), std::nullopt, QStringLiteral("Refused")), QStringLiteral("Refused")},
        {ClientError::daily(limit), limit.line(clock->now())},
        {ClientError::of(Kind::unauthorized), localized("error.sessionExpired")},
        {ClientError::of(Kind::notSignedIn), localized("error.notSignedIn")},
        {ClientError::of(Kind::uploadExpired), localized("error.uploadExpired")},
        {ClientError::of(Kind::updateRequired), localized("dictation.updating")},
        {ClientError::of(Kind::coachGone), QStringLiteral("No such coaching job.")},
        {ClientError::of(Kind::consentRequired), localized("error.consentRequired")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.description(), c.text);
        EXPECT_FALSE(c.text.isEmpty());
    }
    EXPECT_EQ(wireName(Unavailable::timeout), QStringLiteral("timeout"));
    EXPECT_EQ(wireName(Unavailable::http408), QStringLiteral("http_408"));
    EXPECT_EQ(wireName(Unavailable::http5xx), QStringLiteral("http_5xx"));
}

TEST(HeaderValueTest, OutsideTextNeverCarriesControlCharacters)
{
    EXPECT_EQ(headerValue(QStringLiteral("org.example.Editor")), QByteArray("org.example.Editor"));
    EXPECT_EQ(headerValue(QStringLiteral("a\r\nX-Evil: 1")), QByteArray("aX-Evil: 1"));
    EXPECT_EQ(headerValue(QString::fromUtf8("tab\tnul") + QChar(0) + QChar(0x7f) + QChar(0x85) + QStringLiteral("end")),
              QByteArray("tabnulend"));
    EXPECT_EQ(headerValue(QStringLiteral("Café,日本")), QStringLiteral("Café,日本").toUtf8());
}

TEST(RetryAfterTest, OnlyAFiniteNumberOfSecondsCounts)
{
    struct Case {
        const char* header; // null: absent
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {"7", 7.0}, {"1.5", 1.5}, {" 12 ", 12.0}, {"0", 0.0},    {nullptr, {}}, {"", {}},
        {"-3", {}}, {"inf", {}},  {"nan", {}},    {"1e400", {}}, {"soon", {}},  {"Wed, 21 Oct 2015 07:28:00 GMT", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header ? c.header : "(absent)");
        const auto header = c.header ? std::optional<QByteArray>(c.header) : std::nullopt;
        EXPECT_EQ(ServerClient::retryAfter(header), c.seconds);
    }
}

TEST(DailyLimitTest, SecondsToUtcMidnight)
{
    const QDate day(2026, 6, 1);
    EXPECT_DOUBLE_EQ(DailyLimit::secondsToUTCMidnight(QDateTime(day, QTime(23, 59, 30), Qt::UTC)), 30.0);
    EXPECT_DOUBLE_EQ(DailyLimit::secondsToUTCMidnight(QDateTime(day, QTime(0, 0), Qt::UTC)), 86400.0);
    EXPECT_DOUBLE_EQ(DailyLimit::secondsToUTCMidnight(QDateTime(day, QTime(22, 30), Qt::UTC)), 5400.0);
    // The zone a date is given in does not matter.
    const QDateTime berlin(day, QTime(1, 0), QTimeZone("Europe/Berlin")); // 23:00 UTC the day before
    EXPECT_DOUBLE_EQ(DailyLimit::secondsToUTCMidnight(berlin), 3600.0);
}

TEST(DailyLimitTest, TheLineNamesTodayOrTomorrowInThePersonsZone)
{
    const QDateTime now(QDate(2026, 6, 1), QTime(20, 0), Qt::UTC);
    const DailyLimit limit{QDateTime(QDate(2026, 6, 2), QTime(0, 0), Qt::UTC), false};
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    struct Case {
        const char* zone;
        QLocale locale;
        const char* message;
        QString time;
    };
    const Case cases[] = {
        // Five hours behind UTC: midnight UTC is 19:00 the same local day.
        {"UTC-05:00", de, "dailyLimit", QStringLiteral("19:00")},
        {"UTC-05:00", us, "dailyLimit", QStringLiteral("7:00")},
        // Two hours ahead: 02:00 on the next local day.
        {"UTC+02:00", de, "dailyLimitTomorrow", QStringLiteral("02:00")},
        {"UTC+02:00", us, "dailyLimitTomorrow", QStringLiteral("2:00")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.locale.name().toStdString());
        const QTimeZone zone(QByteArray(c.zone));
        ASSERT_TRUE(zone.isValid());
        EXPECT_EQ(limit.messageName(now, zone), QString::fromLatin1(c.message));
        const QString time = DailyLimit::time(limit.until, zone, c.locale);
        EXPECT_TRUE(time.startsWith(c.time)) << time.toStdString();
        const bool twelveHour = c.locale == us;
        EXPECT_EQ(time.contains(QStringLiteral("PM")) || time.contains(QStringLiteral("AM")), twelveHour)
            << time.toStdString();
        const QByteArray key = "pill.msg." + QByteArray(c.message) + " %@";
        EXPECT_EQ(limit.line(now, zone, c.locale), localized(key.constData(), time));
    }
}

TEST(DailyLimitTest, EveryonesLimitIgnoresTheDate)
{
    const QDateTime now(QDate(2026, 6, 1), QTime(20, 0), Qt::UTC);
    for (const QDateTime& until : {now.addSecs(60), now.addDays(3)}) {
        const DailyLimit limit{until, true};
        EXPECT_EQ(limit.messageName(now, QTimeZone::utc()), QStringLiteral("dailyLimitEveryone"));
        EXPECT_EQ(limit.line(now, QTimeZone::utc()), localized("pill.msg.dailyLimitEveryone"));
    }
}

TEST(TranscriptionDecodingTest, TheAnswerIsReadByTheTranscriptsRules)
{
    struct Case {
        const char* json;
        std::optional<Transcription> expected; // none: does not decode
    };
    const auto t = [](QString text) {
        Transcription r;
        r.text = std::move(text);
        return r;
    };
    auto withRaw = t(QStringLiteral("x"));
    withRaw.rawText = QStringLiteral("raw words");
    auto withTags = t(QStringLiteral("x"));
    withTags.outcome = TranslateOutcome::translateFailed;
    withTags.speech = SpeechVerdict::unknown;
    auto withIds = t(QStringLiteral("x"));
    withIds.coachId = QStringLiteral(" c ");
    withIds.recordId = QString();
    const std::vector<Case> cases{
        {R"({"text": "  Hello\n  world \n\t"})", t(QStringLiteral("Hello\n  world"))},
        {R"({"text": ""})", t(QString())},
        {R"({"text": "x", "rawText": " raw words\n"})", withRaw},
        {R"({"text": "x", "outcome": "translateFailed", "speech": "unknown"})", withTags},
        {R"({"text": "x", "outcome": "Translated", "speech": "maybe"})", t(QStringLiteral("x"))},
        {R"({"text": "x", "outcome": null, "speech": null, "rawText": null})", t(QStringLiteral("x"))},
        {R"({"text": "x", "coachId": " c ", "recordId": ""})", withIds},
        {R"({"text": "x", "extra": [1, 2]})", t(QStringLiteral("x"))},
        {R"({"rawText": "words"})", std::nullopt},
        {R"({"text": null})", std::nullopt},
        {R"({"text": 5})", std::nullopt},
        {R"({"text": "x", "coachId": 7})", std::nullopt},
        {R"({"text": "x", "speech": true})", std::nullopt},
        {R"(["text"])", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const Decoded<QJsonValue> json = Json::parse(c.json);
        ASSERT_TRUE(json.ok());
        EXPECT_EQ(Transcription::fromJson(*json).toOptional(), c.expected);
    }
}

} // namespace
