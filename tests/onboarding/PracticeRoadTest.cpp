// A take dictated on a walkthrough practice step, against the fake service: it becomes the step's
// take and is filed like a pasted take, never pasted; the coach reads it on the coach's step and
// on the translate step; a silent take, the daily limit and an unreachable service each end the
// step's practice with their own line.
#include "delivery/DeliveryFixture.h"

#include "audio/Transcription.h"
#include "audio/WavFile.h"
#include "coach/CoachApi.h"
#include "core/Localized.h"
#include "onboarding/Onboarding.h"
#include "onboarding/PracticeRoad.h"
#include "shell/WalkthroughPractice.h"
#include "support/UploadTest.h"

#include <QJsonArray>

using namespace vq;
using namespace vq::test;

namespace {

// Joins a real Delivery, PracticeRoad, walkthrough and history store to the fake service. The
// paste route, the host and the scoring coach are recorders, so a test can check what a practice
// take did and also what it left alone.
class PracticeRoadTest : public UploadTest {
protected:
    // History and flow are built first because the links below hand out a raw pointer to one and a
    // reference to the other. Both have to outlive delivery.
    PracticeRoadTest()
    {
        history = std::make_unique<HistoryStore>(dir.path(), historyLinks(), *clock);
        history->activate(QStringLiteral("account-1"));
        host = std::make_shared<FakeHost>();

        Onboarding::Links flowLinks;
        flowLinks.signedIn = [] { return true; };
        flowLinks.aiConsented = [] { return true; };
        // Read at each call, like the preferences further down, so a test switches coaching for
        // the walkthrough and for delivery by setting one field.
        flowLinks.coaching = [this] { return coaching; };
        flowLinks.translateEnabled = [] { return false; };
        flowLinks.otherPreferredLanguage = [] { return true; };
        flow = std::make_unique<Onboarding>(std::move(flowLinks), Defaults::shared(), *clock);
        flow->begin(OnboardingRun::full, true);

        Delivery::Links links;
        // Requests go through the real API code and the shared client, so the tests inspect the
        // parts that were actually sent.
        links.transcribe = [](TranscriptionRequest request, CancelToken token) {
            return TranscriptionApi::transcribe(ServerClient::shared(), std::move(request), std::move(token));
        };
        // Records the text and reports success. An empty pasted list therefore shows that this
        // route was never taken.
        links.paste = [this](QString text, std::optional<RunningApp>, QString, CancelToken, std::function<void()>) {
            pasted.append(text);
            return pastedOutcome();
        };
        links.history = history.get();
        links.trace = trace;
        links.preferences = [this] {
            Delivery::Preferences p;
            p.coaching = coaching;
            p.languages = {QStringLiteral("en"), QStringLiteral("fr")};
            return p;
        };
        links.currentMeta = [](const Delivery::Preferences&) { return DictationMeta{}; };
        links.coach = coach;
        links.clock = clock.get();
        PracticeRoad::Links road;
        // Copied, not moved, because links needs its own transcribe when it is handed to Delivery
        // below.
        road.transcribe = links.transcribe;
        road.readCoach = [](CoachApi::Question question, CancelToken token) {
            return CoachApi::coach(ServerClient::shared(), std::move(question), std::move(token));
        };
        road.history = history.get();
        road.languages = [] { return QStringList{QStringLiteral("en"), QStringLiteral("fr")}; };
        // Scores go to the same recorder that delivery uses, so coach->scored covers both routes.
        road.requestScore = [this](const QString& text, double seconds, const QUuid& entryId) {
            coach->requestScore(text, seconds, entryId);
        };
        // The flow is looked up at each call, so the road works on the same walkthrough the tests
        // steer with go().
        road.walkthrough = std::make_shared<WalkthroughPractice>([this]() -> Onboarding& { return *flow; });
        road.clock = clock.get();
        // The road has to be in place before links is moved into Delivery on the next line.
        links.practice = std::make_shared<PracticeRoad>(std::move(road));
        delivery = std::make_unique<Delivery>(std::move(links));
        delivery->attach(host);
    }
    // Delivery goes first. The lists retired and pasted are declared after it and would otherwise
    // be destroyed before it, while its callbacks still write to them.
    ~PracticeRoadTest() override { delivery.reset(); }

    // A static function keeps the coroutine free of captures, so its frame depends on no lambda
    // that may be gone when it resumes.
    static QCoro::Task<PasteRoute::Outcome> pastedOutcome()
    {
        co_return PasteRoute::Outcome::of(PasteRoute::Outcome::Kind::pasted);
    }

    // A take of `seconds` recorded on `step`, handed over; answers once it is retired.
    std::shared_ptr<Take> dictate(OnboardingStep step, double seconds = 2.0, bool handsFree = false)
    {
        auto take = std::make_shared<Take>(TakeDestination::practice, toWire(step), std::nullopt, true,
                                           clock->monotonicMs());
        take->handsFree = handsFree;
        Handoff h;
        h.take = take;
        // The length follows from the argument: 2.0 seconds asks for 64,000 of pcm, and the filed
        // entry is later expected to last 2.0 again.
        h.wav = WavFile::fromPcm(UploadTest::pcm(int(seconds * 32'000), 5));
        h.peak = 0.3f;
        // Returns without waiting for the answer, which lets a test look at the transcribing state
        // or leave the step first. The callback notes the take once delivery is done with it, and
        // runUntilRetired waits for that.
        delivery->deliver(std::move(h), [this](const std::shared_ptr<Take>& t) { retired.push_back(t); });
        return take;
    }
    bool isRetired(const std::shared_ptr<Take>& take) const
    {
        // Compares the pointers, so two takes of the same step are never mistaken for each other.
        return std::find(retired.begin(), retired.end(), take) != retired.end();
    }
    void runUntilRetired(const std::shared_ptr<Take>& take)
    {
        // Gives up after 200 steps of 250, so a take that never retires fails the test instead of
        // hanging it.
        for (int i = 0; i < 200 && !isRetired(take); ++i)
            advanceInSteps(250);
        // A fatal assertion in a helper leaves only the helper. The calling test goes on, so its
        // later checks may fail as well.
        ASSERT_TRUE(isRetired(take));
    }
    // The next transcription answers `body`.
    void answerNext(const QJsonObject& body)
    {
        // Has to be queued before the take is handed over. With nothing queued, the fake answers
        // with its default transcript.
        fake->queue("POST", QStringLiteral("/api/v1/transcribe"), FakeAnswer::json(body));
    }
    // An answer in which speech was found. The two ids are fixed so that a test can recognise them
    // in the question put to the coach.
    static QJsonObject said(const QString& text, std::optional<QString> raw = std::nullopt,
                            std::optional<QString> outcome = std::nullopt)
    {
        QJsonObject body{{QStringLiteral("text"), text},
                         {QStringLiteral("speech"), QStringLiteral("present")},
                         {QStringLiteral("coachId"), QStringLiteral("coach-7")},
                         {QStringLiteral("recordId"), QStringLiteral("record-7")}};
        // A missing raw text is left out of the body altogether, not sent as null or as an empty
        // string.
        if (raw)
            body.insert(QStringLiteral("rawText"), *raw);
        if (outcome)
            body.insert(QStringLiteral("outcome"), *outcome);
        return body;
    }

    // Holds the requests of the whole test so far, so tests that loop over rows compare against a
    // count taken beforehand.
    QList<RecordedRequest> transcriptions() const { return fake->requests(QStringLiteral("/api/v1/transcribe")); }
    QList<RecordedRequest> coachRequests() const { return fake->requests(QStringLiteral("/api/v1/coach")); }
    static bool has(const RecordedRequest& r, const char* part) { return r.part(part) != nullptr; }
    // The const overload returns a reference, while the one on a non-const walkthrough returns a
    // pointer.
    const OnboardingPractice& practice() const { return std::as_const(*flow).practice(); }
    QStringList logLines(const char* category) const
    {
        QStringList out;
        for (const auto& e : log->entries())
            if (e.category == QLatin1String(category))
                out << e.text;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> history;
    std::shared_ptr<FakeHost> host;
    // Initialised here, so it already exists when the constructor body copies it into the links
    // and uses it for scoring.
    std::shared_ptr<RecordingCoach> coach = std::make_shared<RecordingCoach>();
    std::unique_ptr<Onboarding> flow;
    std::unique_ptr<Delivery> delivery;
    std::vector<std::shared_ptr<Take>> retired;
    QStringList pasted;
    // Set it before dictating, as the flags of a take follow from it.
    bool coaching = true;
};

// Checks the conversion alone, with no service or walkthrough: what a transcription and the
// translate flag turn into.
TEST(PracticeTakeTest, TheTakeKeepsTheTrimmedTextAndARawTextOnlyWhenItDiffers)
{
    struct Row {
        const char* what;
        QString text;
        std::optional<QString> raw;
        std::optional<TranslateOutcome> outcome;
        bool translate;
        QString keptText;
        std::optional<QString> keptRaw;
        bool translated;
        bool inEnglish;
    };
    const QString hi = QStringLiteral("Hi there, Bexo.");
    // The raw text is trimmed before it is compared, so outer spaces never count as a difference
    // and a blank raw is dropped. Case and punctuation do count: "hi there bexo" is kept beside
    // "Hi there, Bexo.". The flag inEnglish is set only while translating: plain English without
    // translation leaves it false, and so does a failed translation.
    const std::vector<Row> rows = {
        {"raw equal to text once trimmed", QStringLiteral("  Hi there, Bexo.\n"), QStringLiteral(" Hi there, Bexo. "),
         std::nullopt, false, hi, std::nullopt, false, false},
        {"no raw", hi, std::nullopt, std::nullopt, false, hi, std::nullopt, false, false},
        {"blank raw", hi, QStringLiteral(" \n"), std::nullopt, false, hi, std::nullopt, false, false},
        {"raw heard otherwise", hi, QStringLiteral("hi there bexo"), std::nullopt, false, hi,
         QStringLiteral("hi there bexo"), false, false},
        {"translated", hi, QStringLiteral("salut Bexo"), TranslateOutcome::translated, true, hi,
         QStringLiteral("salut Bexo"), true, true},
        {"spoken in English while translating", hi, hi, std::nullopt, true, hi, std::nullopt, false, true},
        {"translation failed", hi, hi, TranslateOutcome::translateFailed, true, hi, std::nullopt, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Transcription answer;
        answer.text = row.text;
        answer.rawText = row.raw;
        answer.outcome = row.outcome;
        const PracticeTake take = PracticeRoad::practiceTake(answer, 2.5, true, row.translate);
        EXPECT_EQ(take.text, row.keptText);
        // "Hi", "there," and "Bexo." make three in every row, as the surrounding whitespace adds
        // no words.
        EXPECT_EQ(take.words, 3);
        EXPECT_EQ(take.seconds, 2.5);
        EXPECT_TRUE(take.handsFree);
        EXPECT_EQ(take.raw, row.keptRaw);
        EXPECT_EQ(take.translated, row.translated);
        EXPECT_EQ(take.inEnglish, row.inEnglish);
    }
    EXPECT_EQ(Delivery::durationOf(QByteArray(44, 'x')), 0.0) << "a WAV of its header alone lasts nothing";
    // Shorter than a header: the length must stop at zero and not turn negative.
    EXPECT_EQ(Delivery::durationOf(QByteArray(20, 'x')), 0.0);
}

// The three flags say whether to send the coach part, whether to send the store part, and which
// reading to ask for afterwards.
TEST(PracticeTakeTest, TheStepDecidesWhatTheCoachIsAsked)
{
    using Read = PracticeRoad::Read;
    struct Row {
        std::optional<OnboardingStep> step;
        bool coaching;
        PracticeRoad::Flags flags;
    };
    // The coach's step follows the coaching setting completely. The translate step still sends the
    // coach part and asks for its reading with coaching off, and only storing is dropped. Other
    // steps, or no step, ask for nothing even with coaching on.
    const std::vector<Row> rows = {
        {OnboardingStep::meetCoach, true, {true, true, Read::coach}},
        {OnboardingStep::meetCoach, false, {false, false, Read::none}},
        {OnboardingStep::tryWithHelp, true, {true, true, Read::translate}},
        {OnboardingStep::tryWithHelp, false, {true, false, Read::translate}},
        {OnboardingStep::tryMessage, true, {false, false, Read::none}},
        {OnboardingStep::tryWhole, true, {false, false, Read::none}},
        {std::nullopt, true, {false, false, Read::none}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE((row.step ? toWire(*row.step) : QStringLiteral("none")).toStdString() +
                     (row.coaching ? " coaching" : " not coaching"));
        EXPECT_EQ(PracticeRoad::flags(row.step, row.coaching), row.flags);
    }
}

TEST_F(PracticeRoadTest, AHeardTakeBecomesTheStepsTakeAndIsFiledButNeverPasted)
{
    // The walkthrough must be on the step being dictated, or the take would be filed without being
    // kept there.
    flow->go(OnboardingStep::tryMessage);
    answerNext(
        said(QStringLiteral("  Running ten minutes late, Bexo.\n"), QStringLiteral("running ten minutes late bexo")));
    auto take = dictate(OnboardingStep::tryMessage, 2.0, true);
    // Checked before the clock moves, while the answer is still outstanding.
    EXPECT_EQ(practice().state(), OnboardingPractice::State::transcribing);
    runUntilRetired(take);

    EXPECT_EQ(practice().state(), OnboardingPractice::State::heard);
    const std::optional<PracticeTake> kept = practice().take(OnboardingStep::tryMessage);
    // Stops the test here if no take was kept, since the lines below read through the optional.
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text, QStringLiteral("Running ten minutes late, Bexo."));
    EXPECT_EQ(kept->words, 5);
    EXPECT_DOUBLE_EQ(kept->seconds, 2.0);
    EXPECT_TRUE(kept->handsFree);
    EXPECT_EQ(kept->raw, QStringLiteral("running ten minutes late bexo"));
    EXPECT_TRUE(pasted.isEmpty());

    ASSERT_EQ(history->entries().size(), 1);
    const HistoryEntry& entry = history->entries().front();
    EXPECT_EQ(entry.text, QStringLiteral("Running ten minutes late, Bexo."));
    EXPECT_EQ(entry.rawText, QStringLiteral("running ten minutes late bexo"));
    EXPECT_FALSE(entry.failed);
    EXPECT_FALSE(entry.appId);
    EXPECT_DOUBLE_EQ(entry.duration, 2.0);
    EXPECT_EQ(history->totals().dictations, 1);

    const auto sent = transcriptions();
    ASSERT_EQ(sent.size(), 1);
    // These follow from the flags of an ordinary step, which are all off although coaching is on
    // in this test.
    EXPECT_FALSE(has(sent[0], "coach"));
    EXPECT_FALSE(has(sent[0], "store"));
    EXPECT_FALSE(has(sent[0], "translate"));
    EXPECT_FALSE(has(sent[0], "uploadId"));
    EXPECT_TRUE(coachRequests().isEmpty());
    // Scoring gets the trimmed text, the same one that was kept and filed.
    EXPECT_EQ(coach->scored, QStringList{QStringLiteral("Running ten minutes late, Bexo.")});
    EXPECT_TRUE(host->raised.empty()) << "the pill says nothing of a practice take";
}

TEST_F(PracticeRoadTest, ATakeWhoseStepWasLeftIsFiledButNotKeptOnTheWalkthrough)
{
    flow->go(OnboardingStep::tryMessage);
    auto take = dictate(OnboardingStep::tryMessage);
    // Leaving must happen between handing the take over and letting the clock run, so that the
    // answer arrives for a step no longer on screen.
    flow->go(OnboardingStep::changeMind);
    runUntilRetired(take);

    // The late answer must not touch the new step: its state stays waiting and neither step gains
    // a take.
    EXPECT_EQ(practice().state(), OnboardingPractice::State::waiting);
    EXPECT_FALSE(practice().take(OnboardingStep::tryMessage));
    EXPECT_FALSE(practice().take(OnboardingStep::changeMind));
    ASSERT_EQ(history->entries().size(), 1);
    // Nothing was queued, so the default transcript arrives, and it is filed all the same.
    EXPECT_EQ(history->entries().front().text, QString::fromLatin1(FakeService::kDefaultTranscript));
}

TEST_F(PracticeRoadTest, FailuresEndThePracticeWithTheirOwnLine)
{
    struct Row {
        const char* what;
        FakeAnswer answer;
        QString message; // empty: the daily limit's line
        const char* logged; // a line of the session's log, or none
    };
    // The first row is a successful answer whose text is blank once trimmed, although it says that
    // speech was present. It counts as silence and, unlike the service error, writes no log line.
    const std::vector<Row> rows = {
        {"nothing heard", FakeAnswer::json(said(QStringLiteral(" \n "))), localized("onboarding.practice.silence"),
         nullptr},
        {"a service error", FakeAnswer::error(500, QStringLiteral("boom")),
         localized("dictation.practice.serverUnreachable"), "Practice dictation failed: "},
        {"the daily limit", FakeAnswer::error(429, QStringLiteral("Limit"), QStringLiteral("daily_limit_user")),
         QString(), nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        flow->go(OnboardingStep::tryMessage);
        fake->queue("POST", QStringLiteral("/api/v1/transcribe"), row.answer);
        // Requests add up over the rows, so each row counts from here. Exactly one more means that
        // the failure was not tried again.
        const qsizetype sentBefore = transcriptions().size();
        auto take = dictate(OnboardingStep::tryMessage);
        runUntilRetired(take);

        EXPECT_EQ(practice().state(), OnboardingPractice::State::failed);
        if (row.message.isEmpty()) {
            // The limit reaches the host as something kept, not raised, which is why host->raised
            // can stay empty below.
            ASSERT_TRUE(host->keptLimit);
            // The line depends on the present time, so it is worked out from the clock as it
            // stands after the run.
            EXPECT_EQ(practice().message(), host->keptLimit->line(clock->now()));
        } else {
            EXPECT_EQ(practice().message(), row.message);
        }
        if (row.logged) {
            EXPECT_EQ(logLines("DictationSession").filter(QLatin1String(row.logged)).size(), 1);
        }
        EXPECT_FALSE(practice().take(OnboardingStep::tryMessage));
        EXPECT_TRUE(history->entries().isEmpty()) << "nothing is filed";
        EXPECT_TRUE(host->raised.empty());
        EXPECT_TRUE(pasted.isEmpty());
        EXPECT_EQ(transcriptions().size(), sentBefore + 1) << "no retry";
        EXPECT_TRUE(coachRequests().isEmpty());
        // Clears the failed state, so the next row cannot pass on the message left by this one.
        flow->resetPractice();
    }
}

TEST_F(PracticeRoadTest, WithCoachingOffTheTranslateStepAsksCoachingWithoutStoringAndStillReads)
{
    // The setting is off for the whole test. The reading still takes place because it belongs to
    // the translate step itself.
    coaching = false;
    flow->go(OnboardingStep::tryWithHelp);
    answerNext(said(QStringLiteral("The meeting moved to Friday."), QStringLiteral("la réunion est vendredi"),
                    QStringLiteral("translated")));
    auto take = dictate(OnboardingStep::tryWithHelp);
    runUntilRetired(take);

    const auto sent = transcriptions();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(has(sent[0], "coach"));
    EXPECT_FALSE(has(sent[0], "store"));
    ASSERT_TRUE(has(sent[0], "translate"));

    const auto asked = coachRequests();
    ASSERT_EQ(asked.size(), 1);
    const QJsonObject question = asked[0].json();
    // The coach is asked about the words as spoken, not about their English translation.
    EXPECT_EQ(question.value(QStringLiteral("text")).toString(), QStringLiteral("la réunion est vendredi"));
    EXPECT_EQ(question.value(QStringLiteral("coachId")).toString(), QStringLiteral("coach-7"));
    // Both ids come from the transcription's answer and tie the question to that take.
    EXPECT_EQ(question.value(QStringLiteral("recordId")).toString(), QStringLiteral("record-7"));
    EXPECT_TRUE(question.value(QStringLiteral("translate")).toBool());

    const std::optional<PracticeTake> kept = practice().take(OnboardingStep::tryWithHelp);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->translated);
    EXPECT_TRUE(kept->inEnglish);
    const std::optional<CoachResult> read = practice().translateRead(OnboardingStep::tryWithHelp);
    ASSERT_TRUE(read);
    ASSERT_TRUE(read->tip);
    // No coach answer was queued, so this is the fake's canned tip. The same text is expected on
    // the filed entry below.
    EXPECT_EQ(read->tip->after, QStringLiteral("Greetings from"));
    ASSERT_EQ(history->entries().size(), 1);
    const HistoryEntry& entry = history->entries().front();
    EXPECT_EQ(entry.translated, true);
    ASSERT_TRUE(entry.tip) << "the coach's finding is kept on the entry";
    EXPECT_EQ(entry.tip->after, QStringLiteral("Greetings from"));
    EXPECT_TRUE(coach->scored.isEmpty()) << "a translated take is not scored";
    // The finding is held as the translate step's reading. The coach step's own result stays
    // untouched.
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::none);
}

TEST_F(PracticeRoadTest, TheCoachsStepEndsWithATipOrClean)
{
    // A valid answer that simply has no tip, which is read as clean.
    QJsonObject withoutTip{{QStringLiteral("language"), QStringLiteral("en")}};
    struct Row {
        const char* what;
        // A queued answer serves one request, while canned replaces the fake's standing answer
        // until it is cleared at the end of the row.
        std::optional<FakeAnswer> coachAnswer; // none: the fake's canned answer
        std::optional<QJsonObject> canned;
        OnboardingPractice::CoachRead read;
        bool gapAside;
        const char* logged;
    };
    // A failing coach ends the step like one with nothing to say, and the take is still heard and
    // filed. Only the log line tells the two apart.
    const std::vector<Row> rows = {
        {"a tip", std::nullopt, std::nullopt, OnboardingPractice::CoachRead::tip, false, nullptr},
        {"a tip with a gap aside", std::nullopt, coachResultWithGap(), OnboardingPractice::CoachRead::tip, true,
         nullptr},
        {"nothing to say", FakeAnswer::json(withoutTip), std::nullopt, OnboardingPractice::CoachRead::clean, false,
         nullptr},
        {"the coach failing", FakeAnswer::error(500), std::nullopt, OnboardingPractice::CoachRead::clean, false,
         "Walkthrough coach read failed: "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        flow->go(OnboardingStep::meetCoach);
        // Without this the tip of the row before would still be there when the next one is
        // checked.
        flow->resetPractice();
        if (row.coachAnswer)
            fake->queue("POST", QStringLiteral("/api/v1/coach"), *row.coachAnswer);
        if (row.canned)
            fake->setCoachResult(*row.canned);
        const qsizetype sentBefore = transcriptions().size();
        // The rows share one history, so each must add exactly one entry.
        const qsizetype entriesBefore = history->entries().size();
        auto take = dictate(OnboardingStep::meetCoach);
        runUntilRetired(take);

        const auto sent = transcriptions();
        ASSERT_EQ(sent.size(), sentBefore + 1);
        EXPECT_TRUE(has(sent.last(), "coach"));
        EXPECT_TRUE(has(sent.last(), "store"));
        EXPECT_EQ(practice().state(), OnboardingPractice::State::heard);
        EXPECT_EQ(practice().coachRead(), row.read);
        EXPECT_EQ(practice().coachTip().has_value(), row.read == OnboardingPractice::CoachRead::tip);
        ASSERT_EQ(history->entries().size(), entriesBefore + 1);
        // The newest entry stands first, so this is the one the row just filed.
        const HistoryEntry& entry = history->entries().front();
        EXPECT_EQ(entry.tip.has_value(), row.read == OnboardingPractice::CoachRead::tip);
        // Looks for a gap among the asides, as the tip itself is checked separately above.
        const bool gap = std::any_of(entry.also.begin(), entry.also.end(),
                                     [](const CoachAside& a) { return a.kind == CoachTipKind::gap; });
        EXPECT_EQ(gap, row.gapAside);
        if (row.logged) {
            EXPECT_EQ(logLines("DictationSession").filter(QLatin1String(row.logged)).size(), 1);
        }
        // Returns the fake to its default, so the gap aside cannot leak into a later row.
        fake->setCoachResult(std::nullopt);
    }
    EXPECT_TRUE(pasted.isEmpty());
}

TEST_F(PracticeRoadTest, WithCoachingOffTheCoachsStepAsksNothingOfTheCoach)
{
    // Unlike the translate step, this one gives up its reading when coaching is off.
    coaching = false;
    flow->go(OnboardingStep::meetCoach);
    auto take = dictate(OnboardingStep::meetCoach);
    runUntilRetired(take);
    const auto sent = transcriptions();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_FALSE(has(sent[0], "coach"));
    EXPECT_FALSE(has(sent[0], "store"));
    EXPECT_TRUE(coachRequests().isEmpty());
    EXPECT_EQ(practice().state(), OnboardingPractice::State::heard);
    // No request was made, yet the result is clean and not none, so the step has an outcome to
    // move on with.
    EXPECT_EQ(practice().coachRead(), OnboardingPractice::CoachRead::clean) << "the coach's step does not wait";
}

} // namespace
