/*
 * Checks, on the manual clock, when a switch of writing style is announced and how its tag leaves
 * the pill again. Each test passes a category, a formatting level and the styles to the
 * announcement, moves the clock and reads back what the sink was told. The announcement remembers
 * the style it last announced, so the order of calls within a test decides which of them shows
 * anything.
 */
#include "dictation/StyleAnnouncement.h"

#include "support/TestClock.h"

#include <gtest/gtest.h>

namespace vq {
namespace {

// The pill's side: what it was told, in order.
struct RecordingSink final : StyleAnnouncement::Sink {
    // Empty both before the first announcement and after a finished one; `shows` tells the two
    // apart.
    std::optional<StyleAnnouncement::Tag> tag;
    bool shown = false;
    int shows = 0;
    void setStyleTag(const std::optional<StyleAnnouncement::Tag>& t) override { tag = t; }
    void setStyleTagShown(bool s) override
    {
        shown = s;
        // Only calls with true count, so a collapse does not look like another announcement.
        shows += s ? 1 : 0;
    }
};

class StyleAnnouncementTest : public test::ClockTest {
protected:
    // Declared before the announcement that is built on it, so it is also destroyed after it.
    RecordingSink sink;
    StyleAnnouncement announcement{sink, *clock};
    WritingStyles styles;
};

TEST_F(StyleAnnouncementTest, ShownCollapsedThenCleared)
{
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    ASSERT_TRUE(sink.tag);
    EXPECT_EQ(sink.tag->text, QStringLiteral("Work \u00B7 Formal"));
    EXPECT_EQ(sink.tag->category, StyleCategory::work);
    EXPECT_TRUE(sink.shown);

    // The tag is shown for 2000 ms and cleared 500 ms later: still shown at 1999, collapsed at
    // 2000, still set at 2499, gone at 2500.
    clock->advance(1999);
    EXPECT_TRUE(sink.shown);
    clock->advance(1);
    EXPECT_FALSE(sink.shown);
    EXPECT_TRUE(sink.tag) << "the tag stays while it collapses";
    clock->advance(499);
    EXPECT_TRUE(sink.tag);
    clock->advance(1);
    EXPECT_FALSE(sink.tag);
}

TEST_F(StyleAnnouncementTest, OnlyASwitchedStyleIsAnnounced)
{
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    EXPECT_EQ(sink.shows, 1);

    // The category stays the same and only its style changes, which makes the remembered key
    // differ and so counts as a switch.
    styles.setChoice(StyleCategory::work, StyleChoice::casual);
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    EXPECT_EQ(sink.shows, 2);
    EXPECT_EQ(announcement.lastAnnounced(), QStringLiteral("work:casual"));
}

TEST_F(StyleAnnouncementTest, OtherShowsTheStyleAlone)
{
    announcement.announceIfSwitched(StyleCategory::other, FormattingLevel::light, styles);
    ASSERT_TRUE(sink.tag);
    EXPECT_EQ(sink.tag->text, QStringLiteral("Formal"));
}

TEST_F(StyleAnnouncementTest, FormattingOffAndNoMetadataAnnounceNothingAndKeepTheLastStyle)
{
    announcement.announceIfSwitched(StyleCategory::personal, FormattingLevel::medium, styles);
    clock->advance(3000);
    // Neither call may replace the remembered style; if one did, the return to personal at the end
    // would be announced a second time.
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::off, styles);
    announcement.announceIfSwitched(std::nullopt, FormattingLevel::medium, styles);
    EXPECT_EQ(sink.shows, 1);
    EXPECT_EQ(announcement.lastAnnounced(), QStringLiteral("personal:casual"));
    // Back on in the same style: nothing new to say.
    announcement.announceIfSwitched(StyleCategory::personal, FormattingLevel::high, styles);
    EXPECT_EQ(sink.shows, 1);
}

TEST_F(StyleAnnouncementTest, ANewAnnouncementRestartsTheSequence)
{
    announcement.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    clock->advance(2100); // collapsing
    EXPECT_FALSE(sink.shown);
    announcement.announceIfSwitched(StyleCategory::email, FormattingLevel::medium, styles);
    EXPECT_TRUE(sink.shown);
    // Now at 3100 ms, past the 2500 ms at which the first sequence would have cleared the tag. The
    // 1500 ms further down complete the second sequence's own 2500.
    clock->advance(1000); // the first sequence's clear is cancelled
    ASSERT_TRUE(sink.tag);
    EXPECT_EQ(sink.tag->category, StyleCategory::email);
    EXPECT_TRUE(sink.shown);
    clock->advance(1500);
    EXPECT_FALSE(sink.tag);
}

TEST_F(StyleAnnouncementTest, GoingAwayCancelsThePendingSteps)
{
    {
        StyleAnnouncement shortLived{sink, *clock};
        shortLived.announceIfSwitched(StyleCategory::work, FormattingLevel::medium, styles);
    }
    clock->advance(5000); // must not call into the destroyed announcement
    // The sink outlives the announcement and still reads shown, because the collapse due at 2000
    // ms never ran.
    EXPECT_TRUE(sink.shown);
}

} // namespace
} // namespace vq
