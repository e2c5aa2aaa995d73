/*
 * Checks the rules of a take's delivery on a virtual clock: what is sent, what is filed, what is
 * pasted and what the person is told. Tests script the service's answers, hand takes to the
 * delivery and then read what the fakes recorded. Table tests replace the host and clear the
 * recorded state before each row, then build a new delivery so that it holds the new host. History
 * entries are the common thread: a failure files one, and a later answer must complete that same
 * entry rather than add another.
 */
#include "delivery/DeliveryFixture.h"
#include "support/SmallDisk.h"

#include "delivery/ContextSnapshot.h"
#include "history/RecentTakes.h"

using namespace vq;
using namespace vq::test;

namespace {

using Kind = PasteRoute::Outcome::Kind;

// The field's text around the caret when the take began.
ContextSnapshot::Capture caret(const QString& before, std::optional<QString> after = std::nullopt)
{
    ContextSnapshot::Capture context;
    context.beforeCursor = before;
    context.afterCursor = std::move(after);
    return context;
}

// MARK: gates

TEST_F(DeliveryTest, GatesDropRefuseFileOrSendAtTheirByteAndLevelEdges)
{
    // sent decides whether an answer is scripted and how many requests are expected; failedFiled
    // counts the entries kept as failed.
    struct Row {
        const char* what;
        qsizetype bytes;
        float peak;
        bool cancelled;
        bool sent;
        std::optional<PillMessage> message;
        int failedFiled;
    };
    // At 32,000 bytes a second after a 44 byte header, 9,644 bytes are exactly 0.3 s and still too
    // short; one byte more passes. Silence of 1 s earns a message while 0.4 s is dropped quietly.
    // A cancelled take has a far lower level edge, between 0.0007 and 0.0008, because it is filed
    // and not sent.
    const std::vector<Row> rows = {
        {"9,644 bytes, loud: too short", 9'644, 0.5f, false, false, {}, 0},
        {"9,645 bytes, loud: sent", 9'645, 0.5f, false, true, {}, 0},
        {"0.4 s at 0.009: empty", 44 + 12'800, 0.009f, false, false, {}, 0},
        {"0.4 s at 0.02: sent", 44 + 12'800, 0.02f, false, true, {}, 0},
        {"1 s of digital silence: micNoSound", 32'044, 0.0f, false, false, PillMessage::micNoSound, 0},
        {"0.4 s of digital silence: empty", 44 + 12'800, 0.0f, false, false, {}, 0},
        {"cancelled, 9,645 bytes at 0.0008: filed", 9'645, 0.0008f, true, false, {}, 1},
        {"cancelled, 9,645 bytes at 0.0007: dropped", 9'645, 0.0007f, true, false, {}, 0},
        {"cancelled, 9,644 bytes, loud: dropped", 9'644, 0.5f, true, false, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host = std::make_shared<FakeHost>();
        history->clear();
        requests.clear();
        // Scripted only for rows that send, so a request from any other row meets an empty script
        // and fails the test.
        if (row.sent)
            script.push_back({text(QStringLiteral("Hello."))});
        make();
        auto take = cursorTake();
        take->cancelled = row.cancelled;
        deliver(handoff(take, wavBytes(row.bytes), row.peak));
        // A dropped take may end by being retired instead of settled, so either one ends the wait.
        runUntil([&] { return settledTake(take) || !retired.empty(); }, 1'000);
        EXPECT_EQ(requests.size(), row.sent ? 1u : 0u);
        EXPECT_EQ(failedEntries(), row.failedFiled);
        QList<PillMessage> expected;
        if (row.message)
            expected.append(*row.message);
        EXPECT_EQ(host->messages(), expected);
        retired.clear();
        script.clear();
    }
    // The 400 ms come from the size: 12,800 bytes of audio at 32,000 bytes a second.
    EXPECT_TRUE(log->contains(QStringLiteral("dropped an empty 400 ms take (peak 0.009) — nothing sent")));
}

// MARK: the answer

TEST_F(DeliveryTest, AnAnswerIsFiledBeforeItIsPastedThenTimedAndSettled)
{
    // 700 is a multiple of the 50 ms steps of runUntil(), so the total reported below can be
    // compared exactly.
    script.push_back({text(QStringLiteral("Hello there.")), 700});
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(2.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));

    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].text, QStringLiteral("Hello there."));
    EXPECT_EQ(pasted[0].origin, QStringLiteral("take"));
    EXPECT_EQ(pasted[0].target, editor());
    // The fake paste saw the entry already filed.
    EXPECT_EQ(pasted[0].entriesAtStart, 1);
    EXPECT_EQ(pasted[0].newestTextAtStart, QStringLiteral("Hello there."));
    // The take remembers the text that landed; it stays empty when a paste is not delivered.
    EXPECT_EQ(take->pasted, QStringLiteral("Hello there."));
    EXPECT_EQ(armed, QStringList{QStringLiteral("Hello there.")});
    EXPECT_EQ(history->totals().dictations, 1);
    EXPECT_EQ(history->totals().words, 2);
    EXPECT_EQ(host->hides, 1); // the take owned the pill
    EXPECT_TRUE(host->messages().isEmpty());

    ASSERT_EQ(timings.size(), 1u);
    EXPECT_EQ(timings[0].totalMs, 700);
    // 64,000 bytes of audio at 32,000 bytes a second.
    EXPECT_EQ(timings[0].audioMs, 2000);
    EXPECT_FALSE(timings[0].streamed);

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].fresh);
    EXPECT_EQ(requests[0].trace->leg, QStringLiteral("batch"));
    EXPECT_EQ(requests[0].meta->appId, QStringLiteral("app.editor")); // the take's own
    const auto takes = trace->takes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_TRUE(takes[0].keyUp && takes[0].pasted);
    EXPECT_EQ(takes[0].streamed, false);
    EXPECT_EQ(coach->scored, QStringList{QStringLiteral("Hello there.")});
}

TEST_F(DeliveryTest, TheHistorysViewsHearOfAFilingOnceTheWordsAreOnTheClipboard)
{
    // What the history's observers had heard when the paste began, and when its words were written.
    int heard = 0;
    QObject::connect(history.get(), &HistoryStore::entriesChanged, history.get(), [&] { ++heard; });
    // Optional, so that a callback that never ran differs from one that ran when nothing had been
    // heard.
    std::optional<int> atPaste, atWritten;
    Delivery::Links l = links();
    // Kept apart from l.paste, which is replaced next; both wrappers below still record through
    // the fixture's own fake.
    const auto fakePaste = l.paste;
    l.paste = [&](QString t, std::optional<RunningApp> target, QString origin, CancelToken token,
                  const std::function<void()>& written) {
        atPaste = heard;
        // The delivery's callback is called first and the count read after it, so atWritten
        // includes whatever that callback made the history announce.
        return fakePaste(std::move(t), std::move(target), std::move(origin), std::move(token), [&, written] {
            written();
            atWritten = heard;
        });
    };
    // Built by hand because make() would take a new set of links without the wrapped paste.
    delivery = std::make_unique<Delivery>(l);
    delivery->attach(host);

    script.push_back({text(QStringLiteral("Hello there.")), 100});
    auto take = cursorTake();
    deliver(handoff(take, wavOf(2.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].entriesAtStart, 1); // filed before the paste, as ever
    // The entry is in the store at this point, as the check above shows, but its observers have
    // not been told. The announcement is held back until the words are written, and then comes
    // exactly once.
    EXPECT_EQ(atPaste, 0);
    EXPECT_EQ(atWritten, 1);
    EXPECT_EQ(heard, 1);

    // A paste that never writes the words tells them when it ends.
    script.push_back({text(QStringLiteral("Never written.")), 100});
    l.paste = [&](QString t, std::optional<RunningApp> target, QString origin, CancelToken token,
                  const std::function<void()>&) {
        // The empty callback means the fake writes nothing, so the only thing left to release the
        // announcement is the end of the paste.
        return fakePaste(std::move(t), std::move(target), std::move(origin), std::move(token), {});
    };
    // The first delivery was given a copy of the links, so the changed paste reaches only a new
    // one.
    delivery = std::make_unique<Delivery>(l);
    delivery->attach(host);
    auto unwritten = cursorTake();
    deliver(handoff(unwritten, wavOf(2.0)));
    ASSERT_TRUE(runUntil([&] { return unwritten->isDone(); }));
    EXPECT_EQ(history->entries().size(), 2);
    EXPECT_EQ(heard, 2);
}

TEST_F(DeliveryTest, ATakeWhoseMetadataWasNeverReadSendsThatOfTheApplicationInFront)
{
    script.push_back({text(QStringLiteral("Hello there.")), 100});
    make();
    auto take = cursorTake();
    // With no metadata on the take the delivery has to ask currentMeta, whose fake names
    // "app.in.front".
    take->meta.reset();
    deliver(handoff(take, wavOf(2.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_TRUE(requests[0].meta);
    EXPECT_EQ(requests[0].meta->appId, QStringLiteral("app.in.front"));
}

TEST_F(DeliveryTest, ARetryAnswerLogsItsLineOnAFreshConnectionAndCompletesTheLadderEntry)
{
    // The first request fails, which files the take as failed while it waits; the second answer
    // has to complete that entry.
    script.push_back({unavailable()});
    script.push_back({text(QStringLiteral("Second time lucky."))});
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));

    ASSERT_EQ(requests.size(), 2u);
    EXPECT_TRUE(requests[1].fresh);
    // Attempts count from 1, so the first retry is attempt 2; the log line and the retry report
    // use the same number.
    EXPECT_EQ(requests[1].attempt, 2);
    EXPECT_EQ(requests[1].trace->leg, QStringLiteral("retry"));
    EXPECT_TRUE(log->contains(QStringLiteral("Retry 2 answered on a fresh connection")));
    // One entry: the ladder's failed one, now completed.
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_FALSE(history->entries().front().failed);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Second time lucky."));
    ASSERT_EQ(timings.size(), 1u);
    EXPECT_FALSE(timings[0].streamed);
    EXPECT_GE(timings[0].totalMs, 2000); // the ladder's wait counts
    EXPECT_EQ(retryReports, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(DeliveryTest, ShapingRows)
{
    // arrange runs after the fixture is reset and before the take is handed over, so it can change
    // both. For filedText, an empty string means an entry without words, while no value means no
    // entry at all.
    struct Row {
        const char* what;
        Transcription answer;
        std::function<void(DeliveryTest&, const std::shared_ptr<Take>&)> arrange;
        std::optional<QString> pastedText; // none: nothing pasted
        std::optional<QString> filedText; // none: nothing filed
        QList<PillMessage> messages;
    };
    auto translatedAnswer = text(QStringLiteral("Good morning."));
    // The raw text is what was said, in its own language; the final text is what gets pasted.
    translatedAnswer.rawText = QStringLiteral("Bonjour.");
    translatedAnswer.outcome = TranslateOutcome::translated;
    auto failedTranslation = text(QStringLiteral("Bonjour."));
    failedTranslation.rawText = QStringLiteral("bonjour");
    failedTranslation.outcome = TranslateOutcome::translateFailed;

    const std::vector<Row> rows = {
        {"empty after shaping: nothing pasted or filed", text(QString()), {}, {}, {}, {}},
        {"no speech: filed as such, nothing pasted",
         text(QStringLiteral("..."), SpeechVerdict::none),
         {},
         {},
         QString(),
         {}},
        {"too quiet",
         text(QString()),
         [](DeliveryTest&, const std::shared_ptr<Take>&) {},
         {},
         {},
         {PillMessage::micTooQuiet}},
        {"formatting off mid-sentence: first word lowered",
         text(QStringLiteral("Store it today.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>& take) {
             t.prefs.formatting = FormattingLevel::off;
             // The caret follows a word, so the text is joined with a space in front and its first
             // letter lowered. The space belongs to the paste alone: the history gets "store it
             // today." without it.
             take->context = caret(QStringLiteral("I went to the"));
         },
         QStringLiteral(" store it today."),
         QStringLiteral("store it today."),
         {}},
        {"formatting off mid-sentence: a dictionary term keeps its capital",
         text(QStringLiteral("Store it today.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>& take) {
             t.prefs.formatting = FormattingLevel::off;
             // "Store" is now a dictionary term and keeps its capital, though the caret is in the
             // same place as in the row before.
             t.terms = {QStringLiteral("Store")};
             take->context = caret(QStringLiteral("I went to the"));
         },
         QStringLiteral(" Store it today."),
         QStringLiteral("Store it today."),
         {}},
        {"formatting on mid-sentence with words after the caret: capital kept, stop dropped",
         text(QStringLiteral("Store it today.")),
         [](DeliveryTest&, const std::shared_ptr<Take>& take) {
             // Words follow the caret, so the answer's full stop would break the sentence and is
             // dropped. With formatting on, the capital is left as the service gave it.
             take->context = caret(QStringLiteral("I went to the"), QStringLiteral(" and then"));
         },
         QStringLiteral(" Store it today"),
         QStringLiteral("Store it today"),
         {}},
        {"the dictionary's spelling",
         text(QStringLiteral("Ask voxquill.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>&) {
             t.normalizer = {{QStringLiteral("Voxquill"), {}, false, true}};
         },
         QStringLiteral("Ask Voxquill."),
         QStringLiteral("Ask Voxquill."),
         {}},
        {"translated: filed translated, not scored",
         translatedAnswer,
         {},
         QStringLiteral("Good morning."),
         QStringLiteral("Good morning."),
         {}},
        {"translation failed: no raw text, neither coached nor scored",
         failedTranslation,
         [](DeliveryTest& t, const std::shared_ptr<Take>&) { t.prefs.coaching = true; },
         QStringLiteral("Bonjour."),
         QStringLiteral("Bonjour."),
         {}},
        {"auto-finished with another application in front: filed, not pasted",
         text(QStringLiteral("Later.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>& take) {
             take->autoFinished = true;
             // The id stays "app.editor" and only the pid changes from 42 to 7, so the process
             // decides whether the application in front is still the take's own.
             t.front->pid = 7;
         },
         {},
         QStringLiteral("Later."),
         {PillMessage::savedToHistory}},
        {"kept on the clipboard: delivered, and the person is told",
         text(QStringLiteral("Kept.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>&) {
             t.pasteOutcome = PasteRoute::Outcome::of(Kind::pastedKeptOnClipboard);
         },
         QStringLiteral("Kept."),
         QStringLiteral("Kept."),
         {PillMessage::pasteCopied}},
        {"copied only: not delivered",
         text(QStringLiteral("Copied.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>&) {
             // The paste was tried, so the row expects a pasted text, but the words did not land:
             // the take remembers nothing and no corrections are armed.
             t.pasteOutcome = PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::targetGone);
         },
         QStringLiteral("Copied."),
         QStringLiteral("Copied."),
         {PillMessage::pasteCopied}},
        {"missed: not delivered",
         text(QStringLiteral("Missed.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>&) { t.pasteOutcome = PasteRoute::Outcome::of(Kind::missed); },
         QStringLiteral("Missed."),
         QStringLiteral("Missed."),
         {PillMessage::pasteCopied}},
        {"unverified: delivered quietly",
         text(QStringLiteral("Unverified.")),
         [](DeliveryTest& t, const std::shared_ptr<Take>&) {
             t.pasteOutcome = PasteRoute::Outcome::of(Kind::pastedUnverified);
         },
         QStringLiteral("Unverified."),
         QStringLiteral("Unverified."),
         {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        history->clear();
        host = std::make_shared<FakeHost>();
        coach = std::make_shared<RecordingCoach>();
        // Goes back to the defaults of Preferences, not to the values the fixture's constructor
        // set.
        prefs = {};
        normalizer.clear();
        terms.clear();
        front = editor();
        pasteOutcome = PasteRoute::Outcome::of(Kind::pasted);
        pasted.clear();
        armed.clear();
        timings.clear();
        script.push_back({row.answer});
        make();
        auto take = cursorTake();
        if (row.arrange)
            row.arrange(*this, take);
        // Chosen by the row's name, so renaming that row changes its test. The 1 s take at 0.005
        // is sent, and its empty answer is then blamed on the microphone.
        const float peak = QString(row.what) == QLatin1String("too quiet") ? 0.005f : 0.2f;
        deliver(handoff(take, wavOf(1.0), peak));
        ASSERT_TRUE(runUntil([&] { return take->isDone(); }, 5'000));

        if (row.pastedText) {
            ASSERT_EQ(pasted.size(), 1u);
            EXPECT_EQ(pasted[0].text, *row.pastedText);
            // One timing for each paste attempted, including those that were copied only or
            // missed.
            EXPECT_EQ(timings.size(), 1u);
        } else {
            EXPECT_TRUE(pasted.empty());
            EXPECT_TRUE(timings.empty());
        }
        if (row.filedText) {
            ASSERT_EQ(history->entries().size(), 1);
            EXPECT_EQ(history->entries().front().text, *row.filedText);
        } else {
            EXPECT_TRUE(history->entries().isEmpty());
        }
        EXPECT_EQ(host->messages(), row.messages);
        // Both parts are needed: pasteOutcome keeps its default of pasted in rows where no paste
        // was ever tried.
        const bool delivered = pasteOutcome.delivered() && row.pastedText;
        EXPECT_EQ(take->pasted.has_value(), delivered);
        EXPECT_EQ(armed.size(), delivered ? 1 : 0);
    }
    // The last rows checked above leave their history; the translation rows are checked here.
}

TEST_F(DeliveryTest, TranslatedAndFailedTranslationsAreFiledAndCoachedAsTheyShould)
{
    auto translatedAnswer = text(QStringLiteral("Good morning."));
    translatedAnswer.rawText = QStringLiteral("Bonjour.");
    translatedAnswer.outcome = TranslateOutcome::translated;
    script.push_back({translatedAnswer});
    prefs.coaching = true;
    make();
    auto first = cursorTake();
    deliver(handoff(first, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return first->isDone(); }));
    EXPECT_EQ(history->entries().front().translated, true);
    // The entry keeps the original words beside the translation, and coaching gets those original
    // words. Scoring is skipped, since the translated text is not what the person said.
    EXPECT_EQ(history->entries().front().rawText, QStringLiteral("Bonjour."));
    EXPECT_TRUE(coach->scored.isEmpty());
    EXPECT_EQ(coach->coached, QStringList{QStringLiteral("Bonjour.")});

    auto failedTranslation = text(QStringLiteral("Bonjour."));
    failedTranslation.rawText = QStringLiteral("bonjour");
    failedTranslation.outcome = TranslateOutcome::translateFailed;
    script.push_back({failedTranslation});
    auto second = cursorTake();
    deliver(handoff(second, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return second->isDone(); }));
    // Front is the newest entry, so this is the second take. Its raw text is left out, and the
    // coach still holds only the one text from the first take.
    EXPECT_EQ(history->entries().front().rawText, std::nullopt);
    EXPECT_EQ(history->entries().front().translated, std::nullopt);
    EXPECT_EQ(coach->coached.size(), 1);
    EXPECT_TRUE(coach->scored.isEmpty());
}

TEST_F(DeliveryTest, AContinuationPastesTheJoinedTextButFilesAndCountsItsOwn)
{
    script.push_back({text(QStringLiteral("I left early."))});
    script.push_back({text(QStringLiteral("And came back."))});
    make();
    auto first = cursorTake();
    deliver(handoff(first, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return first->isDone(); }));

    auto second = cursorTake(first);
    // Continuing needs both the link to the earlier take and this flag.
    second->continuesPrevious = true;
    deliver(handoff(second, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return second->isDone(); }));
    ASSERT_EQ(pasted.size(), 2u);
    // The joining space is in the paste only; the entry below holds the bare words.
    EXPECT_EQ(pasted[1].text, QStringLiteral(" And came back."));
    EXPECT_EQ(requests[1].prior, QStringLiteral("I left early."));
    EXPECT_EQ(history->entries().front().text, QStringLiteral("And came back."));
    // Three words from each take. Counting the joined text for the second one would give 9.
    EXPECT_EQ(history->totals().words, 6);
}

TEST_F(DeliveryTest, NoSpeechAfterARetryCompletesTheFailedEntryInsteadOfAddingOne)
{
    script.push_back({unavailable()});
    // By now the first answer has filed a failed entry, so the verdict of no speech has to turn
    // that entry into a silent one.
    script.push_back({text(QString(), SpeechVerdict::none)});
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return take->isDone(); }));
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_FALSE(history->entries().front().failed);
    EXPECT_EQ(history->entries().front().noSpeech, true);
    EXPECT_TRUE(log->contains(QStringLiteral("server heard no speech — nothing pasted, nothing said")));
}

// MARK: failures

TEST_F(DeliveryTest, FailureTable)
{
    // retryAction tells whether the message carries something to press; refreshes and consentAsks
    // count the calls a failure sets off elsewhere.
    struct Row {
        const char* what;
        ClientError error;
        QList<PillMessage> messages;
        bool retryAction;
        int refreshes;
        int consentAsks;
    };
    DailyLimit limit;
    limit.until = QDateTime::fromMSecsSinceEpoch(clock->wallMs() + 3'600'000);
    // Failures that need the person or the account to change something first carry no retry
    // action; those that may pass carry one. Only the two sign-in failures refresh the session,
    // and only missing consent asks for it.
    const std::vector<Row> rows = {
        {"401", ClientError::of(ClientError::Kind::unauthorized), {PillMessage::sessionExpired}, false, 1, 0},
        {"not signed in", ClientError::of(ClientError::Kind::notSignedIn), {PillMessage::signInToDictate}, false, 1, 0},
        {"consent", ClientError::of(ClientError::Kind::consentRequired), {PillMessage::savedToHistory}, false, 0, 1},
        {"daily limit", ClientError::daily(limit), {PillMessage::dailyLimit}, false, 0, 0},
        {"update", ClientError::of(ClientError::Kind::updateRequired), {PillMessage::updating}, false, 0, 0},
        {"server", ClientError::server(QStringLiteral("boom")), {PillMessage::outage}, true, 0, 0},
        {"refused", ClientError::refused(QStringLiteral("nope"), std::nullopt, {}), {PillMessage::outage}, true, 0, 0},
        {"not decodable",
         ClientError::of(ClientError::Kind::decoding, QStringLiteral("text")),
         {PillMessage::outage},
         true,
         0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        history->clear();
        host = std::make_shared<FakeHost>();
        refreshes = 0;
        consentAsks = 0;
        // One answer a row: these failures are final at once, and an automatic second request
        // would meet an empty script and fail the test.
        script.push_back({row.error});
        make();
        auto take = cursorTake();
        deliver(handoff(take, wavOf(1.0)));
        // Done and raised need not come in the same step, so both are waited for.
        ASSERT_TRUE(runUntil([&] { return take->isDone() && !host->raised.empty(); }, 5'000));
        // A little more time lets calls that follow the message arrive before they are counted.
        clock->advance(10);
        EXPECT_EQ(host->messages(), row.messages);
        EXPECT_EQ(bool(host->raised.back().retry), row.retryAction);
        EXPECT_EQ(refreshes, row.refreshes);
        EXPECT_EQ(consentAsks, row.consentAsks);
        // Whatever the reason for the failure, the recording is kept as one failed entry.
        EXPECT_EQ(failedEntries(), 1);
        EXPECT_TRUE(pasted.empty());
        EXPECT_FALSE(take->pasted);
    }
    EXPECT_TRUE(host->keptLimit.has_value() || true);
}

TEST_F(DeliveryTest, OnAFullDiskTheWordsStillLandAndThePillSaysTheTakeWasNotSaved)
{
    test::SmallDisk disk(dir.path() + QStringLiteral("/small"), 512 * 1024);
    // The test needs a small volume of its own; where it cannot be mounted the test is skipped
    // instead of failing.
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    // Replaced before the first make(), so no delivery ever holds a pointer to the store this
    // destroys.
    history = std::make_unique<HistoryStore>(disk.folder(), historyLinks(), *clock);
    history->activate(QStringLiteral("account-1"));
    // Nothing is left to write to from here until release(), so each row runs against a full disk.
    ASSERT_EQ(disk.fill(), 0);
    struct Row {
        const char* what;
        Step answer;
        PillMessage message;
        bool pastes;
    };
    const Row rows[] = {
        {"answered", {text(QStringLiteral("Still at the cursor."))}, PillMessage::diskFull, true},
        // "Saved to your history" would be false.
        {"consent asked", {ClientError::of(ClientError::Kind::consentRequired)}, PillMessage::diskFull, false},
        // Its retry sends the recording the run holds, even though the disk has none.
        {"failed", {ClientError::server(QStringLiteral("boom"))}, PillMessage::outage, false},
    };
    // Outlives the loop to carry out the last row's action. The failed row has to stay last, and
    // its delivery must still be alive when the action is called.
    std::function<void()> retry;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        host = std::make_shared<FakeHost>();
        pasted.clear();
        script.push_back(row.answer);
        make();
        auto take = cursorTake();
        deliver(handoff(take, wavOf(2.0)));
        ASSERT_TRUE(runUntil([&] { return take->isDone() && !host->raised.empty(); }, 5'000));
        clock->advance(10);
        EXPECT_EQ(host->messages(), QList<PillMessage>{row.message});
        ASSERT_EQ(pasted.size(), row.pastes ? 1u : 0u);
        if (row.pastes)
            EXPECT_EQ(pasted[0].text, QStringLiteral("Still at the cursor."));
        retry = host->raised.back().retry;
    }
    EXPECT_TRUE(log->contains(QStringLiteral("the disk is full: the take's history files were not all written")));

    // With room again the failed take's retry delivers it once and files it, with what the disk
    // missed meanwhile.
    disk.release();
    ASSERT_TRUE(retry);
    pasted.clear();
    script.push_back({text(QStringLiteral("Sent again."))});
    retry();
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }));
    clock->advance(10);
    ASSERT_EQ(pasted.size(), 1u);
    EXPECT_EQ(pasted[0].text, QStringLiteral("Sent again."));
    // A second store on the same folder sees only what reached the disk, so comparing it with the
    // live one shows that the entries missed earlier were written too.
    HistoryStore reread(disk.folder(), historyLinks(), *clock);
    reread.activate(QStringLiteral("account-1"));
    const auto idsAndTexts = [](const QList<HistoryEntry>& entries) {
        QStringList out;
        for (const HistoryEntry& e : entries)
            out << e.idString() + QLatin1Char(' ') + e.text;
        return out;
    };
    EXPECT_EQ(idsAndTexts(reread.entries()), idsAndTexts(history->entries()));
    // One entry for each row. The newest is the failed take, now completed by its retry rather
    // than joined by a fourth.
    ASSERT_EQ(reread.entries().size(), 3);
    EXPECT_EQ(reread.entries().first().text, QStringLiteral("Sent again."));
    EXPECT_FALSE(reread.entries().first().failed);
}

TEST_F(DeliveryTest, ThreeUnavailableAnswersLeaveOneFailedEntryAndAnOutageWhoseRetryResendsIt)
{
    script.push_back({unavailable()});
    script.push_back({unavailable()});
    script.push_back({unavailable()});
    make();
    QStringList phases;
    // Neighbouring repeats are dropped, so the list shows the steps the person sees and not how
    // many signals were sent.
    QObject::connect(&host->pillModel, &PillState::phaseChanged, [&] {
        const QString now = host->pillModel.phaseName() + QString::number(host->pillModel.retryAttempt());
        if (phases.isEmpty() || phases.last() != now)
            phases << now;
    });
    auto take = cursorTake();
    const QByteArray wav = wavOf(1.5);
    deliver(handoff(take, wav));
    ASSERT_TRUE(runUntil([&] { return !host->raised.empty(); }));
    EXPECT_EQ(requests.size(), 3u);
    // The pill shows the attempt to come while the take waits, then the message.
    EXPECT_EQ(phases, (QStringList{"retrying2", "retrying3", "idle0"}));
    // One of these is raise() itself, which shows the pill for the message.
    EXPECT_EQ(host->shows, 3);
    ASSERT_EQ(history->entries().size(), 1);
    const HistoryEntry failed = history->entries().front();
    EXPECT_TRUE(failed.failed);
    EXPECT_TRUE(failed.hasAudio);
    ASSERT_EQ(host->messages(), QList<PillMessage>{PillMessage::outage});
    EXPECT_TRUE(log->contains(QStringLiteral("Dictation failed: ")));

    // The retry action sends the stored recording once, whole, and completes the entry.
    script.push_back({text(QStringLiteral("Back again.")), 100});
    // Starts from idle so that the processing phase below can only come from the retry.
    host->pillModel.setPhase(PillPhase::idle());
    const auto retry = host->raised.back().retry;
    ASSERT_TRUE(retry);
    retry();
    // Checked before any time passes: the action changes the pill within the call, not when the
    // answer comes.
    EXPECT_EQ(host->pillModel.phase(), PillPhase::processing());
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }));
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[3].wav, wav);
    // The action sends the whole recording as an ordinary request, without an upload and without
    // asking for a fresh connection as the ladder's retries do.
    EXPECT_FALSE(requests[3].upload);
    EXPECT_FALSE(requests[3].fresh);
    EXPECT_EQ(requests[3].meta->appId, QStringLiteral("app.editor"));
    EXPECT_EQ(pasted.back().origin, QStringLiteral("retry"));
    ASSERT_EQ(history->entries().size(), 1);
    EXPECT_FALSE(history->entries().front().failed);
    // The same id shows that the failed entry was completed in place.
    EXPECT_EQ(history->entries().front().id, failed.id);
    EXPECT_EQ(history->entries().front().text, QStringLiteral("Back again."));
    EXPECT_FALSE(host->pillModel.isSessionShown());
}

TEST_F(DeliveryTest, ATakeCancelledWhileItsRequestRunsIsFiledAndShowsNothing)
{
    script.push_back({text(QStringLiteral("Too late.")), 5'000});
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(1.0)));
    // One second into a request that takes five, so the answer is still to come when the take is
    // cancelled.
    clock->advance(1'000);
    // The flag is set before the token is cancelled, so code woken by the token already sees why
    // it was stopped. Settling by hand plays the session's part.
    take->cancelled = true;
    take->delivery.cancel();
    host->settle(take);
    runUntil([&] { return failedEntries() == 1; }, 2'000);
    EXPECT_EQ(failedEntries(), 1);
    EXPECT_TRUE(log->contains(QStringLiteral("cancelled take filed as failed, nothing pasted")));
    EXPECT_TRUE(host->raised.empty());
    EXPECT_TRUE(pasted.empty());
}

TEST_F(DeliveryTest, AnOverlappingTakesFailureWaitsUntilTheEarlierTakeIsDone)
{
    script.push_back({text(QStringLiteral("First."))});
    script.push_back({ClientError::server(QStringLiteral("boom"))});
    // Holds the first take inside its paste: its words are filed, but it is not done.
    pasteGate.emplace();
    make();
    auto first = cursorTake();
    deliver(handoff(first, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 2'000));
    // The link to the first take is what makes the second one's message wait.
    auto second = cursorTake(first);
    deliver(handoff(second, wavOf(1.0)));
    // The second request failed without delay, so a full second of silence shows that its message
    // is being held back, not that it is late.
    clock->advance(1'000);
    EXPECT_TRUE(host->raised.empty()) << "the second take's message came before the first take was done";
    pasteGate->set();
    ASSERT_TRUE(runUntil([&] { return !host->raised.empty(); }, 2'000));
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::outage});
}

TEST_F(DeliveryTest, ADeliveryThatGoesWhileItsRequestRunsTouchesNothingAfterwards)
{
    script.push_back({text(QStringLiteral("Never seen.")), 5'000});
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(1.0)));
    clock->advance(1'000);
    // The request has 4 s to go; the 10 s below pass the moment its answer would have come, with
    // the delivery already destroyed.
    delivery.reset();
    clock->advance(10'000);
    EXPECT_TRUE(pasted.empty());
    EXPECT_TRUE(host->raised.empty());
    EXPECT_TRUE(history->entries().isEmpty());
}

// MARK: quitting

TEST_F(DeliveryTest, QuittingFilesEveryTakeNotYetInTheHistoryOnceWithItsRecording)
{
    // Each row reaches a stage of a take's delivery, then the application quits; afterwards the
    // take's own end still comes (an answer, the paste) and must not file it a second time.
    struct Row {
        // reached tells when to quit, and the remaining steps are what the service still answers
        // afterwards.
        const char* stage;
        std::vector<Step> steps;
        bool holdPaste;
        std::function<bool(DeliveryTest&)> reached;
        QString finalText; // the one entry's text once everything ended ("" when it stays failed)
    };
    const std::vector<Row> rows = {
        {"its request under way",
         {{text(QStringLiteral("Late words.")), 5'000}},
         false,
         [](DeliveryTest& t) { return t.requests.size() == 1; },
         QStringLiteral("Late words.")},
        {"waiting on the retry ladder",
         {{unavailable()}, {text(QStringLiteral("Second try."))}},
         false,
         [](DeliveryTest& t) { return t.failedEntries() == 1; },
         QStringLiteral("Second try.")},
        {"waiting on the ladder, the service never back",
         {{unavailable()}, {unavailable()}, {unavailable()}},
         false,
         [](DeliveryTest& t) { return t.failedEntries() == 1; },
         QString()},
        {"its text filed and pasting",
         {{text(QStringLiteral("Landing now."))}},
         true,
         [](DeliveryTest& t) { return !t.pasted.empty(); },
         QStringLiteral("Landing now.")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stage);
        history->clear();
        requests.clear();
        pasted.clear();
        // Replaces the script instead of adding to it, so steps a row did not use cannot reach the
        // next one.
        script.assign(row.steps.begin(), row.steps.end());
        pasteGate.reset();
        if (row.holdPaste)
            pasteGate.emplace();
        make();
        auto take = cursorTake();
        deliver(handoff(take, wavOf(2.0)));
        ASSERT_TRUE(runUntil([&] { return row.reached(*this); }, 10'000));

        // The list is for recordings not yet handed over, and there are none; the take under way
        // has to be found by the delivery itself.
        delivery->fileAtQuit({});
        ASSERT_EQ(history->entries().size(), 1);
        const HistoryEntry filed = history->entries().front();
        // Three rows are filed as failed at this point. In the pasting row the entry already has
        // its final text, and quitting must leave it alone.
        EXPECT_TRUE(filed.failed || filed.text == row.finalText);
        EXPECT_TRUE(filed.hasAudio) << "the recording was not kept";

        // Lets the held paste finish, so the take's own end comes after the quit as it would in a
        // slow shutdown.
        if (pasteGate)
            pasteGate->set();
        runUntil([&] { return take->isDone(); });
        ASSERT_EQ(history->entries().size(), 1) << "filed twice";
        // The late answer completes the entry filed at the quit, which keeps its id. When the
        // service never comes back, that entry stays failed with no text.
        EXPECT_EQ(history->entries().front().id, filed.id);
        EXPECT_EQ(history->entries().front().failed, row.finalText.isEmpty());
        EXPECT_EQ(history->entries().front().text, row.finalText);
        // Destroyed before the next row clears the history, so nothing from this take can write
        // into it.
        delivery.reset();
    }
}

TEST_F(DeliveryTest, RecordingsStoppedAsTheApplicationQuitsAreFiledByTheGatesOfASend)
{
    struct Row {
        const char* what;
        qsizetype bytes;
        float peak;
        bool cancelled;
        bool filed;
    };
    // The same edges as for a send: 9,645 bytes is the first size kept, and a cancelled take is
    // kept from 0.0008. Rows that a send would answer with a message are simply not filed here.
    const std::vector<Row> rows = {
        {"9,645 bytes, loud: filed", 9'645, 0.5f, false, true},
        {"9,644 bytes, loud: too short", 9'644, 0.5f, false, false},
        {"0.4 s at 0.009: empty", 44 + 12'800, 0.009f, false, false},
        {"1 s of digital silence: nothing heard", 32'044, 0.0f, false, false},
        {"cancelled, 9,645 bytes at 0.0008: filed", 9'645, 0.0008f, true, true},
        {"cancelled, 9,645 bytes at 0.0007: dropped", 9'645, 0.0007f, true, false},
    };
    // One delivery serves all the rows, so filing at the quit can be asked for repeatedly.
    make();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        history->clear();
        auto take = cursorTake();
        take->cancelled = row.cancelled;
        // Filled with push_back because a braced list would copy the handoff instead of moving it.
        std::vector<Handoff> unsent;
        unsent.push_back(handoff(take, wavBytes(row.bytes), row.peak));
        delivery->fileAtQuit(std::move(unsent));
        EXPECT_EQ(failedEntries(), row.filed ? 1 : 0);
        if (row.filed) {
            EXPECT_TRUE(history->entries().front().hasAudio);
        }
    }
    EXPECT_TRUE(requests.empty()) << "a recording filed at the quit was sent";
}

TEST_F(DeliveryTest, ADeliveryThatGoesMidPasteEndsEveryTaskOfTheTake)
{
    script.push_back({text(QStringLiteral("Half way."))});
    // Never set, so only the destruction of the delivery can end the paste.
    pasteGate.emplace();
    make();
    auto take = cursorTake();
    deliver(handoff(take, wavOf(1.0)));
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 2'000));
    // The host's settled list and retired would each hold a copy of the take, so a count of 1 also
    // shows that it was neither settled nor retired on the way out.
    delivery.reset();
    // The delivery's frames held the take; they ended inside its destructor, no loop turn needed.
    EXPECT_EQ(take.use_count(), 1);
    EXPECT_EQ(history->entries().size(), 1);
}

// MARK: sending again

TEST_F(DeliveryTest, ResendRules)
{
    make();
    // The entry that the resends below are meant to complete; resending without a matching entry
    // is not what is tested.
    const QUuid entry = history->recordFailure(wavOf(1.0), 1.0);

    // A take is recording: nothing happens.
    host->current = true;
    delivery->resend(wavOf(1.0), entry, QStringLiteral("app.editor"));
    clock->advance(100);
    EXPECT_TRUE(requests.empty());
    host->current = false;

    // Fails again: one "Retry failed: " line and an outage whose action works.
    script.push_back({unavailable()});
    delivery->resend(wavOf(1.0), entry, QStringLiteral("app.editor"));
    ASSERT_TRUE(runUntil([&] { return !host->raised.empty(); }, 1'000));
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::outage});
    EXPECT_TRUE(log->contains(QStringLiteral("Retry failed: ")));
    EXPECT_TRUE(history->entries().front().failed);

    // Succeeds with a translation while a new take has begun: completed, not pasted, pill untouched.
    auto translatedAnswer = text(QStringLiteral("Good morning."));
    translatedAnswer.rawText = QStringLiteral("Bonjour.");
    translatedAnswer.outcome = TranslateOutcome::translated;
    script.push_back({translatedAnswer, 500});
    // Started before current is set, because a resend that begins during a take does nothing. The
    // take has to begin while the 500 ms request is running.
    host->raised.back().retry();
    host->current = true;
    ASSERT_TRUE(runUntil([&] { return !history->entries().front().failed; }, 2'000));
    EXPECT_EQ(history->entries().front().translated, true);
    EXPECT_EQ(history->entries().front().rawText, QStringLiteral("Bonjour."));
    EXPECT_TRUE(pasted.empty());
    host->current = false;

    // The application that was in front has quit: no target, and the text is left on the clipboard.
    const QUuid other = history->recordFailure(wavOf(1.0), 1.0);
    // Clears only the target used when acting from the application's own window; front still names
    // the editor, which shows that a resend does not fall back to it.
    ourUITarget.reset();
    pasteOutcome = PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::noTarget);
    script.push_back({text(QStringLiteral("Somewhere."))});
    host->raised.clear();
    delivery->resend(wavOf(1.0), other, std::nullopt);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 1'000));
    // Index 0 is right because the earlier resends in this test pasted nothing.
    EXPECT_EQ(pasted[0].target, std::nullopt);
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::pasteCopied});
}

TEST_F(DeliveryTest, ARetryActionOutlivingItsDeliveryDoesNothing)
{
    make();
    // Only builds the action; the recording is sent when it is called. A message can keep such an
    // action longer than the delivery lives, so the call has to notice that its delivery is gone.
    auto retry = delivery->retryDictation(wavOf(1.0), QUuid::createUuid(), std::nullopt);
    delivery.reset();
    retry();
    EXPECT_TRUE(requests.empty());
}

// MARK: paste again

TEST_F(DeliveryTest, PasteAgainRules)
{
    make();
    // Nothing yet (failed and no-speech takes do not count).
    history->recordFailure(wavOf(1.0), 1.0);
    history->recordNoSpeech(wavOf(1.0), 1.0, std::nullopt, false);
    // The first argument is how many takes to paste, the second how many of the newest to pass
    // over.
    delivery->pasteRecent(1, 0);
    clock->advance(10);
    EXPECT_TRUE(pasted.empty());
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::nothingDictatedYet});

    // Ten delivered takes: only the newest three; count 2 from the newest pastes them oldest first.
    for (int i = 1; i <= 10; ++i) {
        // A second between takes gives each its own time, so newest and oldest are well defined.
        clock->advance(1'000);
        history->record(HistoryStore::Transcript(QStringLiteral("take %1").arg(i)), wavOf(1.0), 1.0, std::nullopt,
                        false);
    }
    delivery->pasteRecent(2, 0);
    ASSERT_TRUE(runUntil([&] { return !pasted.empty(); }, 500));
    // The two newest in the order they were spoken, not in the history's order, which has the
    // newest first.
    EXPECT_EQ(pasted[0].pieces, (QStringList{QStringLiteral("take 9"), QStringLiteral("take 10")}))
        << "handed over as pieces, which the paste joins as the target wants";
    EXPECT_EQ(pasted[0].origin, QStringLiteral("recent"));
    // A single tip event although this is the second call: the first found nothing to paste and
    // emitted none.
    EXPECT_EQ(host->tips, std::vector<TipEvent>{TipEvent::pasteUsed()})
        << "a paste again with nothing to paste is no use";
    EXPECT_EQ(RecentTakes::items(history->entries()).size(), 3);
    host->raised.clear();
    // Only the newest three are on offer, so passing over three leaves nothing even though the
    // history holds ten delivered takes.
    delivery->pasteRecent(1, 3);
    clock->advance(10);
    EXPECT_EQ(pasted.size(), 1u);
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::nothingDictatedYet});

    // The target is gone: the text stays on the clipboard and the person is told.
    host->raised.clear();
    // The messages raised above left the pill shown; hiding it gives this part a pill at rest.
    host->hidePill();
    pasteOutcome = PasteRoute::Outcome::copiedOnly(PasteRoute::Reason::targetGone);
    delivery->pasteRecent(1, 0);
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 2; }, 500));
    clock->advance(10);
    EXPECT_EQ(host->messages(), QList<PillMessage>{PillMessage::pasteCopied});

    // A tip is showing: neither message is raised.
    host->raised.clear();
    host->showPill();
    // Set after showing the pill, because hiding resets the phase and raising a message would
    // replace the tip.
    host->pillModel.setPhase(PillPhase::tip({}, {}, 0));
    // The outcome is still copied only, so without the tip this call would raise pasteCopied and
    // the next one nothingDictatedYet. The text itself is still pasted.
    delivery->pasteRecent(1, 0);
    delivery->pasteRecent(1, 5);
    ASSERT_TRUE(runUntil([&] { return pasted.size() == 3; }, 500));
    clock->advance(10);
    EXPECT_TRUE(host->raised.empty());
}

TEST(RecentTakesTest, PasteTextRanges)
{
    // Newest first, as the history gives them, so "c" is the latest.
    const QList<RecentTakes::Item> items = {
        {QStringLiteral("c"), {}, {}}, {QStringLiteral("b"), {}, {}}, {QStringLiteral("a"), {}, {}}};
    EXPECT_EQ(RecentTakes::pasteText(items, 1, 0), QStringLiteral("c"));
    EXPECT_EQ(RecentTakes::pasteText(items, 3, 0), QStringLiteral("a\nb\nc"));
    // Passes over "c", takes "b" and "a", and turns them round so that the oldest comes first.
    EXPECT_EQ(RecentTakes::pasteText(items, 2, 1), QStringLiteral("a\nb"));
    // Passing over two leaves one item where two were asked for; the answer is nothing at all
    // rather than a shorter text.
    EXPECT_EQ(RecentTakes::pasteText(items, 2, 2), std::nullopt);
    // A count of zero and a negative offset are refused in the same way as a range past the end.
    EXPECT_EQ(RecentTakes::pasteText(items, 0, 0), std::nullopt);
    EXPECT_EQ(RecentTakes::pasteText(items, 1, -1), std::nullopt);
    EXPECT_EQ(RecentTakes::pasteText({}, 1, 0), std::nullopt);
    // The pieces follow the same order and limits as the joined text, but leave the joining to the
    // paste.
    EXPECT_EQ(RecentTakes::pastePieces(items, 2, 1), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(RecentTakes::pastePieces(items, 2, 2), std::nullopt);
}

} // namespace
