// The microphone model on a fake sound server: re-listing after a quiet period, applying only
// the newest listing, and what it tells the person when the microphone in use changes.
#include "audio/MicrophoneSelection.h"

#include "audio/MicrophoneSettings.h"
#include "audio/TestMicrophones.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "fakes/FakeMicrophones.h"
#include "support/LogCapture.h"
#include "support/TestClock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::A;
using test::B;
using test::C;

class MicrophoneSelectionTest : public test::ClockTest {
protected:
    void make(const QList<AudioDevice>& favourites)
    {
        // Favourites are stored before the selection is built, so they are already there when it
        // first resolves. Devices can be plugged before or after this, as long as start() comes
        // later.
        microphoneSettings.setFavouriteMicrophones(favourites);
        selection = std::make_unique<MicrophoneSelection>(devices, microphoneSettings, *clock);
        selection->onSwitch = [this](MicrophoneSelection::Switch m, std::optional<QString> name) {
            switches.append({m, name});
        };
        selection->onConnected = [this] { ++connectedCalls; };
    }
    void plug(const AudioDevice& d) { devices.plug(d.uid, d.name); }

    // The listing runs on the selection's own queue and comes back through the event loop.
    void settle(int applied)
    {
        // The 5 seconds are real time, as the listing runs on another queue that the fake clock
        // does not drive. The exact comparison also fails when more listings arrived than
        // expected. An ASSERT in a helper ends only the helper, so the test body carries on after
        // a failure here.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000 && listingsApplied < applied)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(listingsApplied, applied);
    }
    // A change notice, the quiet period, and the listing it starts.
    void change()
    {
        // Events are processed before the clock moves, so a notice that comes through the event
        // loop is handled before the quiet period is counted. The count is taken first because
        // settle() expects a running total, not a difference.
        const int before = listingsApplied;
        devices.notify();
        QCoreApplication::processEvents();
        clock->advance(MicrophoneSelection::kRelistDelayMs);
        settle(before + 1);
    }
    void start()
    {
        // The counter is connected before listening starts, so the first listing is counted too.
        // Later totals therefore start from 1.
        QObject::connect(selection.get(), &MicrophoneSelection::listingApplied, [this] { ++listingsApplied; });
        selection->startListening();
        settle(1);
    }

    // Order matters in these members: each store is built from the one above it, and the
    // selection, which is handed devices and microphoneSettings, is declared after them and so
    // destroyed before them.
    std::shared_ptr<Defaults> defaults = std::make_shared<Defaults>();
    PreferenceStore preferences{*defaults};
    MicrophoneSettings microphoneSettings{preferences};
    std::shared_ptr<test::RecordingSystemLog> log = std::make_shared<test::RecordingSystemLog>();
    ScopedShared<SystemLog> logScope{log};
    test::FakeMicrophoneDevices devices;
    std::unique_ptr<MicrophoneSelection> selection;
    QList<QPair<MicrophoneSelection::Switch, std::optional<QString>>> switches;
    int connectedCalls = 0;
    int listingsApplied = 0;
};

TEST_F(MicrophoneSelectionTest, TheFirstListingResolvesSilently)
{
    plug(A);
    make({A});
    // Before any listing nothing counts as connected, so the favourite is reported as missing by
    // name and no device is given, even though Alpha is plugged in.
    EXPECT_EQ(selection->resolved(), (ResolvedMic{std::nullopt, MicReason::fallback(QStringLiteral("Alpha"))}));
    start();
    EXPECT_EQ(selection->resolved(), (ResolvedMic{A, MicReason::favourite()}));
    EXPECT_TRUE(log->contains(QStringLiteral("microphone now Alpha (favourite)")));
    EXPECT_TRUE(switches.isEmpty());
    EXPECT_EQ(connectedCalls, 0);
}

TEST_F(MicrophoneSelectionTest, ABurstOfNoticesGivesOneListingAfterTheQuietPeriod)
{
    plug(A);
    make({});
    start();
    // Each notice restarts the quiet period. The loop ends 40 ms after the last notice, so
    // advancing by the delay minus 41 leaves 1 ms to go. By then the delay has long passed since
    // the first notice, 160 ms before the last, and still nothing was listed.
    const int before = devices.listings();
    for (int i = 0; i < 5; ++i) {
        devices.notify();
        QCoreApplication::processEvents();
        clock->advance(40);
    }
    EXPECT_EQ(devices.listings(), before);
    clock->advance(MicrophoneSelection::kRelistDelayMs - 41);
    EXPECT_EQ(devices.listings(), before);
    clock->advance(1);
    // The total is 2 because start() already brought the first listing.
    settle(2);
    EXPECT_EQ(devices.listings(), before + 1);
}

TEST_F(MicrophoneSelectionTest, TellsTheSwitchesAPersonShouldHearAbout)
{
    plug(A);
    plug(B);
    // The default names a device that is not plugged in yet; it has no effect until C appears
    // further down.
    devices.setDefault(QStringLiteral("c"));
    make({A, B});
    start();

    devices.unplug(QStringLiteral("a"));
    change();
    ASSERT_EQ(switches.size(), 1);
    EXPECT_EQ(switches[0].first, MicrophoneSelection::Switch::otherInUse);
    EXPECT_EQ(switches[0].second, QStringLiteral("Beta"));

    plug(A);
    change();
    ASSERT_EQ(switches.size(), 2);
    EXPECT_EQ(switches[1].first, MicrophoneSelection::Switch::favouriteBack);
    EXPECT_EQ(switches[1].second, QStringLiteral("Alpha"));
    // Only A's return counts as a connection; unplugging it earlier did not.
    EXPECT_EQ(connectedCalls, 1);

    // Nothing of the favourites left, the default C takes over; then nothing at all.
    plug(C);
    // One change() covers the plug and both unplugs, so a single listing shows them together and a
    // single switch, straight to Gamma, is announced.
    devices.unplug(QStringLiteral("a"));
    devices.unplug(QStringLiteral("b"));
    change();
    ASSERT_EQ(switches.size(), 3);
    EXPECT_EQ(switches[2],
              qMakePair(MicrophoneSelection::Switch::otherInUse, std::optional<QString>(QStringLiteral("Gamma"))));
    devices.unplug(QStringLiteral("c"));
    change();
    ASSERT_EQ(switches.size(), 4);
    EXPECT_EQ(switches[3].first, MicrophoneSelection::Switch::noneConnected);
    EXPECT_EQ(switches[3].second, std::nullopt);

    // A device new to the list (C above), and something after nothing: onConnected each time.
    EXPECT_EQ(connectedCalls, 2);
    plug(B);
    change();
    EXPECT_EQ(connectedCalls, 3);
}

TEST_F(MicrophoneSelectionTest, WithoutFavouritesAndOnRenamesNothingIsAnnounced)
{
    plug(A);
    plug(B);
    devices.setDefault(QStringLiteral("a"));
    make({});
    start();
    devices.unplug(QStringLiteral("a"));
    devices.setDefault(QStringLiteral("b"));
    change();
    EXPECT_EQ(selection->resolved().device, B);
    // Entry 0 is B, the only input left. Its uid stays "b", so the new name shows in the resolved
    // device without counting as a switch.
    devices.inputsForEdit()[0].name = QStringLiteral("Beta renamed");
    change();
    EXPECT_EQ(selection->resolved().device->name, QStringLiteral("Beta renamed"));
    EXPECT_TRUE(switches.isEmpty());
}

TEST_F(MicrophoneSelectionTest, AClosedLidHidesTheInternalMicrophone)
{
    devices.plug(QStringLiteral("internal"), QStringLiteral("Built-in"));
    devices.inputsForEdit()[0].formFactor = QStringLiteral("internal");
    plug(B);
    // Only the second argument differs between the two setLid calls: with false the internal
    // microphone is listed, with true it is left out.
    devices.setLid(true, false);
    make({});
    start();
    EXPECT_EQ(selection->connected().size(), 2);
    devices.setLid(true, true);
    change();
    EXPECT_EQ(selection->connected(), QList<AudioDevice>{B});
}

TEST_F(MicrophoneSelectionTest, ChoosingStoresFavouritesAndTicks)
{
    plug(A);
    plug(B);
    devices.setDefault(QStringLiteral("a"));
    make({});
    start();
    // A is in use as the default, but nothing is ticked as long as nothing was chosen.
    EXPECT_EQ(selection->tickedUID(), std::nullopt);

    // A choice takes effect at once from the listing already held, so no settle() is needed before
    // the checks.
    selection->choose(QStringLiteral("b"));
    EXPECT_EQ(microphoneSettings.favouriteMicrophones(), QList<AudioDevice>{B});
    EXPECT_EQ(selection->resolved(), (ResolvedMic{B, MicReason::favourite()}));
    EXPECT_EQ(selection->tickedUID(), QStringLiteral("b"));
    // The ladder starts with the chosen microphone and goes on to the default.
    EXPECT_EQ(selection->ladder(), (MicLadder{QStringLiteral("b"), QStringLiteral("a")}));

    // An unknown uid is still accepted as a favourite. No name is known for it, so the uid serves
    // as the name.
    selection->choose(QStringLiteral("gone"));
    EXPECT_EQ(microphoneSettings.favouriteMicrophones().first(),
              (AudioDevice{QStringLiteral("gone"), QStringLiteral("gone")}));
    const QList<MicrophoneSelection::MenuRow> rows = selection->menuRows();
    // Favourites come first, newest choice on top and kept even when disconnected, then the
    // connected devices that are not favourites: gone, B, A.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].isConnected);
    EXPECT_EQ(rows[1], (MicrophoneSelection::MenuRow{B, true}));
    EXPECT_EQ(rows[2], (MicrophoneSelection::MenuRow{A, true}));

    // No uid means the system default, and choosing it empties the favourites instead of adding an
    // entry.
    selection->choose(std::nullopt);
    EXPECT_TRUE(microphoneSettings.favouriteMicrophones().isEmpty());
    EXPECT_EQ(selection->tickedUID(), std::nullopt);
    EXPECT_TRUE(switches.isEmpty()) << "a choice never raises a message";
    EXPECT_TRUE(log->contains(QStringLiteral("microphone chosen (system default: true)")));
}

} // namespace
} // namespace vq
