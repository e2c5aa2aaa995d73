/*
 * Checks how a take is judged from its text, the service's speech verdict and the microphone's
 * peak, and which texts count as words. One table runs resolve on inputs where several rules could
 * apply, the other runs hasWords over scripts, numbers and symbols.
 */
#include "audio/TakeOutcome.h"

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::TakeOutcomes;

namespace {

// The rows fix this order: a peak of zero or less is noSound, then a verdict of none is noSpeech,
// then words are pasted, and only wordless text is split by peak. The threshold itself counts as
// loud enough: 0.005 gives tooQuiet, 0.01 gives silence.
TEST(TakeOutcomeTest, TheFirstRuleThatAppliesDecides)
{
    struct Case {
        const char* what;
        QString text;
        std::optional<SpeechVerdict> speech;
        float peak;
        TakeOutcome outcome;
    };
    const Case cases[] = {
        {"words but digital silence", QStringLiteral("Hello there"), SpeechVerdict::present, 0.0f,
         TakeOutcome::noSound},
        {"a negative peak is no sound", QString(), std::nullopt, -0.1f, TakeOutcome::noSound},
        {"words but the service heard no speech", QStringLiteral("Hello"), SpeechVerdict::none, 0.2f,
         TakeOutcome::noSpeech},
        {"words, verdict unknown", QStringLiteral("Hello"), SpeechVerdict::unknown, 0.2f, TakeOutcome::paste},
        {"words, no verdict", QStringLiteral("Hello"), std::nullopt, 0.005f, TakeOutcome::paste},
        {"punctuation below the quiet threshold", QStringLiteral("…?!"), std::nullopt, 0.005f, TakeOutcome::tooQuiet},
        {"punctuation at the threshold exactly", QStringLiteral("…?!"), std::nullopt, 0.01f, TakeOutcome::silence},
        {"nothing at all, loud enough", QString(), SpeechVerdict::present, 0.3f, TakeOutcome::silence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(resolve(c.text, c.speech, MicSummary{c.peak}), c.outcome);
    }
}

// One letter or number anywhere is enough, as in the emoji followed by "ok". Numbers go beyond
// decimal digits, so a check for digits alone would miss the fraction and the Roman numeral.
TEST(TakeOutcomeTest, WordsInAnyScriptAndNumbersCountSymbolsDoNot)
{
    struct Case {
        QString text;
        bool words;
    };
    const Case cases[] = {
        {QStringLiteral("hello"), true},
        {QStringLiteral("42"), true},
        {QStringLiteral("½"), true}, // a vulgar fraction
        {QStringLiteral("Ⅻ"), true}, // a Roman numeral
        {QStringLiteral("٣"), true}, // an Arabic-Indic digit
        {QStringLiteral("你好"), true}, // a script without case
        {QStringLiteral("مرحبا"), true},
        {QStringLiteral("Привет"), true},
        {QStringLiteral("👋🎉"), false}, // emoji alone
        {QStringLiteral("... !?, — «»"), false}, // punctuation and spaces
        {QStringLiteral("+ = € ©"), false}, // symbols
        {QString(), false},
        {QStringLiteral(" \n\t"), false},
        {QStringLiteral("🎉 ok"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(hasWords(c.text), c.words);
    }
}

} // namespace
