// The desktop's wish for reduced motion, read from a desktop portal of the test's own on the
// session-bus fixture (GNOME's enable-animations, KDE's animation duration factor) and followed
// live, reaches the panel: a new anchor is reached at once instead of by the glide.
#include "PillFixture.h"
#include "core/Defaults.h"
#include "fakes/FakeOverlayWindow.h"
#include "pill/PillPanel.h"
#include "pill/bar/BarResidency.h"
#include "pill/bar/BarSettings.h"
#include "platform/linux/PortalMotionPreference.h"
#include "style/StyleSettings.h"
#include "support/SettingsPortal.h"

#include <QCoreApplication>
#include <QDBusVariant>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// A setting is recognised by its group and key together; another key in the same group says
// nothing about motion.
const QString kGnome = QStringLiteral("org.gnome.desktop.interface");
const QString kGnomeKey = QStringLiteral("enable-animations");
const QString kKde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kKdeKey = QStringLiteral("AnimationDurationFactor");

// The answer has three values: reduced, not reduced, or nothing when the setting does not concern
// motion or has the wrong type. GNOME's switch is inverted, since animations off means reduced.
// KDE's factor reduces only at 0; 0.25 is merely faster. The texts "false" and "0" must give
// nothing, although QVariant would convert them, and a value inside two variant layers must be
// unwrapped down to the boolean.
TEST(ReducedMotionValuesTest, EachDesktopsSettingSaysWhetherMotionIsReduced)
{
    const struct {
        const char* name;
        QString group, key;
        QVariant value;
        std::optional<bool> reduced;
    } rows[] = {
        {"animations off", kGnome, kGnomeKey, false, true},
        {"animations on", kGnome, kGnomeKey, true, false},
        {"wrapped as Read answers", kGnome, kGnomeKey,
         QVariant::fromValue(QDBusVariant(QVariant::fromValue(QDBusVariant(false)))), true},
        {"not a switch", kGnome, kGnomeKey, QStringLiteral("false"), std::nullopt},
        {"no animation time", kKde, kKdeKey, 0.0, true},
        {"normal speed", kKde, kKdeKey, 1.0, false},
        {"faster", kKde, kKdeKey, 0.25, false},
        {"not a number", kKde, kKdeKey, QStringLiteral("0"), std::nullopt},
        {"another setting", kGnome, QStringLiteral("color-scheme"), 0u, std::nullopt},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PortalMotionPreference::reducedBy(row.group, row.key, row.value), row.reduced) << row.name;
}

// Joins a settings portal on the session bus to a panel with a fake window, so that a change
// announced on the bus can be followed to where the window stands.
class ReducedMotionTest : public test::PillTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")) << "the session-bus fixture did not start";
        // Set before the portal starts, so the first answer a preference gets is already that
        // motion is reduced.
        portal.values[{kGnome, kGnomeKey}] = false;
        ASSERT_TRUE(portal.start());
    }
    // Called by the test and not from SetUp, so that the preference can have its answer before the
    // panel is built.
    void makePanel(MotionPreference& motion)
    {
        PillPanel::Links links;
        links.makeWindow = [this] {
            auto w = std::make_unique<test::FakeOverlayWindow>();
            window = w.get();
            return w;
        };
        // The panel gets a question to ask, not a stored answer, so a later change of the
        // preference counts without telling the panel.
        links.reduceMotion = [&motion] { return motion.reduced(); };
        panel = std::make_unique<PillPanel>(pill, std::move(links));
        residency = std::make_unique<BarResidency>(pill, *panel, barSettings, styleSettings);
        residency->start();
        // Delivers the calls queued while the panel and its residency were set up, since no event
        // loop runs here.
        QCoreApplication::sendPostedEvents();
    }
    void TearDown() override
    {
        // The residency was given a reference to the panel, so it goes first.
        residency.reset();
        panel.reset();
    }
    // The expected place is worked out by the panel's own function from the fake window's area, so
    // the window must exist before this is called.
    QPoint origin(BarAnchor anchor) const { return PillPanel::origin(BarLayout::make(anchor), *window->area); }

    test::SettingsPortal portal;
    Defaults defaults;
    PreferenceStore preferences{defaults};
    StyleSettings styleSettings{preferences};
    BarSettings barSettings{preferences};
    test::FakeOverlayWindow* window = nullptr;
    std::unique_ptr<PillPanel> panel;
    std::unique_ptr<BarResidency> residency;
};

TEST_F(ReducedMotionTest, ThePortalsSettingMakesTheGlideJumpAndItsChangeBringsTheGlideBack)
{
    PortalMotionPreference motion;
    QSignalSpy changed(&motion, &MotionPreference::changed);
    // The answer comes over the bus and needs a running event loop, which wait provides for up to
    // 5000 ms. Building the panel only afterwards makes its first move already follow the wish.
    ASSERT_TRUE(changed.wait(5000)) << "the portal's answer";
    EXPECT_TRUE(motion.reduced());

    ASSERT_NO_FATAL_FAILURE(makePanel(motion));
    barSettings.setBarAnchor(BarAnchor::right);
    // The move follows from queued calls. The manual clock is not advanced, so a window already at
    // its new place cannot have glided there.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window->frame.topLeft(), origin(BarAnchor::right)) << "there at once";
    EXPECT_FALSE(panel->isGliding());

    ASSERT_TRUE(portal.announce(kGnome, kGnomeKey, true));
    ASSERT_TRUE(changed.wait(5000)) << "the announced change";
    EXPECT_FALSE(motion.reduced());
    barSettings.setBarAnchor(BarAnchor::left);
    QCoreApplication::sendPostedEvents();
    // The same steps as before, but with motion allowed the window has not arrived before the
    // clock moves.
    EXPECT_NE(window->frame.topLeft(), origin(BarAnchor::left)) << "the surface first stays where it stood";
    EXPECT_TRUE(panel->isGliding());
    // Long enough on the manual clock for the whole glide to end.
    clock->advance(400);
    EXPECT_EQ(window->frame.topLeft(), origin(BarAnchor::left));

    // KDE's factor of 0 reduces motion as well.
    ASSERT_TRUE(portal.announce(kKde, kKdeKey, 0.0));
    ASSERT_TRUE(changed.wait(5000));
    // GNOME's switch was last announced as on, and KDE's 0 still reduces motion.
    EXPECT_TRUE(motion.reduced());
}

} // namespace
