// The redaction of text sent for scoring: how overlapping finds merge (on detectors that answer
// what a row says), what this desktop's detectors find and miss, and that nothing comes back
// when a detector cannot run.
#include "coach/Redactor.h"
#include "platform/linux/LocalTextDetectors.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Kind = TextDetectors::Kind;
using Found = TextDetectors::Found;

// Answers fixed finds; none of a pass makes that pass unable to run.
class FixedDetectors final : public TextDetectors {
public:
    // An empty list means the pass ran and found nothing; no list at all means it could not run.
    // Redaction treats the two very differently, so the default is the empty list.
    std::optional<QList<Found>> namesFound = QList<Found>{};
    std::optional<QList<Found>> dataFound = QList<Found>{};
    // Counts both passes together, and is mutable because both are const.
    mutable int asked = 0;
    std::optional<QList<Found>> names(const QString&) const override { return ++asked, namesFound; }
    std::optional<QList<Found>> data(const QString&) const override { return ++asked, dataFound; }
};

// Finds that overlap become one placeholder, which takes its kind from the find that starts first
// and covers the text of all of them. In "ring 555 0100 now" the phone covers 5 to 13 and the
// digit rule also finds "0100" at 9, yet one [number] comes out.
TEST(RedactorTest, OverlappingFindsMergeIntoTheOneThatStartsFirst)
{
    // A find is start, length and kind. In "Ann Street 4" a name of 10 and an address of 12 both
    // start at 0: the name gives the placeholder, but the merged span still reaches 12, so no " 4"
    // is left behind. Spans 0 to 3 and 3 to 6 only touch and stay two. A find of 40 characters
    // from 2 in a text of 5 is dropped, not cut to fit. Runs of four digits go by a rule of their
    // own, unless letters are joined to them.
    const struct {
        const char* name;
        QString text;
        QList<Found> names;
        QList<Found> data;
        QString expected;
    } cases[] = {
        {"nothing personal", QStringLiteral("see you at noon"), {}, {}, QStringLiteral("see you at noon")},
        {"four digits", QStringLiteral("in 2024 or 123"), {}, {}, QStringLiteral("in [number] or 123")},
        {"digits joined to letters",
         QStringLiteral("code AB1234 and 12345"),
         {},
         {},
         QStringLiteral("code AB1234 and [number]")},
        {"a phone over its last four digits",
         QStringLiteral("ring 555 0100 now"),
         {},
         {{5, 8, Kind::phone}},
         QStringLiteral("ring [number] now")},
        {"an e-mail found twice",
         QStringLiteral("to ana@example.org."),
         {},
         {{3, 15, Kind::mailLink}},
         QStringLiteral("to [email].")},
        {"an e-mail by the pattern alone",
         QStringLiteral("to ana@example.org."),
         {},
         {},
         QStringLiteral("to [email].")},
        {"a web link",
         QStringLiteral("go to https://example.org now"),
         {},
         {{6, 19, Kind::link}},
         QStringLiteral("go to [link] now")},
        {"a place inside an address",
         QStringLiteral("at 1 Elm Street Leeds"),
         {{16, 5, Kind::name}},
         {{3, 18, Kind::address}},
         QStringLiteral("at [address]")},
        {"a name and an address at one start",
         QStringLiteral("Ann Street 4"),
         {{0, 10, Kind::name}},
         {{0, 12, Kind::address}},
         QStringLiteral("[name]")},
        {"spans that only touch",
         QStringLiteral("AnnBob"),
         {{0, 3, Kind::name}, {3, 3, Kind::name}},
         {},
         QStringLiteral("[name][name]")},
        {"a find outside the text", QStringLiteral("short"), {{2, 40, Kind::name}}, {}, QStringLiteral("short")},
    };
    for (const auto& c : cases) {
        FixedDetectors detectors;
        detectors.namesFound = c.names;
        detectors.dataFound = c.data;
        EXPECT_EQ(Redactor::redact(c.text, detectors), std::optional<QString>(c.expected)) << c.name;
    }
}

TEST(RedactorTest, TheEmptyTextAsksNoDetectorAndADetectorThatCannotRunSendsNothing)
{
    FixedDetectors detectors;
    // The answer is an empty text and not a missing one: having nothing to redact is a success,
    // unlike a detector that cannot run.
    EXPECT_EQ(Redactor::redact(QString(), detectors), std::optional<QString>(QString()));
    EXPECT_EQ(detectors.asked, 0);

    detectors.namesFound = std::nullopt;
    // The digits could be replaced without any names, but one failed pass withholds the whole text
    // and not just its own finds.
    EXPECT_EQ(Redactor::redact(QStringLiteral("call 2024"), detectors), std::nullopt);
    // Names work again, so the next failure can come only from the data pass.
    detectors.namesFound = QList<Found>{};
    detectors.dataFound = std::nullopt;
    EXPECT_EQ(Redactor::redact(QStringLiteral("call 2024"), detectors), std::nullopt);

    // Without the word list the names cannot be told.
    const LocalTextDetectors noWords(QDir::homePath() + QStringLiteral("/no-such-list"), QStringLiteral("US"));
    EXPECT_EQ(noWords.names(QStringLiteral("I met Anna")), std::nullopt);
}

// Runs on the word list and the phone-number matcher installed on this machine, so a missing one
// fails the test. The expected misses are part of the contract: a change that starts to find them
// has to change these rows.
TEST(RedactorTest, WhatTheDesktopsDetectorsFindAndMiss)
{
    const LocalTextDetectors detectors(QString::fromLatin1(LocalTextDetectors::kWordList), QStringLiteral("US"));
    // Punctuation after a find must survive, as the comma after the link and the full stop after
    // the address do. The row with "Café —" guards the offsets: the phone starts at 12 in the
    // QString but at byte 15 in UTF-8, so positions counted in bytes would replace the wrong
    // stretch.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"international phone", QStringLiteral("Call +1 415 555 0100 today."), QStringLiteral("Call [number] today.")},
        {"national phone", QStringLiteral("Call (415) 555-0100 today."), QStringLiteral("Call [number] today.")},
        {"dotted phone", QStringLiteral("Call 415.555.0100 today."), QStringLiteral("Call [number] today.")},
        {"e-mail", QStringLiteral("Write to ana.lopez@example.org soon."), QStringLiteral("Write to [email] soon.")},
        {"mail link", QStringLiteral("Use mailto:ana@example.org please"), QStringLiteral("Use [email] please")},
        {"web link", QStringLiteral("See https://example.org/a?b=1, then"), QStringLiteral("See [link], then")},
        {"www link", QStringLiteral("Open www.example.org."), QStringLiteral("Open [link].")},
        {"address", QStringLiteral("We live at 221 Baker Street now."), QStringLiteral("We live at [address] now.")},
        {"address ending a sentence", QStringLiteral("It is 9 Elm Road. Come."),
         QStringLiteral("It is [address]. Come.")},
        {"names mid-sentence", QStringLiteral("I met Anna in Paris."), QStringLiteral("I met [name] in [name].")},
        {"a two-word name", QStringLiteral("We saw Greta Thunberg there."), QStringLiteral("We saw [name] there.")},
        {"non-ASCII text before a phone", QStringLiteral("Café — ring +1 415 555 0100."),
         QStringLiteral("Café — ring [number].")},
        // Misses: a name opening its sentence, and names that are also English words.
        {"a sentence's first word", QStringLiteral("Paris was lovely."), QStringLiteral("Paris was lovely.")},
        {"a name that is a word", QStringLiteral("I met John Smith."), QStringLiteral("I met John Smith.")},
        {"the pronoun", QStringLiteral("Then I left."), QStringLiteral("Then I left.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Redactor::redact(c.text, detectors), std::optional<QString>(c.expected)) << c.name;
    // Asked after the rows because the matcher is loaded only at the first search; a reason here
    // would mean it did not load.
    EXPECT_EQ(detectors.dataUnavailable(), QString());
}

// The phone-number matcher is a library loaded at the first search: where it is missing, the
// data detector cannot run and says why, and nothing is sent unredacted.
TEST(RedactorTest, AMissingPhoneNumberMatcherIsToldAndNothingComesBack)
{
    // An empty directory as the only place to search makes the load fail whatever is installed on
    // the machine.
    const QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The word list is the usual one, so that only the data pass fails and the names can still be
    // checked at the end.
    const LocalTextDetectors detectors(QString::fromLatin1(LocalTextDetectors::kWordList), QStringLiteral("US"),
                                       {empty.path()});
    // This search has to come first, as it is what tries the load and leaves the reason that is
    // read next.
    EXPECT_EQ(detectors.data(QStringLiteral("Call +1 415 555 0100 today.")), std::nullopt);
    const QString why = detectors.dataUnavailable();
    EXPECT_TRUE(why.startsWith(QStringLiteral("the phone-number matcher could not be loaded: "))) << why.toStdString();
    // The reason names the full path that was tried, so a person can see where the library was
    // expected.
    EXPECT_TRUE(why.contains(empty.path() + QStringLiteral("/voxquill-phone.so"))) << why.toStdString();
    EXPECT_EQ(Redactor::redact(QStringLiteral("Call +1 415 555 0100 today."), detectors), std::nullopt);
    // The names need no library of their own.
    EXPECT_NE(detectors.names(QStringLiteral("I met Anna")), std::nullopt);
}

} // namespace
