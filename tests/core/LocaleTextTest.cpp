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

TEST(LocaleText, CompactNumbersAndPercentagesFollowTheLocale)
{
    // French separates the unit with a (narrow) no-break space; compared with plain spaces.
    auto plain = [](QString s) { return s.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' '); };
    const struct {
        const char* locale;
        qint64 number;
        const char* compact;
    } compact[] = {
        {"en", 950, "950"},        {"en", 999, "999"}, {"en", 1234, "1.2K"},  {"en", 15000, "15K"},
        {"en", 1'260'000, "1.3M"}, {"en", 0, "0"},     {"fr", 1234, "1,2 k"}, {"fr", 15000, "15 k"},
    };
    for (const auto& c : compact)
        EXPECT_EQ(plain(LocaleText::compactNumber(c.number, QString::fromLatin1(c.locale))),
                  QString::fromUtf8(c.compact))
            << c.locale << " " << c.number;

    const struct {
        const char* locale;
        double share;
        const char* text;
    } percents[] = {{"en", 0.4, "40%"}, {"en", 0.666, "67%"}, {"en", 0, "0%"}, {"fr", 0.4, "40 %"}};
    for (const auto& c : percents)
        EXPECT_EQ(plain(LocaleText::percent(c.share, QString::fromLatin1(c.locale))), QString::fromUtf8(c.text))
            << c.locale << " " << c.share;
}

TEST(LocaleText, DatesAndTimesTakeTheLocalesForms)
{
    auto plain = [](QString s) { return s.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' '); };
    const QDate date(2026, 3, 9);
    EXPECT_EQ(LocaleText::formattedDate(date, QStringLiteral("EEEE"), QStringLiteral("en-US")),
              QStringLiteral("Monday"));
    EXPECT_EQ(LocaleText::formattedDate(date, QStringLiteral("MMMMd"), QStringLiteral("en-US")),
              QStringLiteral("March 9"));
    EXPECT_EQ(LocaleText::formattedDate(date, QStringLiteral("yMMMMd"), QStringLiteral("en-US")),
              QStringLiteral("March 9, 2026"));
    EXPECT_EQ(LocaleText::formattedDate(date, QStringLiteral("MMMMd"), QStringLiteral("fr")), QStringLiteral("9 mars"));
    EXPECT_EQ(plain(LocaleText::formattedTime(QTime(9, 41), QStringLiteral("en-US"))), QStringLiteral("9:41 AM"));
    EXPECT_EQ(plain(LocaleText::formattedTime(QTime(21, 5), QStringLiteral("en-US"))), QStringLiteral("9:05 PM"));
    EXPECT_EQ(LocaleText::formattedTime(QTime(21, 5), QStringLiteral("fr")), QStringLiteral("21:05"));
}

} // namespace

TEST(LocaleText, KeptDateFormsAnswerEachLocaleAndDateAlike)
{
    // The formatter of a skeleton is kept: alternating locales and dates must not mix them.
    const QDate march(2026, 3, 9);
    const QDate december(2025, 12, 31);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(LocaleText::formattedDate(march, QStringLiteral("yMMMMd"), QStringLiteral("en-US")),
                  QStringLiteral("March 9, 2026"));
        EXPECT_EQ(LocaleText::formattedDate(march, QStringLiteral("yMMMMd"), QStringLiteral("fr")),
                  QStringLiteral("9 mars 2026"));
        EXPECT_EQ(LocaleText::formattedDate(december, QStringLiteral("yMMMMd"), QStringLiteral("en-US")),
                  QStringLiteral("December 31, 2025"));
        EXPECT_EQ(LocaleText::formattedDate(december, QStringLiteral("EEEE"), QStringLiteral("fr")),
                  QStringLiteral("mercredi"));
    }
}

TEST(LocaleText, SearchIgnoresCaseAndAccentsAndAnswersRangesOfTheOriginal)
{
    struct Row {
        QString text;
        QString needle;
        std::optional<std::pair<qsizetype, qsizetype>> found;
    };
    const QList<Row> rows{
        {QStringLiteral("The Café opens"), QStringLiteral("cafe"), std::pair<qsizetype, qsizetype>(4, 8)},
        // A decomposed accent stays inside the match.
        {QStringLiteral("The Cafe\u0301 opens"), QStringLiteral("CAFÉ"), std::pair<qsizetype, qsizetype>(4, 9)},
        {QStringLiteral("a \U00020000 b"), QStringLiteral("\U00020000"), std::pair<qsizetype, qsizetype>(2, 4)},
        {QStringLiteral("The Café opens"), QString(), std::nullopt},
        {QStringLiteral("The Café opens"), QStringLiteral("tea"), std::nullopt},
        {QString(), QStringLiteral("tea"), std::nullopt},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LocaleText::findIgnoringCaseAndAccents(row.text, row.needle), row.found) << row.text.toStdString();
}
