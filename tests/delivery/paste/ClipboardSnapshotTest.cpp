// The snapshot's time limit on the manual clock, and the formats a restore offers.
#include "delivery/paste/ClipboardSnapshot.h"

#include "fakes/FakeClipboardReader.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;
using namespace vq::test;

namespace {

class ClipboardSnapshotTest : public ClockTest {
protected:
    void settle() { QCoreApplication::processEvents(); }

    // Starts a take; the result lands in `out` (an outer empty optional: not answered yet).
    QCoro::Task<void> start(std::optional<std::optional<ClipboardSnapshot::Contents>>& out)
    {
        return launch([&]() -> QCoro::Task<void> { out = co_await ClipboardSnapshot::take(reader, *clock); });
    }

    FakeClipboardReader reader;
};

const ClipboardSnapshot::Contents kTextAndImage = {
    {QStringLiteral("TARGETS_IS_NOT_HERE"), QByteArray("x")},
    {QStringLiteral("UTF8_STRING"), QByteArray("keep me \xc3\xa9")},
    {QStringLiteral("STRING"), QByteArray("keep me \xe9")},
    {QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n\0\1", 10)},
    {QStringLiteral("x-kde-passwordManagerHint"), QByteArray("secret")},
};

} // namespace

TEST_F(ClipboardSnapshotTest, AnswersWhatTheReaderRead)
{
    reader.contents = kTextAndImage;
    std::optional<std::optional<ClipboardSnapshot::Contents>> out;
    auto task = start(out);
    settle();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, kTextAndImage);

    reader.contents = ClipboardSnapshot::Contents{}; // an empty clipboard is a snapshot, not none
    out.reset();
    auto again = start(out);
    settle();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, ClipboardSnapshot::Contents{});

    reader.contents = std::nullopt; // unreadable
    out.reset();
    auto third = start(out);
    settle();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, std::nullopt);
}

TEST_F(ClipboardSnapshotTest, GivesUpAfterOneSecondAndDropsTheLateCopy)
{
    reader.answerLater = true;
    std::optional<std::optional<ClipboardSnapshot::Contents>> out;
    auto task = start(out);
    clock->advance(999);
    settle();
    EXPECT_FALSE(out.has_value());
    clock->advance(1);
    settle();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(*out, std::nullopt);

    reader.last.set(kTextAndImage); // the copy finishing late changes nothing
    settle();
    EXPECT_EQ(*out, std::nullopt);
}

TEST_F(ClipboardSnapshotTest, RestoreOffersEveryFormatAndTextOnce)
{
    std::unique_ptr<QMimeData> data(ClipboardSnapshot::mimeDataOf(kTextAndImage));
    EXPECT_EQ(data->data(QStringLiteral("image/png")), kTextAndImage[3].data);
    EXPECT_EQ(data->data(QStringLiteral("x-kde-passwordManagerHint")), "secret");
    EXPECT_EQ(data->data(QStringLiteral("TARGETS_IS_NOT_HERE")), "x");
    // The X text targets come from one text format, the owner's UTF-8 bytes as they were.
    EXPECT_EQ(data->data(QStringLiteral("text/plain")), kTextAndImage[1].data);
    EXPECT_FALSE(data->hasFormat(QStringLiteral("UTF8_STRING")));
    EXPECT_FALSE(data->hasFormat(QStringLiteral("STRING")));

    std::unique_ptr<QMimeData> latin(ClipboardSnapshot::mimeDataOf({{QStringLiteral("STRING"), QByteArray("\xe9")}}));
    EXPECT_EQ(latin->data(QStringLiteral("text/plain")), QByteArray("\xe9"));
}
