// The transforms tab's models without QML: the cards follow the shortcut lists, and a try-it
// sheet sends exactly the sample it shows to the fake service and shows what came back; a sheet
// closed while its try waits is gone without a trace.
#include "SheetLinks.h"
#include "core/Defaults.h"
#include "core/Localized.h"
#include "fakes/FakeKeyLayout.h"
#include "hotkeys/ShortcutCapture.h"
#include "hotkeys/ShortcutSettings.h"
#include "hotkeys/ShortcutSlotsModel.h"
#include "support/ServiceTest.h"
#include "support/TestTexts.h"
#include "transforms/TransformPages.h"

#include <QDeadlineTimer>
#include <QJsonObject>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

// Three distinct shortcuts, bound in this order by the card test to grow the polish list from none
// to three.
const Shortcut kF5 = Shortcut::key(96, 0);
const Shortcut kF6 = Shortcut::key(97, 0);
const Shortcut kF7 = Shortcut::key(98, 0);

// Fixture for one sheet at a time against the fake service: pages makes the sheet, run() sends its
// sample, and tried() turns the event loop until the answer is in. The clock and the fake come
// from ServiceTest.
class TransformSheetTest : public ServiceTest {
protected:
    // Makes the sheet with no parent, so the returned pointer is its sole owner and resetting it
    // closes the sheet. A name that is not an exact wire name gives an empty pointer.
    std::unique_ptr<TransformSheetModel> sheet(const QString& name)
    {
        return std::unique_ptr<TransformSheetModel>(pages.make(nullptr, name));
    }
    // Runs the loop until the sheet's try has ended (real time for loopback traffic).
    static bool tried(const TransformSheetModel& model)
    {
        // Ten seconds bound the wait, so an answer that never comes returns false and fails the
        // caller's ASSERT instead of hanging the run.
        QDeadlineTimer deadline(10'000);
        while (model.running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
        return !model.running();
    }
    void answerRewrites(const QJsonObject& body)
    {
        // Sets the answer for the path shared by polish, prompt and nativize; proofread has its
        // own path and needs its own answer.
        fake->on("POST", QStringLiteral("/api/v1/transform"), FakeAnswer::json(body));
    }

    // The labels and the fallback error that the tests compare literally. The %@ is filled with
    // the transform's service title. Keys left out here, such as transforms.step.select, are
    // compared through localized() instead.
    TestTexts texts{{{"transforms.seeIt", "See it"},
                     {"transforms.running", "Working"},
                     {"transforms.step.press %@", "Choose %@"},
                     {"proofread.failed", "Proofreading failed."}}};
    // The order below matters: members are built top down and destroyed bottom up, so pages comes
    // after the settings, layout and capture it is given and goes before them.
    Defaults defaults;
    PreferenceStore preferences{defaults};
    ShortcutSettings shortcutSettings{preferences};
    FakeKeyLayout layout{FakeKeyLayout::us()};
    ShortcutCapture capture{*clock};
    TransformPages pages{shortcutSettings, layout, capture, serviceSheetLinks()};
};

TEST_F(TransformSheetTest, EachSheetSendsTheSampleItShows)
{
    fake->on("POST", QStringLiteral("/api/v1/proofread"), FakeAnswer::json({{QStringLiteral("clean"), true}}));
    // The same body answers polish, prompt and nativize although its kind says polish, because
    // this test judges what was sent and not the outcome.
    answerRewrites({{QStringLiteral("kind"), QStringLiteral("polish")}, {QStringLiteral("clean"), true}});
    for (const Transform t : kAllTransforms) {
        SCOPED_TRACE(toWire(t).toStdString());
        auto model = sheet(toWire(t));
        ASSERT_TRUE(model);
        EXPECT_EQ(model->sample(), TransformSheetModel::sampleOf(t));
        EXPECT_FALSE(model->sample().isEmpty());
        // The fake keeps its requests across the loop, so the count is taken anew for each
        // transform; before + 1 then proves that one press sent exactly one request.
        const qsizetype before = fake->requests().size();
        model->run();
        ASSERT_TRUE(tried(*model));
        ASSERT_EQ(fake->requests().size(), before + 1);
        const RecordedRequest& sent = fake->requests().last();
        const QJsonObject body = sent.json();
        EXPECT_EQ(body.value(QStringLiteral("text")).toString(), model->sample()) << "the text on the sheet, verbatim";
        // Proofread has a path of its own and sends no kind; the other three share one path, where
        // the kind alone tells them apart.
        if (t == Transform::proofread) {
            EXPECT_EQ(sent.path, QStringLiteral("/api/v1/proofread"));
            EXPECT_FALSE(body.contains(QStringLiteral("kind")));
        } else {
            EXPECT_EQ(sent.path, QStringLiteral("/api/v1/transform"));
            EXPECT_EQ(body.value(QStringLiteral("kind")).toString(), toWire(t));
        }
    }
    EXPECT_FALSE(sheet(QStringLiteral("Polish"))) << "only the exact names";
}

TEST_F(TransformSheetTest, TheAnswerDecidesTheOutcomeByItsTextAlone)
{
    using K = TransformSheetModel::Outcome::Kind;
    struct Row {
        const char* transform;
        const char* path;
        FakeAnswer answer;
        std::optional<TransformSheetModel::Outcome> outcome;
    };
    // Holds tags on purpose: the outcome has to carry them through unchanged as plain characters.
    const QString corrected = QStringLiteral("I sent the report <b>yesterday</b>.");
    // The clean flag is set against the text in the first four rows. Proofread with clean false
    // but no corrected text counts as clean, while polish with clean true and a text counts as
    // rewritten. An error shows the service's own message; a body that cannot be parsed falls back
    // to the localized failure text.
    const Row rows[] = {
        {"proofread", "/api/v1/proofread",
         FakeAnswer::json({{QStringLiteral("clean"), false}, {QStringLiteral("corrected"), corrected}}),
         TransformSheetModel::Outcome{K::rewritten, corrected}},
        {"proofread", "/api/v1/proofread", FakeAnswer::json({{QStringLiteral("clean"), false}}),
         TransformSheetModel::Outcome{K::clean, {}}},
        {"polish", "/api/v1/transform",
         FakeAnswer::json({{QStringLiteral("kind"), QStringLiteral("polish")},
                           {QStringLiteral("clean"), true},
                           {QStringLiteral("text"), QStringLiteral("Hey, about the deck.")}}),
         TransformSheetModel::Outcome{K::rewritten, QStringLiteral("Hey, about the deck.")}},
        {"nativize", "/api/v1/transform",
         FakeAnswer::json({{QStringLiteral("kind"), QStringLiteral("nativize")}, {QStringLiteral("clean"), false}}),
         TransformSheetModel::Outcome{K::clean, {}}},
        {"prompt", "/api/v1/transform", FakeAnswer::error(500, QStringLiteral("The rewriter is down.")),
         TransformSheetModel::Outcome{K::failed, QStringLiteral("The rewriter is down.")}},
        {"proofread", "/api/v1/proofread", FakeAnswer::raw(200, "not json", "application/json"),
         TransformSheetModel::Outcome{K::failed, QStringLiteral("Proofreading failed.")}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.transform) + " " + row.outcome->text.toStdString());
        // Three rows use the proofread path, so each row must replace the answer left by the one
        // before.
        fake->on("POST", QString::fromLatin1(row.path), row.answer);
        auto model = sheet(QString::fromLatin1(row.transform));
        QSignalSpy changes(model.get(), &TransformSheetModel::tryChanged);
        model->run();
        // Nothing has turned the event loop since run(), so the running state has to be set inside
        // run() itself and the answer cannot be in yet.
        EXPECT_TRUE(model->running());
        EXPECT_EQ(model->tryLabel(), QStringLiteral("Working"));
        EXPECT_EQ(model->outcomeName(), QString());
        ASSERT_TRUE(tried(*model));
        EXPECT_EQ(model->outcome(), row.outcome);
        EXPECT_EQ(model->outcomeText(), row.outcome->text) << "the service's text as it came, never read as markup";
        EXPECT_EQ(model->tryLabel(), QStringLiteral("See it")) << "the button is back";
        // One signal when the try starts and one when it ends; the outcome and the label change
        // together under the second.
        EXPECT_EQ(changes.size(), 2);
    }
}

TEST_F(TransformSheetTest, ASecondPressWaitsAndAnotherTryClearsTheLastOutcome)
{
    answerRewrites({{QStringLiteral("kind"), QStringLiteral("polish")},
                    {QStringLiteral("clean"), false},
                    {QStringLiteral("text"), QStringLiteral("HEY")}});
    auto model = sheet(QStringLiteral("polish"));
    model->run();
    // Pressed again before the loop turns, so the first try is certainly still running and this
    // call must do nothing.
    model->run();
    ASSERT_TRUE(tried(*model));
    EXPECT_EQ(fake->requests().size(), 1) << "the disabled button: one try at a time";
    EXPECT_EQ(model->outcomeName(), QStringLiteral("rewritten"));

    model->run();
    // Read before the loop turns: the old outcome goes at the press, not when the new answer
    // arrives.
    EXPECT_EQ(model->outcomeName(), QString()) << "pressing again clears the outcome first";
    ASSERT_TRUE(tried(*model));
    EXPECT_EQ(fake->requests().size(), 2);
    EXPECT_EQ(model->outcomeText(), QStringLiteral("HEY"));
}

TEST_F(TransformSheetTest, ASheetClosedWhileItsTryWaitsIsGoneWithoutATrace)
{
    // The stalled answer keeps the try open, so the sheet can be closed in the middle of it.
    fake->on("POST", QStringLiteral("/api/v1/transform"), FakeAnswer::stall());
    auto model = sheet(QStringLiteral("polish"));
    model->run();
    QDeadlineTimer deadline(10'000);
    // The request has to reach the service before the sheet closes; otherwise there would be no
    // open connection whose end could be seen.
    while (fake->requests().isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    ASSERT_EQ(fake->requests().size(), 1);
    model.reset(); // the sheet closes: its try ends with it, and writes into nothing
    // The fake learns of the closed connection through the event loop too, so the loop must go on
    // turning after the sheet is gone.
    QDeadlineTimer closing(10'000);
    while (!fake->closedBeforeAnswer(0) && !closing.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    EXPECT_TRUE(fake->closedBeforeAnswer(0)) << "the request ends with the sheet";
}

TEST_F(TransformSheetTest, TheStepsNameTheTransformAndOnlyProofreadEndsOnThePill)
{
    for (const Transform t : kAllTransforms) {
        // The sheet is a temporary that dies at the end of this statement; the steps are kept as a
        // list of their own.
        const QStringList steps = sheet(toWire(t))->steps();
        ASSERT_EQ(steps.size(), 3);
        EXPECT_EQ(steps[0], localized("transforms.step.select"));
        // The second step uses the fixed service title, not the translated one: for polish it
        // reads "Choose Polish with Voxquill".
        EXPECT_EQ(steps[1], QStringLiteral("Choose ") + Transforms::serviceTitle(t));
        EXPECT_EQ(steps[2],
                  t == Transform::proofread ? localized("transforms.step.card") : localized("transforms.step.replace"));
    }
}

TEST_F(TransformSheetTest, TheChipAndTheCardsFollowTheShortcutLists)
{
    auto model = sheet(QStringLiteral("polish"));
    QSignalSpy keys(model.get(), &TransformSheetModel::keysChanged);
    TransformCards& cards = *pages.cards();
    ASSERT_EQ(cards.rowCount(), 4);
    QStringList order;
    for (int row = 0; row < 4; ++row)
        order << cards.data(cards.index(row), TransformCards::nameRole).toString();
    EXPECT_EQ(order, (QStringList{"proofread", "polish", "prompt", "nativize"}));
    // Row 1 is polish, by the order just checked.
    const QModelIndex polish = cards.index(1);
    QSignalSpy cardChanges(&cards, &QAbstractItemModel::dataChanged);

    struct Row {
        QList<Shortcut> bound;
        int more;
    };
    // The extra count is the list's length less one, and never below zero: none and one key both
    // give 0, two give 1, three give 2.
    for (const Row& row : {Row{{}, 0}, Row{{kF5}, 0}, Row{{kF5, kF6}, 1}, Row{{kF5, kF6, kF7}, 2}}) {
        shortcutSettings.setShortcuts(ShortcutSettings::ShortcutList::polish, row.bound);
        const QString first = row.bound.isEmpty() ? QString() : row.bound.first().displayString(layout);
        EXPECT_EQ(model->firstKey(), first) << "the chip shows the first one only";
        EXPECT_EQ(cards.data(polish, TransformCards::firstKeyRole).toString(), first);
        EXPECT_EQ(cards.data(polish, TransformCards::moreKeysRole).toInt(), row.more);
        EXPECT_EQ(model->slots()->rowCount(), row.bound.size());
    }
    EXPECT_FALSE(model->firstKey().isEmpty());
    // Three of the four rows bind keys and must be announced; the first sets an empty list, which
    // need not count as a change. A lower bound also leaves room for several signals per change.
    EXPECT_GE(keys.size(), 3);
    EXPECT_GE(cardChanges.size(), 3);
    // The comparison works both ways: row 0 must have a note, and rows 1 to 3 must have none.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(cards.data(cards.index(row), TransformCards::noteRole).toString().isEmpty(), row != 0)
            << "only the proofread card carries its note";
}

} // namespace
