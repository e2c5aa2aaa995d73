// The two snapshots built from the settings and applied back: every key when built, each field
// applied or rejected on its own, nothing written when equal, and values from afar kept to the
// binding rules and to plausible language codes.
#include "settings/SettingsSnapshot.h"
#include "coach/CoachPreferences.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "platform/EventSource.h"
#include "platform/KeyCodes.h"
#include "settings/Settings.h"
#include "style/FormattingLevel.h"
#include "style/StyleSettings.h"

#include <QJsonArray>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class SettingsSnapshotTest : public ::testing::Test {
protected:
    static QJsonValue json(const QList<Shortcut>& list) { return Shortcut::toJson(list); }

    Defaults defaults;
    Settings settings{defaults};
};

} // namespace

TEST_F(SettingsSnapshotTest, BuiltFromTheSettingsEverySnapshotCarriesAllItsKeys)
{
    const SettingsSnapshot release = SettingsSnapshot::from(settings);
    EXPECT_EQ(release.fields.keys().size(), 19);
    for (const QString& key : SettingsSnapshot::keys())
        EXPECT_FALSE(release.fields.value(key).isNull()) << key.toStdString();
    EXPECT_TRUE(release.fields.value(QStringLiteral("pasteAgain")).isArray());
    EXPECT_EQ(release.fields.value(QStringLiteral("coachDwell")).toString(), toWire(settings.coach().coachDwell()));
    const AccountSettingsSnapshot account = AccountSettingsSnapshot::from(settings);
    EXPECT_EQ(account.fields.keys().size(), 6);

    // Applying what was built changes nothing and announces nothing.
    QSignalSpy changes(&settings, &Settings::willChange);
    release.applyTo(settings);
    account.applyTo(settings);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SettingsSnapshotTest, EachFieldIsAppliedOrRejectedOnItsOwn)
{
    settings.hotkeys().setPasteAgain({Shortcut::key(9, EventFlag::command)});
    settings.onboarding().setOnboardingProfile(OnboardingProfile{QStringList{QStringLiteral("fr")}});
    const QList<Shortcut> dictation = settings.hotkeys().dictation();
    const FormattingLevel formatting = settings.style().formatting();
    const bool translate = settings.style().translateEnabled();

    AccountSettingsSnapshot account;
    account.fields = {{"formatting", "loudest"}, {"coaching", !settings.coach().coaching()}, {"keepAudio", "yes"}};
    const bool coaching = !settings.coach().coaching();
    const bool keepAudio = settings.keepAudio();
    account.applyTo(settings);
    EXPECT_EQ(settings.style().formatting(), formatting) << "a level of no name leaves it";
    EXPECT_EQ(settings.coach().coaching(), coaching) << "the field beside it still applies";
    EXPECT_EQ(settings.keepAudio(), keepAudio) << "a string where a boolean goes is rejected";

    SettingsSnapshot release;
    release.fields = {
        {"dictation", QJsonArray()},
        {"pasteAgain", QJsonArray()},
        {"handsFree", QJsonArray{Shortcut::key(49, EventFlag::control).toJson(), QJsonObject{{"nonsense", 1}}}},
        {"translateEnabled", 1},
        {"coachDwell", "long"},
        {"onboardingProfile", QJsonObject()},
    };
    const QList<Shortcut> handsFree = settings.hotkeys().handsFree();
    release.applyTo(settings);
    EXPECT_EQ(settings.hotkeys().dictation(), dictation) << "an empty dictation list is ignored";
    EXPECT_TRUE(settings.hotkeys().pasteAgain().isEmpty()) << "an empty list of another gesture removes its shortcuts";
    EXPECT_EQ(settings.hotkeys().handsFree(), handsFree) << "a list with one bad element is ignored whole";
    EXPECT_EQ(settings.style().translateEnabled(), translate) << "a number where a boolean goes";
    EXPECT_EQ(settings.coach().coachDwell(), CoachDwell::long_);
    EXPECT_EQ(settings.onboarding().onboardingProfile(), OnboardingProfile{})
        << "{} replaces a profile that held languages";
    EXPECT_EQ(defaults.string(QStringLiteral("coaching.dwell")).value_or(QString()), QStringLiteral("long"))
        << "written through to the preferences file";
}

TEST_F(SettingsSnapshotTest, ShortcutsAndLanguagesFromAfarKeepToTheRules)
{
    using namespace EventFlag;
    settings.hotkeys().setHandsFree({Shortcut::key(49, control)});
    SettingsSnapshot release;
    release.fields = {
        {"pasteAgain",
         json({Shortcut::key(9, command), Shortcut::key(9, command), Shortcut::key(49, control),
               Shortcut::key(1, command | capsLock), Shortcut::key(2, command), Shortcut::key(3, command),
               Shortcut::key(4, command), Shortcut::key(5, command)})},
        {"proofread", json({Shortcut::modifiers({KeyCode::rightControl, 0})})},
        {"polish", json({Shortcut::modifiers({})})},
    };
    release.applyTo(settings);
    EXPECT_EQ(settings.hotkeys().pasteAgain(),
              (QList<Shortcut>{Shortcut::key(9, command), Shortcut::key(2, command), Shortcut::key(3, command),
                               Shortcut::key(4, command)}))
        << "repeats, another gesture's shortcut and unknown flags dropped; four at most";
    EXPECT_TRUE(settings.hotkeys().proofread().isEmpty()) << "a chord holding a key that is no modifier";
    EXPECT_TRUE(settings.hotkeys().polish().isEmpty()) << "an empty chord";

    AccountSettingsSnapshot account;
    account.fields = {{"preferredLanguages", QJsonArray{"fr", "pt-BR", "../../etc", "zh-Hant-TW", "", "e", "en\n"}}};
    account.applyTo(settings);
    EXPECT_EQ(settings.style().preferredLanguages(),
              (QStringList{QStringLiteral("fr"), QStringLiteral("pt-BR"), QStringLiteral("zh-Hant-TW")}));
}
