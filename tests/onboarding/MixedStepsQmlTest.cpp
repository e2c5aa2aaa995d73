// The change-mind and mixed-language take steps in the main window, drawn offscreen with a real
// walkthrough: what each shows before a take, after one and after try again (pressed as a screen
// reader presses), the coach's gap card and the whole take's guide line; with their pictures for a
// person to look at.
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"

#include "core/Localized.h"
#include "kit/FrameTokens.h"
#include "onboarding/ChangeMindModel.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Drives a real walkthrough through its own entry points, practiceDidHear() for a take and
// translateDidRead() for the coach's reading, and looks up the window's items by object name to
// see what was drawn. The tests store the languages they need, begin at a step, wait for the card
// and then feed in takes. The drawing can lag behind the walkthrough, so a change is first waited
// for with WAIT_FOR, and the plain checks after it rely on that wait.
class MixedStepsQmlTest : public test::WalkthroughViewTest {
protected:
    // A person who named Spanish besides English.
    void speakSpanish(bool translate)
    {
        // Spanish comes before English, the order in which an answer with one pick is stored. The
        // callers run this after open() and before beginAt(), so the step starts with the language
        // already known.
        settings.onboarding().setOnboardingProfile({QStringList{QStringLiteral("es"), QStringLiteral("en")}});
        onboarding->setWantsTranslation(translate);
    }
    // The card has to be on show: the result of shown() is dereferenced without a check. That is
    // why the tests wait for "readAloudCard" before they read its text.
    QString cardText() const { return shown("readAloudCard")->property("text").toString(); }
    bool stickerShown() const { return shown("sticker") != nullptr; }
};

TEST_F(MixedStepsQmlTest, ChangeMindShowsTheSentenceThenWhatWasSaidAndTryAgainGoesBack)
{
    open(true);
    beginAt(OnboardingStep::changeMind);
    WAIT_FOR(shown("readAloudCard"));
    EXPECT_EQ(cardText(), ChangeMindModel::kEnglishSentence);
    EXPECT_FALSE(stickerShown());
    EXPECT_FALSE(shown("continueButton")->isEnabled());
    screenshot(QStringLiteral("changeMind-waiting"));

    // The text holds the corrected sentence and the raw words still hold "Tuesday at ten, no
    // wait". The two differ so that the check below can tell which of them the card shows: it is
    // the raw one.
    const PracticeTake take{QStringLiteral("Let\u2019s meet Wednesday at ten in the small room."), 9, 4, false,
                            QStringLiteral("Let's meet Tuesday at ten, no wait, Wednesday at ten in the small room")};
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::changeMind, take));
    WAIT_FOR(cardText() == *take.raw);
    EXPECT_TRUE(stickerShown());
    // The raw sentence contains one change of mind, so one mark is expected. Its position is not
    // checked here.
    EXPECT_EQ(shown("readAloudCard")->property("marks").toList().size(), 1);
    // Continue was disabled before the take; being heard is what opens the way on.
    WAIT_FOR(shown("continueButton")->isEnabled());
    screenshot(QStringLiteral("changeMind-heard"));

    pressAccessibly(shown("tryAgainButton"));
    WAIT_FOR(cardText() == ChangeMindModel::kEnglishSentence);
    EXPECT_FALSE(stickerShown());
}

TEST_F(MixedStepsQmlTest, TheMixedStepsShowTheSampleThenWhatWasSaidThenTheGapTheCoachFound)
{
    // Both steps go through the same take and the same gap, so one body serves them. What differs
    // is the sample sentence, and each turn opens a window of its own.
    for (const OnboardingStep step : {OnboardingStep::tryWithHelp, OnboardingStep::tryMixed}) {
        const QString name = toWire(step);
        SCOPED_TRACE(name.toStdString());
        open(true);
        speakSpanish(true);
        beginAt(step);
        WAIT_FOR(shown("readAloudCard"));
        // The sample joins the words of a phrase with no-break spaces, so a line of the card can't
        // end in the middle of it. An expected text typed with plain spaces would not be found.
        EXPECT_TRUE(cardText().contains(step == OnboardingStep::tryMixed ? u"informe\u00A0trimestral"
                                                                         : u"cifras\u00A0del\u00A0presupuesto"));
        // The window is 470 wide while the person has yet to speak and narrows to 440 once a take
        // is heard.
        EXPECT_EQ(shown("sampleWindow")->width(), 470);
        EXPECT_FALSE(stickerShown());
        screenshot(name + QStringLiteral("-waiting"));

        const PracticeTake take{
            QStringLiteral("I just need to finish the quarterly report and send the slides first."),   13,  5, false,
            QStringLiteral("I just need to finish the informe trimestral and send the slides first."), true};
        ASSERT_TRUE(onboarding->practiceDidHear(step, take));
        WAIT_FOR(cardText() == *take.raw);
        EXPECT_EQ(shown("sampleWindow")->width(), 440);
        EXPECT_TRUE(stickerShown());
        screenshot(name + QStringLiteral("-heard"));

        CoachResult read;
        CoachTip gap;
        gap.kind = CoachTipKind::gap;
        gap.before = QStringLiteral("informe trimestral");
        gap.after = QStringLiteral("quarterly report");
        gap.headline = QStringLiteral("Quarterly report");
        gap.explanation = QStringLiteral("The usual English for a report made every three months.");
        gap.target = QStringLiteral("quarterly");
        read.tip = gap;
        // The reading arrives apart from the take. Until it does, the card keeps showing what was
        // said.
        onboarding->translateDidRead(step, read);
        // The gap card replaces the read-aloud card, so the wait covers both halves of the
        // exchange.
        WAIT_FOR(shown("gapCard") && !shown("readAloudCard"));
        if (step == OnboardingStep::tryMixed)
            screenshot(name + QStringLiteral("-gap"));

        pressAccessibly(shown("tryAgainButton"));
        // The order of the two conditions matters: the gap card had taken the read-aloud card
        // away, and cardText() may run only once it is back.
        WAIT_FOR(shown("readAloudCard") && !cardText().contains(u"quarterly"));
        // Lets go of this turn's window before the next turn opens another at a different step.
        window.reset();
    }
}

TEST_F(MixedStepsQmlTest, WithoutASampleTheCardsAskForOwnWords)
{
    // Dutch has no sample sentence for this step, which is what leads to the card for own words.
    settings.onboarding().setOnboardingProfile({QStringList{QStringLiteral("nl"), QStringLiteral("en")}});
    open(true);
    beginAt(OnboardingStep::tryMixed);
    WAIT_FOR(shown("readAloudCard"));
    EXPECT_TRUE(shown("readAloudCard")->property("ownWords").toBool());
    EXPECT_EQ(cardText(), localized("onboarding.tryMixed.own %@", Onboarding::languageName(QStringLiteral("nl"))));
}

TEST_F(MixedStepsQmlTest, TheWholeTakeGuidesUntilItLandsInEnglish)
{
    open(true);
    speakSpanish(false);
    beginAt(OnboardingStep::tryWhole);
    WAIT_FOR(shown("readAloudCard"));
    EXPECT_EQ(cardText(), u"Voy tarde, order without me.");
    EXPECT_TRUE(shown("guideSentence"));
    EXPECT_FALSE(shown("guideDone"));
    screenshot(QStringLiteral("tryWhole-waiting"));

    // This take is neither translated nor in English and has no raw words, so it does not count as
    // landed: the guide sentence stays and changes colour instead of giving way to "guideDone".
    PracticeTake take{QStringLiteral("Voy tarde, order without me."), 5, 2, false, std::nullopt, false, false};
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::tryWhole, take));
    WAIT_FOR(shown("guideSentence") && shown("guideSentence")->property("color") == QVariant(FrameTokens::bark()));
    EXPECT_FALSE(stickerShown()) << "the take stayed as said";
    screenshot(QStringLiteral("tryWhole-notEnglish"));

    // The second take follows without a press of try again, so it has to replace the first one
    // directly. Being translated is what makes it count as landed.
    take.text = QStringLiteral("I'm late, order without me.");
    take.raw = QStringLiteral("Voy tarde, order without me.");
    take.translated = true;
    ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::tryWhole, take));
    WAIT_FOR(shown("guideDone"));
    EXPECT_FALSE(shown("guideSentence"));
    EXPECT_TRUE(stickerShown());
    EXPECT_EQ(cardText(), *take.raw);
    screenshot(QStringLiteral("tryWhole-heard"));
}

} // namespace
