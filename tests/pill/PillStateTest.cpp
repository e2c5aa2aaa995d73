#include "PillFixture.h"

#include "core/Localized.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Phase = PillState::Phase;
const QList<float> kQuiet(14, 0.06f);

class PillStateTest : public test::PillTest { };

TEST_F(PillStateTest, ANewModelIsIdleWithAQuietMeterAndARestingBar)
{
    EXPECT_EQ(pill.phase(), Phase::idle());
    EXPECT_FALSE(pill.isSessionShown());
    EXPECT_TRUE(PillState(true).isSessionShown());
    EXPECT_EQ(pill.levels(), kQuiet);
    EXPECT_EQ(pill.micSymbol(), QStringLiteral("mic.fill"));
    EXPECT_EQ(pill.barAnchor(), BarAnchor::center);
    EXPECT_EQ(pill.countdownLead, 60);
    EXPECT_EQ(pill.bar(), BarSnapshot());
    EXPECT_EQ(pill.bar().stage, BarStage::rest);
    EXPECT_FALSE(pill.bar().status);
    EXPECT_EQ(pill.barModel(), BarModel());
    EXPECT_EQ(pill.take(), 0);
    EXPECT_FALSE(pill.message());
}

TEST_F(PillStateTest, TheMeterKeepsFourteenLevelsAboveItsFloor)
{
    QSignalSpy levels(&pill, &PillState::levelsChanged);
    pill.pushLevel(0.01f);
    EXPECT_EQ(pill.levels(), kQuiet) << "0.01 is raised to the floor";
    pill.pushLevel(0.5f);
    ASSERT_EQ(pill.levels().size(), 14);
    EXPECT_EQ(pill.levels().last(), 0.5f);
    EXPECT_EQ(pill.levels().mid(0, 13), kQuiet.mid(0, 13));
    for (int i = 0; i < 20; ++i)
        pill.pushLevel(float(i) / 20);
    EXPECT_EQ(pill.levels().size(), 14);
    EXPECT_EQ(pill.levels().first(), 6.0f / 20) << "the oldest entries are dropped";
    EXPECT_EQ(levels.count(), 22) << "one notification per sample";
}

TEST_F(PillStateTest, PhaseChangesTakeTheSurfaceFromAShownMessageOnlyWhenTheyChangeToAWorkingPhase)
{
    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    pill.setMessage(ShownMessage::make(PillMessage::savedToHistory));
    QSignalSpy phase(&pill, &PillState::phaseChanged);

    pill.setPhase(Phase::idle());
    EXPECT_EQ(phase.count(), 1) << "an equal assignment still notifies";
    EXPECT_EQ(taken, 0) << "but runs no change rule";

    pill.setPhase(Phase::recording());
    EXPECT_EQ(taken, 1);
    pill.setPhase(Phase::recording());
    EXPECT_EQ(taken, 1);
    pill.setPhase(Phase::idle());
    EXPECT_EQ(taken, 1) << "going idle does not take the surface";
    pill.setPhase(Phase::retrying(1));
    pill.setPhase(Phase::retrying(2));
    EXPECT_EQ(taken, 3) << "a new attempt is a new phase";

    pill.setMessage(std::nullopt);
    pill.setPhase(Phase::processing());
    EXPECT_EQ(taken, 3) << "no message, nothing to take";
}

TEST_F(PillStateTest, HidingTheSessionTakesTheSurfaceFromAShownMessage)
{
    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    pill.setMessage(ShownMessage::make(PillMessage::savedToHistory));
    pill.setSessionShown(true);
    EXPECT_EQ(taken, 0) << "showing does not";
    pill.setSessionShown(true);
    pill.setSessionShown(false);
    EXPECT_EQ(taken, 1);
    pill.setSessionShown(false);
    EXPECT_EQ(taken, 1);
}

TEST_F(PillStateTest, TheBarStatusFollowsThePhaseWhileTheSessionShowsOverAResidentBar)
{
    metrics->setWidth(QStringLiteral("Retrying 2 of 3"), 80.3);
    metrics->setWidth(QStringLiteral("..."), 9.2);
    metrics->setWidth(QStringLiteral("Transcribing"), 70);
    QSignalSpy bar(&pill, &PillState::barChanged);

    pill.setPhase(Phase::retrying(2));
    EXPECT_FALSE(pill.bar().status) << "no session shown, no resident bar";
    pill.setSessionShown(true);
    EXPECT_FALSE(pill.bar().status) << "no resident bar";
    EXPECT_EQ(bar.count(), 0);

    pill.setBarResident(true);
    ASSERT_TRUE(pill.bar().status);
    EXPECT_EQ(pill.bar().status->wordWidth, 91) << "ceil(80.3 + 9.2) + 1";
    EXPECT_FALSE(pill.bar().status->closable);
    EXPECT_EQ(pill.barModel().status, pill.bar().status);
    EXPECT_EQ(bar.count(), 1);

    pill.setCanCancelTakes(true);
    EXPECT_TRUE(pill.bar().status->closable);
    pill.setCanCancelTakes(true);
    pill.setBarResident(true);
    EXPECT_EQ(bar.count(), 2) << "unchanged values sync nothing";

    pill.setPhase(Phase::processing());
    EXPECT_EQ(pill.bar().status->wordWidth, 81);
    pill.setPhase(Phase::coaching());
    pill.setCanCancelTakes(false);
    EXPECT_TRUE(pill.bar().status->closable) << "coaching can always be closed";

    pill.setPhase(Phase::idle());
    EXPECT_FALSE(pill.bar().status);
    EXPECT_FALSE(pill.barModel().status);
    pill.setPhase(Phase::retrying(2));
    ASSERT_TRUE(pill.bar().status);
    pill.setSessionShown(false);
    EXPECT_FALSE(pill.bar().status) << "hiding the session removes the status";
    EXPECT_EQ(pill.bar().stage, BarStage::rest) << "only the status field changes";
}

TEST_F(PillStateTest, StatusWordsOfEachPhase)
{
    EXPECT_EQ(PillState::statusWords(Phase::processing()), QStringLiteral("Transcribing"));
    EXPECT_EQ(PillState::statusWords(Phase::coaching()), QStringLiteral("Coaching"));
    EXPECT_EQ(PillState::statusWords(Phase::retrying(2)), QStringLiteral("Retrying 2 of 3"));
    for (const Phase& phase : {Phase::idle(), Phase::recording(), Phase::coachClear(), Phase::celebrating({"a"})})
        EXPECT_EQ(PillState::statusWords(phase), std::nullopt) << phase.name().toStdString();
    // The width is measured at 12 pt medium, the dots included.
    metrics->setWidth(QStringLiteral("..."), 9);
    EXPECT_EQ(PillState::statusWordWidth(QStringLiteral("abcdefghijklm")), std::ceil(13 * 7 * 12 / 13.0 + 9) + 1);
    EXPECT_EQ(metrics->requests().last().size, 12);
    EXPECT_EQ(metrics->requests().last().weight, FontWeight::medium);
}

TEST_F(PillStateTest, TheCapsuleKeyNamesTheTakeAndItsMessage)
{
    for (int i = 0; i < 7; ++i)
        pill.reset(false);
    EXPECT_EQ(pill.capsuleKey(), QStringLiteral("recording-7"));
    QSignalSpy key(&pill, &PillState::capsuleKeyChanged);
    pill.setMessage(ShownMessage::make(PillMessage::micDead));
    EXPECT_EQ(pill.capsuleKey(), QStringLiteral("message-7-pill.msg.micDead"));
    EXPECT_EQ(key.count(), 1);
}

TEST_F(PillStateTest, TheCountdownTintRampsFromYellowThroughOrangeToRed)
{
    const QColor yellow(242, 201, 76), orange(255, 154, 61), red(229, 72, 77);
    auto mid = [](const QColor& a, const QColor& b) {
        return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
    };
    const struct {
        std::optional<int> remaining;
        int lead;
        std::optional<QColor> tint;
    } cases[] = {
        {std::nullopt, 60, std::nullopt},
        {60, 60, yellow},
        {45, 60, mid(yellow, orange)}, // f = 0.25: half-way from yellow to orange
        {30, 60, orange},
        {15, 60, mid(orange, red)},
        {0, 60, red},
        {-5, 60, red}, // clamped
        {90, 60, yellow},
        {10, 0, yellow}, // no ramp: f = 0
    };
    for (const auto& c : cases) {
        pill.setRemainingSeconds(c.remaining);
        pill.countdownLead = c.lead;
        const auto tint = pill.urgencyTint();
        ASSERT_EQ(tint.has_value(), c.tint.has_value());
        if (!tint)
            continue;
        EXPECT_NEAR(tint->redF(), c.tint->redF(), 1e-3) << c.remaining.value_or(-1);
        EXPECT_NEAR(tint->greenF(), c.tint->greenF(), 1e-3) << c.remaining.value_or(-1);
        EXPECT_NEAR(tint->blueF(), c.tint->blueF(), 1e-3) << c.remaining.value_or(-1);
    }
}

TEST_F(PillStateTest, ShownMessagesTakeTheirTextFromTheKeyOrTheArgument)
{
    const ShownMessage plain = ShownMessage::make(PillMessage::micDead);
    EXPECT_EQ(plain.def, MessageCatalog::def(PillMessage::micDead));
    EXPECT_EQ(plain.text, localized("pill.msg.micDead"));
    EXPECT_EQ(plain.detail, std::nullopt);

    const ShownMessage named = ShownMessage::make(PillMessage::micUsing, QStringLiteral("Yeti <b>"));
    EXPECT_EQ(named.text, localized(QStringLiteral("pill.msg.micUsing %@"), {TextArg(QStringLiteral("Yeti <b>"))}));
    EXPECT_TRUE(named.text.contains(QStringLiteral("Yeti <b>")));

    const ShownMessage verbatim = ShownMessage::make(PillMessage::outage, QStringLiteral("The service says no"));
    EXPECT_EQ(verbatim.text, QStringLiteral("The service says no")) << "a key without %@ shows the argument as it is";
    EXPECT_EQ(verbatim.detail, localized("pill.msgDetail.outage")) << "a two-line message has its detail line";

    // A device name too wide for the line gives way to the fallback's text.
    metrics->setWidth(localized(QStringLiteral("pill.msg.micUsing %@"), {TextArg(QStringLiteral("Long"))}), 400);
    EXPECT_EQ(ShownMessage::make(PillMessage::micUsing, QStringLiteral("Long")).text,
              localized("pill.msg.micSwitched"));
}

TEST_F(PillStateTest, ResetStartsATakeAndClearsEveryPerTakeField)
{
    pill.setMessage(ShownMessage::make(PillMessage::micDead));
    pill.setTipClock(TipClock{0.5, 3, true});
    pill.setCard(4);
    pill.utterance = QStringLiteral("hello");
    pill.setBarResident(true);
    pill.setHoldTip(ProTip::clickToOpen());
    pill.setLineTip(ProTip::pasteFromBar());
    pill.setBarTip(ProTip::translateOnBar());
    pill.setMicQuietHint(QStringLiteral("Yeti"));
    pill.setMicHintPickerOpen(true);
    pill.setExpanded(true);
    pill.setPointerOver(true);
    pill.setRemainingSeconds(12);
    pill.setNudge(SpeechNudge::quiet());
    pill.setGateQuiet(true);
    pill.setMessageDetailShown(true);
    pill.setStyleTag(StyleTag{QStringLiteral("Work"), StyleCategory::work});
    pill.setStyleTagShown(true);
    pill.setMicMenu(QList<MicMenuRow>{{QString(), QStringLiteral("Default"), QStringLiteral("mic")}});
    pill.setMicMenuHovered(QString());
    pill.micMenuRowFrames.insert(QString(), QRectF(1, 2, 3, 4));
    pill.setMicMenuFrame(QRectF(1, 2, 3, 4));
    pill.setOpenedFinding(2);
    pill.setFindingsPending(true);
    pill.pushLevel(0.9f);
    pill.setCorrection(QStringLiteral("fixed"));
    pill.setCorrectionNotice(QStringLiteral("note"));
    pill.setChatting(true);
    pill.setDraft(QStringLiteral("why?"));
    pill.setComposerFocused(true);
    pill.setComposerNotice(QStringLiteral("sent"));

    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    pill.reset(true);

    EXPECT_EQ(pill.take(), 1);
    EXPECT_EQ(pill.phase(), Phase::recording());
    EXPECT_TRUE(pill.isHandsFree());
    EXPECT_EQ(taken, 1) << "the phase rule runs: the recording takes the surface";
    EXPECT_FALSE(pill.holdTip() || pill.lineTip() || pill.barTip() || pill.micQuietHint());
    EXPECT_FALSE(pill.micHintPickerOpen() || pill.isExpanded() || pill.isPointerOver() || pill.gateQuiet() ||
                 pill.messageDetailShown() || pill.styleTagShown() || pill.findingsPending());
    EXPECT_FALSE(pill.remainingSeconds() || pill.nudge() || pill.styleTag() || pill.micMenu() || pill.micMenuHovered());
    EXPECT_TRUE(pill.micMenuRowFrames.isEmpty());
    EXPECT_EQ(pill.micMenuFrame(), QRectF());
    EXPECT_EQ(pill.openedFinding(), 0);
    EXPECT_EQ(pill.levels(), kQuiet);
    EXPECT_FALSE(pill.correction() || pill.correctionNotice() || pill.composerNotice());
    EXPECT_FALSE(pill.isChatting() || pill.composerFocused());
    EXPECT_TRUE(pill.draft().isEmpty());
    // What a reset leaves alone.
    EXPECT_TRUE(pill.message());
    EXPECT_EQ(pill.tipClock(), (TipClock{0.5, 3, true}));
    EXPECT_EQ(pill.card(), 4);
    EXPECT_EQ(pill.utterance, QStringLiteral("hello"));
    EXPECT_TRUE(pill.barResident());
}

TEST_F(PillStateTest, NudgeTexts)
{
    test::TestTexts nudges{{
        {QStringLiteral("pill.nudge.stopping %lld"), QStringLiteral("Stopping in %lld")},
        {QStringLiteral("pill.nudge.stopping.help %lld"), QStringLiteral("Stops in %lld s")},
        {QStringLiteral("pill.nudge.quiet"), QStringLiteral("Quiet")},
        {QStringLiteral("pill.nudge.quiet.help"), QStringLiteral("Speak up")},
    }};
    const struct {
        std::optional<SpeechNudge> nudge;
        std::optional<std::pair<QString, QString>> text;
    } cases[] = {
        {std::nullopt, std::nullopt},
        {SpeechNudge::stopping(5), std::pair(QStringLiteral("Stopping in 5"), QStringLiteral("Stops in 5 s"))},
        {SpeechNudge::quiet(), std::pair(QStringLiteral("Quiet"), QStringLiteral("Speak up"))},
        {SpeechNudge::stillThere(),
         std::pair(localized("pill.nudge.stillThere"), localized("pill.nudge.stillThere.help"))},
        {SpeechNudge::noSpeech(), std::nullopt},
        {SpeechNudge::autoFinish(), std::nullopt},
    };
    for (const auto& c : cases) {
        pill.setNudge(c.nudge);
        EXPECT_EQ(pill.nudgeText(), c.text);
    }
}

TEST_F(PillStateTest, EachViewActionEmitsItsOwnSignalOnceWithItsValue)
{
    pill.setMessage(ShownMessage::make(PillMessage::outage)); // its action is retry
    const QUuid entry = QUuid::createUuid();
    const struct {
        const char* signal;
        std::function<void()> act;
        QVariantList values;
    } cases[] = {
        {"hideBarRequested", [&] { pill.hideBar(3600); }, {3600.0}},
        {"openCelebrationRequested", [&] { pill.openCelebration(); }, {}},
        {"barDictateRequested", [&] { pill.barDictate(); }, {}},
        {"barTransformRequested",
         [&] { pill.barTransform(QStringLiteral("polish")); },
         {QVariant::fromValue(Transform::polish)}},
        {"pickMicrophoneRequested", [&] { pill.pickMicrophone(); }, {}},
        {"chooseMicrophoneRequested", [&] { pill.chooseMicrophone(QStringLiteral("usb")); }, {QStringLiteral("usb")}},
        {"dismissMicMenuRequested", [&] { pill.dismissMicMenu(); }, {}},
        {"openChatRequested", [&] { pill.openChat(); }, {}},
        {"closeChatRequested", [&] { pill.closeChat(); }, {}},
        {"askFollowUpRequested", [&] { pill.askFollowUp(QStringLiteral("why?")); }, {QStringLiteral("why?")}},
        {"dictateFollowUpRequested", [&] { pill.dictateFollowUp(); }, {}},
        {"messageActionRequested", [&] { pill.messageAction(); }, {QVariant::fromValue(MessageAction::retry)}},
        {"dismissMessageRequested", [&] { pill.dismissMessage(); }, {}},
        {"confirmRequested", [&] { pill.confirm(); }, {}},
        {"cancelRequested", [&] { pill.cancel(); }, {}},
        {"cardEngaged", [&] { pill.tipEngaged(); }, {}},
        {"dismissTipRequested", [&] { pill.dismissTip(); }, {}},
        {"seeMoreRequested", [&] { pill.seeMore(); }, {}},
        {"seeTranslationRequested", [&] { pill.seeTranslation(entry); }, {entry}},
        {"proTipNotNowRequested", [&] { pill.proTipNotNow(); }, {}},
        {"proTipActRequested", [&] { pill.proTipAct(); }, {}},
        {"replaceSelectionRequested", [&] { pill.replaceSelection(); }, {}},
        {"copyCorrectionRequested", [&] { pill.copyCorrection(); }, {}},
        {"cancelTakesRequested", [&] { pill.closeStatus(); }, {}},
        {"barAppSheetToggled", [&] { pill.toggleBarSheetNamed(QStringLiteral("settings")); }, {}},
    };
    // Every signal that is not a property's change notice.
    const QMetaObject& meta = PillState::staticMetaObject;
    QList<QMetaMethod> actions;
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod m = meta.method(i);
        if (m.methodType() == QMetaMethod::Signal && !m.name().endsWith("Changed"))
            actions.append(m);
    }
    for (const auto& c : cases) {
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const QMetaMethod& m : actions)
            spies.push_back(std::make_unique<QSignalSpy>(&pill, m));
        c.act();
        for (std::size_t i = 0; i < spies.size(); ++i) {
            const bool expected = actions[qsizetype(i)].name() == c.signal;
            ASSERT_EQ(spies[i]->count(), expected ? 1 : 0)
                << c.signal << ": " << actions[qsizetype(i)].name().constData();
            if (expected) {
                EXPECT_EQ(spies[i]->first(), c.values) << c.signal;
            }
        }
    }

    // Without an action there is nothing to ask for.
    QSignalSpy action(&pill, &PillState::messageActionRequested);
    pill.setMessage(ShownMessage::make(PillMessage::savedToHistory));
    pill.messageAction();
    pill.setMessage(std::nullopt);
    pill.messageAction();
    EXPECT_EQ(action.count(), 0);
}

} // namespace
