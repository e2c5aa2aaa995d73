#pragma once

#include "coach/ProTipPort.h"
#include "coach/TipPresentation.h"
#include "core/Task.h"
#include "pill/PillFixture.h"
#include "pill/surface/CardState.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace vq::test {

// The pill's window as the presentation sees it: shows and hides the session's display on the
// model as the real panel does, and records what it was asked.
class RecordingWindow final : public PillWindow {
public:
    explicit RecordingWindow(PillState& pill) : m_pill(pill) { }

    BarPresence shown = BarPresence::resident();
    int shows = 0;
    int hides = 0;
    std::vector<double> fades;

    void show() override
    {
        ++shows;
        m_pill.setSessionShown(true);
    }
    void hide() override
    {
        ++hides;
        m_pill.setSessionShown(false);
        m_pill.setPhase(PillPhase::idle());
    }
    void fadeOut(double seconds) override { fades.push_back(seconds); }
    BarPresence presence() const override { return shown; }
    void beginTyping() override { typing = true; }
    void endTyping() override
    {
        typing = false;
        ++keyboardGivenBack;
        m_pill.card().setComposerFocused(false);
    }
    bool isAcceptingKeys() const override { return typing; }

    bool typing = false;
    int keyboardGivenBack = 0;

private:
    PillState& m_pill;
};

// The coach requests' counts, set by the test.
class FakeProgress final : public CoachProgress {
public:
    int running = 0;
    int clean = 0;
    int failed = 0;
    std::optional<QUuid> newest;
    int resets = 0;

    int inFlight() const override { return running; }
    int cleanAnswers() const override { return clean; }
    int failures() const override { return failed; }
    void resetCounts() override
    {
        clean = 0;
        failed = 0;
        ++resets;
    }
    std::optional<QUuid> newestStream() const override { return newest; }
};

// Pro tips that decide what the test says and record where tips went.
class FakeProTips final : public ProTipPort {
public:
    std::optional<ProTip> decision;
    bool outranks = false;
    QList<TakeEvidence> asked;
    QList<ProTip> barTips;
    QList<ProTip> cards;
    int idles = 0;

    std::optional<ProTip> decideAfterTake(const TakeEvidence& evidence) override
    {
        asked.append(evidence);
        return decision;
    }
    bool outranksCoach(const ProTip&) const override { return outranks; }
    void showBarTip(const ProTip& tip) override { barTips.append(tip); }
    void showProTip(const ProTip& tip) override { cards.append(tip); }
    void emitIdle() override { ++idles; }
    void emitTip(const TipEvent& event) override { events.append(event.kind()); }
    QList<TipEvent::Kind> events;
};

// A presentation on the manual clock over a real pill model, attached to a recording window,
// fake request counts and fake pro tips, with the settings a test chooses.
class PresentationTest : public PillTest {
public:
    using ClockTest::clock;
    using PillTest::pill;

    PresentationTest()
    {
        presentation.setProgress(progressPointer);
        TipPresentation::Links links;
        links.pill = &pill;
        links.window = &window;
        links.proTips = &proTips;
        links.sessionIdle = [this] { return sessionIdle; };
        links.messageActive = [this] { return messageActive; };
        links.display = [this] { return display; };
        links.dwell = [this] { return dwell; };
        links.ask = [this](QString question, CoachTip, QString, QList<CoachChatTurn> history, CancelToken token) {
            questions.append({question, history});
            return answerLater(question, failAnswers, token, *clock);
        };
        links.openSuggestions = [this](const QUuid& entry) { suggestionsOpened.append(entry); };
        links.tipOpened = [this] { ++opened; };
        links.practising = [this] { return practising; };
        links.recheck = [this](QString coachId, std::optional<QString> recordId, CancelToken) {
            rechecks.append({coachId, recordId});
            return answerAtOnce(recheckAnswer);
        };
        links.fileNotes = [this](const std::optional<TryNext>& tryNext, const QStringList& words, const QUuid& entry) {
            filedNotes.append({tryNext, words, entry});
        };
        presentation.attach(std::move(links));
    }

    static QCoro::Task<ServiceResult<CoachResult>> answerAtOnce(ServiceResult<CoachResult> answer) { co_return answer; }

    // The coach answers a follow-up a second later.
    static QCoro::Task<ServiceResult<QString>> answerLater(QString question, bool fail, CancelToken token, Clock& clock)
    {
        co_await sleep(1000, token, clock);
        if (fail)
            co_return ClientError::unavailable(Unavailable::offline, std::nullopt, QStringLiteral("offline"));
        co_return QStringLiteral("About ") + question;
    }

    static CoachTip tip(const QString& before, int score = 3)
    {
        CoachTip t;
        t.score = score;
        t.before = before;
        t.after = before + QStringLiteral("!");
        t.headline = QStringLiteral("Say it so");
        t.explanation = QStringLiteral("It reads better");
        return t;
    }
    static CoachAside aside(const QString& before, int score = 3)
    {
        CoachAside a;
        a.score = score;
        a.before = before;
        a.after = before + QStringLiteral("!");
        return a;
    }
    static CoachBatchItem batch(const CoachTip& lead, QList<CoachAside> also = {}, QUuid entry = QUuid::createUuid())
    {
        CoachBatchItem b;
        b.tip = lead;
        b.also = std::move(also);
        b.utterance = QStringLiteral("said ") + lead.before;
        b.entryId = entry;
        return b;
    }
    static QStringList befores(const QList<CoachAside>& asides)
    {
        QStringList out;
        for (const CoachAside& a : asides)
            out.append(a.before);
        return out;
    }
    bool showsTip() const { return pill.phase().is(PillPhase::Kind::tip); }

    struct Question {
        QString text;
        QList<CoachChatTurn> history;
    };
    QList<Question> questions;
    QList<QUuid> suggestionsOpened;
    int opened = 0; // cards the person opened
    bool practising = false; // the take starting is a walkthrough practice take
    // The coach asked again (coach id, record id), what it answers, and the notes filed on entries.
    QList<std::pair<QString, std::optional<QString>>> rechecks;
    ServiceResult<CoachResult> recheckAnswer = CoachResult{};
    struct Notes {
        std::optional<TryNext> tryNext;
        QStringList words;
        QUuid entry;
    };
    QList<Notes> filedNotes;
    bool failAnswers = false;
    bool sessionIdle = true;
    bool messageActive = false;
    CoachDisplay display = CoachDisplay::starter;
    CoachDwell dwell = CoachDwell::standard;
    RecordingWindow window{pill};
    std::shared_ptr<FakeProgress> progressPointer = std::make_shared<FakeProgress>();
    FakeProgress& progress = *progressPointer;
    FakeProTips proTips;
    TipPresentation presentation{clock.get()};
};

// One more fixture of kind F inside a test, for tables whose rows each need a fresh one.
template <class F>
struct Scenario final : F {
    void TestBody() override { }
};

} // namespace vq::test
