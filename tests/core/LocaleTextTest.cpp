#include "core/LocaleText.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(LocaleText, CapitalisesOnlyTheFirstCharacter)
{
    const struct {
        QString in, out;
    } cases[] = {
        {QStringLiteral("portugais (Portugal)"), QStringLiteral("Portugais (Portugal)")},
        {QStringLiteral("éclair"), QStringLiteral("Éclair")},
        {QStringLiteral("e\u0301clair"), QStringLiteral("E\u0301clair")}, // the mark stays with its letter
        {QStringLiteral("ǆemal"), QStringLiteral("ǅemal")},
        {QStringLiteral("ქართული"), QStringLiteral("ქართული")}, // no capitals in Georgian prose
        {QStringLiteral("ελληνικά"), QStringLiteral("Ελληνικά")},
        {QStringLiteral("ıi"), QStringLiteral("Ii")}, // locale-independent: no Turkish dotted İ
        {QStringLiteral("中文"), QStringLiteral("中文")},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LocaleText::capitalized(c.in), c.out) << c.in.toStdString();
}

TEST(LocaleText, SearchFormsIgnoreCaseAndDiacritics)
{
    EXPECT_EQ(LocaleText::searchFolded(QStringLiteral("Français")), QStringLiteral("francais"));
    EXPECT_EQ(LocaleText::searchFolded(QStringLiteral("FRANC\u0327AIS")), QStringLiteral("francais"));
    EXPECT_EQ(LocaleText::searchFolded(QStringLiteral("Straße")), LocaleText::searchFolded(QStringLiteral("STRASSE")));
    EXPECT_EQ(LocaleText::searchFolded(QStringLiteral("Tiếng Việt")), QStringLiteral("tieng viet"));
    EXPECT_EQ(LocaleText::searchFolded(QStringLiteral("日本語")), QStringLiteral("日本語"));
}

TEST(LocaleText, NamesOrderByTheLanguagesCollation)
{
    const LocaleText::NameOrder en(QStringLiteral("en"));
    EXPECT_TRUE(en(QStringLiteral("apple"), QStringLiteral("Banana")));
    EXPECT_TRUE(en(QStringLiteral("Item 2"), QStringLiteral("Item 10")));
    EXPECT_TRUE(en(QStringLiteral("école"), QStringLiteral("ezra")));
    EXPECT_FALSE(en(QStringLiteral("same"), QStringLiteral("same")));
    // Swedish puts "ö" after "z".
    const LocaleText::NameOrder sv(QStringLiteral("sv"));
    EXPECT_TRUE(sv(QStringLiteral("zebra"), QStringLiteral("öl")));
    EXPECT_TRUE(en(QStringLiteral("öl"), QStringLiteral("zebra")));
}

TEST(LocaleText, NamesOneLanguageInAnother)
{
    EXPECT_EQ(LocaleText::Namer(QStringLiteral("de")).localeName(QStringLiteral("fr-CA")),
              QStringLiteral("Französisch (Kanada)"));
    EXPECT_EQ(LocaleText::Namer(QStringLiteral("fr")).languageName(QStringLiteral("de")), QStringLiteral("allemand"));
    EXPECT_EQ(LocaleText::Namer(QStringLiteral("en")).localeName(QStringLiteral("qaa")), std::nullopt);
    EXPECT_EQ(LocaleText::Namer(QStringLiteral("en")).localeName(QString()), std::nullopt);
    const QStringList codes = LocaleText::availableLanguageCodes();
    EXPECT_TRUE(codes.contains(QStringLiteral("fr")));
    EXPECT_EQ(codes.count(QStringLiteral("fr")), 1);
}

} // namespace
