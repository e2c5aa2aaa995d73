/*
 * Checks what the dictionary page shows for a given view: which terms and in what order, the tabs
 * with their counts, the text for an empty list, and the notes about learning. Most of this is
 * asked of static functions that take the terms and the view as arguments, so tables of cases
 * cover it without a page. The last two tests build a real page on a store, the learning settings
 * and the defaults, to check what must survive the page and what must change while it is open.
 */
#include "dictionary/DictionaryPageModel.h"

#include "core/Defaults.h"
#include "dictionary/DictionaryEntryFixture.h"
#include "dictionary/LearningSettings.h"
#include "dictionary/TermStore.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

// The tables name only the fields of a view that matter to each case.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

using Filter = DictionaryFilter;
using View = DictionaryPageModel::View;

// Reduces entries to their names, so that one comparison checks both which terms are shown and
// their order, and a failure prints readable lists.
QStringList termsOf(const QList<DictionaryEntry>& entries)
{
    QStringList out;
    for (const DictionaryEntry& e : entries)
        out << e.term;
    return out;
}

class DictionaryPageModelTest : public ::testing::Test {
protected:
    // The default locale is fixed so that sorting and texts don't follow the settings of the
    // machine that runs the tests.
    DictionaryPageModelTest() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // In store order: a resting learned term first, terms that differ only in case, a heard-as
    // form in lower case.
    const QList<DictionaryEntry> store{
        resting(learned(entryNamed(QStringLiteral("Zephyr"), TermCategory::place))),
        entryNamed(QStringLiteral("beta")),
        learned(entryNamed(QStringLiteral("Anya"), TermCategory::person)),
        entryNamed(QStringLiteral("Beta")),
        [] {
            // The list is const and entryNamed takes no heard-as forms, so this entry is finished
            // inside a lambda that is called on the spot.
            DictionaryEntry e = entryNamed(QStringLiteral("Kubernetes"), TermCategory::term);
            e.heardAs = {QStringLiteral("cooper netties")};
            return e;
        }(),
        resting(entryNamed(QStringLiteral("alpha"))),
    };
};

TEST_F(DictionaryPageModelTest, VisibleEntries)
{
    struct Case {
        const char* name;
        View view;
        QStringList expected;
    };
    // A view is given as tab, category, query and A-Z order, and what is left out doesn't narrow
    // the list. By default resting terms go last: Zephyr is first in the store but follows the
    // four active terms, ahead of alpha. In A-Z order they are mixed in. In the last row, the
    // added tab leaves beta, Beta, Kubernetes and alpha; the category drops Kubernetes; all three
    // others contain "a"; sorting puts alpha first and keeps beta before Beta, as in the store.
    const Case cases[] = {
        {"recent: resting last, in store order", {}, {"beta", "Anya", "Beta", "Kubernetes", "Zephyr", "alpha"}},
        {"A-Z: stable for case-only differences",
         {Filter::all, {}, {}, true},
         {"alpha", "Anya", "beta", "Beta", "Kubernetes", "Zephyr"}},
        {"learned", {Filter::learned}, {"Anya", "Zephyr"}},
        {"added", {Filter::added}, {"beta", "Beta", "Kubernetes", "alpha"}},
        {"resting", {Filter::resting}, {"Zephyr", "alpha"}},
        {"not kept keeps every term", {Filter::notKept}, {"beta", "Anya", "Beta", "Kubernetes", "Zephyr", "alpha"}},
        {"category", {Filter::all, TermCategory::product}, {"beta", "Beta", "alpha"}},
        {"category within a tab", {Filter::resting, TermCategory::place}, {"Zephyr"}},
        {"category with nothing in it", {Filter::all, TermCategory::organisation}, {}},
        {"query in another case", {Filter::all, {}, QStringLiteral("BET")}, {"beta", "Beta"}},
        {"query through a heard-as form", {Filter::all, {}, QStringLiteral("NETTIES")}, {"Kubernetes"}},
        {"blank query",
         {Filter::all, {}, QStringLiteral(" \t ")},
         {"beta", "Anya", "Beta", "Kubernetes", "Zephyr", "alpha"}},
        {"query trimmed", {Filter::added, {}, QStringLiteral("  alp ")}, {"alpha"}},
        {"accents count", {Filter::all, {}, QStringLiteral("\u00E1nya")}, {}},
        {"query, category, tab and order together",
         {Filter::added, TermCategory::product, QStringLiteral("a"), true},
         {"alpha", "beta", "Beta"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(termsOf(DictionaryPageModel::visibleEntries(store, c.view)), c.expected) << c.name;
}

TEST_F(DictionaryPageModelTest, TabsAndCounts)
{
    EXPECT_EQ(DictionaryPageModel::tabsFor(false),
              (QList<Filter>{Filter::all, Filter::learned, Filter::added, Filter::resting}));
    EXPECT_EQ(DictionaryPageModel::tabsFor(true),
              (QList<Filter>{Filter::all, Filter::learned, Filter::added, Filter::resting, Filter::notKept}));
    const QList<NotKeptForm> notKept{NotKeptForm{QStringLiteral("teh")}};
    // The counts overlap and don't add up to 6: Zephyr is both learned and resting, alpha both
    // added and resting. The last count comes from the separate list of forms that were not kept,
    // not from the terms.
    const std::pair<Filter, qsizetype> counts[] = {
        {Filter::all, 6}, {Filter::learned, 2}, {Filter::added, 4}, {Filter::resting, 2}, {Filter::notKept, 1}};
    for (const auto& [tab, n] : counts) {
        EXPECT_EQ(DictionaryPageModel::countOf(tab, store, notKept, true), n) << toWire(tab).toStdString();
        // With the flag off there is no count at all, which differs from a count of 0.
        EXPECT_EQ(DictionaryPageModel::countOf(tab, store, notKept, false), std::nullopt);
    }
}

TEST_F(DictionaryPageModelTest, EmptyTextAndLearningOffNote)
{
    // A tab has its own text only when nothing else narrows the view. A category or a query
    // switches to the search text, even a query of blanks, although visibleEntries treats such a
    // query as none. The tab with all terms has no text of its own and uses the search text as
    // well.
    const std::pair<View, const char*> empties[] = {
        {{Filter::learned}, "dictionary.empty.learned"},
        {{Filter::added}, "dictionary.empty.added"},
        {{Filter::resting}, "dictionary.empty.resting"},
        {{Filter::all}, "dictionary.empty.search"},
        {{Filter::learned, {}, QStringLiteral("  ")}, "dictionary.empty.search"},
        {{Filter::resting, TermCategory::place}, "dictionary.empty.search"},
    };
    for (const auto& [view, key] : empties)
        EXPECT_EQ(DictionaryPageModel::emptyTextFor(view), qtTrId(key)) << key;

    struct Case {
        bool context, fixes;
        const char* key;
    };
    // Context comes first: while it is off the general note is shown, whatever the second switch
    // says. The note about fixes needs context on and fixes off, and with both on there is no key.
    for (const Case& c : {Case{false, false, "dictionary.learningOff"}, Case{false, true, "dictionary.learningOff"},
                          Case{true, false, "dictionary.learningOff.fixes"}, Case{true, true, nullptr}}) {
        const char* key = DictionaryPageModel::learningOffKey(c.context, c.fixes);
        // A null key becomes an empty string first, because a std::string can't be built from
        // null. This also compares the characters and not the addresses of the two literals.
        EXPECT_EQ(key ? std::string(key) : std::string(), c.key ? std::string(c.key) : std::string());
    }
}

TEST_F(DictionaryPageModelTest, TheBannersDismissalOutlastsThePageAndTheStore)
{
    Defaults defaults;
    PreferenceStore preferences{defaults};
    LearningSettings learningSettings{preferences};
    {
        // The inner block destroys the first page and its store while the defaults live on, so the
        // second page can know of the dismissal only from there.
        TermStore terms;
        DictionaryPageModel page{terms, learningSettings, defaults, {}};
        EXPECT_TRUE(page.bannerShown());
        page.dismissBanner();
        EXPECT_FALSE(page.bannerShown());
    }
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("dictionary.banner.dismissed")));
    TermStore terms;
    DictionaryPageModel page{terms, learningSettings, defaults, {}};
    EXPECT_FALSE(page.bannerShown());
}

TEST_F(DictionaryPageModelTest, TheLearningNoteFollowsTheSettingsWhileThePageIsOpen)
{
    Defaults defaults;
    PreferenceStore preferences{defaults};
    LearningSettings learningSettings{preferences};
    TermStore terms;
    DictionaryPageModel page{terms, learningSettings, defaults, {}};
    // Both switches are set before the signal is connected, so the count below covers only the one
    // change that follows.
    learningSettings.setContextAccuracy(true);
    learningSettings.setLearnFromFixes(false);
    EXPECT_EQ(page.learningOffText(), qtTrId("dictionary.learningOff.fixes"));
    int changes = 0;
    QObject::connect(&page, &DictionaryPageModel::changed, [&] { ++changes; });
    learningSettings.setLearnFromFixes(true);
    // How many signals one change brings is left open; the page only has to announce it at least
    // once.
    EXPECT_GT(changes, 0);
    EXPECT_EQ(page.learningOffText(), QString());
}

} // namespace
