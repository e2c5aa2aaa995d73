// The bar's recent sheet on the real binary: after a take, resting the pointer on the open bar's
// paste place opens the sheet, a screen reader reads the dictation on its row, and pressing the
// row pastes it again into mousepad, which keeps the focus.
#include "EndToEndTest.h"
#include "pill/BarLayout.h"
#include "pill/FloatBar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

TEST_F(EndToEndTest, TheRecentSheetPastesTheLastDictationAgain)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    take(3000);
    ASSERT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    const qint64 pid = desktop.app().processId();
    QPoint origin;
    ASSERT_TRUE(waitUntil([&] { return (origin = pillOrigin(pid)).x() >= 0; }, 15000)) << "no bar on the screen";

    // Wake the bar, then rest on its paste place.
    const QPoint bar = origin + QPoint(400, 620 - 12);
    xdotool({QStringLiteral("mousemove"), QString::number(bar.x()), QString::number(bar.y())});
    QTest::qWait(500);
    const QPointF paste = vq::FloatBar::buttonRect(vq::ButtonID::paste, vq::BarLayout::make(vq::BarAnchor::center),
                                                   std::nullopt)
                              .center();
    const QPoint at = origin + paste.toPoint();
    xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});

    ASSERT_TRUE(waitUntil([&] { return pillButtons().contains(kTranscript); }, 10000))
        << "the recent sheet did not list the dictation: " << readPill().toStdString();
    EXPECT_EQ(pressPillButton(kTranscript), kTranscript);
    EXPECT_TRUE(waitUntil([&] { return editor.text().count(kTranscript) == 2; }, 15000))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
    EXPECT_EQ(output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong(),
              editorWindow)
        << "the sheet took the focus from mousepad";
}

} // namespace
