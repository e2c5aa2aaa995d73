/*
 * Drives a window model through its setters and open calls, then checks the state it holds: tab,
 * habit page, overlay, settings section and focus, sidebar form, and the surface name worked out
 * from them. The fixture gives the model callbacks that bump counters, append to a list or read
 * two flags, so a test sets the flags, makes a call and reads both the model and what the
 * callbacks recorded. Preferences sit in a store the fixture owns, which lets the sidebar test
 * build a second model over the same stored values.
 */
#include "window/MainWindowModel.h"

#include "core/Defaults.h"
#include "hotkeys/Shortcut.h"
#include "navigation/WindowSettings.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class MainWindowModelTest : public ::testing::Test {
protected:
    MainWindowModelTest()
    {
        // The lambdas capture the fixture, not copies of its fields, so a test can flip
        // walkthrough or gate after construction and the next call sees the new value.
        MainWindowModel::Links links;
        links.bringUp = [this] { ++broughtUp; };
        links.walkthroughActive = [this] { return walkthrough; };
        links.signInGateActive = [this] { return gate; };
        // Reads the overlay back while the call is still running, which shows the state at that
        // moment and not just the final one. It goes through model, which is assigned last, so it
        // can't be called from the model's own constructor.
        links.prepareFeedback = [this](const QString& surface) {
            prepared << surface;
            overlayWhilePreparing = model->overlay();
        };
        links.markOpenedTip = [this] { ++openedTip; };
        model = std::make_unique<MainWindowModel>(*settings, links);
    }

    // Each of these four is built on the one before it, so the order of declaration matters:
    // members are initialised from top to bottom and destroyed in reverse, and the model goes
    // before the settings it refers to.
    Defaults defaults;
    PreferenceStore store{defaults};
    std::unique_ptr<WindowSettings> settings = std::make_unique<WindowSettings>(store);
    std::unique_ptr<MainWindowModel> model;
    int broughtUp = 0;
    int openedTip = 0;
    bool walkthrough = false;
    bool gate = false;
    QStringList prepared;
    // Empty both before the callback has run and when it ran with no overlay up, so a check on it
    // means something only beside a check that prepared has an entry.
    std::optional<WindowOverlay> overlayWhilePreparing;
};

TEST_F(MainWindowModelTest, StartsOnHomeWithNothingOverIt)
{
    EXPECT_EQ(model->tab(), MainTab::home);
    EXPECT_FALSE(model->habitId());
    EXPECT_FALSE(model->overlay());
    EXPECT_EQ(model->settingsSection(), SettingsSection::general);
    EXPECT_FALSE(model->sidebarShowsCollapsed()) << "no stored choice: expanded";
    EXPECT_EQ(model->coachTab(), CoachTab::overview);
    EXPECT_EQ(model->styleGuideStartStep, -1);
    EXPECT_EQ(model->currentSurface(), QStringLiteral("home"));
}

TEST_F(MainWindowModelTest, SettingsOpenOnTheirSectionUnlessTheWalkthroughOrTheGateHoldsTheWindow)
{
    // The two optionals differ when empty. No section keeps the section last set, while no focus
    // clears a pending one, so the second row ends on privacy with no focus. When the window is
    // held, neither argument has an effect.
    struct Case {
        const char* name;
        bool walkthrough, gate;
        std::optional<SettingsSection> section;
        std::optional<SettingsFocus> focus;
        bool opens;
        SettingsSection shown;
        std::optional<SettingsFocus> focusAfter;
    } const cases[] = {
        {"shortcuts", false, false, SettingsSection::shortcuts, std::nullopt, true, SettingsSection::shortcuts,
         std::nullopt},
        {"no section: the one shown last, a pending focus cleared", false, false, std::nullopt, std::nullopt, true,
         SettingsSection::privacy, std::nullopt},
        {"general at the spoken languages", false, false, SettingsSection::general, SettingsFocus::spokenLanguages,
         true, SettingsSection::general, SettingsFocus::spokenLanguages},
        {"during the walkthrough: only brought forward", true, false, SettingsSection::shortcuts, std::nullopt, false,
         SettingsSection::privacy, SettingsFocus::spokenLanguages},
        {"behind the sign-in gate: only brought forward", false, true, SettingsSection::account, std::nullopt, false,
         SettingsSection::privacy, SettingsFocus::spokenLanguages},
    };
    for (const auto& c : cases) {
        // Every row starts from no overlay, the privacy section and a pending focus on the spoken
        // languages. A refused call must leave exactly these, which is why the last two rows
        // expect privacy and spokenLanguages.
        model->setOverlay(std::nullopt);
        model->setSettingsSection(SettingsSection::privacy);
        model->setSettingsFocus(SettingsFocus::spokenLanguages);
        walkthrough = c.walkthrough;
        gate = c.gate;
        // The counter runs on across the rows, so each row checks the step of one and not a total.
        // A refused call still has to bring the window forward.
        const int before = broughtUp;
        model->openSettings(c.section, c.focus);
        EXPECT_EQ(broughtUp, before + 1) << c.name;
        // An empty optional is unequal to any overlay, so a refused row compares false with false
        // and passes.
        EXPECT_EQ(model->overlay() == WindowOverlay::settings(), c.opens) << c.name;
        EXPECT_EQ(model->settingsSection(), c.shown) << c.name;
        EXPECT_EQ(model->settingsFocus(), c.focusAfter) << c.name;
    }
}

TEST_F(MainWindowModelTest, OverlaysReplaceEachOtherAndOnlyTheConsentSheetResistsDismissal)
{
    model->setOverlay(WindowOverlay::consent());
    model->dismissOverlay();
    EXPECT_EQ(model->overlay(), WindowOverlay::consent()) << "the scrim and Escape leave the consent sheet";

    // The consent sheet is still up here. The callback seeing no overlay therefore shows the order
    // inside the call: the old overlay is cleared first, the report is prepared for the surface
    // "home", and feedback is set after that.
    model->openFeedback();
    EXPECT_EQ(prepared, QStringList{QStringLiteral("home")});
    EXPECT_FALSE(overlayWhilePreparing) << "the report is prepared with no overlay shown";
    EXPECT_EQ(model->overlay(), WindowOverlay::feedback()) << "feedback replaces the consent sheet";

    model->setOverlay(WindowOverlay::consent());
    model->showHabit(QStringLiteral("h1"));
    EXPECT_FALSE(model->overlay()) << "a habit page clears any overlay, the consent sheet too";
    EXPECT_EQ(model->habitId(), QStringLiteral("h1"));
    EXPECT_EQ(model->tab(), MainTab::home) << "the tab is left alone";

    for (const WindowOverlay& o :
         {WindowOverlay::settings(), WindowOverlay::feedback(), WindowOverlay::styleGuide(),
          WindowOverlay::ofTransform(Transform::polish), WindowOverlay::ofFirstDoor(FirstDoor::email)}) {
        model->setOverlay(o);
        model->dismissOverlay();
        EXPECT_FALSE(model->overlay()) << model->overlayName().toStdString();
    }
    // Same sheet, other call: dismissOverlay leaves consent in place, closeOverlay has no such
    // exception.
    model->setOverlay(WindowOverlay::consent());
    model->closeOverlay();
    EXPECT_FALSE(model->overlay()) << "the sheet's own buttons close it";

    // Equality looks at the transform as well as the kind of overlay; otherwise a change from one
    // transform's sheet to another would look like no change.
    EXPECT_NE(WindowOverlay::ofTransform(Transform::polish), WindowOverlay::ofTransform(Transform::prompt));
    EXPECT_EQ(WindowOverlay::ofFirstDoor(FirstDoor::note), WindowOverlay::ofFirstDoor(FirstDoor::note));
}

TEST_F(MainWindowModelTest, ATransformsSheetOpensByNameOverTheWindowBroughtUp)
{
    model->setTab(MainTab::transforms);
    model->setOverlay(WindowOverlay::settings());
    const int before = broughtUp;
    model->openTransform(QStringLiteral("nativize"));
    EXPECT_EQ(broughtUp, before + 1);
    EXPECT_EQ(model->overlay(), WindowOverlay::ofTransform(Transform::nativize));
    EXPECT_EQ(model->overlayTransformName(), QStringLiteral("nativize"));
    EXPECT_EQ(model->tab(), MainTab::transforms);

    // The capital letter makes this an unknown name. It is turned down before any effect: the
    // nativize sheet stays and the window is not brought up again, so the count is still before +
    // 1.
    model->openTransform(QStringLiteral("Polish"));
    EXPECT_EQ(model->overlay(), WindowOverlay::ofTransform(Transform::nativize)) << "only the exact names";
    EXPECT_EQ(broughtUp, before + 1);
    model->setOverlay(WindowOverlay::feedback());
    EXPECT_EQ(model->overlayTransformName(), QString());
}

TEST_F(MainWindowModelTest, TheSuggestionsCardLeavesTabAndOverlayAndMarksTheStep)
{
    model->setTab(MainTab::style);
    model->setOverlay(WindowOverlay::styleGuide());
    const QUuid entry = QUuid::createUuid();
    // The card is held apart from the overlay, so the style guide set above stays up. The one call
    // reaches two callbacks, the one that brings the window up and the one that marks the tip.
    model->showSuggestionsCard(entry);
    EXPECT_EQ(model->presentedSuggestionsEntry(), entry);
    EXPECT_EQ(model->tab(), MainTab::style);
    EXPECT_EQ(model->overlay(), WindowOverlay::styleGuide());
    EXPECT_EQ(openedTip, 1);
    EXPECT_EQ(broughtUp, 1);
}

TEST_F(MainWindowModelTest, NarrowWindowsOpenTheSidebarWithoutTouchingTheStoredChoice)
{
    // Counts changes in what is drawn, not calls made; the total is checked further down.
    QSignalSpy drawn(model.get(), &MainWindowModel::sidebarShowsCollapsedChanged);
    model->setWindowIsNarrow(true);
    EXPECT_TRUE(model->sidebarShowsCollapsed()) << "narrow: collapsed";
    model->toggleSidebar();
    EXPECT_FALSE(model->sidebarShowsCollapsed());
    model->toggleSidebar();
    EXPECT_TRUE(model->sidebarShowsCollapsed()) << "twice: back to collapsed";
    EXPECT_FALSE(defaults.contains(QStringLiteral("window.sidebarCollapsed"))) << "the stored choice is untouched";

    model->toggleSidebar(); // opened in this narrow phase
    model->setWindowIsNarrow(true);
    EXPECT_FALSE(model->sidebarShowsCollapsed()) << "the same narrowness again changes nothing";
    model->setWindowIsNarrow(false);
    EXPECT_FALSE(model->sidebarShowsCollapsed()) << "wide: the stored choice (expanded)";
    model->setWindowIsNarrow(true);
    EXPECT_TRUE(model->sidebarShowsCollapsed()) << "a new narrow phase starts collapsed";
    // Narrow, then three toggles, make four changes. Repeating narrow adds none, and neither does
    // going wide, since the sidebar was open and the stored choice is expanded too. The new narrow
    // phase collapses it: five.
    EXPECT_EQ(drawn.count(), 5);

    model->setWindowIsNarrow(false);
    // The same toggle that left the key absent while narrow now writes it, because the window is
    // wide.
    model->toggleSidebar();
    EXPECT_TRUE(model->sidebarShowsCollapsed());
    EXPECT_TRUE(defaults.boolValue(QStringLiteral("window.sidebarCollapsed"))) << "a wide window's toggle is stored";
    // A new store and settings over the same Defaults: the collapsed choice can reach this model
    // only if the toggle wrote it through to there. No links are passed, as reading the state
    // needs none.
    PreferenceStore reloadedStore(defaults);
    WindowSettings reloaded(reloadedStore);
    const MainWindowModel again(reloaded);
    EXPECT_TRUE(again.sidebarShowsCollapsed()) << "and read at the next launch";
}

TEST_F(MainWindowModelTest, CurrentSurfaceTakesTheFirstRuleThatHolds)
{
    // Each of the first rows leaves the conditions of later rules true as well, so the result
    // shows which rule wins. With everything set it is "onboarding"; drop the walkthrough and it
    // is "sign_in"; drop the gate and it is "habit".
    struct Case {
        const char* name;
        bool walkthrough, gate;
        std::optional<QString> habit;
        std::optional<WindowOverlay> overlay;
        MainTab tab;
        const char* surface;
    } const cases[] = {
        {"walkthrough first", true, true, QStringLiteral("h"), WindowOverlay::settings(), MainTab::coach, "onboarding"},
        {"then the gate", false, true, QStringLiteral("h"), WindowOverlay::settings(), MainTab::coach, "sign_in"},
        {"a habit under the settings", false, false, QStringLiteral("h"), WindowOverlay::settings(), MainTab::coach,
         "habit"},
        {"the settings", false, false, std::nullopt, WindowOverlay::settings(), MainTab::coach, "settings"},
        {"another overlay names the tab", false, false, std::nullopt, WindowOverlay::feedback(), MainTab::coach,
         "coaching"},
        {"dictionary", false, false, std::nullopt, std::nullopt, MainTab::dictionary, "dictionary"},
        {"style", false, false, std::nullopt, std::nullopt, MainTab::style, "style"},
        {"transforms", false, false, std::nullopt, std::nullopt, MainTab::transforms, "transforms"},
        {"home", false, false, std::nullopt, std::nullopt, MainTab::home, "home"},
    };
    for (const auto& c : cases) {
        // The model is shared by the rows, so all five inputs are set each time. Setting the tab
        // last must not disturb the other two, or the third and fourth rows would give "coaching".
        walkthrough = c.walkthrough;
        gate = c.gate;
        model->setHabitId(c.habit);
        model->setOverlay(c.overlay);
        model->setTab(c.tab);
        EXPECT_EQ(model->currentSurface(), QLatin1String(c.surface)) << c.name;
    }
}

TEST_F(MainWindowModelTest, QmlNamesMapToTheCases)
{
    model->setTabName(QStringLiteral("dictionary"));
    EXPECT_EQ(model->tab(), MainTab::dictionary);
    model->setTabName(QStringLiteral("nowhere"));
    EXPECT_EQ(model->tab(), MainTab::dictionary) << "an unknown name changes nothing";
    model->openSettingsSection(QStringLiteral("shortcuts"));
    EXPECT_EQ(model->settingsSection(), SettingsSection::shortcuts);
    EXPECT_EQ(model->overlayName(), QStringLiteral("settings"));
    // The section was shortcuts until here, so general can only come from this call, which sets
    // the focus along with it.
    model->openSpokenLanguages();
    EXPECT_EQ(model->settingsSection(), SettingsSection::general);
    EXPECT_EQ(model->settingsFocus(), SettingsFocus::spokenLanguages);
}

} // namespace
