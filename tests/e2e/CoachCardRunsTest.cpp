// A coached take's card on the pill, on real peers. The fake holds back the poll that would bring
// the coach's final answer, so the card on the pill is the lead the stream brought while the
// coach is still at work. Untouched it leaves by itself after the standard dwell (10 s); with the
// pointer resting on it, it stays, and it leaves once the pointer has gone.
#include "EndToEndTest.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

class CoachCardRunsTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        // The stream starts at pending: its first two polls bring the lead and a further finding at
        // once, and the poll after them, which would bring the final answer, is held.
        const QJsonObject final{{QStringLiteral("language"), QStringLiteral("en")},
                                {QStringLiteral("saidInEnglish"), QJsonArray()},
                                {QStringLiteral("celebrationPending"), false}};
        return scriptedService({QJsonObject{{QStringLiteral("method"), QStringLiteral("POST")},
                                            {QStringLiteral("path"), QStringLiteral("/api/v1/coach")},
                                            {QStringLiteral("afterRequests"), 2},
                                            {QStringLiteral("delayMs"), 45000},
                                            {QStringLiteral("json"), final}}});
    }
    QString phase()
    {
        return pyatspiPill(desktop.app().processId(), {}, desktop.environment())
            .value(QStringLiteral("phase"))
            .toString();
    }
    // Takes and waits for the coach's card; answers the moment it was first read.
    void awaitCard(QElapsedTimer& since)
    {
        take(2500);
        ASSERT_TRUE(waitUntil([&] { return phase() == QLatin1String("tip"); }, kDeliveryMs))
            << readPill().toStdString() << appLog().toStdString();
        since.start();
        // The coach's answer is not in yet: nothing is filed on the take's entry.
        for (const QJsonObject& e : historyEntries())
            EXPECT_FALSE(e.contains(QStringLiteral("tip"))) << coachRequests().toStdString() << appLog().toStdString();
    }
    // The coach requests the fake has seen, one body a line: what a failure was answered from.
    QString coachRequests()
    {
        QString lines;
        for (const QJsonObject& r : desktop.requests())
            if (r.value(QStringLiteral("path")).toString().startsWith(QLatin1String("/api/v1/coach")))
                lines += QString::fromUtf8(
                             QJsonDocument(r.value(QStringLiteral("json")).toObject()).toJson(QJsonDocument::Compact)) +
                    QLatin1Char('\n');
        return lines;
    }
    QStringList centreOf(const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("press"), name}, desktop.environment())
            .trimmed()
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
};

TEST_F(CoachCardRunsTest, AnUntouchedCardLeavesAfterItsDwellWhileTheCoachStillWorks)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer shown;
    ASSERT_NO_FATAL_FAILURE(awaitCard(shown));

    ASSERT_TRUE(waitUntil([&] { return phase() != QLatin1String("tip"); }, 20000)) << readPill().toStdString();
    const double gone = shown.elapsed() / 1000.0;
    EXPECT_GT(gone, 7.5);
    EXPECT_LT(gone, 13.0);
}

TEST_F(CoachCardRunsTest, ACardUnderThePointerStaysAndLeavesAfterThePointerGoes)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer shown;
    ASSERT_NO_FATAL_FAILURE(awaitCard(shown));
    // The card's line, as a screen reader finds it.
    const QStringList buttons = pillButtons();
    ASSERT_FALSE(buttons.isEmpty()) << readPill().toStdString();
    const QStringList at = centreOf(buttons.first());
    ASSERT_EQ(at.size(), 2) << readPill().toStdString();
    xdotool({QStringLiteral("mousemove"), at[0], at[1]});

    QTest::qWait(15000);
    EXPECT_EQ(phase(), QLatin1String("tip")) << "the card left with the pointer resting on it";

    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    QElapsedTimer left;
    left.start();
    ASSERT_TRUE(waitUntil([&] { return phase() != QLatin1String("tip"); }, 20000)) << readPill().toStdString();
    EXPECT_LT(left.elapsed(), 14000);
}

} // namespace

namespace {

// The follow-up chat of a card on the real pill: a click opens the card, its question field gives the
// pill the keyboard, Return sends the question with an empty history and the coach's answer shows
// beside the card; Escape gives the keyboard back to mousepad.
class CoachChatRunsTest : public EndToEndTest {
protected:
    QString reader(const QString& what, const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VQ_ATSPI_READER), what, name},
                      desktop.environment())
            .trimmed();
    }
    QStringList centre(const QString& what, const QString& name)
    {
        QStringList at;
        waitUntil(
            [&] {
                at = reader(what, name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                return at.size() == 2;
            },
            10000);
        return at;
    }
    void click(const QStringList& at)
    {
        xdotool({QStringLiteral("mousemove"), at[0], at[1]});
        // The pill takes clicks once its pointer sampling has seen the pointer over it.
        QTest::qWait(700);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    }
    // The roles of the shown elements named `name`.
    QStringList roles(const QString& name)
    {
        return reader(QStringLiteral("role"), name).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Waits for the coach's card on the pill and answers the name of its collapsed line ("" when
    // none came).
    QString awaitCardLine()
    {
        QString line;
        waitUntil(
            [&] {
                const QJsonObject pill = pyatspiPill(desktop.app().processId(), {}, desktop.environment());
                const QJsonArray buttons = pill.value(QStringLiteral("buttons")).toArray();
                if (pill.value(QStringLiteral("phase")).toString() == QLatin1String("tip") && !buttons.isEmpty())
                    line = buttons.first().toString();
                return !line.isEmpty();
            },
            kDeliveryMs);
        return line;
    }
    QString activeWindow() { return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed(); }
    QString activeWindowName()
    {
        return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
            .trimmed();
    }
};

TEST_F(CoachChatRunsTest, AQuestionTypedIntoTheCardIsAnsweredAndEscapeGivesTheKeyboardBack)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    const QString editorWindow = activeWindow();
    ASSERT_TRUE(activeWindowName().contains(QLatin1String("Mousepad"))) << activeWindowName().toStdString();
    take(2500);
    const QString cardLine = awaitCardLine();
    ASSERT_FALSE(cardLine.isEmpty()) << readPill().toStdString() << appLog().toStdString();

    // The card's line opens the card (the pointer resting on it holds it meanwhile); its question
    // field opens the chat.
    const QStringList line = centre(QStringLiteral("press"), cardLine);
    ASSERT_EQ(line.size(), 2) << readPill().toStdString();
    click(line);
    const QStringList ask = centre(QStringLiteral("press"), QStringLiteral("Ask the coach about this"));
    ASSERT_EQ(ask.size(), 2) << readPill().toStdString();
    click(ask);
    ASSERT_TRUE(waitUntil([&] { return activeWindow() != editorWindow; }, 5000))
        << "the pill did not take the keyboard";

    xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("Is it formal?")});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QJsonObject question;
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QJsonObject& r : desktop.requests())
                if (r.value(QStringLiteral("path")).toString() == QLatin1String("/api/v1/coach/followup"))
                    question = r.value(QStringLiteral("json")).toObject();
            return !question.isEmpty();
        },
        10000))
        << appLog().toStdString();
    EXPECT_EQ(question.value(QStringLiteral("question")).toString(), QStringLiteral("Is it formal?"));
    EXPECT_TRUE(question.value(QStringLiteral("history")).isArray());
    EXPECT_TRUE(question.value(QStringLiteral("history")).toArray().isEmpty());
    EXPECT_TRUE(waitUntil(
        [&] {
            return reader(QStringLiteral("text"), QStringLiteral("Try it in")) ==
                QLatin1String("Try it in your next message.");
        },
        10000))
        << "the answer did not show beside the card";

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitUntil([&] { return activeWindow() == editorWindow; }, 5000))
        << "mousepad did not get the keyboard back: " << activeWindowName().toStdString();
    EXPECT_TRUE(activeWindowName().contains(QLatin1String("Mousepad"))) << activeWindowName().toStdString();
}

} // namespace

namespace {

// The opened card on the real pill, read by an independent screen reader: the card is named by
// the tip's headline; a click opens it on the coach's explanation as words (the coach's Markdown
// taken out, nothing of it read as markup), one row per aside that opens its finding, and the
// question field. An image the coach names in an explanation is never fetched: a listener of the
// test's own stands where the image points.
class CoachCardOpenRunsTest : public CoachChatRunsTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
        QObject::connect(&listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = listener.nextPendingConnection()) {
                ++fetches;
                peer->deleteLater();
            }
        });
        CoachChatRunsTest::SetUp();
    }
    QStringList serviceArguments() override
    {
        const QString at = QStringLiteral("http://127.0.0.1:%1").arg(listener.serverPort());
        const QJsonObject tip{
            {QStringLiteral("kind"), QStringLiteral("phrasing")},
            {QStringLiteral("score"), 4},
            {QStringLiteral("before"), QStringLiteral("Meet me")},
            {QStringLiteral("after"), QStringLiteral("Let's meet")},
            {QStringLiteral("headline"), QStringLiteral("A warmer opening")},
            {QStringLiteral("explanation"),
             QStringLiteral("**Let's meet** sounds [friendlier](https://example.com/why) in a message.")}};
        const QJsonArray also{
            QJsonObject{
                {QStringLiteral("kind"), QStringLiteral("vocabulary")},
                {QStringLiteral("score"), 2},
                {QStringLiteral("before"), QStringLiteral("noon")},
                {QStringLiteral("after"), QStringLiteral("midday")},
                {QStringLiteral("headline"), QStringLiteral("A plainer word")},
                {QStringLiteral("explanation"),
                 QStringLiteral("**Midday** is *plainer*. ![dot](%1/md.png) <img src=\"%1/html.png\">").arg(at)}},
            QJsonObject{{QStringLiteral("kind"), QStringLiteral("grammar")},
                        {QStringLiteral("score"), 3},
                        {QStringLiteral("before"), QStringLiteral("harbour")},
                        {QStringLiteral("after"), QStringLiteral("harbor")},
                        {QStringLiteral("headline"), QStringLiteral("One spelling throughout")},
                        {QStringLiteral("explanation"), QStringLiteral("Keep to one spelling.")}}};
        const QJsonObject final{{QStringLiteral("language"), QStringLiteral("en")},
                                {QStringLiteral("tip"), tip},
                                {QStringLiteral("also"), also},
                                {QStringLiteral("saidInEnglish"), QJsonArray()},
                                {QStringLiteral("celebrationPending"), false}};
        return scriptedService({QJsonObject{{QStringLiteral("method"), QStringLiteral("POST")},
                                            {QStringLiteral("path"), QStringLiteral("/api/v1/coach")},
                                            {QStringLiteral("json"), final}}});
    }
    // Takes, waits for the card named by the tip's headline and opens it with a click on its line.
    void openCard()
    {
        ASSERT_NO_FATAL_FAILURE(startSignedIn());
        xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
        take(2500);
        const QString cardLine = awaitCardLine();
        ASSERT_FALSE(cardLine.isEmpty()) << readPill().toStdString() << appLog().toStdString();
        // The card is one element named by the tip's headline.
        EXPECT_FALSE(roles(QStringLiteral("A warmer opening")).isEmpty()) << readPill().toStdString();
        const QStringList line = centre(QStringLiteral("press"), cardLine);
        ASSERT_EQ(line.size(), 2) << readPill().toStdString();
        click(line);
    }

    QTcpServer listener;
    int fetches = 0;
};

TEST_F(CoachCardOpenRunsTest, AClickOpensTheCoachsWordsARowPerAsideAndTheQuestionFieldAndFetchesNoImage)
{
    ASSERT_NO_FATAL_FAILURE(openCard());
    EXPECT_TRUE(waitUntil(
        [&] {
            return reader(QStringLiteral("text"), QStringLiteral("Let's meet sounds")) ==
                QLatin1String("Let's meet sounds friendlier in a message.");
        },
        10000))
        << "the explanation's words: " << reader(QStringLiteral("text"), QStringLiteral("Let's meet")).toStdString();
    EXPECT_FALSE(reader(QStringLiteral("press"), QStringLiteral("Ask the coach about this")).isEmpty())
        << "no question field";

    // A row per aside; a click on one opens its finding, and the lead becomes a row.
    const QStringList spelling = centre(QStringLiteral("press"), QStringLiteral("One spelling throughout"));
    EXPECT_EQ(spelling.size(), 2) << readPill().toStdString();
    const QStringList aside = centre(QStringLiteral("press"), QStringLiteral("A plainer word"));
    ASSERT_EQ(aside.size(), 2) << readPill().toStdString();
    click(aside);
    QString words;
    ASSERT_TRUE(waitUntil(
        [&] {
            words = reader(QStringLiteral("text"), QStringLiteral("Midday is"));
            return !words.isEmpty();
        },
        10000))
        << readPill().toStdString();
    EXPECT_TRUE(words.startsWith(QLatin1String("Midday is plainer."))) << words.toStdString();
    EXPECT_FALSE(words.contains(QLatin1Char('*'))) << words.toStdString();
    EXPECT_FALSE(words.contains(QLatin1String("]("))) << words.toStdString();
    EXPECT_FALSE(words.contains(QLatin1String("md.png"))) << "the image is dropped: " << words.toStdString();
    EXPECT_EQ(roles(QStringLiteral("A plainer word")).filter(QStringLiteral("button")), QStringList())
        << "the opened aside is no longer a row";
    EXPECT_FALSE(centre(QStringLiteral("press"), QStringLiteral("A warmer opening")).isEmpty());

    // Time for a fetch the view might have started: none reaches the listener.
    QTest::qWait(2000);
    EXPECT_EQ(fetches, 0) << "the card fetched an image the coach named";
}

} // namespace

namespace {

// The card's see-all link on the real binary: the main window comes up over the take's
// suggestions card, which Escape closes.
class CoachSeeAllRunsTest : public CoachChatRunsTest { };

TEST_F(CoachSeeAllRunsTest, SeeAllBringsUpTheTakesSuggestionsCardWhichEscapeCloses)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});
    take(2500);
    const QString cardLine = awaitCardLine();
    ASSERT_FALSE(cardLine.isEmpty()) << readPill().toStdString() << appLog().toStdString();
    const QStringList line = centre(QStringLiteral("press"), cardLine);
    ASSERT_EQ(line.size(), 2) << readPill().toStdString();
    click(line);
    const QStringList seeAll = centre(QStringLiteral("press"), QStringLiteral("See all suggestions"));
    ASSERT_EQ(seeAll.size(), 2) << readPill().toStdString();
    click(seeAll);

    // The window's card, named by the take's lead finding, over the window.
    ASSERT_TRUE(
        waitUntil([&] { return roles(QStringLiteral("A warmer opening")).contains(QLatin1String("dialog")); }, 15000))
        << "roles: " << roles(QStringLiteral("A warmer opening")).join(QLatin1Char(',')).toStdString()
        << appLog().toStdString();
    EXPECT_TRUE(roles(QStringLiteral("A plainer word")).contains(QLatin1String("push button")))
        << "the aside's row in the suggestions card: "
        << roles(QStringLiteral("A plainer word")).join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(waitUntil([&] { return activeWindowName().contains(QLatin1String("Voxquill")); }, 5000))
        << activeWindowName().toStdString();

    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(
        waitUntil([&] { return !roles(QStringLiteral("A warmer opening")).contains(QLatin1String("dialog")); }, 5000))
        << "Escape left the suggestions card open";
}

} // namespace
