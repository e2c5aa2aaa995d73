// Run 6: the pill's messages a person acts on, and the bar dragged to another place. The service
// answers every take with 503, so each take ends in the outage line: its Retry sends the kept take
// again and its ✕ takes the line away, clicked with the pointer while mousepad keeps the focus and
// pressed by a screen reader; resting the pointer on the line shows its detail card. Then the open
// bar is dragged to the left place, where it stays, and the choice is kept.
#include "EndToEndTest.h"
#include "core/Defaults.h"
#include "pill/bar/BarAnchor.h"
#include "pill/bar/BarSettings.h"
#include "support/TestSettings.h"

#include <QJsonArray>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

const QString kRetry = QStringLiteral("Retry");
const QString kDismiss = QStringLiteral("Dismiss");

class PillMessageRunsTest : public EndToEndTest {
protected:
    QStringList serviceArguments() override
    {
        return scriptedService({transcribeRoute(QStringLiteral("respond"), 503)});
    }

    // The reader of the application's windows (atspi-press.py): `what` and a name.
    QString atspi(const QString& what, const QString& name)
    {
        return output(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VQ_ATSPI_READER), what, name},
                      desktop.environment())
            .trimmed();
    }
    // The centre of the pill's button `name` on the screen, as a screen reader finds it.
    QStringList centreOf(const QString& name)
    {
        QStringList at;
        waitUntil(
            [&] {
                at = atspi(QStringLiteral("press"), name).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                return at.size() == 2;
            },
            10000);
        return at;
    }
    quint64 activeWindow()
    {
        return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
    }
    QStringList pillButtons()
    {
        QStringList names;
        for (const QJsonValue& v : pyatspiPill(desktop.app().processId(), {}, desktop.environment())
                                       .value(QStringLiteral("buttons"))
                                       .toArray())
            names.append(v.toString());
        return names;
    }
    int outages() { return int(appLog().count("message pill.msg.outage raised")); }
    void awaitOutage(int count)
    {
        ASSERT_TRUE(waitUntil([&] { return outages() >= count; }, kDeliveryMs)) << appLog().toStdString();
        ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(kRetry); }, 10000)) << readPill().toStdString();
    }
    // The kept take went out again: the fake received one more transcription.
    bool resent(int before)
    {
        return waitUntil([&] { return requestsTo(desktop, kTranscribe) > before; }, 15000);
    }
};

TEST_F(PillMessageRunsTest, TheOutageLineIsRetriedAndDismissedByPointerAndByScreenReader)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    take(3000);
    ASSERT_NO_FATAL_FAILURE(awaitOutage(1));
    EXPECT_TRUE(pillButtons().contains(kDismiss)) << readPill().toStdString();

    // Resting on the line shows its detail card, read by the screen reader.
    const QStringList retryAt = centreOf(kRetry);
    ASSERT_EQ(retryAt.size(), 2) << readPill().toStdString();
    xdotool({QStringLiteral("mousemove"), retryAt[0], retryAt[1]});
    EXPECT_TRUE(waitUntil(
        [&] {
            return atspi(QStringLiteral("text"), QStringLiteral("Service unavailable")) ==
                QLatin1String("Service unavailable");
        },
        5000))
        << "no detail card while the pointer rests on the line";

    // A click on Retry: the take goes out again and mousepad keeps the focus.
    int before = requestsTo(desktop, kTranscribe);
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(resent(before)) << appLog().toStdString();
    QTest::qWait(500);
    EXPECT_EQ(activeWindow(), editorWindow) << "the click took the focus from mousepad";
    ASSERT_NO_FATAL_FAILURE(awaitOutage(2));

    // A click on ✕ takes the line away.
    const QStringList dismissAt = centreOf(kDismiss);
    ASSERT_EQ(dismissAt.size(), 2) << readPill().toStdString();
    xdotool({QStringLiteral("mousemove"), dismissAt[0], dismissAt[1]});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return !pillButtons().contains(kRetry); }, 5000)) << readPill().toStdString();
    EXPECT_EQ(activeWindow(), editorWindow);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("5"), QStringLiteral("5")});

    // The same by a screen reader: Retry sends the take again, ✕ takes the line away.
    take(3000);
    ASSERT_NO_FATAL_FAILURE(awaitOutage(3));
    before = requestsTo(desktop, kTranscribe);
    EXPECT_EQ(atspi(QStringLiteral("do"), kRetry), QLatin1String("pressed"));
    EXPECT_TRUE(resent(before)) << appLog().toStdString();
    ASSERT_NO_FATAL_FAILURE(awaitOutage(4));
    EXPECT_EQ(atspi(QStringLiteral("do"), kDismiss), QLatin1String("pressed"));
    EXPECT_TRUE(waitUntil([&] { return !pillButtons().contains(kRetry); }, 5000)) << readPill().toStdString();
    EXPECT_EQ(activeWindow(), editorWindow);
    EXPECT_EQ(editor.text(), QString()) << "a failed take pasted something";
}

vq::BarAnchor storedAnchor()
{
    vq::Defaults defaults(vq::Defaults::defaultFilePath());
    return vq::test::TestSettings(defaults, vq::test::TestSettings::Scope::own).bar().barAnchor();
}

TEST_F(EndToEndTest, TheOpenBarDraggedToTheLeftStaysThere)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    const qint64 pid = desktop.app().processId();
    QPoint origin;
    ASSERT_TRUE(waitUntil([&] { return (origin = pillOrigin(pid)).x() >= 0; }, 15000)) << "no bar on the screen";
    const QString display = output(QStringLiteral("xdotool"), {QStringLiteral("getdisplaygeometry")}).trimmed();
    const int screenWidth = display.section(' ', 0, 0).toInt();
    ASSERT_GT(screenWidth, 800);
    // The bar's middle stands at the panel's middle, 10 above its bottom.
    const QPoint bar = origin + QPoint(400, 620 - 12);
    ASSERT_NEAR(bar.x(), screenWidth / 2, 2);

    // The pointer opens the bar, then presses on it and drags to the left place.
    xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y())});
    QTest::qWait(400);
    xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    const QPoint left(screenWidth / 4 + 9 + 10, bar.y() + 10 - 12);
    for (int step = 1; step <= 20; ++step) {
        const QPoint p = bar + (left - bar) * step / 20;
        xdotool({QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y())});
        QTest::qWait(30);
    }
    QTest::qWait(200);
    xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});

    EXPECT_TRUE(waitUntil([&] { return storedAnchor() == vq::BarAnchor::left; }, 5000))
        << "app.barAnchor was not stored as left\n"
        << appLog().toStdString();
    QPoint after;
    EXPECT_TRUE(waitUntil([&] { return (after = pillOrigin(pid)).x() == screenWidth / 4 - 20; }, 5000))
        << "the panel stands at x " << after.x();
    EXPECT_EQ(output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong(),
              editorWindow)
        << "the drag took the focus from mousepad";
}

} // namespace
