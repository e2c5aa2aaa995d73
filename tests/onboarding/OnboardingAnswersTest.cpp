// The answers the setup steps store, each at the moment it is given: the languages answer and
// its rules, the language checklist's rows, the coach, cleanup and coach-display choices, the
// greeting's first name, and the consent step's agreement on the walkthrough model.
#include "onboarding/OnboardingAnswers.h"

#include "ScriptedAgreement.h"
#include "coach/CoachPreferences.h"
#include "coach/CoachSettings.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingLanguages.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"
#include "service/SessionUser.h"
#include "style/DictationLanguage.h"
#include "style/StyleSettings.h"
#include "support/TestClock.h"
#include "support/TestSettings.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Checks how the walkthrough turns a person's choices into stored settings. The rules for language
// picks and the checklist rows are tried by themselves first. Then OnboardingAnswers writes into
// real settings over a Defaults that reread() can open a second time, and a real Onboarding moves
// between steps. The stored language answer is the thread through most of it: it gives back the
// picks, sets the dictation languages and decides the practice language, the key step's subtitle
// and the greeting.
QStringList list(std::initializer_list<const char*> codes)
{
    QStringList out;
    for (const char* c : codes)
        out << QString::fromLatin1(c);
    return out;
}

TEST(OnboardingLanguagesAnswerTest, TogglingKeepsAtMostTwoPicksAndNeverEnglish)
{
    // With two picks a third is ignored and neither of the others makes room for it. Toggling a
    // language already picked takes it out. English is refused whatever its region and whether the
    // tag is written "en-GB" or "en_US".
    const struct {
        const char* code;
        QStringList picks;
        QStringList after;
    } rows[] = {
        {"de", list({"es", "fr"}), list({"es", "fr"})},
        {"fr", list({"es", "fr"}), list({"es"})},
        {"en-GB", list({"es"}), list({"es"})},
        {"en_US", list({}), list({})},
        {"es", list({}), list({"es"})},
        {"fr", list({"es"}), list({"es", "fr"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(OnboardingLanguages::toggle(QString::fromLatin1(row.code), row.picks), row.after);
    }
    // The stored answer reads back as its picks: English dropped, repeats kept once.
    EXPECT_EQ(OnboardingLanguages::picks(list({"es", "en", "fr", "es", "en_GB"})), list({"es", "fr"}));
    // No answer reads as no picks, the same as an answer of English alone.
    EXPECT_EQ(OnboardingLanguages::picks(std::nullopt), QStringList());
}

TEST(OnboardingLanguagesAnswerTest, TheStoredAnswerPutsEnglishSecondAndBecomesTheDictationLanguages)
{
    // English goes after the first pick and not at the end, so "es" and "fr" become "es", "en",
    // "fr". Leaving it out of the picks loses nothing, since storing puts it back.
    EXPECT_EQ(OnboardingLanguages::stored(list({"es", "fr"})), list({"es", "en", "fr"}));
    EXPECT_EQ(OnboardingLanguages::stored({}), list({"en"}));

    // A small catalogue of its own keeps the expected results independent of the languages the
    // program really knows.
    const QStringList catalogue = list({"en", "es", "fr", "de", "zh-tw", "pt"});
    // Two kinds of nothing are kept apart. An unset result leaves the dictation languages as they
    // are, while an empty list really empties them. No answer and an empty answer give the first;
    // an unknown code or more than three languages give the second. "zh-Hant-TW" shows that a tag
    // is mapped to its catalogue code before it is looked up, and that English is added to a
    // single other language.
    const struct {
        const char* what;
        std::optional<QStringList> answer;
        std::optional<QStringList> spoken;
    } rows[] = {
        {"two picks", list({"es", "en", "fr"}), list({"es", "en", "fr"})},
        {"English alone", list({"en"}), list({"en"})},
        {"traditional Chinese gains English", list({"zh-Hant-TW"}), list({"zh-tw", "en"})},
        {"outside the catalogue empties the list", list({"tlh"}), QStringList()},
        {"more than three empties the list", list({"es", "en", "fr", "de"}), QStringList()},
        {"no answer changes nothing", std::nullopt, std::nullopt},
        {"an empty answer changes nothing", QStringList(), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(OnboardingLanguages::spokenLanguages(row.answer, catalogue), row.spoken);
    }
}

TEST(LanguageRowsTest, WithoutASearchThePicksLeadThenSuggestionsThenTheRestOnceAndNoEnglish)
{
    // The picks "fr" and "de" lead. From the suggestions "de" is dropped as already listed and
    // both forms of English are left out, which leaves "es" and "it". The last list then adds just
    // "ar" and "ja", the codes not yet seen.
    const QStringList codes = LanguageRows::suggestionCodes(list({"fr", "de"}), list({"de", "en", "es", "en-GB", "it"}),
                                                            list({"ar", "de", "en", "es", "fr", "ja"}));
    EXPECT_EQ(codes, list({"fr", "de", "es", "it", "ar", "ja"}));
}

TEST(LanguageRowsTest, ASearchNeverFindsEnglishAndSpacesAloneShowTheSuggestions)
{
    // The rule has to hold for a code, a name, a regional code and a name in other letter case
    // with blanks around it.
    for (const char* query : {"en", "English", "en-GB", "  english\t"}) {
        SCOPED_TRACE(query);
        // Other languages may still match these searches, so the check goes over whatever rows
        // come back and does not ask for an empty list.
        for (const auto& item : LanguageRows::rows(QString::fromLatin1(query), {}))
            EXPECT_FALSE(OnboardingLanguages::isEnglish(item.code)) << item.code.toStdString();
    }
    // Blanks are trimmed before the search, so a query of nothing else counts as no query.
    const auto spaces = LanguageRows::rows(QStringLiteral(" \t "), list({"fr"}));
    ASSERT_FALSE(spaces.isEmpty());
    EXPECT_EQ(spaces.first().code, u"fr") << "the suggestions, the pick first";
    const auto found = LanguageRows::rows(QStringLiteral("span"), {});
    ASSERT_FALSE(found.isEmpty());
    EXPECT_EQ(found.first().code, u"es");
}

TEST(LanguageRowsTest, TwoPicksDisableTheOtherRowsAndShrinkTheList)
{
    LanguageRows rows;
    // Looks a row up by its code, since rows move as picks change. A code that isn't listed gives
    // an invalid index.
    const auto rowOf = [&](const QString& code) {
        for (int i = 0; i < rows.rowCount(); ++i)
            if (rows.data(rows.index(i), LanguageRows::CodeRole).toString() == code)
                return rows.index(i);
        return QModelIndex();
    };
    rows.setPicks(list({"fr"}));
    EXPECT_FALSE(rows.full());
    // With room for another pick the list is 266 high and shows 7 flat rows. The second pick takes
    // it to 236 and 6, one row and 30 in height less.
    EXPECT_EQ(rows.listHeight(), 266);
    EXPECT_EQ(rows.flatRows(), 7);
    EXPECT_TRUE(rows.data(rowOf(QStringLiteral("de")), LanguageRows::EnabledRole).toBool());

    rows.setPicks(list({"fr", "es"}));
    EXPECT_TRUE(rows.full());
    EXPECT_EQ(rows.listHeight(), 236);
    EXPECT_EQ(rows.flatRows(), 6);
    // With two picks the other rows are disabled, so a tick that toggle() would ignore can't be
    // made in the list.
    EXPECT_FALSE(rows.data(rowOf(QStringLiteral("de")), LanguageRows::EnabledRole).toBool());
    EXPECT_TRUE(rows.data(rowOf(QStringLiteral("fr")), LanguageRows::EnabledRole).toBool()) << "a pick can be unticked";
    EXPECT_TRUE(rows.data(rowOf(QStringLiteral("fr")), LanguageRows::PickedRole).toBool());
    // The picks head the list in the order they were made, "fr" before "es", not in the order of
    // their names.
    EXPECT_EQ(rows.data(rows.index(0), LanguageRows::CodeRole).toString(), u"fr");
    EXPECT_EQ(rows.data(rows.index(1), LanguageRows::CodeRole).toString(), u"es");
}

// Released once its window ended, the list lets go of the languages' table (nothing else holds
// it) and shows the same rows, search and picks included, when a view asks again.
TEST(LanguageRowsTest, ReleasedRowsLetGoOfTheTableAndComeBackTheSame)
{
    LanguageRows rows;
    // Reads the rows through data(), as an attached view would. That matters after a release,
    // because this reading is what brings the table back.
    const auto codes = [&] {
        QStringList shown;
        for (int i = 0; i < rows.rowCount(); ++i)
            shown << rows.data(rows.index(i), LanguageRows::CodeRole).toString();
        return shown;
    };
    rows.setPicks(list({"fr"}));
    // A search is set besides the pick, so the comparison after the release covers both.
    rows.setQuery(QStringLiteral("an"));
    const QStringList before = codes();
    ASSERT_FALSE(before.isEmpty());
    // A weak pointer watches the table without keeping it alive. One that hasn't expired here
    // means that the rows themselves still hold it.
    const std::weak_ptr<const SpokenLanguages::Table> table = SpokenLanguages::table();
    ASSERT_FALSE(table.expired()) << "the rows hold the table they came from";

    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    rows.release();
    EXPECT_EQ(resets.count(), 1) << "a view still attached reads the rows again";
    EXPECT_TRUE(table.expired());
    // Asking for the rows loads the table again and must give the same codes in the same order. It
    // also counts as a view having asked, which is what makes the next release reset once more.
    EXPECT_EQ(codes(), before);

    // The first of these two releases follows the reading above and brings the count from 1 to 2.
    // The second finds nothing loaded and adds none.
    rows.release();
    rows.release();
    EXPECT_EQ(resets.count(), 2) << "rows no view asked for are not reset";
    // The search is cleared while the table is released, so the rows have to be rebuilt from the
    // picks alone.
    rows.setQuery(QString());
    EXPECT_EQ(codes().first(), u"fr") << "a search cleared after a release shows the picks first";
}

TEST(OnboardingFirstNameTest, TheGreetingUsesTheFirstWordOfTheDisplayName)
{
    // Blanks before and between the words are skipped. A name of blanks, a null string and no name
    // at all have the same result, no first name, so callers need to handle just one empty case.
    const struct {
        std::optional<QString> displayName;
        std::optional<QString> first;
    } rows[] = {
        {QStringLiteral("Ada King Lovelace"), QStringLiteral("Ada")},
        {QStringLiteral("   Grace  Hopper"), QStringLiteral("Grace")},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.displayName.value_or(QStringLiteral("<none>")).toStdString());
        EXPECT_EQ(SessionUser::firstName(row.displayName), row.first);
    }
}

// Joins the answers to a walkthrough and to settings stored in a Defaults of the test's own. The
// consent call goes to a scripted agreement that stays open until the test lets it finish.
class OnboardingAnswersTest : public ClockTest {
protected:
    OnboardingAnswersTest()
    {
        Onboarding::Links links;
        links.signedIn = [] { return true; };
        // The links read the fixture's fields when they are called, so a test can change the
        // consent, the display name or the system languages after everything is built.
        links.aiConsented = [this] { return consented; };
        links.coaching = [this] { return settings.coach().coaching(); };
        links.agreeConsent = [this] { return agreement.agree(); };
        flow = std::make_unique<Onboarding>(std::move(links), defaults, *clock);
        OnboardingAnswers::Links answerLinks;
        answerLinks.displayName = [this] { return displayName; };
        answerLinks.systemLanguages = [this] { return systemLanguages; };
        answers = std::make_unique<OnboardingAnswers>(settings.hotkeys(), settings.style(), settings.coach(),
                                                      settings.onboarding(), *flow, std::move(answerLinks));
        // The walkthrough is already running when a test starts, so a test that needs a certain
        // step goes straight to it with go().
        flow->begin(OnboardingRun::full, false);
    }
    // A second reading of the stored preferences, as the next launch would make.
    test::TestSettings reread() { return test::TestSettings(defaults, test::TestSettings::Scope::own); }

    Defaults defaults;
    test::TestSettings settings{defaults, test::TestSettings::Scope::own};
    // The answers are built on *flow, so the walkthrough is declared first and destroyed after
    // them.
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<OnboardingAnswers> answers;
    std::optional<QString> displayName;
    QStringList systemLanguages;
    bool consented = false;
    ScriptedAgreement agreement;
};

TEST_F(OnboardingAnswersTest, EachChoiceIsStoredTheMomentItIsGiven)
{
    QSignalSpy coaching(answers.get(), &OnboardingAnswers::coachingChanged);
    answers->setCoaching(false);
    // A second reading of the stored preferences gives the proof. The settings in hand would show
    // the new value even if nothing had been written.
    EXPECT_EQ(reread().coach().coaching(), false) << "stored under coaching.enabled at once";
    EXPECT_TRUE(defaults.contains(QStringLiteral("coaching.enabled")));
    EXPECT_FALSE(answers->coaching());
    EXPECT_EQ(coaching.size(), 1);

    answers->setFormatting(QStringLiteral("high"));
    EXPECT_EQ(defaults.string(QStringLiteral("formatting.enabled")), QStringLiteral("high"));
    // The level arrives as text, so an unknown word is possible. It must leave the earlier "high"
    // in place and not fall back to some default.
    answers->setFormatting(QStringLiteral("nonsense"));
    EXPECT_EQ(answers->formatting(), u"high") << "an unknown level changes nothing";

    answers->setCoachDisplay(QStringLiteral("full"));
    EXPECT_EQ(defaults.string(QStringLiteral("coaching.display")), QStringLiteral("full"));

    // One more reading, made after the three choices, shows that the stored texts turn back into
    // the same values, "high" and "full" as enum values included.
    const test::TestSettings next = reread();
    EXPECT_FALSE(next.coach().coaching());
    EXPECT_EQ(next.style().formatting(), FormattingLevel::high);
    EXPECT_EQ(next.coach().coachDisplay(), CoachDisplay::full);
}

TEST_F(OnboardingAnswersTest, PicksAreStoredAtOnceAndContinueStoresTheAnswerAndTheDictationLanguages)
{
    flow->go(OnboardingStep::languages);
    QSignalSpy picks(answers.get(), &OnboardingAnswers::languagePicksChanged);
    answers->toggleLanguage(QStringLiteral("es"));
    answers->toggleLanguage(QStringLiteral("fr"));
    // A third tick, which must not displace either of the first two or reach the stored profile.
    answers->toggleLanguage(QStringLiteral("de"));
    EXPECT_EQ(answers->languagePicks(), list({"es", "fr"}));
    // Before Continue the profile holds the bare picks, without English. English is added when
    // answerLanguages() stores the finished answer.
    EXPECT_EQ(reread().onboarding().onboardingProfile().languages, list({"es", "fr"})) << "stored at each tick";
    EXPECT_EQ(answers->languageRows()->full(), true);
    EXPECT_GE(picks.size(), 2);
    EXPECT_EQ(answers->pickedAutonyms().size(), 2);

    // Continue does three things at once: it stores the answer with English in second place, makes
    // the same list the dictation languages and leaves the step.
    answers->answerLanguages();
    EXPECT_EQ(reread().onboarding().onboardingProfile().languages, list({"es", "en", "fr"}));
    EXPECT_EQ(settings.style().preferredLanguages(), list({"es", "en", "fr"}));
    EXPECT_EQ(answers->languagePicks(), list({"es", "fr"})) << "the stored answer reads back as its picks";
    EXPECT_NE(flow->step(), OnboardingStep::languages);
}

TEST_F(OnboardingAnswersTest, ContinueWithoutPicksAnswersEnglishAlone)
{
    flow->go(OnboardingStep::languages);
    // Going on without a pick is an answer too: English alone is stored, which later counts
    // differently from not having answered.
    answers->answerLanguages();
    EXPECT_EQ(settings.onboarding().onboardingProfile().languages, list({"en"}));
    EXPECT_EQ(settings.style().preferredLanguages(), list({"en"}));
}

TEST_F(OnboardingAnswersTest, BeforeAnyAnswerThePicksAreTheDictationLanguagesBesidesEnglish)
{
    // The profile is still unset here, so the picks are taken from the dictation languages.
    // English drops out by the same rule as for a stored answer.
    settings.style().setPreferredLanguages(list({"en", "de"}));
    EXPECT_EQ(answers->languagePicks(), list({"de"}));
}

TEST_F(OnboardingAnswersTest, TheFirstNameFollowsTheAccount)
{
    EXPECT_EQ(answers->firstName(), QString());
    displayName = QStringLiteral("  Ada Lovelace");
    QSignalSpy changed(answers.get(), &OnboardingAnswers::firstNameChanged);
    // The name comes through a plain function that can't announce a change by itself. This call is
    // what tells the views to read it again.
    answers->accountChanged();
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(answers->firstName(), u"Ada");
}

TEST_F(OnboardingAnswersTest, AgreeSendsOneAgreementAtATimeAndMovesOnOnceItTakes)
{
    flow->go(OnboardingStep::consent);
    // The first press starts the agreement, which stays open because its event isn't set yet. The
    // second comes in that gap and must not send another.
    flow->agreeToConsent();
    flow->agreeToConsent();
    EXPECT_TRUE(flow->consentBusy());
    EXPECT_EQ(agreement.calls, 1) << "a second press while one is on its way";
    // The outcome is set before the event, so that it is already there when the waiting code goes
    // on.
    agreement.agreed = true;
    agreement.answer.set();
    // The waiting code resumes through the event loop, so the results can be checked only after
    // the loop has run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(flow->consentBusy());
    EXPECT_EQ(flow->consentError(), QString());
    EXPECT_NE(flow->step(), OnboardingStep::consent);
}

TEST_F(OnboardingAnswersTest, AFailedAgreementShowsTheFailureLineAndAllowsAnotherTry)
{
    flow->go(OnboardingStep::consent);
    flow->agreeToConsent();
    // The event is set while `agreed` keeps its starting value, and that is what makes this
    // agreement fail.
    agreement.answer.set();
    QCoreApplication::processEvents();
    EXPECT_FALSE(flow->consentBusy());
    EXPECT_EQ(flow->consentError(), localized("privacy.consent.failed"));
    EXPECT_EQ(flow->step(), OnboardingStep::consent);
    // The old event is already set, and a second try waiting on it would be over at once. A new
    // one keeps the try open, so the busy state can be seen.
    agreement.answer = AsyncEvent();
    flow->agreeToConsent();
    EXPECT_EQ(agreement.calls, 2);
    EXPECT_TRUE(flow->consentBusy());
    EXPECT_EQ(flow->consentError(), QString()) << "a new try clears the line";
}

TEST_F(OnboardingAnswersTest, AnAccountThatConsentedMovesOnWithoutAnAgreement)
{
    // The account's consent is looked up at the moment of the press, so setting it after the
    // walkthrough began is enough.
    consented = true;
    flow->go(OnboardingStep::consent);
    flow->agreeToConsent();
    EXPECT_EQ(agreement.calls, 0);
    EXPECT_NE(flow->step(), OnboardingStep::consent);
}

TEST_F(OnboardingAnswersTest, AWalkthroughThatGoesWhileAnAgreementIsOnItsWayIsLeftAlone)
{
    flow->go(OnboardingStep::consent);
    flow->agreeToConsent();
    // The answers go first because they were built on the walkthrough. The agreement is still open
    // at this point.
    answers.reset();
    flow.reset();
    agreement.agreed = true;
    // Letting the agreement end now resumes code whose walkthrough is gone. It has to notice that
    // and touch nothing; otherwise it would use freed memory here.
    agreement.answer.set();
    QCoreApplication::processEvents();
    EXPECT_EQ(agreement.calls, 1);
}

} // namespace

TEST_F(OnboardingAnswersTest, TheKeySubtitleNamesTheTranslatedLanguageOnlyForTranslationBeyondEnglish)
{
    const QString plain = localized("onboarding.key.subtitle");
    // Takes the name from the languages' table, so the expected subtitle follows the table and not
    // a name typed into the test.
    const auto naming = [](const char* code) {
        return localized("onboarding.key.subtitleTranslate %@", SpokenLanguages::item(QString::fromLatin1(code)).name);
    };
    // Translation has to be wanted and a language besides English known. A stored answer outranks
    // the desktop: with "en" answered, a German desktop changes nothing. Without an answer the
    // first desktop language that isn't English is used, so "en-US", "de-DE" names German.
    const struct {
        bool wantsTranslation;
        std::optional<QStringList> profile;
        QStringList system;
        QString subtitle;
    } rows[] = {
        {false, list({"es", "en"}), {}, plain},       {true, list({"es", "en"}), list({"de-DE"}), naming("es")},
        {true, list({"en"}), list({"de-DE"}), plain}, {true, std::nullopt, list({"en-US", "de-DE"}), naming("de")},
        {true, std::nullopt, list({"en-GB"}), plain},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile.value_or(QStringList{"none"}).join(',').toStdString());
        settings.onboarding().setOnboardingProfile({row.profile});
        systemLanguages = row.system;
        flow->setWantsTranslation(row.wantsTranslation);
        EXPECT_EQ(answers->keySubtitle(), row.subtitle);
    }
    // The last row left translation on, so turning it off is a real change. With the new profile
    // after it, that makes exactly two signals.
    QSignalSpy changed(answers.get(), &OnboardingAnswers::keySubtitleChanged);
    flow->setWantsTranslation(false);
    settings.onboarding().setOnboardingProfile({list({"fr"})});
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(OnboardingAnswersTest, ThePracticeLanguageIsTheFirstOtherLanguageAndTranslatesOnlyBeyondEnglish)
{
    // The language and the wish to translate are separate results. Without translation "es" is
    // still the practice language. An answer of English alone turns translation off even if it was
    // wanted, but with no answer and an English desktop it stays on with no language known. A
    // desktop tag such as "zh_TW" is brought to the catalogue's form, "zh-tw".
    const struct {
        bool wantsTranslation;
        std::optional<QStringList> profile;
        QStringList system;
        bool translate;
        std::optional<QString> code;
    } rows[] = {
        {false, list({"es", "en"}), {}, false, QStringLiteral("es")},
        {true, list({"en", "ja"}), list({"de-DE"}), true, QStringLiteral("ja")},
        {true, list({"en"}), list({"de-DE"}), false, std::nullopt},
        {true, std::nullopt, list({"en-US", "zh_TW"}), true, QStringLiteral("zh-tw")},
        {true, std::nullopt, list({"en-GB"}), true, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile.value_or(QStringList{"none"}).join(',').toStdString());
        settings.onboarding().setOnboardingProfile({row.profile});
        systemLanguages = row.system;
        flow->setWantsTranslation(row.wantsTranslation);
        const PracticeLanguage language = answers->practiceLanguage();
        EXPECT_EQ(language.translate, row.translate);
        EXPECT_EQ(language.code, row.code);
        // The name has to agree with the code in each row, also where there is no code.
        EXPECT_EQ(language.name, Onboarding::languageName(row.code));
    }
    // Each of the two sources, the wish to translate and the stored profile, has to announce a
    // change of the practice language by itself.
    QSignalSpy changed(answers.get(), &OnboardingAnswers::practiceLanguageChanged);
    flow->setWantsTranslation(false);
    settings.onboarding().setOnboardingProfile({list({"fr"})});
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(OnboardingAnswersTest, TheHelpStepGreetsInTheOtherLanguageOnceItIsKnown)
{
    // A stored answer decides first, then the desktop's first language besides English. If neither
    // names one, an ellipsis holds the place of the greeting, so the step doesn't greet in a
    // language the person never named.
    const struct {
        std::optional<QStringList> profile;
        QStringList system;
        QString greeting;
    } rows[] = {
        {list({"es", "en"}), {}, QStringLiteral("Hola")},
        // Before an answer, the desktop's language.
        {std::nullopt, list({"en-US", "ja-JP"}), QStringLiteral("こんにちは")},
        {list({"en"}), list({"en-GB"}), QStringLiteral("\u2026")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.profile.value_or(QStringList{"none"}).join(',').toStdString());
        settings.onboarding().setOnboardingProfile({row.profile});
        // The desktop's languages are set without a signal, so the greeting has to be worked out
        // when it is asked for and not kept from the row before.
        systemLanguages = row.system;
        EXPECT_EQ(answers->otherGreeting(), row.greeting);
    }
}
