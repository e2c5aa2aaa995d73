// The walkthrough's closing screen and its two pills, drawn offscreen: the celebration's texts and
// their timing on the manual clock, the help pill's three links, and the language pill, whose
// choice is stored and takes effect after the restart alert. Pictures of each land in
// VQ_SCREENSHOT_DIR.
#include "WalkthroughViewTest.h"
#include "app/QmlPlugins.h"
#include "app/launch/AppLanguage.h"
#include "core/Localized.h"
#include "onboarding/FinishMotion.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The pills run on real models whose outward links are replaced by recorders, so no mail program,
// browser or relaunch is started and the tests can check what was asked for.
class WalkthroughPillsQmlTest : public test::WalkthroughViewTest {
protected:
    WalkthroughPillsQmlTest()
    {
        HelpPillModel::Links links;
        links.openMail = [this](const QUrl& mail) { opened << mail; };
        links.openPage = [this](const QUrl& page) { opened << page; };
        help = std::make_unique<HelpPillModel>(QStringLiteral("support@example.org"),
                                               QUrl(QStringLiteral("https://example.org/privacy")),
                                               QUrl(QStringLiteral("https://example.org/terms")), std::move(links));
        AppLanguage::Links languageLinks;
        // The return value stands for the person's answer to the alert: true restarts now, false
        // leaves it for later. A test sets restartNow before it picks a language.
        languageLinks.confirmRestart = [this] {
            ++alerts;
            return restartNow;
        };
        languageLinks.relaunch = [this] { ++relaunches; };
        appLanguage = std::make_unique<AppLanguage>(defaults, QStringList{QStringLiteral("de"), QStringLiteral("en")},
                                                    QStringList{QStringLiteral("en-US")}, std::move(languageLinks));
        language = std::make_unique<LanguagePillModel>(*appLanguage);
        // Both models are in place before open(true), so the walkthrough has them when it opens.
        helpMenu = help.get();
        languageMenu = language.get();
        open(true);
    }

    // Opens a pill's menu and picks the item of that name.
    void pick(const char* pill, const char* item)
    {
        // Each click waits for its target to be visible. The last wait lets the menu go away
        // before returning, so a following pick opens it afresh instead of clicking into one that
        // is closing.
        WAIT_FOR(shown(pill));
        click(shown(pill));
        WAIT_FOR(shown(item));
        click(shown(item));
        WAIT_FOR(!shown(item));
    }

    // In the order of the clicks, mail and pages together, so one comparison covers order and
    // count.
    QList<QUrl> opened;
    int alerts = 0;
    int relaunches = 0;
    bool restartNow = false;
    std::unique_ptr<HelpPillModel> help;
    // Declared before the pill model built from it, so it is destroyed after that model.
    std::unique_ptr<AppLanguage> appLanguage;
    std::unique_ptr<LanguagePillModel> language;
};

TEST_F(WalkthroughPillsQmlTest, TheCelebrationNamesTheKeyAndItsTextsRiseAfterTheMark)
{
    beginAt(OnboardingStep::coachStyle);
    press(Qt::Key_Return);
    ASSERT_TRUE(onboarding->isFinishing());
    WAIT_FOR(shown("celebration"));
    // Looked up as an object by name, since the motion is not found through the helpers for
    // visible items.
    auto* motion = view->rootObject()->findChild<FinishMotion*>(QStringLiteral("finishMotion"));
    ASSERT_TRUE(motion);
    // The motion has to be under way before the manual clock is advanced; time passed earlier
    // would not count towards it.
    WAIT_FOR(motion->isMoving());
    QQuickItem* texts = live("celebrationTexts");
    QQuickItem* check = live("successCheck");
    QQuickItem* tick = live("successTick");
    EXPECT_EQ(shown("celebrationTitle")->property("text").toString(), localized("onboarding.finish.title"));
    EXPECT_EQ(shown("celebrationHold")->property("text").toString(),
              localized("onboarding.finish.hold %@", QStringLiteral("Right Ctrl")));
    // The starting pose, before any time has passed: texts transparent, mark slightly small, tick
    // undrawn.
    EXPECT_EQ(texts->opacity(), 0);
    EXPECT_DOUBLE_EQ(check->scale(), 0.88);
    EXPECT_EQ(tick->property("trim").toDouble(), 0);

    // The steps add up from the start: 432 ms is just short of the texts' 440 ms delay, 656 ms is
    // 216 ms into their rise, and 976 ms is past its end. A change to the delay or the length of
    // the rise means choosing these again.
    clock->advance(432);
    // A frame is drawn after each advance so the items show the new time before their values are
    // read.
    ASSERT_TRUE(test::ViewTest::drawn(*view));
    EXPECT_EQ(texts->opacity(), 0) << "the texts wait 0.44 s";
    EXPECT_GT(tick->property("trim").toDouble(), 0);
    clock->advance(224);
    ASSERT_TRUE(test::ViewTest::drawn(*view));
    EXPECT_GT(texts->opacity(), 0);
    EXPECT_LT(texts->opacity(), 1);
    clock->advance(320);
    ASSERT_TRUE(test::ViewTest::drawn(*view));
    EXPECT_EQ(texts->opacity(), 1);
    // Both points are mapped into the celebration, which takes in transforms, so this compares the
    // places as drawn: the texts' top sits 120 below the mark's.
    EXPECT_NEAR(texts->mapToItem(live("celebration"), QPointF()).y(),
                live("successCheck")->mapToItem(live("celebration"), QPointF()).y() + 96 + 24, 0.5)
        << "risen into place under the mark";
    screenshot("celebration-finished");
    // The walkthrough stays active on the finished screen until this delay has passed on the same
    // clock.
    clock->advance(Onboarding::kHandBackMs);
    WAIT_FOR(!onboarding->isActive());
}

TEST_F(WalkthroughPillsQmlTest, TheHelpPillOpensTheFeedbackMailThePrivacyPageAndTheTerms)
{
    beginAt(OnboardingStep::help);
    WAIT_FOR(shown("helpPillButton"));
    QAccessibleInterface* pill = QAccessible::queryAccessibleInterface(shown("helpPillButton"));
    ASSERT_TRUE(pill);
    EXPECT_EQ(pill->text(QAccessible::Name), localized("onboarding.help"));
    pick("helpPillButton", "helpFeedback");
    pick("helpPillButton", "helpPrivacy");
    // Done by hand instead of through pick, to take the picture while the menu is open.
    click(shown("helpPillButton"));
    WAIT_FOR(shown("helpTerms"));
    screenshot("help-menu");
    click(shown("helpTerms"));
    WAIT_FOR(!shown("helpTerms"));
    EXPECT_EQ(opened,
              (QList<QUrl>{QUrl(QStringLiteral("mailto:support@example.org")),
                           QUrl(QStringLiteral("https://example.org/privacy")),
                           QUrl(QStringLiteral("https://example.org/terms"))}));
    // Every split screen has it; the card screens do not.
    for (OnboardingStep step : {OnboardingStep::languages, OnboardingStep::permissions}) {
        onboarding->go(step);
        WAIT_FOR(shown("helpPillButton"));
    }
    onboarding->go(OnboardingStep::formatting);
    // Waiting for the continue button as well makes sure the card screen has arrived; the pill's
    // absence alone could be a moment in the change of screens.
    WAIT_FOR(shown("continueButton") && !shown("helpPillButton"));
}

TEST_F(WalkthroughPillsQmlTest, TheLanguagePillChangesTheInterfaceLanguageAfterTheRestartAlert)
{
    beginAt(OnboardingStep::help);
    WAIT_FOR(shown("languagePillLabel"));
    EXPECT_EQ(shown("languagePillLabel")->property("text").toString(), AppLanguage::name(QStringLiteral("en")))
        << "before any choice: the language this run shows";
    click(shown("languagePillButton"));
    WAIT_FOR(shown("language-de"));
    EXPECT_TRUE(shown("language-system"));
    EXPECT_EQ(shown("language-system")->property("text").toString(), localized("settings.language.systemDefault"));
    screenshot("language-menu");
    click(shown("language-de"));
    WAIT_FOR(!shown("language-de"));
    EXPECT_EQ(alerts, 1) << "the restart alert came";
    EXPECT_EQ(relaunches, 0) << "restart later";
    // The choice is stored even though the restart was put off, and the label below already names
    // it.
    EXPECT_EQ(defaults.string(QString::fromLatin1(AppLanguage::kOverrideKey)), QStringLiteral("de"));
    EXPECT_EQ(shown("languagePillLabel")->property("text").toString(), AppLanguage::name(QStringLiteral("de")));

    restartNow = true;
    pick("languagePillButton", "language-system");
    EXPECT_EQ(alerts, 2);
    EXPECT_EQ(relaunches, 1) << "restarted now";
    // Picking the system default removes the stored choice instead of storing a value for it, and
    // the label falls back to English, from the preferred en-US.
    EXPECT_FALSE(defaults.string(QString::fromLatin1(AppLanguage::kOverrideKey)));
    EXPECT_EQ(shown("languagePillLabel")->property("text").toString(), AppLanguage::name(QStringLiteral("en")));
}

TEST_F(WalkthroughPillsQmlTest, TheCardScreensDrawTheirContourAndASplitArtWithoutItsPictureThePhotoSymbol)
{
    beginAt(OnboardingStep::formatting);
    WAIT_FOR(shown("cardContour"));
    screenshot("card-contour");

    // A picture the application does not have keeps the frame, with the photo symbol in it.
    QQmlComponent component(view->engine());
    // The component is compiled once from inline source, and each name below gets its own
    // instance.
    component.setData("import Voxquill\nSplitArt { width: 600; height: 700 }", QUrl());
    for (const char* name : {"ob-data-art", "no-such-art"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<QObject> art(
            component.createWithInitialProperties({{QStringLiteral("name"), QString::fromLatin1(name)}}));
        ASSERT_TRUE(art) << component.errorString().toStdString();
        auto* frame = art->findChild<QQuickItem*>(QStringLiteral("splitArtFrame"));
        ASSERT_TRUE(frame);
        // A width of 600 less 40 on both sides leaves 520, which the limit cuts to 470. The height
        // of 376 is four fifths of that, with or without a picture.
        EXPECT_DOUBLE_EQ(frame->width(), 470) << "at most 470 wide, 40 from the column's sides";
        EXPECT_DOUBLE_EQ(frame->height(), 376);
        // Compared as std::string so the characters count, not the pointers.
        const bool known = std::string(name) == "ob-data-art";
        // Both items exist in either case and just their visibility changes, so findChild finds
        // them even when hidden.
        EXPECT_EQ(art->findChild<QQuickItem*>(QStringLiteral("splitArtImage"))->isVisible(), known);
        EXPECT_EQ(art->findChild<QQuickItem*>(QStringLiteral("splitArtPhoto"))->isVisible(), !known);
    }
}

} // namespace
