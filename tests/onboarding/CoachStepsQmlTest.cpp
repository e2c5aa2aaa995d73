// The coach's walkthrough steps in the main window, drawn offscreen: the meet-the-coach step
// following the coach's reading of the take, the level step's guess and estimate, and the pause
// before the mixed-language takes naming the person's other language; with their pictures.
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"

#include "coach/findings/CoachTip.h"
#include "core/Localized.h"
#include "kit/OnboardingTokens.h"
#include "onboarding/OnboardingProfile.h"
#include "onboarding/OnboardingSettings.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Opens the main window at one of the coach's steps, feeds it a take, a tip, scores or a profile,
// and reads the result back from the drawn items by their names. The base fixture supplies the
// window, the onboarding flow and the helpers; a test opens the window first and then begins at
// its step. Changes reach the QML after the call that causes them, so the tests wait for an item
// before they look at its neighbours. Tests that go through several rows drop the window between
// them, so each row starts from its own settings.
class CoachStepsQmlTest : public test::WalkthroughViewTest {
protected:
    QString textOf(const char* name) const
    {
        QQuickItem* i = shown(name);
        return i ? i->property("text").toString() : QString();
    }
    // The words a flowing line shows, strong ones between asterisks.
    QString flowing(const char* name) const
    {
        // shown gives null for an item that is not on screen, which becomes an empty string here,
        // so a missing line fails the comparison instead of crashing the test.
        QQuickItem* line = shown(name);
        if (!line)
            return {};
        QStringList words;
        for (const QVariant& p : line->property("pieces").toList()) {
            const QVariantMap m = p.toMap();
            const QString w = m.value("text").toString();
            // Each piece is one word, so a strong phrase of two words reads "*very* *very*" and
            // not "*very very*".
            words << (m.value("strong").toBool() ? u'*' + w + u'*' : w);
        }
        return words.join(u' ');
    }
    // Passes a take on as if it had just been dictated. The raw words are left unset and the word
    // count comes from splitting at single spaces. A failed assertion here leaves this helper but
    // not the test that called it.
    void hear(const QString& text)
    {
        PracticeTake take;
        take.text = text;
        take.words = int(text.split(u' ').size());
        ASSERT_TRUE(onboarding->practiceDidHear(OnboardingStep::meetCoach, take));
    }
};

TEST_F(CoachStepsQmlTest, MeetTheCoachFollowsTheReadingFromNothingToTheCardAndBack)
{
    open(true);
    beginAt(OnboardingStep::meetCoach);
    QQuickItem* row = shown("meetCoachRow");
    // Asserted and not just expected, because the pointer is used below.
    ASSERT_NE(row, nullptr);
    // Before a take: nothing beside the call, and no room kept for the card.
    for (const char* name : {"coachReading", "coachClean", "coachCard", "firstTipSticker"})
        EXPECT_EQ(shown(name), nullptr) << name;
    EXPECT_DOUBLE_EQ(row->width(), 420);
    QQuickItem* call = shown("videoCall");
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(textOf("callQuestion"), localized("onboarding.meet.question"));
    screenshot(QStringLiteral("meetCoach-waiting"));

    hear(QStringLiteral("I was working on the quarterly report and very very busy"));
    // The take alone puts the step into its reading state; the card has to wait for coachDidRead.
    WAIT_FOR(shown("coachReading"));
    EXPECT_EQ(shown("coachCard"), nullptr);
    screenshot(QStringLiteral("meetCoach-reading"));

    CoachTip tip;
    tip.kind = CoachTipKind::grammar;
    tip.headline = QStringLiteral("One intensifier is enough");
    // Written with a capital on purpose: the sentence has "very very", and the card must bold it
    // in the sentence's own case.
    tip.before = QStringLiteral("Very very");
    tip.after = QStringLiteral("extremely");
    // The double asterisks are markup for a strong run, so they must be gone from the shown line
    // while the word itself comes out strong.
    tip.explanation = QStringLiteral("Saying it twice sounds unsure. **Extremely** says it once.");
    onboarding->coachDidRead(OnboardingStep::meetCoach, tip);
    WAIT_FOR(shown("coachCard") && shown("firstTipSticker"));
    EXPECT_EQ(shown("coachReading"), nullptr);
    // The sentence bolds the tip's words as the sentence writes them, the first time only.
    EXPECT_EQ(flowing("coachCardContext"),
              QStringLiteral("I was working on the quarterly report and *very* *very* busy"));
    EXPECT_EQ(flowing("coachCardExplanation"),
              QStringLiteral("Saying it twice sounds unsure. *Extremely* says it once."));
    EXPECT_EQ(textOf("coachCardHeadline"), tip.headline);
    // A grammar tip strikes out what was said, since it is to be replaced. The gap tip in the next
    // test must not.
    EXPECT_TRUE(shown("coachCardBefore")->property("font").value<QFont>().strikeOut());
    EXPECT_DOUBLE_EQ(shown("coachCard")->width(), 340);
    screenshot(QStringLiteral("meetCoach-tip"));

    // Try again: the take, the card and the sticker go.
    pressAccessibly(shown("tryAgainButton"));
    WAIT_FOR(!shown("coachCard"));
    EXPECT_EQ(onboarding->practice()->coachRead(), OnboardingPractice::CoachRead::none);
    EXPECT_EQ(shown("firstTipSticker"), nullptr);

    // A coach that found nothing, or failed, leaves the same note.
    hear(QStringLiteral("We shipped the new release on time."));
    // No tip means that the coach had nothing to say. This needs a new take first, as the reset
    // above removed the earlier one.
    onboarding->coachDidRead(OnboardingStep::meetCoach, std::nullopt);
    WAIT_FOR(shown("coachClean"));
    EXPECT_EQ(shown("coachCard"), nullptr);
    EXPECT_EQ(shown("firstTipSticker"), nullptr);
    screenshot(QStringLiteral("meetCoach-clean"));

    pressAccessibly(shown("continueButton"));
    WAIT_FOR(onboarding->step() != OnboardingStep::meetCoach);
}

// In a gap tip the said words are not wrong, there is just something missing between them, so the
// card bolds the target and strikes nothing.
TEST_F(CoachStepsQmlTest, AGapTipBoldsItsTargetWithoutStrikingWhatWasSaid)
{
    open(true);
    beginAt(OnboardingStep::meetCoach);
    hear(QStringLiteral("Then we went store and bought it"));
    CoachTip tip;
    tip.kind = CoachTipKind::gap;
    tip.headline = QStringLiteral("A small word is missing");
    tip.before = QStringLiteral("went store");
    tip.after = QStringLiteral("went to the store");
    // Differs from the sentence in letter case, so the bold words also show that the target is
    // matched without regard to case.
    tip.target = QStringLiteral("Went Store");
    onboarding->coachDidRead(OnboardingStep::meetCoach, tip);
    WAIT_FOR(shown("coachCard"));
    EXPECT_EQ(flowing("coachCardContext"), QStringLiteral("Then we *went* *store* and bought it"));
    EXPECT_FALSE(shown("coachCardBefore")->property("font").value<QFont>().strikeOut());
    // No explanation: no row for it.
    EXPECT_EQ(shown("coachCardExplanation"), nullptr);
    screenshot(QStringLiteral("meetCoach-gap"));
}

TEST_F(CoachStepsQmlTest, TheLadderShowsTheGuessUntilTheEstimateAndTheTopBandAlone)
{
    const struct {
        const char* name;
        // The first row carries a score of 90 with scores switched off. It must still show the
        // guess, B1, and the link must not be asked. With scores on, 53 reads as B2 and 83 as C2.
        std::optional<qint64> overall;
        bool scoresOn;
        const char* current;
        const char* next; // empty: the top band, one column
        bool guess;
    } rows[] = {
        {"level-guess", 90, false, "B1", "B2", true},
        {"level-estimate", 53, true, "B2", "C1", false},
        {"level-top", 83, true, "C2", "", false},
    };
    for (const auto& row : rows) {
        int asked = 0;
        LevelEstimate::Links links;
        // Counts its calls through the reference to asked and answers at once with this row's
        // score.
        links.scores = [&asked, overall = row.overall](CancelToken) -> QCoro::Task<ServiceResult<ScoresResponse>> {
            ++asked;
            ScoresResponse scores;
            scores.window.overall = overall;
            co_return scores;
        };
        links.progressScores = [on = row.scoresOn] { return on; };
        levelLinks = links;
        // The old window goes before the new one opens, so that each row is drawn with the links
        // just set.
        window.reset();
        open(true);
        beginAt(OnboardingStep::level);
        WAIT_FOR(shown("levelChip-C2"));
        EXPECT_EQ(asked, row.scoresOn ? 1 : 0) << row.name;
        const QString current = QString::fromLatin1(row.current);
        const QString next = QString::fromLatin1(row.next);
        for (const char* band : {"A1", "A2", "B1", "B2", "C1", "C2"}) {
            const QColor fill = shown(QByteArray("levelChip-") + band)->property("color").value<QColor>();
            // The current band has the full colour, the one after it the tint, and the rest the
            // plain fill. An empty next equals no band, so at C2 no chip is tinted.
            const QColor expected = current == QLatin1String(band) ? OnboardingTokens::study()
                : next == QLatin1String(band)                      ? OnboardingTokens::studyTint()
                                                                   : OnboardingTokens::well();
            EXPECT_EQ(fill, expected) << row.name << " " << band;
        }
        EXPECT_NE(shown(("levelColumn-" + current).toLatin1()), nullptr) << row.name;
        int columns = 0;
        // The comparison adds 1 for each column on screen, so the total shows that no column
        // exists beyond the current band's and the next one's.
        for (const char* band : {"A1", "A2", "B1", "B2", "C1", "C2"})
            columns += shown(QByteArray("levelColumn-") + band) != nullptr;
        EXPECT_EQ(columns, next.isEmpty() ? 1 : 2) << row.name;
        EXPECT_EQ(textOf("subtitle"),
                  row.guess ? localized("onboarding.level.subtitle.guess") : localized("onboarding.level.subtitle"))
            << row.name;
        screenshot(QString::fromLatin1(row.name));
        // Back at the step with the estimate kept: nothing more is asked.
        if (!row.guess) {
            // Leaves the step and returns to it, which would raise the count to 2 if the estimate
            // were not kept.
            onboarding->go(OnboardingStep::meetCoach);
            onboarding->go(OnboardingStep::level);
            WAIT_FOR(shown("levelChip-C2"));
            EXPECT_EQ(asked, 1) << row.name;
        }
        window.reset();
    }
}

TEST_F(CoachStepsQmlTest, TheBreakNamesTheOtherLanguageOrYoursAndContinues)
{
    const struct {
        const char* name;
        // English is passed over when the other language is picked: "es" and "en" give Spanish,
        // while "en" alone leaves no other language, and the wording for "yours" takes both
        // places.
        std::optional<QStringList> languages;
        QString subtitleName;
        QString autonym;
    } rows[] = {
        {"withHelp-spanish", QStringList{"es", "en"}, QStringLiteral("Spanish"), QStringLiteral("Español")},
        {"withHelp-none", QStringList{"en"}, localized("onboarding.languages.yours"),
         localized("onboarding.languages.yours")},
    };
    for (const auto& row : rows) {
        // The profile is set before the window and the flow are made anew, and the window goes
        // first because it draws from the flow.
        settings.onboarding().setOnboardingProfile(OnboardingProfile{row.languages});
        window.reset();
        onboarding.reset();
        open(true);
        beginAt(OnboardingStep::withHelp);
        EXPECT_EQ(textOf("withHelpSubtitle"), localized("onboarding.mix.breakSubtitle %@", row.subtitleName))
            << row.name;
        EXPECT_EQ(textOf("withHelpAutonym"), row.autonym) << row.name;
        EXPECT_EQ(textOf("withHelpEnglish"), QStringLiteral("English"));
        screenshot(QString::fromLatin1(row.name));
        // Return moves on: here the break is the path's last step, so the run finishes.
        press(Qt::Key_Return);
        WAIT_FOR(onboarding->step() != OnboardingStep::withHelp || onboarding->isFinishing());
    }
}

} // namespace
