/*
 * Checks the short texts and numbers that TermFacts derives from a dictionary entry: where a term
 * came from, how long it has rested, how much life it has left, why it was judged as it was, and
 * the toast and not-kept lines. The fixture supplies brief texts for the translation ids and a
 * fixed instant, which is handed to the functions that depend on time. Dates arrive as strings, so
 * many cases check what an unreadable, missing, past or future one turns into.
 */
#include "dictionary/TermFacts.h"

#include "dictionary/DictionaryEntryFixture.h"
#include "support/TestTexts.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class TermFactsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the locale is set again even after a test
    // that changed it.
    TermFactsTest() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // The ids carry their placeholders, and %lld and %@ are filled in from the arguments. The
    // expected strings below are made of these short texts, so a change of wording in the real
    // translations does not touch them.
    TestTexts texts{{
        {"dictionary.row.family %lld", "family %lld"},
        {"dictionary.row.added", "added"},
        {"dictionary.row.fromFixes %lld", "fixes %lld"},
        {"dictionary.row.fromContext", "context"},
        {"dictionary.row.learned", "learned"},
        {"dictionary.row.heardAs %@", "heard %@"},
        {"dictionary.row.used %lld", "used %lld"},
        {"dictionary.row.restingFor %lld", "rest %lld"},
        {"dictionary.row.removedIn %lld", "gone %lld"},
        {"dictionary.row.restingManual", "manual"},
        {"dictionary.life.today", "today"},
        {"dictionary.life.daysAgo %lld", "%lld ago"},
        {"dictionary.toast.learned", "Learned"},
        {"dictionary.toast.fromFixes %lld", "from %lld fixes"},
        {"dictionary.category.person", "Person"},
        {"dictionary.notKept.refused", "Refused"},
        {"dictionary.notKept.waiting", "Waiting"},
    }};
    const QDateTime now = utc("2026-12-10T12:00:00Z");
};

// A time needs a zone to be read: 13:00 at +01:00 is 12:00 UTC, while the same form without a zone
// is refused. So are a date alone, other words, an empty string and no value.
TEST_F(TermFactsTest, TimestampsReadWithFractionsWithoutOrNotAtAll)
{
    EXPECT_EQ(TermFacts::instant(QStringLiteral("2026-12-01T12:00:00.250Z")), utc("2026-12-01T12:00:00.250Z"));
    EXPECT_EQ(TermFacts::instant(QStringLiteral("2026-12-01T13:00:00+01:00")), utc("2026-12-01T12:00:00Z"));
    for (const char* bad : {"2026-12-01", "2026-12-01T12:00:00", "yesterday", ""})
        EXPECT_FALSE(TermFacts::instant(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(TermFacts::instant(std::nullopt));
}

TEST_F(TermFactsTest, ProvenanceTakesTheFirstRuleThatApplies)
{
    // This entry meets several rules at once, with a family of 4, 2 fixes and a context source;
    // only the family is named.
    DictionaryEntry family = learned(entryNamed(QStringLiteral("a")));
    family.familySize = 4;
    family.fixCount = 2;
    family.source = QStringLiteral("context");
    DictionaryEntry added = entryNamed(QStringLiteral("b"));
    // The fixes do not count here: a term that was added by the user says so first.
    added.fixCount = 2;
    DictionaryEntry fixes = learned(entryNamed(QStringLiteral("c")));
    fixes.fixCount = 3;
    DictionaryEntry context = learned(entryNamed(QStringLiteral("d")));
    context.source = QStringLiteral("context");
    const DictionaryEntry plain = learned(entryNamed(QStringLiteral("e")));
    const std::pair<DictionaryEntry, const char*> cases[] = {
        {family, "family 4"}, {added, "added"}, {fixes, "fixes 3"}, {context, "context"}, {plain, "learned"}};
    for (const auto& [entry, expected] : cases)
        EXPECT_EQ(TermFacts::provenance(entry), QString::fromUtf8(expected)) << expected;
}

TEST_F(TermFactsTest, FactLineQuotesHeardAsAndLeavesOutWhatIsNotThere)
{
    DictionaryEntry bare = entryNamed(QStringLiteral("a"));
    // No forms and no uses leave no trace: neither an empty quote nor a "used 0" is listed.
    EXPECT_EQ(TermFacts::facts(bare), QStringList{QStringLiteral("added")});
    bare.heardAs = {QStringLiteral("a"), QStringLiteral("b")};
    bare.useCount = 7;
    // The order is fixed: provenance, heard-as forms in curly quotes, then uses.
    EXPECT_EQ(TermFacts::facts(bare),
              (QStringList{QStringLiteral("added"), QStringLiteral("heard \u201Ca\u201D, \u201Cb\u201D"),
                           QStringLiteral("used 7")}));
}

TEST_F(TermFactsTest, RestingLine)
{
    struct Case {
        const char* lastUsed;
        std::optional<QString> purges;
        const char* expected;
    };
    // Days since the last use are rounded down, so 36 hours give 1, and a future or unreadable
    // date gives 0. Days until the purge are rounded up, so 25 hours give 2, and a purge date
    // already passed still gives 1. A missing or unreadable purge date gives the manual wording
    // instead.
    const Case cases[] = {
        {"2026-12-09T00:00:00Z", std::nullopt, "rest 1 manual"}, // 36 h
        {"2026-12-11T12:00:00Z", std::nullopt, "rest 0 manual"}, // in the future
        {"not a date", std::nullopt, "rest 0 manual"},
        {"2026-12-09T00:00:00Z", QStringLiteral("2026-12-01T00:00:00Z"), "rest 1 gone 1"}, // passed
        {"2026-12-09T00:00:00Z", QStringLiteral("2026-12-11T13:00:00Z"), "rest 1 gone 2"}, // 25 h away
        {"2026-12-09T00:00:00Z", QStringLiteral("soon"), "rest 1 manual"},
    };
    for (const Case& c : cases) {
        DictionaryEntry e = resting(entryNamed(QStringLiteral("a")));
        e.lastUsedAt = QString::fromLatin1(c.lastUsed);
        e.purgesAt = c.purges;
        EXPECT_EQ(TermFacts::restingLine(e, now), QString::fromLatin1(c.expected)) << c.expected;
    }
}

TEST_F(TermFactsTest, LifeBarFractionFillAndColour)
{
    struct Case {
        const char* lastUsed;
        std::optional<QString> rests;
        double fraction;
        double fill;
        bool low;
    };
    // The fraction is the time left until rest divided by the time from last use to rest, held
    // between 0 and 1. Used on the 3rd and resting on the 13th, a term has 3 of 10 days left on
    // the 10th, so 0.3. A span of zero or less gives 0, which also avoids the division. The fill
    // is that share of 46, but at least 3.
    const Case cases[] = {
        {"2026-12-01T12:00:00Z", std::nullopt, 1, 46, false}, // no restsAt: full
        {"2026-12-01T12:00:00Z", QStringLiteral("2026-11-30T12:00:00Z"), 0, 3, true}, // rests before use
        {"2026-12-01T12:00:00Z", QStringLiteral("2026-12-01T12:00:00Z"), 0, 3, true},
        {"2026-12-09T12:00:00Z", QStringLiteral("2026-12-10T12:00:00Z"), 0, 3, true}, // rests now
        {"2026-12-03T12:00:00Z", QStringLiteral("2026-12-13T12:00:00Z"), 0.3, 0.3 * 46, false},
        {"2026-12-10T12:00:00Z", QStringLiteral("2026-12-15T12:00:00Z"), 1, 46, false}, // used now
        {"2026-12-08T12:00:00Z", QStringLiteral("2026-12-12T12:00:00Z"), 0.5, 23, false},
    };
    for (const Case& c : cases) {
        DictionaryEntry e = entryNamed(QStringLiteral("a"));
        e.lastUsedAt = QString::fromLatin1(c.lastUsed);
        e.restsAt = c.rests;
        const double fraction = TermFacts::lifeFraction(e, now);
        EXPECT_NEAR(fraction, c.fraction, 1e-9) << c.lastUsed;
        EXPECT_NEAR(TermFacts::lifeFillWidth(fraction), c.fill, 1e-9) << c.lastUsed;
        // The comparison is strict, so a term exactly at the threshold is not low yet.
        EXPECT_EQ(fraction < TermFacts::kLifeLow, c.low) << c.lastUsed;
    }
    // The boundary of the amber fill, and the sliver that a small fraction still draws.
    EXPECT_FALSE(0.3 < TermFacts::kLifeLow);
    EXPECT_TRUE(0.29 < TermFacts::kLifeLow);
    // 0.05 of 46 would be 2.3, which is raised to the minimum of 3.
    EXPECT_EQ(TermFacts::lifeFillWidth(0.05), 3);
}

TEST_F(TermFactsTest, LifeLabel)
{
    // Whole days, rounded down: 23 hours are still today and 49 hours are 2 days. A date in the
    // future or one that can't be read also counts as today.
    const std::pair<const char*, const char*> cases[] = {{"2026-12-09T13:00:00Z", "today"}, // 23 h
                                                         {"2026-12-08T11:00:00Z", "2 ago"}, // 49 h
                                                         {"2026-12-12T12:00:00Z", "today"}, // future
                                                         {"garbage", "today"}};
    for (const auto& [used, expected] : cases) {
        DictionaryEntry e = entryNamed(QStringLiteral("a"));
        e.lastUsedAt = QString::fromLatin1(used);
        EXPECT_EQ(TermFacts::lifeLabel(e, now), QString::fromLatin1(expected)) << used;
    }
}

// Leaves out the optional parts, such as the model, the latency, the family and the history, so
// the first half of WhyLines sees only the lines that are always there. The tags in the reason
// must come through unchanged.
TermWhy judgement()
{
    TermWhy why;
    why.decision = QStringLiteral("kept");
    why.confidence = 0.876;
    why.reason = QStringLiteral("said often <b>bold</b>");
    why.gateVersion = 3;
    // In order: 4 fixes, 3 days, the apps and 0 removals.
    why.evidence = {4, 3, {QStringLiteral("mail"), QStringLiteral("notes")}, 0};
    return why;
}

// Trims the label because the lines are padded to a common width. A missing line gives a marker
// and not an empty string, so it can't be confused with a line whose value is empty.
QString valueOf(const QList<TermFacts::WhyLine>& lines, const char* label)
{
    for (const TermFacts::WhyLine& l : lines)
        if (l.label.trimmed() == QLatin1String(label))
            return l.value;
    return QStringLiteral("<absent>");
}

TEST_F(TermFactsTest, WhyLines)
{
    DictionaryEntry e = entryNamed(QStringLiteral("a"));
    e.restsAt = QStringLiteral("2026-03-12T12:00:00Z");
    TermWhy why = judgement();
    auto lines = TermFacts::whyLines(e, why);
    QStringList labels;
    for (const auto& l : lines)
        labels << l.label;
    // Padded to one column; the optional lines are left out.
    EXPECT_EQ(labels,
              (QStringList{"verdict   ", "reason    ", "evidence  ", "model     ", "bounded   ", "life      "}));
    // The confidence of 0.876 is rounded to two decimals.
    EXPECT_EQ(valueOf(lines, "verdict"), QStringLiteral("kept (confidence 0.88), gate v3"));
    EXPECT_EQ(valueOf(lines, "reason"), QStringLiteral("said often <b>bold</b>"));
    EXPECT_EQ(valueOf(lines, "evidence"),
              QStringLiteral("4 fixes \u00B7 3 days \u00B7 apps: mail, notes \u00B7 0 removals"));
    EXPECT_EQ(valueOf(lines, "model"), QStringLiteral("none"));
    EXPECT_EQ(valueOf(lines, "bounded"), QStringLiteral("no \u00B7 family none"));
    // Without a purge date the line says never purged, even for an active term.
    EXPECT_EQ(valueOf(lines, "life"), QStringLiteral("active \u00B7 rests Mar 12 \u00B7 never purged"));

    // A point whatever the locale; no confidence at all; every optional line present.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    why.confidence = 1;
    EXPECT_EQ(valueOf(TermFacts::whyLines(e, why), "verdict"), QStringLiteral("kept (confidence 1.00), gate v3"));
    // Set back because the dates checked further down use English month names.
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    why.confidence.reset();
    why.evidence.apps.clear();
    // One sighting is singular; zero and two are plural. The last argument, the time, is left
    // empty and does not appear in the text.
    why.history = {{QStringLiteral("seen"), 1, {}}, {QStringLiteral("waited"), 0, {}}, {QStringLiteral("kept"), 2, {}}};
    why.latencyMs = 120;
    why.bounded = true;
    why.family = QStringLiteral("acme");
    why.sensitive = QStringLiteral("low");
    why.judgedAt = QStringLiteral("2026-03-12T12:00:00.5Z");
    // resting() returns the changed entry, and the life line then begins with resting where it had
    // active.
    e = resting(e);
    e.purgesAt = QStringLiteral("2026-04-02T12:00:00Z");
    lines = TermFacts::whyLines(e, why);
    // The six lines from before plus earlier, sensitive and judged.
    ASSERT_EQ(lines.size(), 9);
    // The optional line goes in just before life and is not added at the end.
    EXPECT_EQ(lines.at(6).label, QStringLiteral("sensitive "));
    EXPECT_EQ(lines.at(7).label, QStringLiteral("life      "));
    EXPECT_EQ(valueOf(lines, "verdict"), QStringLiteral("kept, gate v3"));
    EXPECT_EQ(valueOf(lines, "evidence"), QStringLiteral("4 fixes \u00B7 3 days \u00B7 apps: none \u00B7 0 removals"));
    EXPECT_EQ(valueOf(lines, "earlier"),
              QStringLiteral("seen (1 sighting) \u2192 waited (0 sightings) \u2192 kept (2 sightings)"));
    // The latency is shown even when no model is named.
    EXPECT_EQ(valueOf(lines, "model"), QStringLiteral("none \u00B7 120 ms"));
    EXPECT_EQ(valueOf(lines, "bounded"), QStringLiteral("yes \u00B7 family acme"));
    EXPECT_EQ(valueOf(lines, "sensitive"), QStringLiteral("low"));
    EXPECT_EQ(valueOf(lines, "life"), QStringLiteral("resting \u00B7 rests Mar 12 \u00B7 purges Apr 2"));
    // Only the date is compared; what follows it is left open.
    EXPECT_TRUE(valueOf(lines, "judged").startsWith(QStringLiteral("Mar 12, 2026")))
        << valueOf(lines, "judged").toStdString();

    why.model = QStringLiteral("judge-2");
    // Without a latency the model stands alone, with no separator after it.
    why.latencyMs.reset();
    why.judgedAt = QStringLiteral("last week");
    e.purgesAt = QStringLiteral("not a date");
    lines = TermFacts::whyLines(e, why);
    EXPECT_EQ(valueOf(lines, "model"), QStringLiteral("judge-2"));
    // A judgement time that can't be read drops the whole line, while an unreadable purge date
    // keeps its line and reads as never purged.
    EXPECT_EQ(valueOf(lines, "judged"), QStringLiteral("<absent>"));
    EXPECT_EQ(valueOf(lines, "life"), QStringLiteral("resting \u00B7 rests Mar 12 \u00B7 never purged"));
}

TEST_F(TermFactsTest, ToastSentenceAndNotKeptLine)
{
    DictionaryEntry e = learned(entryNamed(QStringLiteral("Anya"), TermCategory::person));
    // The sentence comes in three parts, with the term by itself in the middle and the spaces
    // around it belonging to its neighbours. With no fixes counted, the tail ends at the category.
    EXPECT_EQ(TermFacts::toastSentence(e),
              (TermFacts::ToastSentence{QStringLiteral("\u2726 Learned "), QStringLiteral("Anya"),
                                        QStringLiteral(" \u00B7 Person")}));
    e.fixCount = 3;
    EXPECT_EQ(TermFacts::toastSentence(e).tail, QStringLiteral(" \u00B7 Person, from 3 fixes"));

    NotKeptForm form;
    form.form = QStringLiteral("teh");
    form.reason = QStringLiteral("a typo");
    // Only "refused" reads as refused. Any other status, here an unknown one and an empty one,
    // falls back to waiting.
    const std::pair<const char*, const char*> cases[] = {
        {"refused", "Refused \u00B7 a typo"}, {"pending", "Waiting \u00B7 a typo"}, {"", "Waiting \u00B7 a typo"}};
    for (const auto& [status, expected] : cases) {
        form.status = QString::fromLatin1(status);
        EXPECT_EQ(TermFacts::notKeptMeta(form), QString::fromUtf8(expected)) << status;
        // The same rule as the text above, so the flag and the wording can't disagree.
        EXPECT_EQ(TermFacts::isRefused(form), QLatin1String(status) == QLatin1String("refused"));
    }
}

} // namespace
