/*
 * Checks the languages offered for dictation, with their names and order in a given interface
 * language, the dictation codes that locale identifiers come down to, and the wider table of
 * spoken languages with its search and suggestions. The codesOf() overloads reduce both kinds of
 * list to codes, which stay the same while names change with the interface language.
 * SpokenLanguagesTest shares one English table among its tests, and the tests outside it build
 * what they need.
 */
#include "style/DictationLanguage.h"

#include "core/LocaleText.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QSet>

using namespace vq;

namespace {

// Keeps the order of the list, so comparing the codes checks the sorting as well as the contents.
QStringList codesOf(const QList<DictationLanguage>& list)
{
    QStringList codes;
    for (const DictationLanguage& l : list)
        codes << l.code();
    return codes;
}

QStringList codesOf(const QList<SpokenLanguages::Item>& items)
{
    QStringList codes;
    for (const SpokenLanguages::Item& i : items)
        codes << i.code;
    return codes;
}

TEST(DictationLanguage, NamesRemapChineseAndPortuguese)
{
    const QString en = QStringLiteral("en");
    // A bare "pt" means Portugal here, so its name has to say so beside "pt-br". The two Chinese
    // codes carry a region but are named by script.
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("pt"), en), QStringLiteral("Portuguese (Portugal)"));
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("pt-br"), en), QStringLiteral("Portuguese (Brazil)"));
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("zh-cn"), en), QStringLiteral("Chinese (Simplified)"));
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("zh-tw"), en), QStringLiteral("Chinese (Traditional)"));
    // The second argument decides the language of the name. The name keeps the small initial that
    // French gives it, unlike the names of SpokenLanguages, which are capitalised.
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("de"), QStringLiteral("fr")), QStringLiteral("allemand"));
    // A code the data cannot name is its own name.
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("qaa"), en), QStringLiteral("qaa"));
    EXPECT_EQ(DictationLanguage::name(QStringLiteral("not a code"), en), QStringLiteral("not a code"));
}

TEST(DictationLanguage, FortyEntriesSortedByNameInAnyLanguage)
{
    EXPECT_EQ(DictationLanguage::catalogue().size(), 40);
    // A set drops repeats, so forty here means that no code occurs twice.
    EXPECT_EQ(QSet<QString>(DictationLanguage::catalogue().begin(), DictationLanguage::catalogue().end()).size(), 40);
    // The catalogue is in the order of the English names.
    EXPECT_EQ(codesOf(DictationLanguage::sorted(QStringLiteral("en"))), DictationLanguage::catalogue());
    // The interface language may reorder the entries but must not lose or repeat one, and that
    // holds for the tag "xx" too.
    for (const char* tag : {"fr", "de", "ja", "ar", "zh-Hant", "xx"}) {
        const QStringList codes = codesOf(DictationLanguage::sorted(QString::fromLatin1(tag)));
        EXPECT_EQ(codes.size(), 40) << tag;
        EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 40) << tag;
    }
    // French: "allemand, anglais, arabe..."; "hébreu" between "grec" and "hindi"; "tchèque" after
    // "tamoul".
    const QStringList fr = codesOf(DictationLanguage::sorted(QStringLiteral("fr")));
    EXPECT_EQ(fr.mid(0, 3), (QStringList{"de", "en", "ar"}));
    // Comparing plain character values would put "hébreu" after "hindi", since é has a higher
    // value than i. The order must treat it as an e with an accent.
    EXPECT_EQ(fr.indexOf(QStringLiteral("he")), fr.indexOf(QStringLiteral("el")) + 1);
    EXPECT_EQ(fr.indexOf(QStringLiteral("hi")), fr.indexOf(QStringLiteral("he")) + 1);
    EXPECT_GT(fr.indexOf(QStringLiteral("cs")), fr.indexOf(QStringLiteral("ta")));

    // Names follow the interface language.
    const QLocale before;
    // The default locale belongs to the whole process, so it is put back below. The checks in
    // between are EXPECTs, which carry on after a failure and so can't skip that step.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(DictationLanguage::all().size(), 40);
    EXPECT_EQ(DictationLanguage(QStringLiteral("en")).name(), QStringLiteral("Englisch"));
    QLocale::setDefault(before);
}

TEST(DictationLanguage, DictationCodeOfIdentifiers)
{
    // Chinese is settled by script or region: Hant, TW and HK lead to "zh-tw", while Hans, CN and
    // a bare "zh" lead to "zh-cn". Portuguese keeps only Brazil apart. Other identifiers are cut
    // to their language in lower case, so "sr-Latn-RS" gives "sr". Underscores count as hyphens.
    // Nothing is refused: "C" gives "c" and empty stays empty, so a result doesn't prove that the
    // language is offered.
    const struct {
        const char* identifier;
        const char* code;
    } cases[] = {
        {"zh-Hant-TW", "zh-tw"},
        {"zh-Hant", "zh-tw"},
        {"zh-TW", "zh-tw"},
        {"zh_TW", "zh-tw"},
        {"zh-HK", "zh-tw"},
        {"zh_HK", "zh-tw"},
        {"zh-Hans-CN", "zh-cn"},
        {"zh", "zh-cn"},
        {"zh_CN", "zh-cn"},
        {"pt-BR", "pt-br"},
        {"pt_BR", "pt-br"},
        {"pt-PT", "pt"},
        {"pt", "pt"},
        {"en-US", "en"},
        {"fr_CA", "fr"},
        {"DE", "de"},
        {"sr-Latn-RS", "sr"},
        {"C", "c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DictationLanguage::dictationCode(QString::fromLatin1(c.identifier)), QLatin1String(c.code))
            << c.identifier;
}

class SpokenLanguagesTest : public ::testing::Test {
protected:
    // Static because the fixture object is made anew for each test while the table lasts for the
    // suite. It is null outside this suite, so the plain SpokenLanguages tests can't use it.
    static void SetUpTestSuite() { english = new SpokenLanguages::Table(QStringLiteral("en")); }
    static void TearDownTestSuite() { delete english; }
    static inline SpokenLanguages::Table* english = nullptr;
};

TEST_F(SpokenLanguagesTest, TheTableSplitsChineseAndPortugueseAndIsSortedByName)
{
    const QList<SpokenLanguages::Item>& items = english->items();
    const QStringList codes = codesOf(items);
    EXPECT_GT(codes.size(), 100);
    for (const char* code : {"zh-cn", "zh-tw", "pt-br", "pt", "en", "fr", "haw"})
        EXPECT_TRUE(codes.contains(QLatin1String(code))) << code;
    // The bare "zh" gives way to its two variants, whereas "pt" stays as the code for Portugal.
    EXPECT_FALSE(codes.contains(QStringLiteral("zh")));
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), codes.size());

    // Asks that no item belongs before its neighbour, so two equal names side by side would pass.
    const LocaleText::NameOrder before(QStringLiteral("en"));
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_FALSE(before(items[i].name, items[i - 1].name)) << items[i].name.toStdString();
    for (const SpokenLanguages::Item& item : items) {
        // A name equal to the code would mean that English has no name for the language, and such
        // languages don't belong in the table.
        EXPECT_NE(item.name, item.code);
        EXPECT_EQ(item.name, LocaleText::capitalized(item.name));
        EXPECT_EQ(item.autonym, LocaleText::capitalized(item.autonym));
    }
}

TEST(SpokenLanguages, LanguagesTheInterfaceCannotNameAreLeftOut)
{
    // Hawaiian names few languages: the rest would show as bare codes ("Agq").
    for (const char* tag : {"fr", "haw"}) {
        const QString locale = QString::fromLatin1(tag);
        const QStringList codes = codesOf(SpokenLanguages::Table(locale).items());
        const LocaleText::Namer namer(locale);
        int unnamed = 0;
        for (const QString& code : LocaleText::availableLanguageCodes()) {
            // The table handles these two itself, by splitting them into variants, so the Namer's
            // answer for the bare code doesn't settle whether they are listed.
            if (code == QLatin1String("zh") || code == QLatin1String("pt"))
                continue;
            const bool named = namer.localeName(code).has_value();
            unnamed += named ? 0 : 1;
            // Checks both directions at once: a code with a name must be in the table and one
            // without must not.
            EXPECT_EQ(codes.contains(code), named) << tag << " " << code.toStdString();
        }
        // Without an unnamed language the loop would have shown nothing about leaving languages
        // out.
        EXPECT_GT(unnamed, 0) << tag;
    }
}

TEST_F(SpokenLanguagesTest, ItemsCarryTheirOwnNames)
{
    const SpokenLanguages::Item chinese = SpokenLanguages::item(QStringLiteral("zh-cn"), QStringLiteral("en"));
    EXPECT_EQ(chinese.code, QStringLiteral("zh-cn"));
    EXPECT_EQ(chinese.name, QStringLiteral("Chinese (Simplified)"));
    // The expected name is asked of the locale data under the script tag, as "zh-cn" stands for
    // Simplified Chinese whatever the region.
    EXPECT_EQ(chinese.autonym, LocaleText::Namer(QStringLiteral("zh-Hans")).localeName(QStringLiteral("zh-Hans")));
    EXPECT_NE(chinese.autonym, chinese.name);

    const SpokenLanguages::Item portuguese = SpokenLanguages::item(QStringLiteral("pt"), QStringLiteral("fr"));
    EXPECT_EQ(portuguese.name, QStringLiteral("Portugais (Portugal)")); // capitalised
    EXPECT_EQ(SpokenLanguages::item(QStringLiteral("fr"), QStringLiteral("en")).autonym, QStringLiteral("Français"));

    // Portuguese's own name for Portuguese, not for the Brazilian variant.
    EXPECT_EQ(SpokenLanguages::item(QStringLiteral("pt-br"), QStringLiteral("en")).shortAutonym(),
              QStringLiteral("Português"));
    EXPECT_EQ(SpokenLanguages::item(QStringLiteral("de"), QStringLiteral("en")).shortAutonym(),
              QStringLiteral("Deutsch"));

    // Nothing to name it by: the code stands in for both names.
    const SpokenLanguages::Item unknown = SpokenLanguages::item(QStringLiteral("qaa"), QStringLiteral("en"));
    // The code is capitalised like any other name, where DictationLanguage::name() returns it
    // unchanged as "qaa".
    EXPECT_EQ(unknown.name, QStringLiteral("Qaa"));
    EXPECT_EQ(unknown.autonym, QStringLiteral("Qaa"));
    EXPECT_EQ(unknown.shortAutonym(), QStringLiteral("Qaa"));
}

TEST_F(SpokenLanguagesTest, SearchIgnoresCaseAndAccentsAndKeepsTheOrder)
{
    const QList<SpokenLanguages::Item> fran = english->search(QStringLiteral("FRAN"));
    EXPECT_TRUE(codesOf(fran).contains(QStringLiteral("fr")));
    // Checked one way only: an item with "fran" in its name must be found, but a found item may
    // match elsewhere. French itself is such a case, found through "Français".
    for (const SpokenLanguages::Item& item : english->items())
        EXPECT_TRUE(!item.name.contains(QStringLiteral("fran"), Qt::CaseInsensitive) || fran.contains(item))
            << item.name.toStdString();
    // Without the cedilla of "Français", and without the accent of "Português".
    EXPECT_TRUE(codesOf(english->search(QStringLiteral("francais"))).contains(QStringLiteral("fr")));
    const QStringList portugues = codesOf(english->search(QStringLiteral("PORTUGUES")));
    EXPECT_TRUE(portugues.contains(QStringLiteral("pt")));
    EXPECT_TRUE(portugues.contains(QStringLiteral("pt-br")));
    // By code, and in the table's order.
    EXPECT_TRUE(codesOf(english->search(QStringLiteral("zh-t"))).contains(QStringLiteral("zh-tw")));
    const QStringList all = codesOf(english->items());
    const QStringList found = codesOf(english->search(QStringLiteral("an")));
    EXPECT_GT(found.size(), 10);
    // Rising positions in the full table show both that the order is kept and that no item is
    // found twice.
    for (qsizetype i = 1; i < found.size(); ++i)
        EXPECT_LT(all.indexOf(found[i - 1]), all.indexOf(found[i]));
    // An empty search finds nothing, so a caller that wants the whole table has to take items().
    EXPECT_TRUE(english->search(QString()).isEmpty());
    EXPECT_TRUE(english->search(QStringLiteral("xyzzy")).isEmpty());
}

TEST(SpokenLanguages, SuggestionsStartWithThePersonsLanguages)
{
    const QStringList popular = {"zh-cn", "es", "hi", "ar", "fr", "pt-br", "ru",   "ja",
                                 "de",    "ko", "vi", "tr", "id", "it",    "zh-tw"};
    // The person's languages come first as dictation codes, then "en", then the popular ones.
    // Repeats are not removed: "en" stands here twice and "fr" comes again among the popular ones,
    // so a caller must expect duplicates.
    EXPECT_EQ(SpokenLanguages::suggested({"en-US", "fr-CA"}), QStringList({"en", "fr", "en"}) + popular);
    EXPECT_EQ(SpokenLanguages::suggested({}), QStringList({"en"}) + popular);
    EXPECT_EQ(SpokenLanguages::suggested({"zh_TW", "pt-BR"}).mid(0, 3), (QStringList{"zh-tw", "pt-br", "en"}));
    // These come from the system and differ between machines, so only their form can be checked.
    for (const QString& tag : SpokenLanguages::preferredLanguages())
        EXPECT_FALSE(tag.contains(QLatin1Char('_'))) << tag.toStdString();
}

TEST(SpokenLanguages, OtherAndShortCode)
{
    // The answer is the first tag whose language part isn't "en", compared without case. The whole
    // part counts, not its beginning: "EN-gb" is English, but "english" is taken for another
    // language.
    const struct {
        QStringList tags;
        std::optional<QString> other;
    } cases[] = {
        {{"EN-gb", "fr"}, QStringLiteral("fr")},
        {{"en", "en-US"}, std::nullopt},
        {{"english"}, QStringLiteral("english")},
        {{}, std::nullopt},
        {{"en", "pt-BR", "de"}, QStringLiteral("pt-BR")}, // unchanged, not lower-cased
        {{"En"}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenLanguages::other(c.tags), c.other) << c.tags.join(QLatin1Char(',')).toStdString();

    EXPECT_EQ(SpokenLanguages::shortCode(QStringLiteral("pt-BR")), QStringLiteral("PT"));
    EXPECT_EQ(SpokenLanguages::shortCode(QStringLiteral("zh-cn")), QStringLiteral("ZH"));
    EXPECT_EQ(SpokenLanguages::shortCode(QStringLiteral("de")), QStringLiteral("DE"));
    EXPECT_EQ(SpokenLanguages::shortCode(QString()), QString());
}

} // namespace
