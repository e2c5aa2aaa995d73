// The other languages' samples: which sample a language code finds, and the sentences every
// sample is built the same way.
#include "onboarding/TranslateSample.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace vq;

TEST(TranslateSampleTest, LanguageCodesFindTheirSample)
{
    // Underscore and hyphen both separate, and case does not matter. For Chinese, the Hant script
    // or the regions TW, HK and MO lead to zh-tw, and the rest, bare zh included, to zh-cn.
    // Elsewhere the region is ignored: es-419 finds es. An empty code and an absent one both find
    // nothing, as does English.
    const struct {
        std::optional<QString> code;
        const char* row; // nullptr: no sample
    } rows[] = {
        {QStringLiteral("zh_Hant_TW"), "zh-tw"},
        {QStringLiteral("zh-HK"), "zh-tw"},
        {QStringLiteral("zh-mo"), "zh-tw"},
        {QStringLiteral("zh-Hant"), "zh-tw"},
        {QStringLiteral("zh"), "zh-cn"},
        {QStringLiteral("zh-Hans"), "zh-cn"},
        {QStringLiteral("zh-SG"), "zh-cn"},
        {QStringLiteral("pt-BR"), "pt"},
        {QStringLiteral("pt_PT"), "pt"},
        {QStringLiteral("es-419"), "es"},
        {QStringLiteral("FR"), "fr"},
        {QStringLiteral("id"), "id"},
        {QStringLiteral("en"), nullptr},
        {QStringLiteral("en-GB"), nullptr},
        {QStringLiteral("nl"), nullptr},
        {QString(), nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code.value_or(QStringLiteral("(none)")).toStdString());
        const auto found = TranslateSample::sample(row.code);
        if (!row.row) {
            EXPECT_FALSE(found.has_value());
            // Skips the checks below, which dereference a sample that is not there.
            continue;
        }
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->code, QString::fromLatin1(row.row));
    }
}

TEST(TranslateSampleTest, EverySampleHoldsItsPiecesAndDays)
{
    const auto& rows = TranslateSample::rows();
    ASSERT_EQ(rows.size(), 15);
    QSet<QString> codes;
    for (const TranslateSample& s : rows) {
        SCOPED_TRACE(s.code.toStdString());
        codes.insert(s.code);
        // Looking up a row's own code must lead back to that same row, so zh-tw may not fall
        // through to zh-cn.
        EXPECT_EQ(TranslateSample::sample(s.code), s);
        EXPECT_FALSE(s.reviewed);
        // Fatal on a wrong count, because the pieces are indexed next.
        ASSERT_EQ(s.mixedPieces.size(), 2);
        // The two-argument arg fills both places in one pass, so a piece containing a percent sign
        // and digit is not itself substituted.
        EXPECT_EQ(s.mixed,
                  QStringLiteral("Sure, I can join at three, I just need to finish the %1 and %2 first.")
                      .arg(s.mixedPieces[0], s.mixedPieces[1]));
        ASSERT_EQ(s.emailPieces.size(), 2);
        EXPECT_EQ(s.email,
                  QStringLiteral("Hi Ilvane, here are the slides for Thursday. Could you check the %1 "
                                 "before I %2? Thanks!")
                      .arg(s.emailPieces[0], s.emailPieces[1]));
        ASSERT_GE(s.cues.size(), 2);
        EXPECT_LE(s.cues.size(), 3);
        EXPECT_GE(s.fillers.size(), 2);
        EXPECT_LE(s.fillers.size(), 3);
        // The cue span runs from the first cue to the corrected day, inside the sentence.
        EXPECT_TRUE(s.changeMind.contains(s.cueSpan));
        EXPECT_TRUE(s.cueSpan.startsWith(s.cues[0]));
        EXPECT_TRUE(s.changeMind.contains(s.dropped));
        EXPECT_FALSE(s.late.isEmpty());
        EXPECT_FALSE(s.greeting.isEmpty());
        // Russian names the kept day in its dictionary form, which the sentence inflects.
        EXPECT_EQ(s.changeMind.contains(s.kept), s.code != QLatin1String("ru"));
    }
    // Equal to the row count, so no code occurs twice; one duplicate would give 14.
    EXPECT_EQ(codes.size(), 15);
    EXPECT_EQ(rows.first().code, QStringLiteral("zh-cn"));
    EXPECT_EQ(rows.last().code, QStringLiteral("id"));
}
