/*
 * Checks how the dictionary's JSON is read and written: which members must be there, what an
 * unknown value turns into, and that encoding gives back the object that was decoded. Cases start
 * from a complete object and take away or replace one member with the two small helpers, so a
 * failed decode points to that member. Decoding returns a result that may hold an error, so the
 * value is used only after ok() has been checked or where success is expected. The last test
 * covers the fixed list of categories with their titles and colours.
 */
#include "dictionary/DictionaryTerms.h"
#include "dictionary/TermJson.h"
#include "support/TestTexts.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// The object is taken by value, so the caller's copy stays whole. This lets calls be nested and
// one base serve many cases.
QJsonObject without(QJsonObject o, const char* key)
{
    o.remove(QLatin1String(key));
    return o;
}

// Inserting under a key that exists replaces its value, so this serves both to add a member and to
// spoil one.
QJsonObject with(QJsonObject o, const char* key, const QJsonValue& value)
{
    o.insert(QLatin1String(key), value);
    return o;
}

TEST(DictionaryTerms, PayloadPresenceRules)
{
    const QJsonObject entry = termJson(QStringLiteral("Voxquill"), {QStringLiteral("vox quill")});
    struct Case {
        const char* name;
        QJsonObject payload;
        bool decodes;
    };
    const QJsonObject base = payloadJson({entry}, true);
    // Three rules show here. A missing or null notKept is read as an empty list, while heardAs
    // must be a real list and null won't do. A category with unknown text is accepted, but a
    // number in its place is not. Numbers aren't read from text either: a useCount of "3" fails
    // the whole payload.
    const Case cases[] = {
        {"no notKept", base, true},
        {"null notKept", with(base, "notKept", QJsonValue::Null), true},
        {"no insights", without(base, "insights"), false},
        {"unknown category", payloadJson({with(entry, "category", QStringLiteral("planet"))}), true},
        {"numeric category", payloadJson({with(entry, "category", 4)}), false},
        {"no optional members",
         payloadJson({without(without(without(without(entry, "restsAt"), "purgesAt"), "familySize"), "why")}), true},
        {"no heardAs", payloadJson({without(entry, "heardAs")}), false},
        {"null heardAs", payloadJson({with(entry, "heardAs", QJsonValue::Null)}), false},
        {"no fixCount", payloadJson({without(entry, "fixCount")}), false},
        {"string useCount", payloadJson({with(entry, "useCount", QStringLiteral("3"))}), false},
    };
    for (const Case& c : cases) {
        const Decoded<DictionaryPayload> decoded = DictionaryPayload::fromJson(c.payload);
        EXPECT_EQ(decoded.ok(), c.decodes) << c.name;
        if (decoded.ok()) {
            EXPECT_TRUE(decoded->notKept.isEmpty()) << c.name;
            EXPECT_EQ(decoded->terms.size(), 1) << c.name;
        }
    }
    // The index is tied to the order of the table: row 3 is the unknown category. A row added
    // above it would make these lines check another case.
    const auto planet = DictionaryPayload::fromJson(cases[3].payload);
    ASSERT_TRUE(planet.ok());
    EXPECT_EQ(planet->terms[0].category, TermCategory::other);
    EXPECT_EQ(DictionaryPayload::fromJson(base)->terms[0].heardAs, QStringList{QStringLiteral("vox quill")});
    EXPECT_TRUE(DictionaryPayload::fromJson(base)->insights);
}

TEST(DictionaryTerms, EncodesBackToTheSameJson)
{
    QJsonObject entry = termJson(QStringLiteral("Kubernetes"), {QStringLiteral("cube a net ease")},
                                 QStringLiteral("learned"));
    // Whole objects are compared, so a key too many fails just like one missing. An absent
    // optional member must be left out, not written as null.
    EXPECT_EQ(DictionaryEntry::fromJson(entry)->toJson(), entry); // no why: no "why" key

    const QJsonObject why{{QStringLiteral("decision"), QStringLiteral("keep")},
                          {QStringLiteral("confidence"), 0.75},
                          {QStringLiteral("reason"), QStringLiteral("fixed three times")},
                          {QStringLiteral("gateVersion"), 4},
                          {QStringLiteral("evidence"),
                           QJsonObject{{QStringLiteral("fixes"), 3},
                                       {QStringLiteral("days"), 2},
                                       {QStringLiteral("apps"), QJsonArray{QStringLiteral("mousepad")}},
                                       {QStringLiteral("removals"), 0}}},
                          {QStringLiteral("history"),
                           QJsonArray{QJsonObject{{QStringLiteral("decision"), QStringLiteral("watch")},
                                                  {QStringLiteral("sightings"), 1},
                                                  {QStringLiteral("at"), QStringLiteral("2026-11-30T08:00:00Z")}}}},
                          {QStringLiteral("bounded"), true},
                          {QStringLiteral("judgedAt"), QStringLiteral("2026-12-01T09:00:00Z")}};
    // The same entry now gets the optional members, including the nested evidence and history, to
    // show that nothing is lost on the way in and out.
    entry.insert(QStringLiteral("why"), why);
    entry.insert(QStringLiteral("familySize"), 2);
    entry.insert(QStringLiteral("restsAt"), QStringLiteral("2027-01-01T00:00:00Z"));
    const auto decoded = DictionaryEntry::fromJson(entry);
    ASSERT_TRUE(decoded.ok()) << decoded.error().description().toStdString();
    EXPECT_EQ(decoded->toJson(), entry);
    EXPECT_EQ(decoded->why->evidence.apps, QStringList{QStringLiteral("mousepad")});

    // The why itself may be missing from an entry, but once it is there its evidence is required.
    EXPECT_FALSE(TermWhy::fromJson(without(why, "evidence")).ok());

    const QJsonObject form{{QStringLiteral("form"), QStringLiteral("teh")},
                           {QStringLiteral("status"), QStringLiteral("declined")},
                           {QStringLiteral("reason"), QStringLiteral("typo")},
                           {QStringLiteral("category"), QStringLiteral("not-a-category")},
                           {QStringLiteral("sightings"), 5},
                           {QStringLiteral("lastSeenAt"), QStringLiteral("2026-12-01T09:00:00Z")}};
    const auto declined = NotKeptForm::fromJson(form);
    ASSERT_TRUE(declined.ok());
    // Here the category stays plain text, unlike that of a term, where an unknown one becomes
    // other. That is why even this value is written back unchanged.
    EXPECT_EQ(declined->category, QStringLiteral("not-a-category"));
    EXPECT_EQ(declined->toJson(), form);
}

TEST(DictionaryTerms, AddedTermNeedsCommonWord)
{
    const QJsonObject entry = termJson(QStringLiteral("Anya"));
    const auto added = AddedTerm::fromJson(
        QJsonObject{{QStringLiteral("term"), entry}, {QStringLiteral("commonWord"), true}});
    ASSERT_TRUE(added.ok());
    EXPECT_TRUE(added->commonWord);
    // A missing commonWord is an error and is not read as false.
    EXPECT_FALSE(AddedTerm::fromJson(QJsonObject{{QStringLiteral("term"), entry}}).ok());
}

TEST(DictionaryTerms, CategoriesInOrderWithTitlesAndColours)
{
    const QList<TermCategory> all = TermCategories::all();
    QStringList wire;
    for (TermCategory c : all)
        wire << toWire(c);
    // Both the order and the spelling are fixed: these are the words used in the JSON.
    EXPECT_EQ(wire, QStringList({"person", "product", "organisation", "term", "acronym", "place", "other"}));
    for (TermCategory c : all) {
        // The category other is the only one without a filter title, so it is not offered as a
        // filter.
        EXPECT_EQ(TermCategories::filterTitle(c).has_value(), c != TermCategory::other)
            << wire[all.indexOf(c)].toStdString();
        // qtTrId gives back the id itself when it finds no translation, so a title that starts
        // with "dictionary." would be an untranslated one.
        EXPECT_FALSE(TermCategories::title(c).startsWith(QLatin1String("dictionary.")));
    }
    // Matching is exact in case: "person" is a category, while "Person" is unknown and falls back
    // to other.
    EXPECT_EQ(TermCategories::fromText(QStringLiteral("Person")), TermCategory::other);
    const auto [fill, ink] = TermCategories::colors(TermCategory::organisation);
    EXPECT_EQ(fill, QColor(0xF1, 0xE5, 0xD6));
    EXPECT_EQ(ink, QColor(0x6B, 0x4A, 0x1F));
    // The fill must be fully opaque, so the colour shown doesn't depend on what lies beneath it.
    EXPECT_EQ(fill.alpha(), 255);
}

} // namespace
