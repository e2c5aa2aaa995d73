// The open bar's row on the real binary: the pointer coming to the resting mark opens the bar, a
// screen reader lists its buttons by their captions, a click on hide opens its sheet and a second
// closes it, and a click on dictate starts a hands-free take while mousepad keeps the focus; during
// the take a small microphone follows the pointer, and it goes soon after the take. Hidden for a
// minute from the hide sheet, the bar leaves the screen.
#include "EndToEndTest.h"
#include "pill/bar/BarLayout.h"
#include "pill/bar/FloatBar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

TEST_F(EndToEndTest, TheBarOpensUnderThePointerAndItsDictateButtonStartsAHandsFreeTake)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    const qint64 pid = desktop.app().processId();
    QPoint origin;
    ASSERT_TRUE(waitUntil([&] { return (origin = pillOrigin(pid)).x() >= 0; }, 15000)) << "no bar on the screen";

    // The pointer on the resting mark wakes the bar and opens it.
    const QPoint mark = origin + QPoint(400, 620 - 12);
    xdotool({QStringLiteral("mousemove"), QString::number(mark.x()), QString::number(mark.y())});
    QStringList names;
    ASSERT_TRUE(waitUntil(
        [&] {
            names = pillButtons();
            return names.contains(QStringLiteral("Voxquill")) && names.contains(QStringLiteral("Hide the bar"));
        },
        10000))
        << "the open bar's buttons did not show: " << readPill().toStdString();
    // The mark and the six buttons, each named by its caption.
    for (const QString& caption : {QStringLiteral("Paste last dictation"), QStringLiteral("Transforms")})
        EXPECT_TRUE(names.contains(caption)) << caption.toStdString() << " not in " << names.join('|').toStdString();
    EXPECT_TRUE(names.filter(QStringLiteral("Dictate hands-free (")).size() == 1) << names.join('|').toStdString();
    EXPECT_TRUE(names.filter(QStringLiteral(" cleanup")).size() == 1) << names.join('|').toStdString();
    EXPECT_TRUE(names.filter(QStringLiteral("ranslat")).size() == 1) << names.join('|').toStdString();

    const auto click = [&](vq::ButtonID id) {
        const QPoint at = origin +
            vq::FloatBar::buttonRect(id, vq::BarLayout::make(vq::BarAnchor::center), std::nullopt).center().toPoint();
        xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        QTest::qWait(300);
        xdotool({QStringLiteral("click"), QStringLiteral("1")});
    };

    // Hide opens its sheet over the bar; a second click closes it.
    click(vq::ButtonID::hide);
    EXPECT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("One minute")); }, 10000))
        << "the hide sheet did not open: " << readPill().toStdString();
    click(vq::ButtonID::hide);
    EXPECT_TRUE(waitUntil([&] { return !pillButtons().contains(QStringLiteral("One minute")); }, 10000))
        << "the hide sheet did not close: " << readPill().toStdString();

    // A click on dictate: a hands-free take, the focus left in mousepad.
    click(vq::ButtonID::dictate);
    EXPECT_TRUE(appLogHas("take started — hands-free")) << appLog().toStdString();
    EXPECT_EQ(output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong(),
              editorWindow)
        << "the bar took the focus from mousepad";

    // The microphone at the pointer: 28 x 28, right of and below the pointer's tip.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("500"), QStringLiteral("400")});
    std::optional<QRect> mic;
    EXPECT_TRUE(waitUntil([&] { return (mic = appOverlay(pid, 28)) && *mic == QRect(508, 395, 28, 28); }, 5000))
        << "the pointer microphone stands at "
        << (mic ? QStringLiteral("%1,%2 %3x%4").arg(mic->x()).arg(mic->y()).arg(mic->width()).arg(mic->height())
                : QStringLiteral("nowhere"))
               .toStdString();
    // Discarding the take takes it away.
    EXPECT_EQ(pressPillButton(QStringLiteral("Discard")), QStringLiteral("Discard")) << readPill().toStdString();
    EXPECT_TRUE(waitUntil([&] { return !appOverlay(pid, 28); }, 3000)) << "the pointer microphone stayed";

    // Hidden for a minute: the bar leaves the screen.
    xdotool({QStringLiteral("mousemove"), QString::number(mark.x()), QString::number(mark.y())});
    ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("Hide the bar")); }, 10000))
        << "the bar did not open again: " << readPill().toStdString();
    click(vq::ButtonID::hide);
    ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(QStringLiteral("One minute")); }, 10000))
        << "the hide sheet did not open: " << readPill().toStdString();
    EXPECT_EQ(pressPillButton(QStringLiteral("One minute")), QStringLiteral("One minute"));
    EXPECT_TRUE(waitUntil([&] { return pillOrigin(pid).x() < 0; }, 10000)) << "the bar stayed on the screen";
}

} // namespace
