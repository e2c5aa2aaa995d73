// The practice steps' field, hint, buttons and sticker over a real walkthrough, driven through
// the hooks the dictation session reports a take with: what each shows while the take waits,
// records, is typed, lands or fails; a field of another step; the team chat's hands-free key.
#include "WalkthroughViewTest.h"
#include "core/Localized.h"
#include "hotkeys/ShortcutSettings.h"
#include "kit/FrameTokens.h"
#include "kit/KitAppearance.h"
#include "kit/OnboardingTokens.h"
#include "onboarding/Onboarding.h"
#include "support/ViewTest.h"

#include "onboarding/OnboardingScenes.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// The kit as a practice screen lays it out: the step's field, a field of another step, the
// hint and the buttons.
constexpr char kKit[] = R"qml(
import Voxquill
import QtQuick
Column {
    id: kit
    required property Onboarding flow
    required property OnboardingAnswers answers
    required property string step
    width: 540
    spacing: 10
    PracticeField { objectName: "field"; width: kit.width; flow: kit.flow; step: kit.step }
    PracticeField { objectName: "otherField"; width: kit.width; flow: kit.flow; step: "changeMind"; placeholder: "onboarding.practice.hint %@" }
    PracticeHint { objectName: "hint"; width: kit.width; flow: kit.flow; answers: kit.answers; step: kit.step }
    ExerciseButtons { objectName: "buttons"; flow: kit.flow; step: kit.step }
}
)qml";

class PracticeKitQmlTest : public test::WalkthroughViewTest {
protected:
    // The kit (or other views in `qml`) for `step`, with the walkthrough on that step.
    void openKit(OnboardingStep step, const char* qml = kKit, QSize size = {560, 400})
    {
        open(true);
        onboarding->begin(OnboardingRun::full, false);
        onboarding->go(step);
        kitView = std::make_unique<QQuickView>();
        KitAppearance::drawAlwaysLight(*kitView->engine());
        QQmlComponent component(kitView->engine());
        component.setData(qml, QUrl());
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        kitView->setContent(
            QUrl(), &component,
            component.createWithInitialProperties({{QStringLiteral("flow"), QVariant::fromValue(onboarding.get())},
                                                   {QStringLiteral("answers"), QVariant::fromValue(answers.get())},
                                                   {QStringLiteral("step"), toWire(step)}}));
        kitView->resize(size);
        kitView->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(kitView.get()));
    }
    // The first item of that name in the kit, or under `in`.
    QQuickItem* kit(const char* name, QQuickItem* in = nullptr) const
    {
        QList<QQuickItem*> queue{in ? in : kitView->rootObject()};
        while (!queue.isEmpty()) {
            QQuickItem* i = queue.takeFirst();
            if (i->objectName() == QLatin1String(name))
                return i;
            queue << i->childItems();
        }
        return nullptr;
    }
    QString fieldText(const char* field = "field") const
    {
        return kit("practiceFieldText", kit(field))->property("text").toString();
    }
    QColor fieldInk(const char* field = "field") const
    {
        return kit("practiceFieldText", kit(field))->property("color").value<QColor>();
    }
    QColor edge(const char* field = "field") const
    {
        return kit(field)->property("border").value<QObject*>()->property("color").value<QColor>();
    }
    int edgeWidth(const char* field = "field") const
    {
        return kit(field)->property("border").value<QObject*>()->property("width").toInt();
    }
    // The hint's shown words: its line, or its sentence with the key's label in the key's place.
    QString hintWords() const
    {
        QQuickItem* line = kit("hintLine");
        if (line->isVisible())
            return line->property("text").toString();
        QQuickItem* sentence = kit("hintSentence");
        if (sentence->isVisible())
            return sentence->property("sentence")
                .toString()
                .replace(QChar(0x1), QLatin1Char('[') + sentence->property("key").toString() + QLatin1Char(']'));
        return kit("practiceNotes") && kit("practiceNotes")->isVisible() ? QStringLiteral("<notes>") : QString();
    }
    bool buttonsEnabled() const
    {
        const bool again = kit("tryAgainButton")->isEnabled();
        EXPECT_EQ(again, kit("continueButton")->isEnabled()) << "the two buttons wait for the same take";
        return again;
    }

    static PracticeTake take(const QString& text)
    {
        PracticeTake t;
        t.text = text;
        t.words = int(text.split(u' ', Qt::SkipEmptyParts).size());
        t.seconds = 3;
        return t;
    }

    // The views' picture (or the part of it within `part`) as walkthrough-<name>-light.png, and
    // the same on a dark desktop.
    void shoot(const QString& name, const QRect& part = {})
    {
        test::ViewTest::saveAlwaysLight(
            *kitView, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR), QStringLiteral("walkthrough-") + name,
            part.isNull() ? std::function<QRect()>() : [part] { return part; });
    }

    std::unique_ptr<QQuickView> kitView;
};

TEST_F(PracticeKitQmlTest, TheKitFollowsATakeThroughItsStates)
{
    openKit(OnboardingStep::tryMessage);
    const QString hint = localized("onboarding.practice.hint %@", QStringLiteral("[Right Ctrl]"));
    const QString placeholder = localized("onboarding.practice.placeholder");
    const QString recording = localized("onboarding.practice.recording");
    const QString transcribing = localized("onboarding.practice.transcribing");
    const QString failure = localized("dictation.tooQuick");

    struct Row {
        const char* state;
        std::function<void()> reach;
        QString field;
        QColor ink;
        QColor edge;
        int edgeWidth;
        QString hint;
        bool enabled;
    };
    const auto step = OnboardingStep::tryMessage;
    const Row rows[] = {
        {"waiting", [] {}, placeholder, FrameTokens::faint(), OnboardingTokens::chipLine(), 1, hint, false},
        {"recording", [&] { onboarding->practiceDidStart(step, false); }, recording, FrameTokens::accent(),
         OnboardingTokens::takeGreen(), 1, recording, false},
        {"transcribing", [&] { onboarding->practiceDidStartTranscribing(step); }, transcribing, FrameTokens::muted(),
         OnboardingTokens::chipLine(), 1, transcribing, false},
        {"take stored", [&] { onboarding->practiceDidHear(step, take(QStringLiteral("Sure, Friday works!"))); },
         QStringLiteral("Sure, Friday works!"), FrameTokens::ink(), OnboardingTokens::takeGreen(), 2,
         QStringLiteral("<notes>"), true},
        {"tried again", [&] { onboarding->resetPractice(); }, placeholder, FrameTokens::faint(),
         OnboardingTokens::chipLine(), 1, hint, false},
        {"failed",
         [&] {
             onboarding->practiceDidStart(step, false);
             onboarding->practiceDidFail(step, failure);
         },
         placeholder, FrameTokens::faint(), OnboardingTokens::chipLine(), 1, failure, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        row.reach();
        QCoreApplication::processEvents();
        EXPECT_EQ(fieldText(), row.field);
        EXPECT_EQ(fieldInk(), row.ink);
        EXPECT_EQ(edge(), row.edge);
        EXPECT_EQ(edgeWidth(), row.edgeWidth);
        EXPECT_EQ(hintWords(), row.hint);
        EXPECT_EQ(buttonsEnabled(), row.enabled);
    }
    // The instruction draws the key as a cap among its words.
    onboarding->resetPractice();
    QQuickItem* cap = nullptr;
    QList<QQuickItem*> queue{kit("hintSentence")};
    while (!queue.isEmpty() && !cap) {
        QQuickItem* i = queue.takeFirst();
        if (i->objectName() == QLatin1String("inlineKey") && i->isVisible())
            cap = i;
        queue << i->childItems();
    }
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->property("text").toString(), QStringLiteral("Right Ctrl"));
    EXPECT_GT(kit("hintSentence")->implicitHeight(), cap->height() - 1);
    onboarding->practiceDidFail(step, failure);
    // The failure's message is shown in red.
    EXPECT_EQ(kit("hintLine")->property("color").value<QColor>(), FrameTokens::danger());
}

TEST_F(PracticeKitQmlTest, AStoredTakeStaysWhileTheNextOneRecordsAndTheButtonsAct)
{
    openKit(OnboardingStep::tryMessage);
    const auto step = OnboardingStep::tryMessage;
    onboarding->practiceDidHear(step, take(QStringLiteral("Sure!")));
    onboarding->practiceDidStart(step, true);
    onboarding->practiceDidStartTranscribing(step);
    EXPECT_EQ(fieldText(), QStringLiteral("Sure!"));
    EXPECT_EQ(edgeWidth(), 2);
    EXPECT_EQ(hintWords(), QStringLiteral("<notes>"));

    // Try again drops the take; a new take and Continue moves on.
    pressAccessibly(kit("tryAgainButton"));
    EXPECT_FALSE(onboarding->practice()->take(step).has_value());
    EXPECT_FALSE(buttonsEnabled());
    onboarding->practiceDidHear(step, take(QStringLiteral("Yes.")));
    pressAccessibly(kit("continueButton"));
    EXPECT_NE(onboarding->step(), step);
}

TEST_F(PracticeKitQmlTest, AnEmptyTakeStillCountsAsATake)
{
    openKit(OnboardingStep::tryMessage);
    // The session stores none, but the kit asks only whether there is one.
    onboarding->practice()->store(OnboardingStep::tryMessage, take(QString()));
    QCoreApplication::processEvents();
    EXPECT_EQ(fieldText(), QString());
    EXPECT_EQ(edge(), OnboardingTokens::takeGreen());
    EXPECT_EQ(edgeWidth(), 2);
    EXPECT_EQ(hintWords(), QStringLiteral("<notes>"));
    EXPECT_TRUE(buttonsEnabled());
}

TEST_F(PracticeKitQmlTest, AFieldOfAnotherStepOnlyTurnsGreenWhileATakeRecords)
{
    openKit(OnboardingStep::tryMessage);
    // Its placeholder is shown as given, never looked up.
    EXPECT_EQ(fieldText("otherField"), QStringLiteral("onboarding.practice.hint %@"));
    onboarding->practiceDidStart(OnboardingStep::tryMessage, false);
    EXPECT_EQ(fieldText("otherField"), QStringLiteral("onboarding.practice.hint %@"));
    EXPECT_EQ(edge("otherField"), OnboardingTokens::takeGreen());
    EXPECT_EQ(edgeWidth("otherField"), 1);
    onboarding->practiceDidStartTranscribing(OnboardingStep::tryMessage);
    EXPECT_EQ(fieldText("otherField"), QStringLiteral("onboarding.practice.hint %@"));
    EXPECT_EQ(edge("otherField"), OnboardingTokens::chipLine());
}

TEST_F(PracticeKitQmlTest, TheTeamChatHintFollowsANewlyRecordedHandsFreeKey)
{
    settings.hotkeys().setHandsFree({});
    openKit(OnboardingStep::tryTeamChat);
    EXPECT_EQ(hintWords(), localized("onboarding.practice.hint %@", QStringLiteral("[Right Ctrl]")));

    settings.hotkeys().setHandsFree({Shortcut::key(49, 0), Shortcut::key(122, 0)});
    const QString space = Shortcut::key(49, 0).displayString(layout);
    EXPECT_EQ(hintWords(),
              localized("onboarding.practice.hintHandsFree %@", QLatin1Char('[') + space + QLatin1Char(']')))
        << "only the first hands-free key is named";
    EXPECT_EQ(kit("inlineKey")->property("text").toString(), space);
}

// The drawn applications side by side: the chat wide and narrow, the mail with its default and
// with a given empty recipient and subject, the messages window with a long message, and the
// calendar before and after the meeting is booked.
constexpr char kWindows[] = R"qml(
import Voxquill
import QtQuick
Item {
    id: kit
    required property Onboarding flow
    required property OnboardingAnswers answers
    required property string step
    Grid {
        x: 40
        y: 40
        columns: 2
        spacing: 40
        ChatWindow {
            objectName: "chat"
            width: 540
            question: "Could you sum up where the launch stands? A few lines are plenty, nothing formal."
            field: PracticeField { flow: kit.flow; step: kit.step; minHeight: 64 }
        }
        ChatWindow {
            objectName: "narrowChat"
            width: 540
            narrow: true
            question: "Short one?"
        }
        MailWindow {
            objectName: "mail"
            width: 540
            field: PracticeField { flow: kit.flow; step: "tryMixed"; minHeight: 80 }
        }
        MailWindow {
            objectName: "givenMail"
            width: 540
            to: ""
            subject: "Friday's numbers"
        }
        MessagesWindow {
            objectName: "messages"
            width: 540
            contact: "E\u0301lodie"
            message: "Are you still coming on Friday? We could meet at the corner cafe first and walk over together."
            field: PracticeField { flow: kit.flow; step: kit.step; minHeight: 44 }
        }
        MessagesWindow {
            objectName: "noContact"
            width: 540
            contact: ""
            message: "Hi"
        }
        CalendarWindow {
            objectName: "calendar"
            width: 470
            booked: false
            field: PracticeField { flow: kit.flow; step: "changeMind"; minHeight: 52 }
        }
        CalendarWindow {
            objectName: "bookedCalendar"
            width: 470
            booked: true
            bookedDay: 2
        }
    }
}
)qml";

TEST_F(PracticeKitQmlTest, TheDrawnApplicationsLayOutTheirPartsAndShowGivenTextsAsTheyAre)
{
    openKit(OnboardingStep::tryTeamChat, kWindows, {1200, 1400});
    // The narrow chat's sidebar gives its conversation 20 more.
    EXPECT_EQ(kit("chatSidebar", kit("chat"))->width(), 140);
    EXPECT_EQ(kit("chatSidebar", kit("narrowChat"))->width(), 120);
    EXPECT_EQ(kit("chatConversation", kit("narrowChat"))->width(), kit("chatConversation", kit("chat"))->width() + 20);
    // Short contents keep the least heights; a long question pushes the composer down.
    EXPECT_EQ(kit("narrowChat")->height(), 30 + 210);
    EXPECT_EQ(kit("noContact")->height(), 30 + 220);
    EXPECT_EQ(kit("calendar")->height(), 30 + 236);
    QQuickItem* composer = kit("chatComposer", kit("chat"));
    EXPECT_GE(composer->y(), kit("chatMessage", kit("chat"))->y() + kit("chatMessage", kit("chat"))->height() + 8);
    EXPECT_EQ(composer->y() + composer->height() + 12, kit("chatConversation", kit("chat"))->height());

    // The mail's recipient and subject: the defaults, or as given (never looked up).
    EXPECT_EQ(kit("recipient", kit("mail"))->property("text").toString(), OnboardingScenes::colleagueFullName());
    EXPECT_EQ(kit("subject", kit("mail"))->property("text").toString(), localized("onboarding.app.launchPlan"));
    EXPECT_EQ(kit("recipient", kit("givenMail"))->property("text").toString(), QString());
    EXPECT_GT(kit("recipientChip", kit("givenMail"))->width(), 0) << "an empty recipient keeps its chip";
    EXPECT_EQ(kit("subject", kit("givenMail"))->property("text").toString(), QStringLiteral("Friday's numbers"));

    // The messages window: the whole first character as the initial, none for no contact, and a
    // long message wrapped inside its 300-wide bubble.
    EXPECT_EQ(kit("contactInitial", kit("messages"))->property("text").toString(), QStringLiteral("E\u0301"));
    EXPECT_EQ(kit("contactInitial", kit("noContact"))->property("text").toString(), QString());
    EXPECT_EQ(kit("receivedBubble", kit("messages"))->width(), 300);
    EXPECT_LT(kit("receivedBubble", kit("noContact"))->width(), 60);
    EXPECT_GT(kit("messages")->height(), 30 + 220);

    // A field that grows keeps the send symbol on its bottom edge.
    const auto bottom = [](const QQuickItem* i) { return i->mapToScene(QPointF(0, i->height())).y(); };
    QQuickItem* field = kit("practiceFieldText", kit("messages"))->parentItem();
    const qreal oneLine = field->height();
    onboarding->practice()->store(
        OnboardingStep::tryTeamChat,
        take(QStringLiteral("A long answer that wraps over several lines of the composer, and "
                            "then some more words, and more, so that it wraps a few times "
                            "over; the field grows with it and the row grows too.")));
    QCoreApplication::processEvents();
    EXPECT_GT(field->height(), oneLine);
    EXPECT_NEAR(bottom(kit("sendSymbol", kit("messages"))), bottom(field), 0.5);

    // The calendar: nothing booked shows dashes in faint ink and no block.
    const auto value = [&](const char* calendar, const char* row) { return kit("value", kit(row, kit(calendar))); };
    EXPECT_FALSE(kit("bookedBlock", kit("calendar"))->isVisible());
    EXPECT_EQ(value("calendar", "startsRow")->property("text").toString(), QStringLiteral("\u2014"));
    EXPECT_EQ(value("calendar", "roomRow")->property("color").value<QColor>(), FrameTokens::faint());
    EXPECT_EQ(kit("dayName2", kit("calendar"))->property("color").value<QColor>(), FrameTokens::muted());
    // Booked on the third day: its block a quarter of the grid along, its name lit.
    QQuickItem* grid = kit("dayGrid", kit("bookedCalendar"));
    QQuickItem* block = kit("bookedBlock", kit("bookedCalendar"));
    EXPECT_TRUE(block->isVisible());
    EXPECT_DOUBLE_EQ(block->x(), grid->width() / 4 * 2 + 2);
    EXPECT_DOUBLE_EQ(block->width(), grid->width() / 4 - 4);
    EXPECT_EQ(kit("dayName2", kit("bookedCalendar"))->property("color").value<QColor>(), FrameTokens::accentText());
    EXPECT_EQ(value("bookedCalendar", "roomRow")->property("text").toString(), localized("onboarding.app.smallRoom"));
    EXPECT_EQ(value("bookedCalendar", "startsRow")->property("color").value<QColor>(), FrameTokens::ink());
    shoot(QStringLiteral("sampleApps"));
    const QRectF calendars =
        kit("calendar")
            ->mapRectToScene(QRectF(0, 0, kit("calendar")->width(), kit("calendar")->height()))
            .united(kit("bookedCalendar")->mapRectToScene(QRectF(0, 0, 470, kit("bookedCalendar")->height())));
    shoot(QStringLiteral("calendar"), calendars.adjusted(-20, -20, 20, 20).toAlignedRect());
}

} // namespace
