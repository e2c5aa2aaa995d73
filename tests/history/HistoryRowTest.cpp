/*
 * Checks how HistoryRow::of turns an entry and a view state into what a row shows: the cut of long
 * texts, the words as spoken, the retry and copy buttons, the message of a failed take and the
 * coaching chip. Entries are built in memory, without a store or a service, and the row comes back
 * as a plain value whose fields are compared. Tables of cases drive the first three tests, and a
 * case's name is printed when one of its checks fails.
 */
#include "history/HistoryRow.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Builds an entry with just the fields these rows depend on. Without the flag, translated stays
// unset rather than false, so an untranslated take carries no mark at all.
HistoryEntry entry(const QString& text, std::optional<QString> raw = std::nullopt, bool translated = false)
{
    HistoryEntry e;
    e.id = QUuid::createUuid();
    e.text = text;
    e.rawText = std::move(raw);
    if (translated)
        e.translated = true;
    return e;
}

TEST(HistoryRow, LongTextsAreCutByGraphemes)
{
    const QString accented = QStringLiteral("e\u0301"); // one grapheme, two code units
    const struct {
        const char* name;
        QString text;
        std::optional<QString> raw;
        bool translated;
        // Spoken words count towards the length while they are on show, either opened through
        // showSpoken or because the take is translated. Hidden, 191 of them leave the row short.
        bool showSpoken;
        // The limits are 260 graphemes for the text and 190 for the spoken words. 260 accented
        // letters are 520 code units and still fit, so counting QString units would cut them
        // wrongly. Spoken words equal to the text are not shown, so 200 of them do not make the
        // row long.
        bool isLong;
    } cases[] = {
        {"260", QString(260, u'a'), std::nullopt, false, false, false},
        {"261", QString(261, u'a'), std::nullopt, false, false, true},
        {"260 accented", accented.repeated(260), std::nullopt, false, false, false},
        {"spoken 191 shown", QStringLiteral("short"), QString(191, u'b'), false, true, true},
        {"spoken 190 shown", QStringLiteral("short"), QString(190, u'b'), false, true, false},
        {"spoken 191 hidden", QStringLiteral("short"), QString(191, u'b'), false, false, false},
        {"spoken 191 translated", QStringLiteral("short"), QString(191, u'b'), true, false, true},
        {"spoken equal to text", QString(200, u'b'), QString(200, u'b'), true, true, false},
    };
    for (const auto& c : cases) {
        HistoryRow::ViewState state;
        state.showSpoken = c.showSpoken;
        const HistoryRow row = HistoryRow::of(entry(c.text, c.raw, c.translated), state);
        EXPECT_EQ(row.isLong, c.isLong) << c.name;
        EXPECT_EQ(row.showsFull, !c.isLong) << c.name;
        // Expanding shows the whole text, whether or not the row is long.
        state.expanded = true;
        EXPECT_TRUE(HistoryRow::of(entry(c.text, c.raw, c.translated), state).showsFull) << c.name;
    }
}

TEST(HistoryRow, WordsAsSpokenAndTheirButton)
{
    const struct {
        const char* name;
        std::optional<QString> raw;
        bool translated;
        bool showSpoken;
        // The button is offered when the raw text differs from the text and the take is not
        // translated. A translated take shows its spoken words without a button, and an equal or
        // absent raw text gives neither, even with showSpoken set.
        bool offersSpoken;
        bool shown;
    } cases[] = {
        {"raw differs", QStringLiteral("hola"), false, false, true, false},
        {"raw differs, opened", QStringLiteral("hola"), false, true, true, true},
        {"translated", QStringLiteral("hola"), true, false, false, true},
        {"raw equal", QStringLiteral("hello"), false, true, false, false},
        {"no raw", std::nullopt, true, true, false, false},
    };
    for (const auto& c : cases) {
        HistoryRow::ViewState state;
        state.showSpoken = c.showSpoken;
        const HistoryRow row = HistoryRow::of(entry(QStringLiteral("hello"), c.raw, c.translated), state);
        EXPECT_EQ(row.offersSpoken, c.offersSpoken) << c.name;
        EXPECT_EQ(row.spoken.has_value(), c.shown) << c.name;
    }
}

TEST(HistoryRow, FailedAndSpeechlessTakesOfferNoCopy)
{
    HistoryEntry failed = entry({});
    failed.failed = true;
    failed.hasAudio = true;
    const struct {
        const char* name;
        bool hasAudio;
        bool retryFailed;
        // The recording decides whether a retry is offered. While it is there, retryFailed picks
        // between the two messages; once it is gone the message says so and the button goes.
        const char* message;
        bool offersRetry;
    } cases[] = {
        {"kept", true, false, "history.retry.serverDown", true},
        {"retry failed", true, true, "history.retry.stillDown", true},
        {"recording gone", false, false, "history.retry.cleared", false},
    };
    for (const auto& c : cases) {
        failed.hasAudio = c.hasAudio;
        HistoryRow::ViewState state;
        state.retryFailed = c.retryFailed;
        const HistoryRow row = HistoryRow::of(failed, state);
        EXPECT_EQ(row.body, HistoryRow::Body::failed) << c.name;
        // failedMessage is a C string, so its characters are compared here, not its address.
        EXPECT_STREQ(row.failedMessage, c.message) << c.name;
        EXPECT_EQ(row.offersRetry, c.offersRetry) << c.name;
        EXPECT_FALSE(row.offersCopy) << c.name;
    }
    HistoryEntry silent = entry({});
    silent.noSpeech = true;
    const HistoryRow row = HistoryRow::of(silent, {});
    EXPECT_EQ(row.body, HistoryRow::Body::noSpeech);
    EXPECT_FALSE(row.offersCopy);
    EXPECT_TRUE(HistoryRow::of(entry(QStringLiteral("words")), {}).offersCopy);
}

TEST(HistoryRow, CoachingChips)
{
    HistoryEntry tipped = entry(QStringLiteral("I goed home"));
    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.before = QStringLiteral("goed");
    tip.after = QStringLiteral("went");
    tipped.tip = tip;
    auto chip = HistoryRow::of(tipped, {}).chip;
    // The chip is optional, so it is asserted before the checks dereference it.
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->kind, QStringLiteral("grammar"));
    EXPECT_EQ(chip->after, QStringLiteral("went"));
    EXPECT_FALSE(chip->tinted);
    EXPECT_TRUE(chip->extra.isEmpty());
    // The chip's brief is widened in what was said, shaped by the tip's form when it has one.
    EXPECT_EQ(chip->context, QStringLiteral("I goed home"));
    EXPECT_TRUE(chip->form.isEmpty());
    // Once the entry has raw text, the context comes from there instead of from the cleaned text.
    tipped.rawText = QStringLiteral("I goed home, eh");
    tipped.tip->form = BriefForm::say;
    chip = HistoryRow::of(tipped, {}).chip;
    EXPECT_EQ(chip->context, QStringLiteral("I goed home, eh")) << "what was said, before cleaning up";
    EXPECT_EQ(chip->form, QStringLiteral("say"));

    // The extra label counts the asides alone: three of them give +3, with the tip itself left
    // out.
    tipped.also = {CoachAside{}, CoachAside{}, CoachAside{}};
    EXPECT_EQ(HistoryRow::of(tipped, {}).chip->extra, QStringLiteral("+3"));

    HistoryEntry gap = entry(QStringLiteral("the bill"), QStringLiteral("la cuenta"), true);
    // Without a tip, the chip is built from the try-next: its kind is gap, it is tinted, and its
    // before side holds the words as they were said.
    gap.tryNext = TryNext{QStringLiteral("la cuenta"), QStringLiteral("the bill"), std::nullopt};
    chip = HistoryRow::of(gap, {}).chip;
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->kind, QStringLiteral("gap"));
    EXPECT_EQ(chip->before, QStringLiteral("la cuenta"));
    EXPECT_TRUE(chip->tinted);
    EXPECT_TRUE(chip->form.isEmpty() && chip->context.isEmpty()) << "a try-next is drawn as it stands";

    // A try-next without the translation mark, and a plain take, carry no chip.
    gap.translated.reset();
    EXPECT_FALSE(HistoryRow::of(gap, {}).chip);
    EXPECT_FALSE(HistoryRow::of(entry(QStringLiteral("plain")), {}).chip);
}

} // namespace
