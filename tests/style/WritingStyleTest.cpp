/*
 * Checks the writing style chosen for each category of app, from the vocabulary of categories and
 * choices up to the sample texts shown for them. A WritingStyles value holds one stored choice per
 * category, and reading it through the subscript or wireValue yields the category's default when
 * the stored choice is not allowed there. Setting a choice refuses what the category forbids,
 * whereas decoding JSON keeps it, and several tests turn on that difference. The JSON words are
 * exact and case-sensitive, and unusable members fall back one by one.
 */
#include "style/WritingStyle.h"

#include "support/TestTexts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>

using namespace vq;

namespace {

using C = StyleCategory;
using S = StyleChoice;

// Lists the effective choices in the order of allCases(), personal, work, email, other, so one
// comparison covers the whole value and also pins that order.
QStringList wireValues(const WritingStyles& styles)
{
    QStringList values;
    for (StyleCategory c : StyleCategory::allCases())
        values << styles.wireValue(c);
    return values;
}

Decoded<WritingStyles> decode(const char* json) { return Json::parseAs<WritingStyles>(json); }

TEST(WritingStyles, DefaultsAndWhatEachCategoryAllows)
{
    EXPECT_EQ(wireValues(WritingStyles()),
              (QStringList{"personal:casual", "work:formal", "email:formal", "other:formal"}));
    // The order inside allowed matters: the lists are compared as they stand, and the sample test
    // below relies on formal being first and the category's own extra choice third.
    const struct {
        StyleCategory category;
        QList<StyleChoice> allowed;
        StyleChoice fallback;
    } table[] = {
        {C::personal, {S::formal, S::casual, S::veryCasual}, S::casual},
        {C::work, {S::formal, S::casual, S::excited}, S::formal},
        {C::email, {S::formal, S::casual, S::asSpoken}, S::formal},
        {C::other, {S::formal, S::casual, S::excited}, S::formal},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.category.allowedChoices(), row.allowed) << toWire(row.category).toStdString();
        EXPECT_EQ(row.category.defaultChoice(), row.fallback);
        // Tries each choice on a fresh value, so no row sees an earlier change. For personal,
        // "excited" is refused and casual stays; "very-casual" is taken.
        for (StyleChoice choice : StyleChoice::allCases()) {
            WritingStyles styles;
            styles.setChoice(row.category, choice);
            // A choice the category does not allow leaves the value as it was.
            EXPECT_EQ(styles[row.category], row.allowed.contains(choice) ? choice : row.fallback);
            // Equal to the defaults when the choice was refused or was the default already. Work
            // with casual differs, work with formal does not, and work with "as-spoken" is refused
            // and so stays equal.
            EXPECT_EQ(styles == WritingStyles(), !row.allowed.contains(choice) || choice == row.fallback);
        }
    }
}

TEST(WritingStyles, AssigningThroughTheSubscript)
{
    WritingStyles styles;
    // Refused without an error: the value still reads casual, and a later allowed choice goes
    // through as usual.
    styles.setChoice(C::personal, S::excited);
    EXPECT_EQ(styles.wireValue(C::personal), QStringLiteral("personal:casual"));
    styles.setChoice(C::personal, S::veryCasual);
    EXPECT_EQ(styles.wireValue(C::personal), QStringLiteral("personal:very-casual"));
    styles.setChoice(C::email, S::asSpoken);
    EXPECT_EQ(styles.wireValue(C::email), QStringLiteral("email:as-spoken"));
    EXPECT_EQ(WritingStyles::fromJson(styles.toJson()).value(), styles);
}

TEST(WritingStyles, DecodingIsLenientMemberByMember)
{
    // In the third case only "excited" for work is usable: null, the capitalised "Formal" and the
    // number 3 each give their category's default, and the unknown key is ignored. One bad member
    // does not spoil its neighbours.
    const struct {
        const char* json;
        QStringList wire;
    } cases[] = {
        {R"({"email":"as-spoken"})", {"personal:casual", "work:formal", "email:as-spoken", "other:formal"}},
        {R"({})", {"personal:casual", "work:formal", "email:formal", "other:formal"}},
        {R"({"personal":null,"work":"excited","email":"Formal","other":3,"extra":"casual"})",
         {"personal:casual", "work:excited", "email:formal", "other:formal"}},
        {R"({"personal":"very-casual","work":"casual","email":"casual","other":"excited"})",
         {"personal:very-casual", "work:casual", "email:casual", "other:excited"}},
        {R"({"personal":"veryCasual"})", {"personal:casual", "work:formal", "email:formal", "other:formal"}},
    };
    for (const auto& c : cases) {
        const Decoded<WritingStyles> d = decode(c.json);
        ASSERT_TRUE(d.ok()) << c.json;
        EXPECT_EQ(wireValues(d.value()), c.wire) << c.json;
    }
    // Leniency stops at the top level: an array, a string, null, broken text and empty input all
    // fail to decode instead of giving defaults.
    for (const char* bad : {R"(["casual"])", R"("casual")", "null", "not json", ""})
        EXPECT_FALSE(decode(bad).ok()) << bad;
}

TEST(WritingStyles, AStoredChoiceTheCategoryForbidsIsHiddenButKept)
{
    // "excited" is a known word but not one personal allows. Decoding keeps it, storedChoice and
    // toJson still show it, and the subscript and wireValue show casual, so saving again does not
    // lose what was stored.
    const WritingStyles styles = decode(R"({"personal":"excited","work":"formal"})").value();
    EXPECT_EQ(styles.storedChoice(C::personal), S::excited);
    EXPECT_EQ(styles[C::personal], S::casual);
    EXPECT_EQ(styles.wireValue(C::personal), QStringLiteral("personal:casual"));
    EXPECT_EQ(styles.toJson().value(QStringLiteral("personal")).toString(), QStringLiteral("excited"));
    EXPECT_NE(styles, WritingStyles()); // equality is of the stored fields
    // An untouched value still writes all four members. The names come out alphabetically because
    // QJsonObject keeps its keys sorted, not in category order.
    EXPECT_EQ(QJsonDocument(WritingStyles().toJson()).object().keys(),
              (QStringList{"email", "other", "personal", "work"}));
}

TEST(StyleVocabulary, RawValuesMatchExactly)
{
    QStringList raw;
    for (StyleChoice c : StyleChoice::allCases())
        raw << toWire(c);
    // These words are what gets stored, so renaming one would make existing settings fall back to
    // the default.
    EXPECT_EQ(raw, (QStringList{"formal", "casual", "very-casual", "excited", "as-spoken"}));
    for (StyleChoice c : StyleChoice::allCases())
        EXPECT_EQ(fromWire<StyleChoice>(toWire(c)), c);
    for (StyleCategory c : StyleCategory::allCases())
        EXPECT_EQ(fromWire<StyleCategory>(toWire(c)), c);
    // The spellings used in C++ and in text keys, such as "asSpoken", are not wire words; only the
    // hyphenated form is read.
    for (const char* bad : {"Formal", "veryCasual", "asSpoken", "as spoken", ""})
        EXPECT_EQ(fromWire<StyleChoice>(QString::fromLatin1(bad)), std::nullopt) << bad;
    for (const char* bad : {"Personal", "mail", ""})
        EXPECT_EQ(fromWire<StyleCategory>(QString::fromLatin1(bad)), std::nullopt) << bad;
}

TEST(StyleVocabulary, TitlesTagsAndDetails)
{
    test::TestTexts texts({{QStringLiteral("style.tag.work"), QStringLiteral("Work")},
                           {QStringLiteral("style.choice.veryCasual"), QStringLiteral("Very casual")},
                           {QStringLiteral("style.tag.asSpoken"), QStringLiteral("Spoken")},
                           {QStringLiteral("style.category.personal"), QStringLiteral("Personal")}});
    EXPECT_EQ(StyleCategory(C::work).tagTitle(), QStringLiteral("Work"));
    EXPECT_EQ(StyleCategory(C::other).tagTitle(), std::nullopt);
    EXPECT_EQ(StyleChoice(S::veryCasual).title(), QStringLiteral("Very casual"));
    EXPECT_EQ(StyleChoice(S::asSpoken).tagTitle(), QStringLiteral("Spoken"));
    EXPECT_EQ(StyleCategory(C::personal).title(), QStringLiteral("Personal"));

    // Formal and casual have a description of their own for email, and the other pairs checked
    // here use the choice's general one. The keys are C strings, so STREQ compares their
    // characters and not their addresses.
    EXPECT_STREQ(StyleChoice(S::formal).detailKey(C::email), "style.choice.formal.email");
    EXPECT_STREQ(StyleChoice(S::casual).detailKey(C::email), "style.choice.casual.email");
    EXPECT_STREQ(StyleChoice(S::asSpoken).detailKey(C::email), "style.choice.asSpoken.detail");
    EXPECT_STREQ(StyleChoice(S::formal).detailKey(C::work), "style.choice.formal.detail");
    EXPECT_STREQ(StyleChoice(S::veryCasual).detailKey(C::personal), "style.choice.veryCasual.detail");
}

TEST(StyleSamples, EachChoiceShowsItsSampleAndMarksLieInTheText)
{
    const QString signer = QStringLiteral("Ana Lima");
    for (StyleCategory category : StyleCategory::allCases()) {
        const QList<StyleChoice> allowed = category.allowedChoices();
        // The third allowed choice is the one besides formal and casual: very casual for personal,
        // excited for work and other, as spoken for email.
        const StyleSample third = allowed[2].example(category, signer);
        EXPECT_TRUE(allowed[0].example(category, signer).marks.isEmpty()); // formal marks nothing
        for (StyleChoice choice : StyleChoice::allCases()) {
            const StyleSample sample = choice.example(category, signer);
            // A mark is a piece of the sample's own text, so one that no longer occurs in it would
            // point at nothing. Rewording a sample means revisiting its marks.
            for (const QString& mark : sample.marks)
                EXPECT_TRUE(sample.text.contains(mark)) << mark.toStdString() << " in " << sample.text.toStdString();
            // Choices other than formal and casual share the category's third sample, even those
            // the category does not allow.
            EXPECT_TRUE(choice == S::formal || choice == S::casual || sample == third) << toWire(choice).toStdString();
        }
    }
    // As spoken is not a work choice, so this is the text that excited gives for work.
    const StyleSample work = StyleChoice(S::asSpoken).example(C::work, signer);
    EXPECT_EQ(work.text, QStringLiteral("Importer is done! Need a review on the schema change before noon!"));
    EXPECT_EQ(work.marks, (QStringList{"done!", "noon!"}));

    const StyleSample letter = StyleChoice(S::formal).example(C::email, signer);
    EXPECT_TRUE(letter.text.startsWith(QStringLiteral("Hi Maya,\n\nCould you send")));
    // The signer's name passed in closes the letter, after a blank line and the sign-off.
    EXPECT_TRUE(letter.text.endsWith(QStringLiteral("\n\nBest,\nAna Lima")));
    EXPECT_EQ(StyleChoice(S::casual).example(C::email, signer).marks, (QStringList{"Maya,", "Thanks!"}));
    // U+2019 is the typographic apostrophe; a plain ASCII one in the sample would fail here.
    EXPECT_TRUE(StyleChoice(S::casual).example(C::personal, signer).text.contains(QChar(0x2019)));
}

} // namespace
