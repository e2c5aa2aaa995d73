// The main-thread side of recording a shortcut: one receiver at a time, the tap switched in and
// out, refusals shown without ending the capture, and the 30 s watchdog on the manual clock.
#include "hotkeys/ShortcutCapture.h"
#include "core/Localized.h"
#include "support/TestClock.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Outcomes go straight into capture.receive(), so no event source is needed. The fixture keeps
// both things the capture sends out: tap collects the on and off switches, received collects one
// text per completion.
class ShortcutCaptureTest : public test::ClockTest {
protected:
    ShortcutCaptureTest()
    {
        capture.setTap([this](bool on) { tap << on; });
    }
    // Makes a completion that writes its name and the grace key, or "none" when the capture ended
    // without a shortcut. The name shows whose receiver ran.
    ShortcutCapture::Completion receiver(const QString& name)
    {
        return [this, name](const std::optional<Shortcut>& s) {
            received << name + QLatin1Char(':') + (s ? s->graceKey() : QStringLiteral("none"));
        };
    }
    static ShortcutRecorder::Outcome finished(std::optional<Shortcut> s)
    {
        return {ShortcutRecorder::Outcome::Kind::finished, std::move(s), {}};
    }

    // The clock comes from the base class, which is complete before this member is built.
    ShortcutCapture capture{*clock};
    QList<bool> tap;
    QStringList received;
};

} // namespace

TEST_F(ShortcutCaptureTest, BeginningFieldBWhileARecordsEndsAWithNothing)
{
    capture.begin(QStringLiteral("dictation.0"), receiver(QStringLiteral("A")));
    EXPECT_EQ(capture.activeField(), QStringLiteral("dictation.0"));
    // The new capture may only start once A has been told that it gets nothing; otherwise A's
    // field would wait for a shortcut that goes to B.
    capture.begin(QStringLiteral("handsFree.new"), receiver(QStringLiteral("B")));
    EXPECT_EQ(received, QStringList{QStringLiteral("A:none")});
    EXPECT_EQ(capture.activeField(), QStringLiteral("handsFree.new"));

    // 0x120000 is 0x100000 + 0x20000, Super and Shift, which the grace key writes in decimal as
    // 1179648.
    capture.receive(finished(Shortcut::key(40, 0x120000)));
    EXPECT_EQ(received, (QStringList{QStringLiteral("A:none"), QStringLiteral("B:key-40-1179648")}));
    EXPECT_EQ(capture.activeField(), std::nullopt);
    EXPECT_EQ(tap.last(), false) << "the tap matches gestures again";
    EXPECT_TRUE(tap.contains(true));

    // An outcome with no capture running is dropped, and the receiver is called once only.
    capture.receive(finished(Shortcut::mouseButton(3)));
    capture.cancel();
    // One entry is A's, one is B's. A third would mean that a finished receiver was kept and
    // called again.
    EXPECT_EQ(received.size(), 2);
}

TEST_F(ShortcutCaptureTest, CapsLockIsRefusedAndTheCaptureGoesOn)
{
    capture.begin(QStringLiteral("polish.new"), receiver(QStringLiteral("A")));
    const QString refused = localized("dictation.shortcut.capsLockRejected");
    // A rejected outcome carries a reason and no shortcut. It sets rejection() but neither calls
    // the receiver nor clears the active field.
    capture.receive({ShortcutRecorder::Outcome::Kind::rejected, std::nullopt, refused});
    EXPECT_EQ(capture.rejection(), refused);
    EXPECT_EQ(capture.activeField(), QStringLiteral("polish.new"));
    EXPECT_TRUE(received.isEmpty());
    capture.receive(finished(Shortcut::key(13, 0x40000)));
    EXPECT_EQ(received, QStringList{QStringLiteral("A:key-13-262144")});
    EXPECT_EQ(capture.rejection(), refused) << "the reason stays until the next capture";
    capture.begin(QStringLiteral("polish.new"), receiver(QStringLiteral("B")));
    // The field name is the same as before, so it is the new beginning that clears the reason, not
    // a change of field.
    EXPECT_EQ(capture.rejection(), std::nullopt);
}

TEST_F(ShortcutCaptureTest, ThirtySecondsWithoutAShortcutCancelAndSaySo)
{
    capture.begin(QStringLiteral("nativize.0"), receiver(QStringLiteral("A")));
    // One millisecond short of the limit, so the next advance(1) lands exactly on it and shows
    // that the limit itself counts as expired.
    clock->advance(ShortcutCapture::kWatchdogMs - 1);
    EXPECT_TRUE(received.isEmpty());
    clock->advance(1);
    EXPECT_EQ(received, QStringList{QStringLiteral("A:none")});
    EXPECT_EQ(capture.activeField(), std::nullopt);
    EXPECT_EQ(capture.rejection(), localized("shortcuts.capture.timedOut"));
    EXPECT_EQ(tap.last(), false);

    // A capture that ended earlier leaves no watchdog behind.
    capture.begin(QStringLiteral("nativize.0"), receiver(QStringLiteral("B")));
    capture.cancel();
    capture.begin(QStringLiteral("nativize.0"), receiver(QStringLiteral("C")));
    clock->advance(ShortcutCapture::kWatchdogMs - 1);
    // The two entries are A's timeout and B's cancel. A third would mean that C had ended before
    // its own time was up.
    EXPECT_EQ(received.size(), 2) << "B's cancel only; C still records";
    EXPECT_EQ(capture.rejection(), std::nullopt);
}
