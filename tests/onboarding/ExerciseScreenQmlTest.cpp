// The first two hands-on steps in the walkthrough, drawn offscreen: the friend's question in the
// messages window and the team chat, addressed by first name; the take's states as the person sees
// them, with the sticker on the window's corner once it lands; the team chat's hands-free line,
// which offers a recorder until a key is set and names the new key at once; pictures of each.
#include "WalkthroughViewTest.h"
#include "core/Localized.h"
#include "hotkeys/ShortcutRecorder.h"
#include "hotkeys/ShortcutSettings.h"
#include "onboarding/Onboarding.h"
#include "onboarding/OnboardingScenes.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Drives the two practice steps by calling the onboarding object's practice methods directly, in
// place of a microphone and a transcriber, and reads the result back from the drawn items by name.
// A test opens the window at a step, reports a start, a take or a failure, and waits with WAIT_FOR
// until one item shows the change before it checks the others. The name in the questions comes
// from displayName by way of answers, and the hands-free lines come from the hotkey settings, so
// tests change those sources and look at what the screen makes of them.
class ExerciseScreenQmlTest : public test::WalkthroughViewTest {
protected:
    // Whatever must hold from the first drawing, such as an empty hands-free list, has to be set
    // before this call.
    void openAt(OnboardingStep step)
    {
        open(true);
        beginAt(step);
    }
    QString textOf(const char* name) const
    {
        QQuickItem* item = shown(name);
        return item ? item->property("text").toString() : QStringLiteral("<none>");
    }
    // Builds a take whose word count agrees with its text: "Friday works for me, see you at
    // eight!" gives 8, and doubled spaces add none. The length is fixed at 2.5 s whatever the
    // text.
    static PracticeTake take(const QString& text)
    {
        PracticeTake t;
        t.text = text;
        t.words = int(text.split(u' ', Qt::SkipEmptyParts).size());
        t.seconds = 2.5;
        return t;
    }
    // Both rectangles must be in scene coordinates before they are compared, because an item's own
    // x and y count from its parent.
    QRectF sceneRect(const QQuickItem* item) const
    {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    }
};

TEST_F(ExerciseScreenQmlTest, TheFriendAsksByTheFirstWordOfTheDisplayName)
{
    struct Row {
        std::optional<QString> displayName;
        QString firstName; // empty: the question without a name
    };
    // Leading and doubled spaces are skipped, so "  Ada  Lovelace" gives "Ada", and a hyphen does
    // not cut. A name of spaces alone counts as no name at all, the same as a missing one.
    const Row rows[] = {
        {QStringLiteral("  Ada  Lovelace"), QStringLiteral("Ada")},
        {QStringLiteral("Jean-Luc Picard"), QStringLiteral("Jean-Luc")},
        // Only the space cuts: a tab or a no-break space joins.
        {QStringLiteral("Ana\tMaria Silva"), QStringLiteral("Ana\tMaria")},
        {QStringLiteral("Ana\u00A0Maria"), QStringLiteral("Ana\u00A0Maria")},
        {QStringLiteral("   "), QString()},
        {std::nullopt, QString()},
    };
    openAt(OnboardingStep::tryMessage);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.displayName.value_or(QStringLiteral("<none>")).toStdString());
        displayName = row.displayName;
        // The change is announced after the assignment and the question is compared with no wait,
        // so the text must be up to date by the time this call returns.
        answers->accountChanged();
        EXPECT_EQ(textOf("receivedMessage"),
                  row.firstName.isEmpty() ? localized("onboarding.tryMessage.questionNoName")
                                          : localized("onboarding.tryMessage.question %@", row.firstName));
    }
    EXPECT_EQ(textOf("contactName"), OnboardingScenes::friendName());
    // The letter is spelled out here while the name above comes from OnboardingScenes, so a friend
    // with another initial needs this line looked at too.
    EXPECT_EQ(textOf("contactInitial"), QStringLiteral("B"));

    displayName = QStringLiteral("Ada Lovelace");
    answers->accountChanged();
    // The second step is entered after the name has changed, which shows that its question follows
    // the same first-name rule.
    onboarding->go(OnboardingStep::tryTeamChat);
    WAIT_FOR(shown("chatQuestion"));
    EXPECT_EQ(textOf("chatQuestion"), localized("onboarding.tryTeamChat.question %@", QStringLiteral("Ada")));
}

TEST_F(ExerciseScreenQmlTest, TheMessageExerciseFollowsItsTakeWithTheStickerOnTheCorner)
{
    displayName = QStringLiteral("Ada Lovelace");
    openAt(OnboardingStep::tryMessage);
    const auto step = OnboardingStep::tryMessage;
    QQuickItem* area = shown("windowArea");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->width(), 540);
    EXPECT_FALSE(shown("sticker"));
    EXPECT_EQ(textOf("practiceFieldText"), localized("onboarding.practice.placeholder"));
    // Continue stays off until the step has a take, so the exercise cannot be passed with this
    // button before anything is heard.
    EXPECT_FALSE(shown("continueButton")->isEnabled());
    screenshot(QStringLiteral("tryMessage-waiting"));

    onboarding->practiceDidStart(step, false);
    WAIT_FOR(textOf("practiceFieldText") == localized("onboarding.practice.recording"));
    screenshot(QStringLiteral("tryMessage-recording"));

    // This take goes through transcribing first. The later ones in these tests are reported
    // without it, and are stored all the same.
    onboarding->practiceDidStartTranscribing(step);
    onboarding->practiceDidHear(step, take(QStringLiteral("Friday works for me, see you at eight!")));
    WAIT_FOR(shown("sticker"));
    EXPECT_EQ(textOf("practiceFieldText"), QStringLiteral("Friday works for me, see you at eight!"));
    EXPECT_EQ(textOf("sticker"), localized("onboarding.sticker.nice"));
    // The sticker overhangs the window's top trailing corner.
    const QRectF window = sceneRect(area);
    const QRectF sticker = sceneRect(shown("sticker"));
    EXPECT_GT(sticker.right(), window.right());
    // Scene y grows downwards, so a smaller top means the sticker reaches above the window.
    EXPECT_LT(sticker.top(), window.top());
    EXPECT_TRUE(shown("continueButton")->isEnabled());
    screenshot(QStringLiteral("tryMessage-heard"));

    // Try again drops the take and the sticker; a failure shows in the hint.
    pressAccessibly(shown("tryAgainButton"));
    WAIT_FOR(!shown("sticker"));
    onboarding->practiceDidStart(step, false);
    onboarding->practiceDidFail(step, localized("pill.msg.micNoSound"));
    // The failure's text reaches the hint unchanged, while the field goes back from its recording
    // text to the placeholder.
    WAIT_FOR(textOf("hintLine") == localized("pill.msg.micNoSound"));
    EXPECT_EQ(textOf("practiceFieldText"), localized("onboarding.practice.placeholder"));
    screenshot(QStringLiteral("tryMessage-failed"));

    // Return presses Continue once a take is stored.
    onboarding->practiceDidHear(step, take(QStringLiteral("Yes!")));
    WAIT_FOR(shown("continueButton")->isEnabled());
    press(Qt::Key_Return);
    // Only leaving the step is checked, not which step follows, so the order of the walkthrough
    // can change without touching this test.
    WAIT_FOR(onboarding->step() != step);

    // Coming back finds the take at once, with its sticker.
    onboarding->go(step);
    WAIT_FOR(shown("sticker"));
    EXPECT_EQ(textOf("practiceFieldText"), QStringLiteral("Yes!"));
    EXPECT_TRUE(shown("continueButton")->isEnabled());
}

TEST_F(ExerciseScreenQmlTest, TheExercisesButtonsAndTextsAreThereForScreenReaders)
{
    openAt(OnboardingStep::tryMessage);
    onboarding->practiceDidHear(OnboardingStep::tryMessage, take(QStringLiteral("On my way.")));
    WAIT_FOR(shown("sticker"));
    for (const char* name : {"continueButton", "tryAgainButton"}) {
        SCOPED_TRACE(name);
        // Qt keeps the interface it returns here, so the test must not delete it.
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(shown(name));
        ASSERT_TRUE(control);
        EXPECT_EQ(control->role(), QAccessible::Button);
        EXPECT_FALSE(control->text(QAccessible::Name).isEmpty());
        // An interface without actions returns null here, so the pointer is tested before its
        // action names are read.
        EXPECT_TRUE(control->actionInterface() &&
                    control->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    const struct {
        const char* name;
        QString text;
    } texts[] = {
        {"practiceFieldText", QStringLiteral("On my way.")},
        {"sticker", localized("onboarding.sticker.nice")},
        {"contactName", OnboardingScenes::friendName()},
    };
    // Each text must be announced exactly as it is drawn, and as plain text rather than as a
    // control.
    for (const auto& t : texts) {
        SCOPED_TRACE(t.name);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(shown(t.name));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::StaticText);
        EXPECT_EQ(a->text(QAccessible::Name), t.text);
    }
    // The instruction reads with the key's label where the cap stands.
    pressAccessibly(shown("tryAgainButton"));
    WAIT_FOR(shown("hintSentence"));
    QAccessibleInterface* hint = QAccessible::queryAccessibleInterface(shown("hintSentence"));
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->text(QAccessible::Name), localized("onboarding.practice.hint %@", QStringLiteral("Right Ctrl")));
}

TEST_F(ExerciseScreenQmlTest, TheTeamChatOffersARecorderUntilAHandsFreeKeyIsSet)
{
    // The list is emptied before the step opens, so the recorder is there from the first drawing
    // and not as the result of a change.
    settings.hotkeys().setHandsFree({});
    openAt(OnboardingStep::tryTeamChat);
    WAIT_FOR(shown("chatWindow"));
    EXPECT_TRUE(shown("noHandsFreeKey"));
    EXPECT_TRUE(shown("handsFreeSlots"));
    EXPECT_FALSE(shown("handsFreeSentence"));
    // With no hands-free key to name, the hint falls back to the dictate key.
    EXPECT_EQ(shown("hintSentence")->property("key").toString(), QStringLiteral("Right Ctrl"));
    screenshot(QStringLiteral("tryTeamChat-noKey"));

    // A key recorded there turns both lines to it at once.
    settings.hotkeys().setHandsFree({Shortcut::key(49, 0)});
    // The expected label is made with the same layout the window uses, so the test does not depend
    // on how a keyboard names the key.
    const QString space = Shortcut::key(49, 0).displayString(layout);
    WAIT_FOR(shown("handsFreeSentence"));
    EXPECT_FALSE(shown("noHandsFreeKey"));
    EXPECT_FALSE(shown("handsFreeSlots"));
    EXPECT_EQ(shown("handsFreeSentence")->property("key").toString(), space);
    EXPECT_TRUE(shown("handsFreeSentence")->property("sentence").toString().contains(QStringLiteral("Voxquill")));
    // The hint named Right Ctrl a moment ago; once a hands-free key exists it names that one
    // instead.
    EXPECT_EQ(shown("hintSentence")->property("key").toString(), space);
    screenshot(QStringLiteral("tryTeamChat-waiting"));

    onboarding->practiceDidStart(OnboardingStep::tryTeamChat, true);
    onboarding->practiceDidHear(
        OnboardingStep::tryTeamChat,
        take(QStringLiteral("The launch is on track: design is done and testing starts Monday.")));
    WAIT_FOR(shown("sticker"));
    EXPECT_EQ(shown("sticker")->property("text").toString(), localized("onboarding.sticker.great"));
    screenshot(QStringLiteral("tryTeamChat-heard"));
}

TEST_F(ExerciseScreenQmlTest, ARefusedHandsFreeKeyShowsItsConflictUntilAKeyIsTaken)
{
    settings.hotkeys().setHandsFree({});
    openAt(OnboardingStep::tryTeamChat);
    WAIT_FOR(shown("handsFreeSlots"));
    QQuickItem* recorder = nullptr;
    // Several items can carry this name, so the visible one is picked; if more than one were
    // visible, the last would be used.
    for (QQuickItem* i : inWindow("shortcutAddRecorder"))
        if (i->isVisible())
            recorder = i;
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->property("field").toString(), QStringLiteral("handsFree.new"));
    // Delivers a finished recording as if the person had pressed the keys. The recorder has to be
    // pressed first, so that it is the one waiting for the outcome.
    const auto captured = [&](const Shortcut& s) {
        capture.receive({ShortcutRecorder::Outcome::Kind::finished, s, {}});
    };

    // The dictate key is refused: the banner names it, at most 420 wide.
    pressAccessibly(recorder);
    captured(settings.hotkeys().primaryDictation());
    WAIT_FOR(shown("handsFreeConflict"));
    EXPECT_EQ(shown("handsFreeConflict")->property("message").toString(), keyShortcuts->conflict());
    // Without this check the comparison above would also pass if both texts were empty.
    EXPECT_FALSE(keyShortcuts->conflict().isEmpty());
    EXPECT_LE(shown("handsFreeConflict")->width(), 420);
    // A refused shortcut must not reach the settings, not even for as long as the banner shows.
    EXPECT_TRUE(settings.hotkeys().handsFree().isEmpty());
    screenshot(QStringLiteral("tryTeamChat-conflict"));

    // A free key is taken: the line names it and the banner goes.
    recorder = nullptr;
    // The recorder is looked up again, since the item found earlier may have been replaced when
    // the screen changed.
    for (QQuickItem* i : inWindow("shortcutAddRecorder"))
        if (i->isVisible())
            recorder = i;
    ASSERT_NE(recorder, nullptr);
    pressAccessibly(recorder);
    captured(Shortcut::key(97));
    WAIT_FOR(shown("handsFreeSentence"));
    EXPECT_FALSE(shown("handsFreeConflict"));
    // The list holds the free key alone, so nothing of the refused one was kept.
    EXPECT_EQ(settings.hotkeys().handsFree(), QList<Shortcut>{Shortcut::key(97)});
}

} // namespace
