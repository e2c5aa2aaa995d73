/*
 * Pins down the JSON form of history entries and of the coaching findings inside them. Most tests
 * take a small valid object, change one key through a helper, decode it, and check either the
 * values or the kind of error. The others encode entries again and compare the result with the
 * original, which ties the reader and the writer together: what one writes, the other must accept.
 */
#include "history/HistoryEntry.h"

#include "core/Decoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace vq;

namespace {

// An undefined value can't be stored in a JSON object, so it serves as the mark that tells with()
// to take a key out.
const QJsonValue kMissing{QJsonValue::Undefined};
const QString kId = QStringLiteral("6F1B2C3D-4E5F-4071-8293-A4B5C6D7E8F9");

// A base that decodes as it stands, so that a refusal in a test comes from the one key changed.
QJsonObject minimal()
{
    return {{QStringLiteral("id"), kId},
            {QStringLiteral("text"), QStringLiteral("Hello there.")},
            {QStringLiteral("createdAt"), QStringLiteral("2026-01-15T09:00:00Z")},
            {QStringLiteral("duration"), 2.5},
            {QStringLiteral("hasAudio"), true},
            {QStringLiteral("failed"), false},
            {QStringLiteral("also"), QJsonArray()}};
}

// Takes the object by value and returns the changed copy, so calls can be nested, the innermost
// applied first. Null is not undefined: it is inserted as a real null, which lets the tests tell a
// null key from an absent one.
QJsonObject with(QJsonObject o, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        o.remove(key);
    else
        o.insert(key, value);
    return o;
}

// A complete finding for the "tip" key. The tests below remove or replace single keys to see which
// ones may be absent.
QJsonObject tipJson()
{
    return {{QStringLiteral("kind"), QStringLiteral("grammar")},
            {QStringLiteral("score"), 4},
            {QStringLiteral("before"), QStringLiteral("he go")},
            {QStringLiteral("after"), QStringLiteral("he goes")},
            {QStringLiteral("headline"), QStringLiteral("Third person")},
            {QStringLiteral("explanation"), QStringLiteral("Add -s.")},
            {QStringLiteral("alternatives"), QJsonArray{QStringLiteral("he went")}},
            {QStringLiteral("form"), QStringLiteral("swap")}};
}

} // namespace

TEST(HistoryEntryTest, DecodesOrRefusesEachFormOfTheEntryObject)
{
    struct Case {
        const char* name;
        QJsonObject json;
        bool decodes;
        // Rows that fail without naming a kind expect dataCorrupted: the value has the right JSON
        // type but unusable contents, such as a date without a zone. Rows that decode ignore this
        // field.
        DecodeError::Kind kind = DecodeError::Kind::dataCorrupted;
    };
    const QJsonValue missing = kMissing;
    // The kinds separate four faults. Taking out "also" gives keyNotFound, setting it to null
    // gives valueNotFound, a number for "text" gives typeMismatch, and text that is no UUID gives
    // dataCorrupted. Optional keys may be null or absent, but a wrong type in one, as in
    // "translated", still refuses the whole entry.
    const Case cases[] = {
        {"minimal", minimal(), true},
        {"optional keys null",
         with(with(with(minimal(), QStringLiteral("rawText"), QJsonValue::Null), QStringLiteral("tip"),
                   QJsonValue::Null),
              QStringLiteral("noSpeech"), QJsonValue::Null),
         true},
        {"unknown keys ignored", with(minimal(), QStringLiteral("colour"), QStringLiteral("green")), true},
        {"fractional seconds", with(minimal(), QStringLiteral("createdAt"), QStringLiteral("2026-01-15T09:00:00.250Z")),
         true},
        {"offset date", with(minimal(), QStringLiteral("createdAt"), QStringLiteral("2026-01-15T10:00:00+01:00")),
         true},
        {"lowercase id", with(minimal(), QStringLiteral("id"), kId.toLower()), true},
        {"no also", with(minimal(), QStringLiteral("also"), missing), false, DecodeError::Kind::keyNotFound},
        {"null also", with(minimal(), QStringLiteral("also"), QJsonValue::Null), false,
         DecodeError::Kind::valueNotFound},
        {"no id", with(minimal(), QStringLiteral("id"), missing), false, DecodeError::Kind::keyNotFound},
        {"text a number", with(minimal(), QStringLiteral("text"), 3), false, DecodeError::Kind::typeMismatch},
        {"duration a string", with(minimal(), QStringLiteral("duration"), QStringLiteral("2.5")), false,
         DecodeError::Kind::typeMismatch},
        {"hasAudio a number", with(minimal(), QStringLiteral("hasAudio"), 1), false, DecodeError::Kind::typeMismatch},
        {"translated a string", with(minimal(), QStringLiteral("translated"), QStringLiteral("yes")), false,
         DecodeError::Kind::typeMismatch},
        {"saidInEnglish with a number", with(minimal(), QStringLiteral("saidInEnglish"), QJsonArray{1}), false,
         DecodeError::Kind::typeMismatch},
        {"tip without headline",
         with(minimal(), QStringLiteral("tip"), with(tipJson(), QStringLiteral("headline"), missing)), false,
         DecodeError::Kind::keyNotFound},
        {"id not a UUID", with(minimal(), QStringLiteral("id"), QStringLiteral("../../etc/passwd")), false},
        {"id in braces", with(minimal(), QStringLiteral("id"), QLatin1Char('{') + kId + QLatin1Char('}')), false},
        {"date without zone", with(minimal(), QStringLiteral("createdAt"), QStringLiteral("2026-01-15T09:00:00")),
         false},
        {"date only", with(minimal(), QStringLiteral("createdAt"), QStringLiteral("2026-01-15")), false},
        {"date as seconds", with(minimal(), QStringLiteral("createdAt"), 1768467600), false,
         DecodeError::Kind::typeMismatch},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded<HistoryEntry> e = HistoryEntry::fromJson(c.json);
        // This has to be an ASSERT, because the error is read below only if decoding failed as
        // expected. It leaves the whole test, so the rows after a mismatch are not tried. The
        // message asks for the error only when there is one.
        ASSERT_EQ(e.ok(), c.decodes) << (e.ok() ? std::string() : e.error().description().toStdString());
        if (!c.decodes) {
            EXPECT_EQ(e.error().kind, c.kind);
        }
    }
}

TEST(HistoryEntryTest, OptionalKeysReadAsWrittenAndRoundTrip)
{
    const HistoryEntry plain = HistoryEntry::fromJson(minimal()).value();
    // The id comes back in the upper case of the input; the lowercase row in the table above only
    // shows that such an id is accepted.
    EXPECT_EQ(plain.idString(), kId);
    EXPECT_EQ(plain.createdAt, QDateTime(QDate(2026, 1, 15), QTime(9, 0), Qt::UTC));
    EXPECT_FALSE(plain.tip);
    EXPECT_TRUE(plain.also.isEmpty());
    // An optional in a condition tests presence, so "translated" would count here even if it held
    // false.
    EXPECT_FALSE(plain.rawText || plain.translated || plain.saidInEnglish || plain.noSpeech || plain.appId);

    // Written with "also" empty and no "tip".
    const QJsonObject written = plain.toJson();
    // The empty array must be written, since an entry without "also" is refused on reading.
    EXPECT_EQ(written.value(QStringLiteral("also")), QJsonArray());
    EXPECT_FALSE(written.contains(QStringLiteral("tip")));
    EXPECT_EQ(HistoryEntry::fromJson(written).value(), plain);

    // translated false and an empty saidInEnglish are present values, kept as such.
    QJsonObject o = with(with(minimal(), QStringLiteral("translated"), false), QStringLiteral("saidInEnglish"),
                         QJsonArray());
    const HistoryEntry kept = HistoryEntry::fromJson(o).value();
    EXPECT_EQ(kept.translated, false);
    EXPECT_EQ(kept.saidInEnglish, QStringList());
    // Equality also tells a present false or empty list from an absent one.
    EXPECT_NE(kept, plain);

    // Every field through a round trip.
    HistoryEntry full = plain;
    full.rawText = QStringLiteral("hello there");
    full.tip = CoachTip::fromJson(tipJson()).value();
    // The values are given by position, so a change in the order of the members of CoachAside has
    // to be followed here.
    full.also = {CoachAside{CoachTipKind::vocabulary, 2, QStringLiteral("big"), QStringLiteral("huge"), std::nullopt,
                            QStringLiteral("Stronger."), BriefForm::inlined, QStringLiteral("big")}};
    full.appId = QStringLiteral("org.xfce.mousepad");
    full.scoreId = QStringLiteral("score-1");
    full.translated = true;
    full.tryNext = TryNext{QStringLiteral("hola"), QStringLiteral("hello"), std::nullopt};
    full.saidInEnglish = QStringList{QStringLiteral("okay")};
    full.noSpeech = true;
    // Goes through the JSON text and not just the object tree, so it also covers what printing and
    // parsing do to the values.
    EXPECT_EQ(HistoryEntry::fromJson(QJsonDocument::fromJson(QJsonDocument(full.toJson()).toJson()).object()).value(),
              full);
}

TEST(HistoryEntryTest, DatesAreWrittenInWholeSecondsAndDurationsAlwaysAsNumbers)
{
    HistoryEntry e = HistoryEntry::fromJson(minimal()).value();
    // 10:30:05.750 at an offset of 3600 seconds is 09:30:05.750 in UTC. The fraction is cut off,
    // not rounded, or the text would end in :06.
    e.createdAt = QDateTime(QDate(2026, 1, 15), QTime(10, 30, 5, 750), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(e.toJson().value(QStringLiteral("createdAt")).toString(), QStringLiteral("2026-01-15T09:30:05Z"));
    // In memory the fraction stays: the reloaded entry is a different instant.
    EXPECT_NE(HistoryEntry::fromJson(e.toJson()).value(), e);

    // JSON has no form for these values, and Qt prints them as null. A number must stand in for
    // them, so that the duration can be read again.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        e.duration = bad;
        const QJsonValue d = e.toJson().value(QStringLiteral("duration"));
        EXPECT_TRUE(d.isDouble());
        EXPECT_EQ(d.toDouble(), 0.0);
    }
    // A NaN duration never compares equal, not even to itself.
    e.duration = std::numeric_limits<double>::quiet_NaN();
    // Follows from floating-point rules. A comparison of entries as a whole can therefore only
    // succeed when the duration is a real number.
    EXPECT_NE(e, e);
}

TEST(CoachTipTest, ReadingRulesOfTheFindings)
{
    // Score defaults to 3 and is kept within 1 to 5; an unknown kind is phrasing; an unknown
    // form and a target of the wrong type are absent.
    const CoachTip lenient = CoachTip::fromJson(with(with(with(with(with(tipJson(), QStringLiteral("score"), kMissing),
                                                                    QStringLiteral("kind"), QStringLiteral("idiom")),
                                                               QStringLiteral("form"), QStringLiteral("poster")),
                                                          QStringLiteral("target"), 7),
                                                     QStringLiteral("alternatives"), kMissing))
                                 .value();
    // The key was taken out, so this is the default and not a limit being applied.
    EXPECT_EQ(lenient.score, 3);
    EXPECT_EQ(lenient.kind, CoachTipKind::phrasing);
    EXPECT_EQ(lenient.form, std::nullopt);
    EXPECT_EQ(lenient.target, std::nullopt);
    EXPECT_TRUE(lenient.alternatives.isEmpty());
    // Scores outside the range move to the nearer end, 9 to 5 here and -2 to 1 below, and the
    // finding is still accepted.
    EXPECT_EQ(CoachTip::fromJson(with(tipJson(), QStringLiteral("score"), 9)).value().score, 5);
    EXPECT_EQ(CoachTip::fromJson(with(tipJson(), QStringLiteral("score"), -2)).value().score, 1);
    // The leniency has an end: a tip without its explanation is refused.
    EXPECT_FALSE(CoachTip::fromJson(with(tipJson(), QStringLiteral("explanation"), kMissing)).ok());

    // An aside needs only kind, before and after.
    const QJsonObject aside{{QStringLiteral("kind"), QStringLiteral("gap")},
                            {QStringLiteral("before"), QStringLiteral("la cosa")},
                            {QStringLiteral("after"), QStringLiteral("the thing")},
                            {QStringLiteral("form"), QStringLiteral("say")}};
    const CoachAside a = CoachAside::fromJson(aside).value();
    EXPECT_EQ(a.kind, CoachTipKind::gap);
    // The object has no score, so an aside gets the same default as a tip.
    EXPECT_EQ(a.score, 3);
    EXPECT_EQ(a.form, BriefForm::say);
    EXPECT_EQ(CoachAside::fromJson(a.toJson()).value(), a);
    EXPECT_FALSE(CoachAside::fromJson(with(aside, QStringLiteral("after"), kMissing)).ok());

    EXPECT_FALSE(TryNext::fromJson(QJsonObject{{QStringLiteral("said"), QStringLiteral("hola")}}).ok());
}
