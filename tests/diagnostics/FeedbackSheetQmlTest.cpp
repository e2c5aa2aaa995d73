// The feedback sheet drawn for real in the main window (offscreen, Qt Quick's software renderer):
// the placeholder of each kind, Send held back at half opacity for blank text, Ctrl+Return,
// the spinner while sending, the failure row and the thanks with the report's number; and the
// rules of its phase table. Pictures of it editing, failed and sent, with the desktop light and
// dark, are written for a person to look at (VQ_SCREENSHOT_DIR).
#include "account/SignInGate.h"
#include "app/QmlPlugins.h"
#include "core/Defaults.h"
#include "core/Shared.h"
#include "core/Task.h"
#include "diagnostics/FeedbackModel.h"
#include "diagnostics/FeedbackSheetRules.h"
#include "fakes/FakeAppearance.h"
#include "fakes/FakeKeyLayout.h"
#include "onboarding/Onboarding.h"
#include "support/MainWindowParts.h"
#include "support/TestClock.h"
#include "support/ViewTest.h"
#include "window/MainView.h"
#include "window/MainWindowModel.h"
#include "window/TitleBarModel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

using Phase = FeedbackModel::Phase;
using Rules = FeedbackSheetRules;

// Each table entry gives a phase and canSend with the full row expected for them. The row is
// compared as a whole first, then piece by piece through the helpers that take the phase's name,
// so the two ways of asking cannot drift apart.
TEST(FeedbackSheetRulesTest, WhatEachPhaseShows)
{
    using Send = Rules::SendLabel;
    // A row reads, in order: form shown, failure row shown, Send's label, Send enabled, Send's
    // opacity. So failed with canSend false means form and failure row both shown, the title as
    // label, Send disabled and at 0.5. The last entry passes canSend true on purpose: in the sent
    // phase Send stays disabled and at 0.0 whatever canSend says.
    const struct {
        Phase phase;
        bool canSend;
        Rules::Row row;
    } table[] = {
        {Phase::editing, true, {true, false, Send::title, true, 1.0}},
        {Phase::editing, false, {true, false, Send::title, false, 0.5}},
        // canSend is false while sending, yet the spinner stays fully opaque.
        {Phase::sending, false, {true, false, Send::spinner, false, 1.0}},
        {Phase::failed, true, {true, true, Send::title, true, 1.0}},
        {Phase::failed, false, {true, true, Send::title, false, 0.5}},
        {Phase::sent, true, {false, false, Send::none, false, 0.0}},
    };
    for (const auto& t : table) {
        const Rules::Row row = Rules::row(t.phase, t.canSend);
        const QString name = FeedbackModel::phaseName(t.phase);
        EXPECT_EQ(row, t.row) << name.toStdString() << " " << t.canSend;
        // QML reads the same rows by the phase's name.
        EXPECT_EQ(Rules::showsForm(name), t.row.form);
        EXPECT_EQ(Rules::showsFailure(name), t.row.failureRow);
        EXPECT_EQ(Rules::sendShowsSpinner(name), t.row.send == Send::spinner);
        EXPECT_EQ(Rules::sendEnabled(name, t.canSend), t.row.sendEnabled);
        EXPECT_EQ(Rules::sendOpacity(name, t.canSend), t.row.sendOpacity);
    }
}

// Runs a real FeedbackModel behind the real window, with the outside world replaced by links that
// write into this fixture. A report goes from a click or key to fileReport, which records it and
// then waits on the answered event, so a test can look at the sheet while it is sending and choose
// when the answer comes. The members not declared here, such as model and appearance, come from
// the base classes.
class FeedbackSheetQmlTest : public test::ClockTest, protected test::MainWindowParts {
protected:
    FeedbackSheetQmlTest()
    {
        FeedbackModel::Links links;
        links.facts = [] { return FeedbackFacts{}; };
        // The body is recorded before the wait, so sent grows while the phase is still sending.
        // The answer is read after the wait, so a test may set it at any time before it sets the
        // event.
        links.fileReport = [this](QByteArray body) -> QCoro::Task<ServiceResult<qint64>> {
            sent << QJsonDocument::fromJson(body).object();
            // The local copy ties this report to the event that was current when it began and
            // keeps that event alive during the wait, even when a test puts a new one in answered.
            const std::shared_ptr<AsyncEvent> release = answered;
            co_await release->wait();
            co_return answer;
        };
        // The model is built before the window, so view is still null here. Capturing this puts
        // off reading it until a picture is taken.
        links.grabMainWindow = [this]() -> std::optional<QImage> { return view->grabWindow(); };
        links.recentLog = [](double) { return QString(); };
        links.openUrl = [this](const QUrl& url) { opened << url; };
        links.supportAddress = QStringLiteral("support@voxquill.app");
        feedback = std::make_unique<FeedbackModel>(std::move(links));
        MainWindowModel::Links windowLinks;
        // This joins the two models: opening the sheet through the window model prepares the
        // feedback model, which then takes the window's picture.
        windowLinks.prepareFeedback = [this](const QString& surface) { feedback->prepare(surface); };
        model.setLinks(std::move(windowLinks));

        // The window gets plain pointers to these models and owns none of them, so they must
        // outlive it.
        window = makeMainView({.model = &model,
                               .titleBar = &titleBar,
                               .signInGate = &gate,
                               .onboarding = &onboarding,
                               .feedback = feedback.get()});
        // The cast is unchecked: makeMainView has to hand back a QQuickView. The window member
        // keeps ownership and view only borrows.
        view = static_cast<QQuickView*>(window.get());
        view->resize(1200, 780);
        view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
        view->requestActivate(); // the sheet's shortcut works in the window that has the focus
        EXPECT_TRUE(QTest::qWaitForWindowActive(view));
    }
    // The order matters. A report waiting in fileReport uses this fixture's members, so it is
    // released and run to its end first. Then the window goes, and after it the feedback model it
    // points to. With no report under way, the wait is over at once.
    ~FeedbackSheetQmlTest() override
    {
        answered->set(); // a report still on its way ends
        settle([this] { return feedback->phase() != Phase::sending; });
        window.reset();
        feedback.reset();
    }

    // The item of that name in the drawn tree (made by a repeater or a loader too), a visible one
    // first.
    QQuickItem* item(const char* name) const { return test::ViewTest::first(view->rootObject(), QLatin1String(name)); }
    // A missing item counts as not shown, so a false result covers both an item that is hidden, by
    // itself or by a parent, and one that was not created.
    bool shown(const char* name) const
    {
        const QQuickItem* i = item(name);
        return i && i->isVisible();
    }
    // The click goes to the window at the item's centre, not to the item itself, so Qt's own hit
    // testing decides who receives it and a disabled button does not react.
    void click(const char* name)
    {
        QQuickItem* i = item(name);
        ASSERT_TRUE(i) << name;
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                          i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint());
    }
    static void settle(const std::function<bool()>& done) { test::ViewTest::waitFor(done); }
    // The picture arrives some time after the sheet, so both are waited for. A failed ASSERT
    // leaves this helper but not the test, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void open()
    {
        model.openFeedback();
        settle([this] { return item("feedbackSheet") && feedback->hasScreenshot(); });
        ASSERT_TRUE(item("feedbackSheet")) << "the feedback overlay shows the feedback sheet";
    }
    // This and the two helpers below use the item without a null check, so the sheet must be open.
    QString placeholder() const { return item("feedbackPlaceholder")->property("text").toString(); }
    double sendOpacity() const { return item("feedbackSend")->opacity(); }
    bool sendEnabled() const { return item("feedbackSend")->isEnabled(); }
    // Clicking first gives the text box the focus that the keys need. Characters go through
    // Latin-1, so the text must stay within it.
    void typeText(const QString& text)
    {
        click("feedbackText");
        for (const QChar c : text)
            QTest::keyClick(view, c.toLatin1());
    }
    void ctrlReturn() { QTest::keyClick(view, Qt::Key_Return, Qt::ControlModifier); }
    // The same picture with the desktop light and dark: the window does not change.
    void screenshot(const QString& state)
    {
        // The picture waits until the overlay's host is fully opaque, or it could be taken halfway
        // through a fade.
        const QQuickItem* host = item("scrim")->parentItem();
        settle([&] { return host->opacity() == 1.0; });
        view->rootObject()->forceActiveFocus(); // no blinking cursor in the pictures
        test::ViewTest::saveAlwaysLight(*view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                        QStringLiteral("feedback-") + state);
    }

    Onboarding onboarding;
    std::shared_ptr<AsyncEvent> answered = std::make_shared<AsyncEvent>();
    // Holds either a report number or a ClientError. The success number 4127 is what the thanks
    // are searched for.
    ServiceResult<qint64> answer = qint64(4127);
    QList<QJsonObject> sent;
    QList<QUrl> opened;
    std::unique_ptr<FeedbackModel> feedback;
    std::unique_ptr<QWindow> window;
    QQuickView* view = nullptr;
};

TEST_F(FeedbackSheetQmlTest, EachKindHasItsPlaceholderAndBlankTextCannotBeSent)
{
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(shown("screenshotRow")) << "the window's picture arrived";
    // The bug kind comes last, so the picture taken after the loop shows the sheet with bug
    // chosen.
    const struct {
        const char* chip;
        const char* kind;
        const char* key;
    } kinds[] = {{"kind-idea", "idea", "feedback.placeholder.idea"},
                 {"kind-other", "other", "feedback.placeholder.other"},
                 {"kind-bug", "bug", "feedback.placeholder.bug"}};
    for (const auto& k : kinds) {
        click(k.chip);
        EXPECT_EQ(feedback->kindName(), QLatin1String(k.kind));
        EXPECT_TRUE(shown("feedbackPlaceholder"));
        EXPECT_EQ(placeholder(), qtTrId(k.key)) << k.kind;
        EXPECT_FALSE(sendEnabled());
        EXPECT_EQ(sendOpacity(), 0.5);
    }
    screenshot(QStringLiteral("editing"));

    // The placeholder goes by whether the box is empty, Send by whether it holds more than blanks.
    // Two spaces tell the two rules apart.
    typeText(QStringLiteral("  "));
    EXPECT_EQ(feedback->text(), QStringLiteral("  "));
    EXPECT_FALSE(shown("feedbackPlaceholder")) << "blanks are text";
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(sendOpacity(), 0.5);
    ctrlReturn();
    click("feedbackSend");
    EXPECT_EQ(feedback->phase(), Phase::editing);
    EXPECT_TRUE(sent.isEmpty()) << "blank text is never sent";
}

TEST_F(FeedbackSheetQmlTest, CtrlReturnSendsAndTheSheetFollowsTheReport)
{
    ASSERT_NO_FATAL_FAILURE(open());
    typeText(QStringLiteral("the pill hides behind the dock"));
    EXPECT_TRUE(sendEnabled());
    EXPECT_EQ(sendOpacity(), 1.0);

    answer = ClientError::server(QStringLiteral("The service is down."));
    ctrlReturn();
    // The phase changes within the key press itself, so it is checked without waiting. The body
    // reaches fileReport later, hence the wait for sent below.
    ASSERT_EQ(feedback->phase(), Phase::sending) << "Ctrl+Return from the text box sends";
    EXPECT_TRUE(shown("feedbackSending"));
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(sendOpacity(), 1.0);
    settle([this] { return sent.size() == 1; });
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].value(QStringLiteral("whats_wrong")).toString(),
              QStringLiteral("the pill hides behind the dock"));

    answered->set();
    settle([this] { return feedback->phase() == Phase::failed; });
    ASSERT_EQ(feedback->phase(), Phase::failed);
    EXPECT_TRUE(shown("failureRow"));
    EXPECT_TRUE(item("failureBanner")->property("message").toString().contains(QStringLiteral("The service is down.")));
    EXPECT_TRUE(sendEnabled()) << "a failed report can be sent again";
    EXPECT_EQ(sendOpacity(), 1.0);
    screenshot(QStringLiteral("failed"));
    click("emailInstead");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), QStringLiteral("mailto"));

    // The new event must be in place before the click, because fileReport copies the pointer as it
    // starts. With the old one, already set, the sending phase could not be held for the checks.
    answered = std::make_shared<AsyncEvent>();
    answer = qint64(4127);
    click("feedbackSend");
    EXPECT_EQ(feedback->phase(), Phase::sending);
    EXPECT_FALSE(shown("failureRow")) << "sending again hides the failure at once";
    answered->set();
    settle([this] { return feedback->phase() == Phase::sent; });
    ASSERT_EQ(feedback->phase(), Phase::sent);
    EXPECT_FALSE(shown("feedbackForm"));
    EXPECT_TRUE(shown("feedbackThanks"));
    EXPECT_TRUE(item("feedbackThanksDetail")->property("text").toString().contains(QStringLiteral("4127")));
    screenshot(QStringLiteral("sent"));
    click("feedbackDone");
    EXPECT_FALSE(model.overlay()) << "Done closes the sheet";
    EXPECT_EQ(feedback->phase(), Phase::sent) << "closing keeps the model until the next preparation";
}

TEST_F(FeedbackSheetQmlTest, CancelTheCloseButtonAndEscapeFromTheTextCloseTheSheet)
{
    // All three ways run on one model. The exact match with "draft" in the second and third rounds
    // also shows that opening again cleared the text left from the round before.
    for (const char* way : {"feedbackCancel", "feedbackClose", "escape"}) {
        ASSERT_NO_FATAL_FAILURE(open());
        typeText(QStringLiteral("draft"));
        if (QLatin1String(way) == QLatin1String("escape"))
            QTest::keyClick(view, Qt::Key_Escape);
        else
            click(way);
        EXPECT_FALSE(model.overlay()) << way;
        EXPECT_EQ(feedback->text(), QStringLiteral("draft")) << "the model keeps the text until the next preparation";
    }
}

} // namespace
