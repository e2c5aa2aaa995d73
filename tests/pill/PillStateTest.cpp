/*
 * Checks the pill model without any view: its phases, takes and session, and the capsule, card,
 * bar, message and microphone menu states hanging off it. The tests set values through the
 * setters, then compare the resulting fields, the derived values such as keys, tints and word
 * widths, and the number of notifications. Much of it is about cross effects, where a phase or
 * session change reaches the bar status, the card or a shown message. Text widths come from the
 * fixture's `metrics`, which tests fill in by hand, so the expected numbers can be worked out
 * exactly.
 */
#include "PillFixture.h"

#include "core/Localized.h"
#include "pill/bar/BarState.h"
#include "pill/messages/MessageState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/surface/CapsuleState.h"
#include "pill/surface/CardState.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Phase = PillState::Phase;
// The meter at rest: 14 entries, all at the floor of 0.06, which is also what too low a sample is
// raised to.
const QList<float> kQuiet(14, 0.06f);

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PillStateTest : public test::PillTest { };

TEST_F(PillStateTest, ANewModelIsIdleWithAQuietMeterAndARestingBar)
{
    EXPECT_EQ(pill.phase(), Phase::idle());
    EXPECT_FALSE(pill.isSessionShown());
    // The constructor's flag is tested on a temporary, as the fixture's pill starts with the
    // session hidden.
    EXPECT_TRUE(PillState(true).isSessionShown());
    EXPECT_EQ(pill.capsule().levels(), kQuiet);
    EXPECT_EQ(pill.capsule().micSymbol(), QStringLiteral("mic.fill"));
    EXPECT_EQ(pill.bar().barAnchor(), BarAnchor::center);
    EXPECT_EQ(pill.capsule().countdownLead, 60);
    EXPECT_EQ(pill.bar().snapshot(), BarSnapshot());
    EXPECT_EQ(pill.bar().snapshot().stage, BarStage::rest);
    EXPECT_FALSE(pill.bar().snapshot().status);
    EXPECT_EQ(pill.bar().barModel(), BarModel());
    EXPECT_EQ(pill.take(), 0);
    EXPECT_FALSE(pill.message().shown());
}

TEST_F(PillStateTest, TheMeterKeepsFourteenLevelsAboveItsFloor)
{
    // The spy is attached before the first push, so the total at the end covers the whole test.
    QSignalSpy levels(&pill.capsule(), &CapsuleState::levelsChanged);
    // The push drops one 0.06 at the front and adds one at the back, so the list compares equal
    // although a sample went in.
    pill.capsule().pushLevel(0.01f);
    EXPECT_EQ(pill.capsule().levels(), kQuiet) << "0.01 is raised to the floor";
    pill.capsule().pushLevel(0.5f);
    ASSERT_EQ(pill.capsule().levels().size(), 14);
    EXPECT_EQ(pill.capsule().levels().last(), 0.5f);
    // The 13 entries before the new one are still quiet, so a sample goes in at the end and leaves
    // its neighbours alone.
    EXPECT_EQ(pill.capsule().levels().mid(0, 13), kQuiet.mid(0, 13));
    // Pushes 0/20 to 19/20. The last 14 of them are i = 6 to 19, so the list now starts at 6/20 =
    // 0.3. The two that lie under the floor, 0 and 0.05, have been pushed out again and don't
    // affect the result.
    for (int i = 0; i < 20; ++i)
        pill.capsule().pushLevel(float(i) / 20);
    EXPECT_EQ(pill.capsule().levels().size(), 14);
    EXPECT_EQ(pill.capsule().levels().first(), 6.0f / 20) << "the oldest entries are dropped";
    // 1 + 1 + 20 pushes. The first one counts too, although it left the list equal, so the
    // notification does not depend on the values being different.
    EXPECT_EQ(levels.count(), 22) << "one notification per sample";
}

TEST_F(PillStateTest, PhaseChangesTakeTheSurfaceFromAShownMessageOnlyWhenTheyChangeToAWorkingPhase)
{
    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    // A message has to be up for `surfaceTaken` to be emitted at all, as the last step of this
    // test shows.
    pill.message().setShown(ShownMessage::make(PillMessage::savedToHistory));
    QSignalSpy phase(&pill, &PillState::phaseChanged);

    pill.setPhase(Phase::idle());
    EXPECT_EQ(phase.count(), 1) << "an equal assignment still notifies";
    EXPECT_EQ(taken, 0) << "but runs no change rule";

    pill.setPhase(Phase::recording());
    EXPECT_EQ(taken, 1);
    // The same phase again: the count stays at 1, since the rule compares the new phase with the
    // old one.
    pill.setPhase(Phase::recording());
    EXPECT_EQ(taken, 1);
    pill.setPhase(Phase::idle());
    EXPECT_EQ(taken, 1) << "going idle does not take the surface";
    // Phases are compared with their attempt number. Idle to retrying(1) makes 2, and retrying(1)
    // to retrying(2) makes 3.
    pill.setPhase(Phase::retrying(1));
    pill.setPhase(Phase::retrying(2));
    EXPECT_EQ(taken, 3) << "a new attempt is a new phase";

    pill.message().setShown(std::nullopt);
    pill.setPhase(Phase::processing());
    EXPECT_EQ(taken, 3) << "no message, nothing to take";
}

// The cards read the pill's phase from its card state, which ends on the phase the pill ends on,
// also when a listener of the pill's own signal sets another one in between.
TEST_F(PillStateTest, TheCardStateHoldsThePillsPhaseAfterEveryAssignment)
{
    // The card has its own copy of the phase and its own notice, so both are checked apart from
    // the pill's.
    QSignalSpy cardPhase(&pill.card(), &CardState::phaseChanged);
    pill.setPhase(Phase::coaching());
    EXPECT_TRUE(pill.card().phase() == Phase::coaching());
    EXPECT_EQ(cardPhase.count(), 1);

    // The listener calls `setPhase` from inside the notification of an outer `setPhase`. The inner
    // call finishes first, then the outer one resumes. If the outer call then handed its own
    // coachClear to the card, the card would end on a phase the pill has already left. The
    // condition also ends the recursion: the notice for idle no longer matches.
    const auto once = QObject::connect(&pill, &PillState::phaseChanged, [&] {
        if (pill.phase() == Phase::coachClear())
            pill.setPhase(Phase::idle());
    });
    pill.setPhase(Phase::coachClear());
    // The lambda would otherwise answer later phase changes too.
    QObject::disconnect(once);
    EXPECT_TRUE(pill.phase() == Phase::idle());
    EXPECT_TRUE(pill.card().phase() == Phase::idle()) << "not the phase the listener replaced";
}

TEST_F(PillStateTest, HidingTheSessionTakesTheSurfaceFromAShownMessage)
{
    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    pill.message().setShown(ShownMessage::make(PillMessage::savedToHistory));
    pill.setSessionShown(true);
    EXPECT_EQ(taken, 0) << "showing does not";
    // The session is already shown, so this changes nothing; the hide after it is the one change
    // that counts.
    pill.setSessionShown(true);
    pill.setSessionShown(false);
    EXPECT_EQ(taken, 1);
    // Already hidden, so nothing is taken a second time, although the message is still set.
    pill.setSessionShown(false);
    EXPECT_EQ(taken, 1);
}

TEST_F(PillStateTest, TheBarStatusFollowsThePhaseWhileTheSessionShowsOverAResidentBar)
{
    // Widths are registered for the exact strings that get measured: the words of a phase and,
    // separately, the dots. Fractions are chosen so that the rounding shows.
    metrics->setWidth(QStringLiteral("Retrying 2 of 3"), 80.3);
    metrics->setWidth(QStringLiteral("..."), 9.2);
    metrics->setWidth(QStringLiteral("Transcribing"), 70);
    QSignalSpy bar(&pill.bar(), &BarState::barChanged);

    // A status needs three things at once: a phase with words, a shown session and a resident bar.
    // They are added one by one, and `barChanged` stays silent until the last is there.
    pill.setPhase(Phase::retrying(2));
    EXPECT_FALSE(pill.bar().snapshot().status) << "no session shown, no resident bar";
    pill.setSessionShown(true);
    EXPECT_FALSE(pill.bar().snapshot().status) << "no resident bar";
    EXPECT_EQ(bar.count(), 0);

    // The status appears as soon as the bar becomes resident, without another phase change. Its
    // width is 80.3 + 9.2 = 89.5, rounded up to 90, plus 1.
    pill.bar().setBarResident(true);
    ASSERT_TRUE(pill.bar().snapshot().status);
    EXPECT_EQ(pill.bar().snapshot().status->wordWidth, 91) << "ceil(80.3 + 9.2) + 1";
    EXPECT_FALSE(pill.bar().snapshot().status->closable);
    // The bar model holds the status as well as the snapshot, and the two must agree.
    EXPECT_EQ(pill.bar().barModel().status, pill.bar().snapshot().status);
    EXPECT_EQ(bar.count(), 1);

    pill.setCanCancelTakes(true);
    EXPECT_TRUE(pill.bar().snapshot().status->closable);
    pill.setCanCancelTakes(true);
    pill.bar().setBarResident(true);
    // One notice came from the bar becoming resident and one from the first `setCanCancelTakes`.
    // The two repeated calls add none.
    EXPECT_EQ(bar.count(), 2) << "unchanged values sync nothing";

    pill.setPhase(Phase::processing());
    // 70 + 9.2 = 79.2, rounded up to 80, plus 1.
    EXPECT_EQ(pill.bar().snapshot().status->wordWidth, 81);
    pill.setPhase(Phase::coaching());
    // Turning cancelling off separates the two reasons for a closable status: what remains comes
    // from the coaching phase itself.
    pill.setCanCancelTakes(false);
    EXPECT_TRUE(pill.bar().snapshot().status->closable) << "coaching can always be closed";

    // Idle has no words, which clears the status even though the session and the resident bar are
    // still there.
    pill.setPhase(Phase::idle());
    EXPECT_FALSE(pill.bar().snapshot().status);
    EXPECT_FALSE(pill.bar().barModel().status);
    // Brings the status back first, so that its loss below can be put down to the session alone.
    pill.setPhase(Phase::retrying(2));
    ASSERT_TRUE(pill.bar().snapshot().status);
    pill.setSessionShown(false);
    EXPECT_FALSE(pill.bar().snapshot().status) << "hiding the session removes the status";
    EXPECT_EQ(pill.bar().snapshot().stage, BarStage::rest) << "only the status field changes";
}

TEST_F(PillStateTest, StatusWordsOfEachPhase)
{
    EXPECT_EQ(PillState::statusWords(Phase::processing()), QStringLiteral("Transcribing"));
    EXPECT_EQ(PillState::statusWords(Phase::coaching()), QStringLiteral("Coaching"));
    EXPECT_EQ(PillState::statusWords(Phase::retrying(2)), QStringLiteral("Retrying 2 of 3"));
    // Phases without words yield an empty optional, not an empty string; that is how a phase says
    // it has no status.
    for (const Phase& phase : {Phase::idle(), Phase::recording(), Phase::coachClear(), Phase::celebrating({"a"})})
        EXPECT_EQ(PillState::statusWords(phase), std::nullopt) << phase.name().toStdString();
    // The width is measured at 12 pt medium, the dots included.
    metrics->setWidth(QStringLiteral("..."), 9);
    // The expected value counts 7 per character at size 13 and scales it to size 12: 13 * 7 * 12 /
    // 13 = 84. The dots add 9, giving 93, which needs no rounding, and the extra 1 makes it 94.
    EXPECT_EQ(PillState::statusWordWidth(QStringLiteral("abcdefghijklm")), std::ceil(13 * 7 * 12 / 13.0 + 9) + 1);
    // The metrics record what they were asked, so the font of the latest measurement can be
    // checked as well as its result.
    EXPECT_EQ(metrics->requests().last().size, 12);
    EXPECT_EQ(metrics->requests().last().weight, FontWeight::medium);
}

TEST_F(PillStateTest, TheCapsuleKeyNamesTheTakeAndItsMessage)
{
    // Seven resets make the take number 7, which tells it apart from a fixed 0 or 1 in the key.
    for (int i = 0; i < 7; ++i)
        pill.reset(false);
    EXPECT_EQ(pill.capsuleKey(), QStringLiteral("recording-7"));
    // Attached after the resets, so the single notice belongs to the message.
    QSignalSpy key(&pill, &PillState::capsuleKeyChanged);
    pill.message().setShown(ShownMessage::make(PillMessage::micDead));
    // With a message up, the key starts with `message` instead of the phase and ends with the
    // message's own key. The take number stays in, so the same message in another take gives
    // another key.
    EXPECT_EQ(pill.capsuleKey(), QStringLiteral("message-7-pill.msg.micDead"));
    EXPECT_EQ(key.count(), 1);
}

TEST_F(PillStateTest, TheCountdownTintRampsFromYellowThroughOrangeToRed)
{
    // The three stops of the ramp. With f as the share of the lead that has passed, yellow is at f
    // = 0, orange at 0.5 and red at 1.
    const QColor yellow(242, 201, 76), orange(255, 154, 61), red(229, 72, 77);
    // Averages each channel, which is the colour half-way between two stops. For yellow and orange
    // the red channel is (242 + 255) / 2 = 248.5, which whole 8-bit values could not hold, hence
    // the fractions.
    auto mid = [](const QColor& a, const QColor& b) {
        return QColor::fromRgbF((a.redF() + b.redF()) / 2, (a.greenF() + b.greenF()) / 2, (a.blueF() + b.blueF()) / 2);
    };
    // Covers the stops, the points half-way between them, values beyond both ends and a lead of 0.
    // Without remaining seconds there is no tint at all, whereas 60 of 60 already gives yellow.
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
        pill.capsule().setRemainingSeconds(c.remaining);
        // The lead is a plain field set after the seconds, so the tint has to be worked out when
        // it is asked for and not when the seconds are set.
        pill.capsule().countdownLead = c.lead;
        const auto tint = pill.capsule().urgencyTint();
        // Stops the test on a mismatch, since the lines below dereference both optionals.
        ASSERT_EQ(tint.has_value(), c.tint.has_value());
        if (!tint)
            continue;
        // Compared with a tolerance because QColor stores its channels as integers, so a computed
        // mix can differ slightly from the expected one.
        EXPECT_NEAR(tint->redF(), c.tint->redF(), 1e-3) << c.remaining.value_or(-1);
        EXPECT_NEAR(tint->greenF(), c.tint->greenF(), 1e-3) << c.remaining.value_or(-1);
        EXPECT_NEAR(tint->blueF(), c.tint->blueF(), 1e-3) << c.remaining.value_or(-1);
    }
}

TEST_F(PillStateTest, ShownMessagesTakeTheirTextFromTheKeyOrTheArgument)
{
    // No argument is given: the text is the plain lookup of the key, and a message without a
    // second line has an empty detail.
    const ShownMessage plain = ShownMessage::make(PillMessage::micDead);
    EXPECT_EQ(plain.def, MessageCatalog::def(PillMessage::micDead));
    EXPECT_EQ(plain.text, localized("pill.msg.micDead"));
    EXPECT_EQ(plain.detail, std::nullopt);

    // The name contains markup characters on purpose: they must come through in the text
    // unchanged, neither escaped nor removed.
    const ShownMessage named = ShownMessage::make(PillMessage::micUsing, QStringLiteral("Yeti <b>"));
    EXPECT_EQ(named.text, localized(QStringLiteral("pill.msg.micUsing %@"), {TextArg(QStringLiteral("Yeti <b>"))}));
    EXPECT_TRUE(named.text.contains(QStringLiteral("Yeti <b>")));

    const ShownMessage verbatim = ShownMessage::make(PillMessage::outage, QStringLiteral("The service says no"));
    EXPECT_EQ(verbatim.text, QStringLiteral("The service says no")) << "a key without %@ shows the argument as it is";
    EXPECT_EQ(verbatim.detail, localized("pill.msgDetail.outage")) << "a two-line message has its detail line";

    // A device name too wide for the line gives way to the fallback's text.
    metrics->setWidth(localized(QStringLiteral("pill.msg.micUsing %@"), {TextArg(QStringLiteral("Long"))}), 400);
    // The width was registered for the finished sentence, not for the device name, so it is the
    // whole line that gets measured. At 400 it is too wide, and the result is the text of another
    // key, without the name.
    EXPECT_EQ(ShownMessage::make(PillMessage::micUsing, QStringLiteral("Long")).text,
              localized("pill.msg.micSwitched"));
}

TEST_F(PillStateTest, ResetStartsATakeAndClearsEveryPerTakeField)
{
    // From here on, fields are given values that differ from those of a fresh model, so a field
    // the reset forgets shows up below. The message, tip clock, counter, utterance and resident
    // bar are set for the opposite reason: they have to survive.
    pill.message().setShown(ShownMessage::make(PillMessage::micDead));
    pill.card().setTipClock(TipClock{0.5, 3, true});
    pill.card().setCounter(4);
    pill.card().utterance = QStringLiteral("hello");
    pill.bar().setBarResident(true);
    pill.card().setHoldTip(ProTip::clickToOpen());
    pill.card().setLineTip(ProTip::pasteFromBar());
    pill.bar().setBarTip(ProTip::translateOnBar());
    pill.capsule().setMicQuietHint(QStringLiteral("Yeti"));
    pill.capsule().setMicHintPickerOpen(true);
    pill.card().setExpanded(true);
    pill.setPointerOver(true);
    pill.capsule().setRemainingSeconds(12);
    pill.capsule().setNudge(SpeechNudge::quiet());
    pill.capsule().setGateQuiet(true);
    pill.message().setMessageDetailShown(true);
    pill.capsule().setStyleTag(StyleTag{QStringLiteral("Work"), StyleCategory::work});
    pill.capsule().setStyleTagShown(true);
    pill.micMenu().setRows(QList<MicMenuRow>{{QString(), QStringLiteral("Default"), QStringLiteral("mic")}});
    // An empty id is a real hover value, that of the default row above. It is not the same as no
    // hover, which is what the reset must leave.
    pill.micMenu().setMicMenuHovered(QString());
    pill.micMenu().micMenuRowFrames.insert(QString(), QRectF(1, 2, 3, 4));
    pill.micMenu().setMicMenuFrame(QRectF(1, 2, 3, 4));
    pill.card().setOpenedFinding(2);
    pill.card().setFindingsPending(true);
    pill.capsule().pushLevel(0.9f);
    pill.card().setCorrection(QStringLiteral("fixed"));
    pill.card().setCorrectionNotice(QStringLiteral("note"));
    pill.card().setChatting(true);
    pill.card().setDraft(QStringLiteral("why?"));
    pill.card().setComposerFocused(true);
    pill.card().setComposerNotice(QStringLiteral("sent"));

    // Connected after the set-up, so the count covers the reset alone.
    int taken = 0;
    QObject::connect(&pill, &PillState::surfaceTaken, [&] { ++taken; });
    // Passes true because hands-free is off unless asked for; the flag read below must come from
    // this argument.
    pill.reset(true);

    EXPECT_EQ(pill.take(), 1);
    EXPECT_EQ(pill.phase(), Phase::recording());
    EXPECT_TRUE(pill.isHandsFree());
    // Idle became recording while a message was up. The signal is only an announcement: the
    // listener here just counts, so the message itself is still shown afterwards.
    EXPECT_EQ(taken, 1) << "the phase rule runs: the recording takes the surface";
    // Optionals and flags are joined with `||`, so one leftover value fails the check. The failure
    // does not tell which one it was.
    EXPECT_FALSE(pill.card().holdTip() || pill.card().lineTip() || pill.bar().barTip() ||
                 pill.capsule().micQuietHint());
    EXPECT_FALSE(pill.capsule().micHintPickerOpen() || pill.card().isExpanded() || pill.isPointerOver() ||
                 pill.capsule().gateQuiet() || pill.message().messageDetailShown() || pill.capsule().styleTagShown() ||
                 pill.card().findingsPending());
    EXPECT_FALSE(pill.capsule().remainingSeconds() || pill.capsule().nudge() || pill.capsule().styleTag() ||
                 pill.micMenu().rows() || pill.micMenu().micMenuHovered());
    EXPECT_TRUE(pill.micMenu().micMenuRowFrames.isEmpty());
    EXPECT_EQ(pill.micMenu().micMenuFrame(), QRectF());
    // 0 is the starting value of the opened finding; this field is a number, not an optional.
    EXPECT_EQ(pill.card().openedFinding(), 0);
    // The 0.9 pushed before is gone: the meter starts each take at the floor.
    EXPECT_EQ(pill.capsule().levels(), kQuiet);
    EXPECT_FALSE(pill.card().correction() || pill.card().correctionNotice() || pill.card().composerNotice());
    EXPECT_FALSE(pill.card().isChatting() || pill.card().composerFocused());
    EXPECT_TRUE(pill.card().draft().isEmpty());
    // What a reset leaves alone.
    EXPECT_TRUE(pill.message().shown());
    // The tip clock, counter and utterance live in the card state, whose other fields were just
    // cleared. A new per-take card field therefore has to be added to the reset explicitly.
    EXPECT_EQ(pill.card().tipClock(), (TipClock{0.5, 3, true}));
    EXPECT_EQ(pill.card().counter(), 4);
    EXPECT_EQ(pill.card().utterance, QStringLiteral("hello"));
    EXPECT_TRUE(pill.bar().barResident());
}

TEST_F(PillStateTest, NudgeTexts)
{
    // Gives these keys known texts while the object lives, so the inserted number can be checked
    // literally. The stillThere texts are not listed; their expected values come from the same
    // lookup the model uses.
    test::TestTexts nudges{{
        {QStringLiteral("pill.nudge.stopping %lld"), QStringLiteral("Stopping in %lld")},
        {QStringLiteral("pill.nudge.stopping.help %lld"), QStringLiteral("Stops in %lld s")},
        {QStringLiteral("pill.nudge.quiet"), QStringLiteral("Quiet")},
        {QStringLiteral("pill.nudge.quiet.help"), QStringLiteral("Speak up")},
    }};
    // Each nudge maps to a pair of label and help text, or to nothing. noSpeech and autoFinish are
    // valid nudges without a text, so a set nudge does not guarantee one.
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
    // The same capsule is reused, so the empty results after stillThere also show that no earlier
    // text lingers.
    for (const auto& c : cases) {
        pill.capsule().setNudge(c.nudge);
        EXPECT_EQ(pill.capsule().nudgeText(), c.text);
    }
}

TEST_F(PillStateTest, EachViewActionEmitsItsOwnSignalOnceWithItsValue)
{
    // The message stays up for all cases: `messageAction` takes the value it sends from the
    // message on show.
    pill.message().setShown(ShownMessage::make(PillMessage::outage)); // its action is retry
    const QUuid entry = QUuid::createUuid();
    // Each row holds the signal's name, the call that should emit it and the arguments it should
    // carry. The lambdas capture by reference and run inside this test, while the pill and `entry`
    // are alive.
    const struct {
        const char* signal;
        std::function<void()> act;
        QVariantList values;
    } cases[] = {
        {"hideBarRequested", [&] { pill.bar().hideBar(3600); }, {3600.0}},
        {"openCelebrationRequested", [&] { pill.bar().openCelebration(); }, {}},
        {"barDictateRequested", [&] { pill.bar().barDictate(); }, {}},
        {"barTransformRequested",
         [&] { pill.bar().barTransform(QStringLiteral("polish")); },
         {QVariant::fromValue(Transform::polish)}},
        {"pickMicrophoneRequested", [&] { pill.micMenu().pickMicrophone(); }, {}},
        {"chooseMicrophoneRequested",
         [&] { pill.micMenu().chooseMicrophone(QStringLiteral("usb")); },
         {QStringLiteral("usb")}},
        {"dismissMicMenuRequested", [&] { pill.micMenu().dismissMicMenu(); }, {}},
        {"openChatRequested", [&] { pill.card().openChat(); }, {}},
        {"closeChatRequested", [&] { pill.card().closeChat(); }, {}},
        {"askFollowUpRequested", [&] { pill.card().askFollowUp(QStringLiteral("why?")); }, {QStringLiteral("why?")}},
        {"dictateFollowUpRequested", [&] { pill.card().dictateFollowUp(); }, {}},
        {"messageActionRequested",
         [&] { pill.message().messageAction(); },
         {QVariant::fromValue(MessageAction::retry)}},
        {"dismissMessageRequested", [&] { pill.message().dismissMessage(); }, {}},
        {"confirmRequested", [&] { pill.confirm(); }, {}},
        {"cancelRequested", [&] { pill.cancel(); }, {}},
        {"cardEngaged", [&] { pill.card().tipEngaged(); }, {}},
        {"dismissTipRequested", [&] { pill.card().dismissTip(); }, {}},
        {"seeMoreRequested", [&] { pill.card().seeMore(); }, {}},
        {"seeTranslationRequested", [&] { pill.card().seeTranslation(entry); }, {entry}},
        {"proTipNotNowRequested", [&] { pill.card().proTipNotNow(); }, {}},
        {"proTipActRequested", [&] { pill.card().proTipAct(); }, {}},
        {"replaceSelectionRequested", [&] { pill.card().replaceSelection(); }, {}},
        {"copyCorrectionRequested", [&] { pill.card().copyCorrection(); }, {}},
        {"cancelTakesRequested", [&] { pill.closeStatus(); }, {}},
        {"barAppSheetToggled", [&] { pill.bar().toggleBarSheetNamed(QStringLiteral("settings")); }, {}},
    };
    // Every signal of the pill and its parts that is not a property's change notice.
    QList<std::pair<QObject*, QMetaMethod>> actions;
    // A signal of a further part object is covered only if that part is added to this list.
    for (QObject* sender : std::initializer_list<QObject*>{&pill, &pill.bar(), &pill.capsule(), &pill.micMenu(),
                                                           &pill.card(), &pill.message()}) {
        const QMetaObject& meta = *sender->metaObject();
        // Starting at `methodOffset` leaves out what the class inherits, such as QObject's
        // `destroyed`.
        for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
            const QMetaMethod m = meta.method(i);
            // The name decides: anything not ending in `Changed` counts as an action. That takes
            // in `surfaceTaken`, which has no row and so must stay silent in all the cases. A
            // newly added action signal is watched at once, but its own emission is tested only
            // when it gets a row.
            if (m.methodType() == QMetaMethod::Signal && !m.name().endsWith("Changed"))
                actions.append({sender, m});
        }
    }
    for (const auto& c : cases) {
        // Fresh spies for each case, so the counts start at 0 and earlier emissions don't carry
        // over.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const auto& [sender, m] : actions)
            spies.push_back(std::make_unique<QSignalSpy>(sender, m));
        c.act();
        // Spies were added in the order of `actions`, so one index serves both lists.
        for (std::size_t i = 0; i < spies.size(); ++i) {
            const QMetaMethod& m = actions[qsizetype(i)].second;
            const bool expected = m.name() == c.signal;
            // Checks the silent signals as well: one call may not set off a second action. It has
            // to be an ASSERT, since taking the first emission below needs a spy that recorded
            // one.
            ASSERT_EQ(spies[i]->count(), expected ? 1 : 0) << c.signal << ": " << m.name().constData();
            if (expected) {
                // Compares the whole argument list, so a missing or extra argument fails as well
                // as a wrong value.
                EXPECT_EQ(spies[i]->first(), c.values) << c.signal;
            }
        }
    }

    // Without an action there is nothing to ask for.
    QSignalSpy action(&pill.message(), &MessageState::messageActionRequested);
    pill.message().setShown(ShownMessage::make(PillMessage::savedToHistory));
    pill.message().messageAction();
    pill.message().setShown(std::nullopt);
    pill.message().messageAction();
    EXPECT_EQ(action.count(), 0);
}

} // namespace
