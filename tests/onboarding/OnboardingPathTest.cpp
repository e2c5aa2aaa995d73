// The walkthrough's path and progress strip from the person's situation, and the language
// readings that steer them.
#include "onboarding/OnboardingPath.h"
#include "onboarding/OnboardingLanguages.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Turns the steps into their wire names, so that a whole path can be compared as one line of text
// and a failure shows which step is missing or out of place.
QStringList names(const QList<OnboardingStep>& steps)
{
    QStringList out;
    for (const OnboardingStep step : steps)
        out << toWire(step);
    return out;
}

// Consent is left at its default, which the path treats as not given: device setup then has the
// consent step alone.
OnboardingWorld deviceSetupWorld()
{
    OnboardingWorld world;
    world.run = OnboardingRun::deviceSetup;
    return world;
}

// The usual starting point of the rows below. The two flags differ in meaning: aiConsented opens
// the steps that depend on consent, while asksConsent keeps the consent step itself on the path
// after the person has agreed, so the path does not shrink behind them.
OnboardingWorld consentedWorld()
{
    OnboardingWorld world;
    world.aiConsented = true;
    world.asksConsent = true; // agreed during the run
    return world;
}

} // namespace

// Each row changes one or two facts of a situation and spells out the whole path, so both the
// choice of steps and their order are fixed. A new step has to be added to every row in which it
// appears.
TEST(OnboardingPathTest, FullAndDeviceSetupPathsFollowTheSituation)
{
    // The eight steps shared by the consented rows with coaching on. Rows where coaching is off or
    // consent is missing or older spell out their opening instead, because languages, consent or
    // permissions drops out there.
    const QString base = "signIn setting help languages consent permissions key whileDictating ";
    const struct {
        const char* what;
        OnboardingWorld world;
        QString path;
    } rows[] = {
        {"coaching, no translation", consentedWorld(),
         base + "tryMessage changeMind tryTeamChat floatingBar meetCoach level formatting coachStyle"},
        {"coaching, another language known",
         [] {
             auto w = consentedWorld();
             w.speaksOtherLanguage = true;
             return w;
         }(),
         base + "tryMessage changeMind tryTeamChat tryWithHelp floatingBar meetCoach level formatting coachStyle"},
        {"coaching, translation wished from Spanish",
         [] {
             // The wish together with a first language other than English swaps tryMessage and
             // tryTeamChat for withHelp, tryMixed and tryWhole; changeMind stays, but comes after
             // them. With English alone, as in the next row, the same wish changes nothing.
             auto w = consentedWorld();
             w.wantsTranslation = true;
             w.languages = QStringList{"es", "en"};
             return w;
         }(),
         base + "withHelp tryMixed tryWhole changeMind floatingBar meetCoach level formatting coachStyle"},
        {"translation wished but only English named",
         [] {
             auto w = consentedWorld();
             w.wantsTranslation = true;
             w.languages = QStringList{"en"};
             return w;
         }(),
         base + "tryMessage changeMind tryTeamChat floatingBar meetCoach level formatting coachStyle"},
        {"coaching off",
         [] {
             // Takes away languages, meetCoach, level and coachStyle together, while formatting
             // remains because it does not depend on coaching.
             auto w = consentedWorld();
             w.coaching = false;
             return w;
         }(),
         "signIn setting help consent permissions key whileDictating tryMessage changeMind tryTeamChat floatingBar "
         "formatting"},
        {"microphone blocked",
         [] {
             // Without a microphone the practice takes go, and meetCoach with them, but
             // permissions stays on the path and so do the level and style choices.
             auto w = consentedWorld();
             w.microphoneBlocked = true;
             return w;
         }(),
         base + "floatingBar level formatting coachStyle"},
        {"consent not given yet", OnboardingWorld{},
         "signIn setting help languages consent key whileDictating floatingBar level formatting coachStyle"},
        {"consented before the run",
         [] {
             // With asksConsent off the consent step is gone although consent is given, and
             // permissions still follows. Languages is missing here because coaching is off too,
             // not because of the consent.
             auto w = consentedWorld();
             w.asksConsent = false;
             w.coaching = false;
             return w;
         }(),
         "signIn setting help permissions key whileDictating tryMessage changeMind tryTeamChat floatingBar "
         "formatting"},
        {"device setup before consent", deviceSetupWorld(), "consent"},
        {"device setup after agreeing",
         [] {
             auto w = consentedWorld();
             w.run = OnboardingRun::deviceSetup;
             return w;
         }(),
         "consent permissions"},
        {"device setup, consented before",
         [] {
             auto w = consentedWorld();
             w.run = OnboardingRun::deviceSetup;
             w.asksConsent = false;
             return w;
         }(),
         "permissions"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(names(OnboardingPath::order(row.world)).join(' '), row.path);
    }
}

// Only the first language counts, and English is recognised whatever its case, separator or
// region: EN_gb followed by es gives no translated takes, es followed by en does. A missing answer
// counts as no.
TEST(OnboardingPathTest, TranslatedTakesNeedTheWishAndANonEnglishFirstLanguage)
{
    const struct {
        bool wish;
        std::optional<QStringList> languages;
        bool translated;
    } rows[] = {
        {true, QStringList{"es", "en"}, true}, {true, QStringList{"EN_gb", "es"}, false},
        {true, QStringList{"en-US"}, false},   {false, QStringList{"es"}, false},
        {true, std::nullopt, false},
    };
    for (const auto& row : rows) {
        OnboardingWorld world;
        world.wantsTranslation = row.wish;
        world.languages = row.languages;
        EXPECT_EQ(OnboardingPath::translateTakes(world), row.translated)
            << (row.languages ? row.languages->join(',').toStdString() : "none");
    }
}

// The path has 16 steps, and signIn and setting before help are not counted, which leaves 14. Help
// is the first of them, 1/14, key the fifth, 5/14, and coachStyle the last, exactly 1. Steps
// before help get the minimum instead of zero.
TEST(OnboardingPathTest, ProgressCountsFromHelpAndNeverFallsBelowASliver)
{
    const OnboardingWorld world = consentedWorld();
    ASSERT_EQ(OnboardingPath::order(world).size(), 16);
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(world, OnboardingStep::help), 1.0 / 14.0);
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(world, OnboardingStep::key), 5.0 / 14.0);
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(world, OnboardingStep::coachStyle), 1.0);
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(world, OnboardingStep::signIn), OnboardingPath::kMinimumProgress);
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(OnboardingWorld{}, OnboardingStep::permissions),
                     OnboardingPath::kMinimumProgress)
        << "a step off the path";
    auto deviceSetup = world;
    deviceSetup.run = OnboardingRun::deviceSetup;
    // Permissions is the last step of this path and still gets only the minimum: a device setup
    // path has no help step from which to count.
    EXPECT_DOUBLE_EQ(OnboardingPath::progress(deviceSetup, OnboardingStep::permissions),
                     OnboardingPath::kMinimumProgress);
}

// Checks the first and last step of each stage in path order, where a wrong boundary would show.
// The two steps before help belong to no stage.
TEST(OnboardingPathTest, StagesGroupTheStepsAfterSettingUp)
{
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::signIn), std::nullopt);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::setting), std::nullopt);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::help), OnboardingStage::setUp);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::key), OnboardingStage::setUp);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::whileDictating), OnboardingStage::tryIt);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::floatingBar), OnboardingStage::tryIt);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::meetCoach), OnboardingStage::makeItYours);
    EXPECT_EQ(OnboardingPath::stageOf(OnboardingStep::coachStyle), OnboardingStage::makeItYours);
}

// Encoding and modifier suffixes are dropped, underscores become hyphens and case is lowered. The
// region survives only where it picks a different dictation language: pt_BR stays pt-br while
// pt-PT and fr-CA lose theirs. Chinese is sorted by script or region, so Hong Kong shares zh-tw
// with Taiwan. C is not filtered out and comes back as c.
TEST(OnboardingLanguagesTest, DictationCodesReadSystemLocaleNames)
{
    const struct {
        const char* identifier;
        const char* code;
    } rows[] = {
        {"zh_TW.UTF-8", "zh-tw"}, {"zh-HK", "zh-tw"}, {"zh-Hant-TW", "zh-tw"},
        {"zh-Hans", "zh-cn"},     {"zh_CN", "zh-cn"}, {"pt_BR", "pt-br"},
        {"pt-PT", "pt"},          {"fr-CA", "fr"},    {"de_DE.UTF-8", "de"},
        {"sr_RS@latin", "sr"},    {"C", "c"},         {"EN", "en"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(OnboardingLanguages::dictationCode(QString::fromLatin1(row.identifier)), QLatin1String(row.code))
            << row.identifier;
}

// The person's own answer wins outright: having named only English, they get no other language
// even on a Spanish system. Without an answer the first system language that is not English is
// taken and reduced to its code, so en-US is passed over and es-ES becomes es. An answer is
// returned as written, which is why en_GB comes back whole.
TEST(OnboardingLanguagesTest, AnotherLanguageComesFromTheAnswerElseTheSystem)
{
    const QStringList spanishSystem{"en-US", "es-ES"};
    const struct {
        const char* what;
        std::optional<QStringList> profile;
        QStringList system;
        std::optional<QString> translate;
        bool speaksOther;
    } rows[] = {
        {"answered only English", QStringList{"en"}, spanishSystem, std::nullopt, false},
        {"not answered, Spanish system", std::nullopt, spanishSystem, QString("es"), true},
        {"not answered, English system", std::nullopt, {"en-GB", "en"}, std::nullopt, false},
        {"answered French first", QStringList{"fr", "en"}, {"en-US"}, QString("fr"), true},
        {"an en_ code is not English for the answer", QStringList{"en_GB"}, {"en-US"}, QString("en_GB"), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(OnboardingLanguages::translateLanguage(row.profile, row.system), row.translate);
        // In each row this is true exactly when there is a language to translate from; the two
        // functions have to be changed together to keep that.
        EXPECT_EQ(OnboardingLanguages::speaksOtherLanguage(row.profile, row.system), row.speaksOther);
    }
}
