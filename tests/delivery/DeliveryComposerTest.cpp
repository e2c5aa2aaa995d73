/*
 * Runs takes through delivery with scripted transcription answers and checks where the words end
 * up. A take meant for a card's composer must change only that card: its draft, focus, notice and
 * transcribing flag, with no paste, history entry or coaching. Most tests fill the script, build
 * the delivery with make(), hand over a take and run until it settles. The draft joining is tested
 * alone as a plain function, and the last two tests follow cursor takes to see when the tips hear
 * that one finished.
 */
#include "delivery/DeliveryFixture.h"

#include "core/Localized.h"
#include "pill/surface/CardState.h"

using namespace vq;
using namespace vq::test;

namespace {

class DeliveryComposerTest : public DeliveryTest {
protected:
    // A hands-free take dictated into a card's composer, as the session hands it over.
    std::shared_ptr<Take> composerTake()
    {
        auto take = std::make_shared<Take>(TakeDestination::composer, std::nullopt, std::nullopt, false,
                                           clock->monotonicMs());
        take->handsFree = true;
        // Raised here as the session would do it, so a test that later finds it off knows that
        // delivery cleared it.
        host->pillModel.card().setTranscribingFollowUp(true);
        return take;
    }
    // Delivers `take` and runs until it is settled.
    void deliverComposer(const std::shared_ptr<Take>& take, Handoff h)
    {
        deliver(std::move(h));
        ASSERT_TRUE(runUntil([&] { return settledTake(take); }));
    }
    // Nothing of the take reached the cursor, the history or the coach.
    void expectNoTrace()
    {
        EXPECT_TRUE(pasted.empty());
        EXPECT_TRUE(history->entries().isEmpty());
        EXPECT_TRUE(coach->coached.isEmpty());
        EXPECT_TRUE(coach->scored.isEmpty());
        EXPECT_TRUE(coach->evidence.empty());
        EXPECT_TRUE(host->tips.empty());
        EXPECT_TRUE(retired.empty());
    }
};

// Both sides lose their outer blanks and are joined by one space, so "Why is\n\n" and "this wrong"
// give "Why is this wrong". Spacing inside either side is kept. When nothing but blanks was said
// the draft comes back untouched, so " Keep me " keeps its outer spaces.
TEST(ComposerDraftTest, DictatedWordsJoinTheTrimmedDraftWithOneSpace)
{
    struct Row {
        const char* what;
        QString draft;
        QString said;
        QString joined;
    };
    const std::vector<Row> rows = {
        {"a draft with a blank line", QStringLiteral("Why is\n\n"), QStringLiteral("this wrong"),
         QStringLiteral("Why is this wrong")},
        {"an empty draft", QString(), QStringLiteral(" Hello there \n"), QStringLiteral("Hello there")},
        {"a draft of blanks", QStringLiteral("  \n\t"), QStringLiteral("Hello"), QStringLiteral("Hello")},
        {"both padded", QStringLiteral("  Ask  "), QStringLiteral("\nmore\n"), QStringLiteral("Ask more")},
        {"inner spacing kept", QStringLiteral("a  b"), QStringLiteral("c  d"), QStringLiteral("a  b c  d")},
        {"only spaces said", QStringLiteral(" Keep me "), QStringLiteral("   \n"), QStringLiteral(" Keep me ")},
        {"nothing said", QStringLiteral("Keep"), QString(), QStringLiteral("Keep")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Delivery::joinedDraft(row.draft, row.said), row.joined);
    }
}

TEST_F(DeliveryComposerTest, AnAnswerJoinsTheDraftAndFocusesTheComposerWithoutPastingOrFiling)
{
    script.push_back({text(QStringLiteral("this wrong")), 400});
    make();
    host->pillModel.card().setDraft(QStringLiteral("Why is\n\n"));
    auto take = composerTake();
    Handoff h = handoff(take, wavOf(2.0));
    ReleaseGraceReport report;
    report.key = QStringLiteral("key");
    report.graceMs = 120;
    // The report is handed over as a function, and the check on `sent.grace` shows that its value
    // reaches the request unchanged.
    h.graceReport = [report] { return std::optional(report); };
    deliverComposer(take, std::move(h));

    EXPECT_EQ(host->pillModel.card().draft(), QStringLiteral("Why is this wrong"));
    EXPECT_TRUE(host->pillModel.card().composerFocused());
    EXPECT_FALSE(host->pillModel.card().isTranscribingFollowUp());
    EXPECT_FALSE(host->pillModel.card().composerNotice());
    expectNoTrace();

    // One plain request: words as said, for nobody but the composer.
    ASSERT_EQ(requests.size(), 1u);
    const TranscriptionRequest& sent = requests[0];
    // The words go into a draft that the person can still edit, so the request asks for no
    // formatting, translation, coaching or storing.
    EXPECT_EQ(sent.format, FormattingLevel::off);
    EXPECT_FALSE(sent.coach || sent.store || sent.translate || sent.gloss || sent.fresh);
    EXPECT_TRUE(sent.keywords.isEmpty());
    EXPECT_FALSE(sent.upload);
    EXPECT_TRUE(sent.tail.isEmpty());
    EXPECT_FALSE(sent.prior);
    EXPECT_EQ(sent.attempt, 1);
    EXPECT_EQ(sent.grace, std::optional(report));
    ASSERT_TRUE(sent.meta);
    EXPECT_EQ(sent.meta->appId, QStringLiteral("app.in.front"));
}

TEST_F(DeliveryComposerTest, AnAnswerOfOnlySpacesLeavesTheComposerAsItWas)
{
    script.push_back({text(QStringLiteral("   \n "))});
    make();
    // The trailing space matters: were the blank answer joined like any other, the draft could
    // come back trimmed as "Why is".
    host->pillModel.card().setDraft(QStringLiteral("Why is "));
    auto take = composerTake();
    deliverComposer(take, handoff(take, wavOf(1.0)));

    EXPECT_EQ(host->pillModel.card().draft(), QStringLiteral("Why is "));
    EXPECT_FALSE(host->pillModel.card().composerFocused());
    EXPECT_FALSE(host->pillModel.card().isTranscribingFollowUp());
    // An answer without words is not treated as a failure, so no notice appears, but the
    // transcribing flag is still cleared.
    EXPECT_FALSE(host->pillModel.card().composerNotice());
    expectNoTrace();
}

TEST_F(DeliveryComposerTest, AFailureShowsTheComposerNoticeKeepsTheDraftAndIsNotRetried)
{
    const std::vector<std::pair<const char*, ClientError>> failures = {
        {"unavailable", unavailable()},
        {"server", ClientError::server(QStringLiteral("boom"))},
        {"signed out", ClientError::of(ClientError::Kind::unauthorized)},
    };
    for (const auto& [what, error] : failures) {
        SCOPED_TRACE(what);
        // The draft and the notice live in the host's pill model, so each failure gets a fresh
        // host, and make() comes after it so that the delivery uses the new one.
        host = std::make_shared<FakeHost>();
        requests.clear();
        script.push_back({error, 300});
        make();
        host->pillModel.card().setDraft(QStringLiteral("Why is"));
        auto take = composerTake();
        deliverComposer(take, handoff(take, wavOf(1.0)));
        // The count below is taken after these 30 s, so a request sent again in that time would
        // show as a second one.
        clock->advance(30'000); // no retry ladder

        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(host->pillModel.card().composerNotice(),
                  std::optional(localized("dictation.composer.transcribeFailed")));
        EXPECT_EQ(host->pillModel.card().draft(), QStringLiteral("Why is"));
        EXPECT_FALSE(host->pillModel.card().isTranscribingFollowUp());
        EXPECT_TRUE(host->raised.empty()) << "the notice is the composer's, not a pill message";
        expectNoTrace();
    }
    // Checked once after the loop, so it shows that the failure was logged, not that each of the
    // three was.
    EXPECT_TRUE(log->contains(QStringLiteral("Follow-up dictation failed: ")));
}

TEST_F(DeliveryComposerTest, ASilentTakeSaysSoUnderTheComposerAndSendsNothing)
{
    make();
    host->pillModel.card().setDraft(QStringLiteral("Why is"));
    auto take = composerTake();
    // The level of 0.0 makes the recording silent. No answer is scripted, because the silence has
    // to be noticed before any request is sent.
    deliverComposer(take, handoff(take, wavOf(1.0), 0.0f));

    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(host->pillModel.card().composerNotice(), std::optional(localized("pill.msg.micNoSound")));
    EXPECT_EQ(host->pillModel.card().draft(), QStringLiteral("Why is"));
    EXPECT_FALSE(host->pillModel.card().isTranscribingFollowUp());
    EXPECT_TRUE(host->raised.empty()) << "the notice is the composer's, not a pill message";
    expectNoTrace();

    host->pillModel.card().setDraft(QStringLiteral("Why is it"));
    EXPECT_FALSE(host->pillModel.card().composerNotice()) << "typing takes the notice away";
}

// MARK: tip events of delivery

TEST_F(DeliveryComposerTest, APastedTakeTellsTheTipsItFinishedWithTheEvidenceTheCoachHolds)
{
    prefs.translate = true;
    prefs.otherLanguage = QStringLiteral("fr");
    script.push_back({text(QStringLiteral("Hello there."))});
    // The words only reach the clipboard, yet the take still counts as finished; the evidence
    // records this as `copiedNoTarget`.
    pasteOutcome = PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::noTarget);
    make();
    auto take = cursorTake();
    take->fromBar = true;
    take->selectedWords = 3;
    take->holdTipShown = true;
    deliver(handoff(take, wavOf(2.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));

    ASSERT_EQ(history->entries().size(), 1);
    TakeEvidence expected;
    // The id comes from the history, so the take has to be filed before its evidence can be
    // complete.
    expected.entryId = history->entries().front().id;
    expected.translateOn = true;
    expected.otherLanguage = QStringLiteral("fr");
    expected.tipShownDuringTake = true;
    expected.selectedWords = 3;
    expected.copiedNoTarget = true;
    expected.fromBar = true;
    // Comparing whole lists also proves the count: the tips and the coach each get this evidence
    // exactly once.
    EXPECT_EQ(host->tips, std::vector<TipEvent>{TipEvent::takeFinished(expected)});
    EXPECT_EQ(coach->evidence, std::vector<TakeEvidence>{expected});
}

TEST_F(DeliveryComposerTest, ATakeThatPastesNothingFinishesNoTip)
{
    // Heard no words, and a failed transcription: nothing was delivered.
    script.push_back({text(QString(), SpeechVerdict::none)});
    script.push_back({ClientError::of(ClientError::Kind::unauthorized)});
    make();
    // The answers are used in the order they were scripted: the first take hears no words, the
    // second fails as unauthorized. Both have to settle before the tips are checked, or an empty
    // list would prove nothing.
    for (int i = 0; i < 2; ++i) {
        auto take = cursorTake();
        deliver(handoff(take, wavOf(1.0)));
        ASSERT_TRUE(runUntil([&] { return settledTake(take); }));
    }
    EXPECT_TRUE(host->tips.empty());
}

} // namespace
