/*
 * Runs whole proofreads and transforms through TransformFlow, from the gesture to the text in the
 * field, with the selection fakes below and a recording host, pill and window around it. A gesture
 * reads the selection unless the text is given, checks its length, sends it over the links and
 * then replaces the selection, shows a tip or raises a message. The links answer after `answerMs`
 * of clock time, so a test can change the selection, dismiss or start a second gesture in between
 * with `settle`. `host`, `sent` and `pasteboard` hold what came of it.
 */
#include "transforms/TransformFlow.h"
#include "../coach/PresentationFixture.h"
#include "SelectionFakes.h"
#include "core/Localized.h"
#include "pill/PillState.h"
#include "pill/surface/CardState.h"

using namespace vq;
using namespace vq::test;

namespace {

using Selection = SelectionReader::Selection;

// One raised message with its retry, kept so that a test can press the button later, or twice.
struct Raised {
    PillMessage message;
    std::optional<QString> argument;
    std::function<void()> retry;
};

// The session around the flow: its phase, its messages and the pill.
class FakeHost final : public TransformFlow::Host {
public:
    SessionPhase phase() const override { return sessionPhase; }
    bool raiseMessage(PillMessage message, std::optional<QString> argument, std::function<void()> retry) override
    {
        raised.push_back({message, std::move(argument), std::move(retry)});
        return true;
    }
    PillState& pillState() override { return pill; }
    PillMessage updateMessage() const override { return PillMessage::updatePaused; }
    void emitTip(const TipEvent& event) override { tips.push_back(event); }

    SessionPhase sessionPhase = SessionPhase::idle;
    std::vector<TipEvent> tips;
    std::vector<Raised> raised;
    PillState pill;
};

class TransformFlowTest : public SelectionFakes {
protected:
    TransformFlowTest() { focusField(QStringLiteral("say  hello world"), QStringLiteral("hello")); }
    // Runs before the members go: a link still asleep is cancelled and gets events to end on,
    // since its coroutine reads `answerMs` and the answers of this fixture.
    ~TransformFlowTest() override
    {
        life.cancel();
        settle();
    }

    TransformFlow::Links links()
    {
        TransformFlow::Links l;
        l.selection = shared;
        l.pasteboard = &pasteboard;
        l.coach = cards;
        l.proofread = [this](QString text, CancelToken token) -> QCoro::Task<ServiceResult<ProofreadResult>> {
            // Noted before the wait, so a request that is cancelled later still counts as sent.
            sent.append(text);
            if (!co_await sleepUnlessCancelled(answerMs, token))
                co_return ClientError::server(QStringLiteral("cancelled"));
            co_return proofreadAnswer;
        };
        l.transform = [this](QString text, TransformKind kind,
                             CancelToken token) -> QCoro::Task<ServiceResult<TransformResult>> {
            sent.append(text);
            kinds.append(kind);
            if (!co_await sleepUnlessCancelled(answerMs, token))
                co_return ClientError::server(QStringLiteral("cancelled"));
            co_return transformAnswer;
        };
        return l;
    }

    // Steps the clock through the full time even when the flow has ended, 300 steps of 10 ms by
    // default. A shorter settle stops in the middle: 500 ms leaves a 2000 ms answer pending.
    void settle(qint64 ms = 3000)
    {
        for (qint64 t = 0; t < ms; t += 10) {
            QCoreApplication::processEvents();
            clock->advance(10);
        }
        QCoreApplication::processEvents();
    }
    std::optional<PillMessage> lastMessage() const
    {
        return host.raised.empty() ? std::nullopt : std::optional(host.raised.back().message);
    }

    // The coaching engine's cards over the host's pill.
    std::shared_ptr<TipPresentation> presentCards()
    {
        auto presentation = std::make_shared<TipPresentation>(clock.get());
        TipPresentation::Links l;
        l.pill = &host.pill;
        l.window = &window;
        // Reads `flow`, which is built after the cards, so this must not be called before the
        // fixture is complete.
        l.sessionIdle = [this] { return host.sessionPhase == SessionPhase::idle && !flow.isRunning(); };
        presentation->attach(std::move(l));
        return presentation;
    }

    // Shares the base fixture's reader without owning it: the empty deleter keeps the pointer from
    // deleting a member.
    std::shared_ptr<SelectionReader> shared = std::shared_ptr<SelectionReader>(&selection, [](SelectionReader*) {});
    FakeHost host;
    RecordingWindow window{host.pill};
    std::shared_ptr<TipPresentation> cards = presentCards();
    CancelToken life;
    QStringList sent;
    QList<TransformKind> kinds;
    qint64 answerMs = 200;
    ServiceResult<ProofreadResult> proofreadAnswer = ProofreadResult{};
    ServiceResult<TransformResult> transformAnswer = TransformResult{QStringLiteral("polish"), QStringLiteral("HELLO"),
                                                                     false};
    // Last, since `links()` hands it `shared` and `cards`, which must exist by then; it is also
    // the first to be destroyed.
    TransformFlow flow{host, links(), life};
};

TEST_F(TransformFlowTest, ARewriteReplacesTheSelectionAndTheFlowEnds)
{
    flow.beginTransform(TransformKind::polish);
    EXPECT_TRUE(flow.isRunning());
    // No event has been processed yet: the pill changes within the gesture itself.
    EXPECT_TRUE(host.pill.phase().is(PillPhase::Kind::coaching));
    settle();
    EXPECT_EQ(sent, QStringList{QStringLiteral("hello")});
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  HELLO world"));
    EXPECT_TRUE(log->contains(QStringLiteral("Transform polish replaced the selection")));
    EXPECT_FALSE(flow.isRunning());
    // The clipboard is the fallback for a refused write, so a write that lands leaves it alone.
    EXPECT_TRUE(pasteboard.writes.isEmpty());
    EXPECT_TRUE(host.raised.empty());
    EXPECT_EQ(window.fades, std::vector<double>{TipPresentation::kClearFade}) << "the all-clear fades out by itself";
}

TEST_F(TransformFlowTest, EachTransformStartedTellsTheTipsWhichOneWasUsed)
{
    flow.beginProofread();
    settle();
    flow.beginTransform(TransformKind::polish);
    settle();
    // A text passed in counts as a use like a selection does.
    flow.beginTransform(TransformKind::nativize, QStringLiteral("some text"));
    settle();
    host.sessionPhase = SessionPhase::recordingHold;
    flow.beginTransform(TransformKind::prompt); // refused: no event
    settle();
    EXPECT_EQ(host.tips,
              (std::vector<TipEvent>{TipEvent::transformUsed(TipTransform::proofread),
                                     TipEvent::transformUsed(TipTransform::polish),
                                     TipEvent::transformUsed(TipTransform::nativize)}));
}

TEST_F(TransformFlowTest, ARetryIsNotASecondUse)
{
    transformAnswer = ClientError::server(QStringLiteral("down"));
    flow.beginTransform(TransformKind::polish);
    settle();
    ASSERT_TRUE(host.raised.size() == 1 && host.raised.back().retry);
    transformAnswer = TransformResult{QStringLiteral("polish"), QStringLiteral("HELLO"), false};
    host.raised.back().retry();
    settle();
    EXPECT_EQ(sent.size(), 2);
    EXPECT_EQ(host.tips, std::vector<TipEvent>{TipEvent::transformUsed(TipTransform::polish)});
}

TEST_F(TransformFlowTest, GuardsDropAGestureSilently)
{
    host.sessionPhase = SessionPhase::recordingHold;
    flow.beginProofread();
    flow.beginTransform(TransformKind::polish, QStringLiteral("some text"));
    EXPECT_FALSE(flow.isRunning());
    host.sessionPhase = SessionPhase::idle;
    // Leaves the first gesture waiting, as no events are pumped before the second.
    flow.beginProofread();
    const int shown = window.shows;
    flow.beginTransform(TransformKind::polish); // a second gesture while the first waits
    EXPECT_EQ(window.shows, shown);
    settle();
    EXPECT_EQ(sent.size(), 1);
    EXPECT_TRUE(kinds.isEmpty());
}

TEST_F(TransformFlowTest, TextsOutsideTheLimitsAreNeverSent)
{
    const QString pair = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        std::optional<PillMessage> message;
    };
    // Length is judged on the trimmed text: one grapheme is too few, so "e" with a combining
    // accent is refused although it has two units, and more than 6000 UTF-16 units are too many.
    // 3000 emoji of two units each make 6000 and pass; one letter more makes 6001 and does not.
    const Case cases[] = {
        {"one letter between spaces", QStringLiteral("  a \n"), PillMessage::transformSelectText},
        {"one grapheme of two code points", QStringLiteral("e\u0301"), PillMessage::transformSelectText},
        {"6000 units", QString(6000, u'x'), std::nullopt},
        {"6001 units", QString(6001, u'x'), PillMessage::proofreadTooLong},
        {"3000 surrogate pairs", pair.repeated(3000), std::nullopt},
        {"3000 pairs and a letter", pair.repeated(3000) + u'x', PillMessage::proofreadTooLong},
        {"within white space runs", QStringLiteral(" \t") + QString(6000, u'y') + QStringLiteral("\n\n "),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        host.raised.clear();
        flow.beginTransform(TransformKind::prompt, c.text);
        settle();
        EXPECT_FALSE(flow.isRunning());
        EXPECT_EQ(sent.isEmpty(), c.message.has_value());
        if (c.message) {
            EXPECT_EQ(lastMessage(), c.message);
        } else {
            // The request carries the trimmed text, so the last row sends 6000 units of its 6005.
            EXPECT_EQ(sent, QStringList{c.text.trimmed()});
        }
    }
    // Nothing selected at all.
    accessibility.focus.reset();
    host.raised.clear();
    flow.beginProofread();
    settle();
    // A proofread with nothing selected has its own message, apart from transformSelectText.
    EXPECT_EQ(lastMessage(), PillMessage::proofreadSelectText);
}

TEST_F(TransformFlowTest, ProofreadingAnswersByLanguageAndTip)
{
    CoachTip tip;
    tip.before = QStringLiteral("helo");
    tip.after = QStringLiteral("hello");
    struct Case {
        const char* language;
        bool withTip;
        bool clean;
        std::optional<PillMessage> message;
        PillPhase::Kind shows;
    };
    // The tip decides, not `clean`: the first row is marked clean and still shows its tip, the
    // second is not and is all clear. The language comes before both, and its check is
    // case-sensitive: "en-GB" passes, "EN" does not.
    const Case cases[] = {
        {"en", true, true, std::nullopt, PillPhase::Kind::tip},
        {"en-GB", false, false, std::nullopt, PillPhase::Kind::coachClear}, // all clear, fading out
        {"EN", true, false, PillMessage::proofreadEnglishOnly, PillPhase::Kind::idle},
        {"de", true, false, PillMessage::proofreadEnglishOnly, PillPhase::Kind::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        host.raised.clear();
        host.pill.setPhase(PillPhase::idle());
        ProofreadResult answer;
        answer.language = QString::fromLatin1(c.language);
        answer.clean = c.clean;
        answer.corrected = QStringLiteral("say  hello world");
        if (c.withTip)
            answer.tip = tip;
        proofreadAnswer = answer;
        // Ends the row before, so that its tip and target can't satisfy this row's checks.
        flow.dismiss();
        flow.beginProofread();
        settle();
        EXPECT_EQ(lastMessage(), c.message);
        EXPECT_EQ(host.pill.phase().kind(), c.shows);
        EXPECT_EQ(flow.target().has_value(), c.shows == PillPhase::Kind::tip);
    }
}

TEST_F(TransformFlowTest, ARefusedWriteBackLeavesTheRewriteOnTheClipboard)
{
    focusField(QStringLiteral("a\nhello\nb"), QStringLiteral("\nhello\n"));
    // Long enough to change the selection at 500 ms, after the read and before the answer.
    answerMs = 2000;
    flow.beginTransform(TransformKind::nativize);
    settle(500);
    focusField(QStringLiteral("a\nhello\nb"), QStringLiteral("b")); // the person selected something else
    settle(3000);
    EXPECT_TRUE(log->contains(QStringLiteral("Transform write-back skipped: the selection changed")));
    // The service answered with a bare "HELLO"; the line breaks that stood around the selected
    // word are put back, so a paste by hand fits the same place.
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("\nHELLO\n")});
    EXPECT_EQ(lastMessage(), PillMessage::copiedInstead);
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("a\nhello\nb"));
}

TEST_F(TransformFlowTest, NothingToChangeIsAllClear)
{
    // No text, an empty one and one equal to the selection mean the same here: nothing is written
    // and nothing raised.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional(QString()), std::optional(QStringLiteral("hello"))}) {
        transformAnswer = TransformResult{QStringLiteral("polish"), text, true};
        flow.beginTransform(TransformKind::polish);
        settle();
        EXPECT_TRUE(accessibility.writes.isEmpty());
        EXPECT_TRUE(host.raised.empty());
    }
    // The original's outer white space goes around the rewrite, which keeps its own: two spaces, "
    // X ", then a space and a line break give three spaces before the X and two after.
    EXPECT_EQ(TransformFlow::withSurroundings(QStringLiteral("  hello \n"), QStringLiteral(" X ")),
              QStringLiteral("   X  \n"));
}

TEST_F(TransformFlowTest, DismissingCancelsALateAnswer)
{
    answerMs = 2000;
    flow.beginTransform(TransformKind::polish);
    settle(500);
    flow.dismiss();
    EXPECT_FALSE(flow.isRunning());
    // Goes past the 2000 ms at which the answer would have come.
    settle(3000);
    EXPECT_TRUE(host.raised.empty());
    EXPECT_TRUE(pasteboard.writes.isEmpty());
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  hello world"));
}

TEST_F(TransformFlowTest, FailuresRaiseTheirMessageWithARetryOnTheSameSelection)
{
    transformAnswer = ClientError::of(ClientError::Kind::unauthorized);
    flow.beginTransform(TransformKind::polish);
    settle();
    ASSERT_EQ(host.raised.size(), 1u);
    EXPECT_EQ(host.raised[0].message, PillMessage::sessionExpired);
    EXPECT_TRUE(log->contains(QStringLiteral("Transform failed: ")));

    // A retry does nothing while the session is busy, then runs the same text without reading again.
    transformAnswer = TransformResult{QStringLiteral("polish"), QStringLiteral("HELLO"), false};
    // "say" is selected now, so a retry that read the selection again would send that word.
    focusField(QStringLiteral("say  hello world"), QStringLiteral("say"));
    host.sessionPhase = SessionPhase::transcribing;
    // Refused while busy but not used up: the same retry works below.
    host.raised[0].retry();
    EXPECT_FALSE(flow.isRunning());
    host.sessionPhase = SessionPhase::idle;
    host.raised[0].retry();
    EXPECT_TRUE(flow.isRunning());
    settle();
    EXPECT_EQ(sent, (QStringList{QStringLiteral("hello"), QStringLiteral("hello")}));
    EXPECT_EQ(lastMessage(), PillMessage::copiedInstead); // "say" is selected now
}

TEST_F(TransformFlowTest, ErrorTables)
{
    test::TestTexts texts({{QStringLiteral("pill.msg.proofreadFailed"), QStringLiteral("Proofreading failed")},
                           {QStringLiteral("proofread.failed"), QStringLiteral("It failed.")}});
    using K = ClientError::Kind;
    // `message` and `argument` are what the pill gets, `line` what a sheet shows.
    struct Case {
        ClientError error;
        PillMessage message;
        std::optional<QString> argument;
        QString line;
    };
    DailyLimit everyone;
    everyone.everyone = true;
    // A server's own words reach the pill trimmed, the sheet as they came. 400 characters are too
    // long for the pill, which falls back to its plain message, while the sheet shows them in
    // full. The detail of a decoding error appears in neither.
    const Case cases[] = {
        {ClientError::server(QStringLiteral("  Too busy  ")), PillMessage::proofreadFailed, QStringLiteral("Too busy"),
         QStringLiteral("  Too busy  ")},
        {ClientError::server(QString()), PillMessage::proofreadFailed, std::nullopt, QString()},
        {ClientError::server(QString(400, u'w')), PillMessage::proofreadFailed, std::nullopt, QString(400, u'w')},
        {ClientError::refused(QStringLiteral("x"), std::nullopt, QStringLiteral("No.")), PillMessage::proofreadFailed,
         QStringLiteral("No."), QStringLiteral("No.")},
        {ClientError::daily(everyone), PillMessage::dailyLimitEveryone, std::nullopt, everyone.line(clock->now())},
        {ClientError::of(K::notSignedIn), PillMessage::signInToDictate, std::nullopt,
         ClientError::of(K::notSignedIn).description()},
        {ClientError::of(K::updateRequired), PillMessage::updatePaused, std::nullopt, localized("dictation.updating")},
        {ClientError::of(K::coachGone), PillMessage::proofreadFailed, std::nullopt, QStringLiteral("It failed.")},
        {ClientError::of(K::decoding, QStringLiteral("tip: missing")), PillMessage::proofreadFailed, std::nullopt,
         QStringLiteral("It failed.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error.description().toStdString());
        // The message for updateRequired is handed in, as the host chooses it.
        const auto [message, argument] = TransformFlow::pillMessageFor(c.error, PillMessage::updatePaused);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(argument, c.argument);
        EXPECT_EQ(TransformFlow::errorMessageFor(c.error), c.line);
    }
}

TEST_F(TransformFlowTest, FindingsStepReplaceAndCopy)
{
    CoachTip tip;
    CoachAside aside;
    ProofreadResult answer;
    answer.tip = tip;
    // One tip and two asides make three findings, numbered 0 to 2; stepping past either end stays
    // put, so the third step down gives 2 again.
    answer.also = {aside, aside};
    answer.corrected = QStringLiteral("HELLO");
    proofreadAnswer = answer;
    flow.beginProofread();
    settle();
    ASSERT_TRUE(host.pill.phase().is(PillPhase::Kind::tip));
    host.pill.card().setExpanded(false);
    flow.navigateFindings(-1); // at the top: no effect at all
    EXPECT_FALSE(host.pill.card().isExpanded());
    for (int expected : {1, 2, 2}) {
        flow.navigateFindings(1);
        EXPECT_EQ(host.pill.card().openedFinding(), expected);
    }
    // Moving to a finding opens the card; the step that went nowhere did not.
    EXPECT_TRUE(host.pill.card().isExpanded());

    flow.replaceSelection();
    flow.replaceSelection(); // the second press finds no correction
    settle();
    // The first press takes the offer at once, before events run, so a double press can't write
    // twice.
    EXPECT_EQ(accessibility.writes, QStringList{QStringLiteral("HELLO")});
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  HELLO world"));
    EXPECT_EQ(host.pill.card().correctionNotice(), localized("proofread.replaced"));

    // Copying withdraws the offer: a replace after it does nothing.
    host.pill.card().setCorrection(QStringLiteral("fixed"));
    // Works on the offer set by hand above, as the earlier replace used up the first.
    flow.copyCorrection(QStringLiteral("fixed"), true);
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("fixed")});
    EXPECT_EQ(host.pill.card().correctionNotice(), localized("proofread.copied"));
    flow.replaceSelection();
    settle();
    EXPECT_EQ(accessibility.writes.size(), 1);
}

TEST_F(TransformFlowTest, ReplaceOnFindingsCopiesWhenAnotherTextIsSelectedNow)
{
    CoachTip tip;
    ProofreadResult answer;
    answer.tip = tip;
    answer.corrected = QStringLiteral("Hello");
    proofreadAnswer = answer;
    flow.beginProofread();
    settle();
    // The findings were made for "hello"; replacing now would overwrite a different word.
    focusField(QStringLiteral("say  hello world"), QStringLiteral("world"));
    flow.replaceSelection();
    settle();
    EXPECT_TRUE(accessibility.writes.isEmpty());
    EXPECT_EQ(accessibility.focus->value, QStringLiteral("say  hello world"));
    // The correction isn't lost when the write is refused: it goes to the clipboard and the card
    // says so.
    EXPECT_EQ(pasteboard.writes, QStringList{QStringLiteral("Hello")});
    EXPECT_EQ(host.pill.card().correctionNotice(), localized("proofread.copiedInstead"));
}

} // namespace
