// The page a feedback report names: the selected tab of the main window, and whether a habit
// page covers it, as the context of the report carries them.
#include "shell/FeedbackWindowFacts.h"
#include "core/Defaults.h"
#include "diagnostics/FeedbackModel.h"
#include "navigation/WindowSettings.h"
#include "window/MainWindowModel.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Fills the facts from a real window model and reads them back from the finished report context,
// so both the filling and the key names are covered.
class FeedbackWindowFactsTest : public ::testing::Test {
protected:
    // The full context of a report sent now.
    QJsonObject context() const
    {
        // Starts from empty facts on each call, so nothing from an earlier state of the model can
        // linger in the result.
        FeedbackFacts facts;
        FeedbackWindowFacts::fill(facts, model);
        return FeedbackModel::context(model.currentSurface(), FeedbackModel::Kind::bug, &facts, {}, {}, 0);
    }

    // Each member is built on the one above it, so the order must stay.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    WindowSettings windowSettings{preferences};
    MainWindowModel model{windowSettings};
};

TEST_F(FeedbackWindowFactsTest, ThePageIsTheSelectedTabsName)
{
    const struct {
        MainTab tab;
        const char* page;
    } rows[] = {{MainTab::home, "home"},
                {MainTab::coach, "coach"},
                {MainTab::dictionary, "dictionary"},
                {MainTab::style, "style"},
                {MainTab::transforms, "transforms"}};
    for (const auto& row : rows) {
        // One model serves all the rows, so each step also shows that the page follows a change of
        // tab.
        model.setTab(row.tab);
        const QJsonObject c = context();
        EXPECT_EQ(c.value(QStringLiteral("page")).toString(), QLatin1String(row.page));
        EXPECT_EQ(c.value(QStringLiteral("habit_open")), QJsonValue(false)) << row.page;
    }
}

TEST_F(FeedbackWindowFactsTest, AHabitPageIsOpenOverItsTabAndTheSettingsChangeNothing)
{
    model.setTab(MainTab::coach);
    // The habit page lies over the tab: the page name stays coach and only the flag changes.
    model.showHabit(QStringLiteral("filler-words"));
    QJsonObject c = context();
    EXPECT_EQ(c.value(QStringLiteral("page")).toString(), QStringLiteral("coach"));
    EXPECT_EQ(c.value(QStringLiteral("habit_open")), QJsonValue(true));

    // The habit is closed before the settings open, so a flag still true afterwards could only
    // come from the settings.
    model.setHabitId(std::nullopt);
    model.openSettings(SettingsSection::general);
    c = context();
    EXPECT_EQ(c.value(QStringLiteral("page")).toString(), QStringLiteral("coach"));
    EXPECT_EQ(c.value(QStringLiteral("habit_open")), QJsonValue(false));
}

} // namespace
