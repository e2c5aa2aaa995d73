// What each of a detail card's buttons does, over a recording window model and a recording
// desktop: every settings place, the desktop's sound input settings (or a line in the log when
// none are installed), the sign-in, and a retry.
#include "pill/messages/DetailActions.h"
#include "PillFixture.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

class DetailActionsTest : public test::PillTest {
protected:
    // One opening of the settings. The defaulted comparison covers both fields, so a right section
    // with a wrong focus fails.
    struct Opened {
        SettingsSection section;
        std::optional<SettingsFocus> focus;
        bool operator==(const Opened&) const = default;
    };

    // Builds the actions over links that record into this fixture, so the result must not outlive
    // it. Without sound settings the link is left empty, which is how the actions learn that there
    // is nothing to open.
    DetailActions make(bool soundSettings)
    {
        DetailActions::Links links;
        links.openSettings = [this](SettingsSection section, std::optional<SettingsFocus> focus) {
            opened.append({section, focus});
        };
        if (soundSettings)
            links.openSoundInputSettings = [this] { ++soundOpened; };
        return DetailActions(std::move(links));
    }

    QList<Opened> opened;
    int soundOpened = 0;
};

// Checks for each action both what it opens and that the other two recorders stay untouched.
// Signing in and the account place lead to the same section, while the two microphone places
// differ: one opens the program's own settings, the other the desktop's.
TEST_F(DetailActionsTest, EachPlaceOpensItsSettings)
{
    struct Case {
        DetailAction action;
        std::optional<Opened> opens;
        int sound;
    };
    const Case cases[] = {
        {DetailAction::open(DetailPlace::spokenLanguages),
         Opened{SettingsSection::general, SettingsFocus::spokenLanguages}, 0},
        {DetailAction::open(DetailPlace::shortcuts), Opened{SettingsSection::shortcuts, std::nullopt}, 0},
        {DetailAction::open(DetailPlace::microphone), Opened{SettingsSection::general, std::nullopt}, 0},
        {DetailAction::open(DetailPlace::account), Opened{SettingsSection::account, std::nullopt}, 0},
        {DetailAction::signIn(), Opened{SettingsSection::account, std::nullopt}, 0},
        {DetailAction::open(DetailPlace::systemMicrophonePrivacy), std::nullopt, 1},
        {DetailAction::retry(), std::nullopt, 0},
    };
    const DetailActions actions = make(true);
    for (const Case& c : cases) {
        // The recorders belong to the fixture and would otherwise carry over from the previous
        // case.
        opened.clear();
        soundOpened = 0;
        int retried = 0;
        // The retry closure is passed with every action, to show that only a retry calls it.
        actions.perform(c.action, [&retried] { ++retried; });
        EXPECT_EQ(opened, c.opens ? QList<Opened>{*c.opens} : QList<Opened>{}) << int(c.action.kind());
        EXPECT_EQ(soundOpened, c.sound);
        EXPECT_EQ(retried, c.action.kind() == DetailAction::Kind::retry ? 1 : 0);
    }
}

// The closure is left out here, so perform has to notice that it is absent instead of calling it.
TEST_F(DetailActionsTest, ARetryWithoutItsClosureDoesNothing)
{
    make(true).perform(DetailAction::retry());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(soundOpened, 0);
}

// The button must leave a line in the log, as otherwise a click on it would have no trace at all.
TEST_F(DetailActionsTest, WithoutSoundSettingsInstalledTheMicrophoneButtonIsLogged)
{
    make(false).perform(DetailAction::open(DetailPlace::systemMicrophonePrivacy));
    EXPECT_TRUE(opened.isEmpty()) << "nothing else opens in its place";
    EXPECT_TRUE(log->contains(QStringLiteral("No sound settings are installed")));
}

} // namespace
