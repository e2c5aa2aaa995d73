// Run 5: the pill over mousepad. During a held take the pill's window stands above mousepad's
// while mousepad stays the active window, a screen reader reads the pill's state and level, and
// the words still land at mousepad's cursor.
#include "EndToEndTest.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace vq::test;

namespace {

// The window ids of _NET_CLIENT_LIST_STACKING, bottom to top.
QList<quint64> stacking()
{
    const QString line = output(QStringLiteral("xprop"),
                                {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<quint64> ids;
    const QString list = line.section('#', 1);
    for (const QString& id : list.split(',', Qt::SkipEmptyParts))
        ids.append(id.trimmed().toULongLong(nullptr, 0));
    return ids;
}

TEST_F(EndToEndTest, ThePillFloatsAboveTheEditorWithoutTakingItsFocus)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const quint64 editorWindow = editor.window().trimmed().toULongLong();
    const QString pid = QString::number(desktop.app().processId());

    QJsonObject read;
    quint64 active = 0;
    QList<quint64> windows;
    QString pillWindow;
    take(4000, [&] {
        read = pyatspiPill(desktop.app().processId(), {}, desktop.environment());
        active = output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
        windows = stacking();
        pillWindow = output(QStringLiteral("xdotool"),
                            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                             QStringLiteral("--name"), QStringLiteral("^Voxquill$")})
                         .trimmed();
    });

    EXPECT_EQ(active, editorWindow) << "the pill took the focus from mousepad";
    EXPECT_EQ(read.value(QStringLiteral("phase")).toString(), QStringLiteral("recording")) << appLog().toStdString();
    EXPECT_EQ(read.value(QStringLiteral("state")).toString(), QStringLiteral("Recording"));
    EXPECT_TRUE(read.contains(QStringLiteral("level"))) << "no meter read";
    EXPECT_GE(read.value(QStringLiteral("level")).toDouble(-1), 0.0);
    EXPECT_LE(read.value(QStringLiteral("level")).toDouble(2), 1.0);
    EXPECT_TRUE(read.value(QStringLiteral("buttons")).toArray().contains(QStringLiteral("Microphone")));

    // Of this process's visible windows named "Voxquill", the one the window manager keeps in its
    // stacking (the tray's icon window is named so too).
    quint64 pill = 0;
    for (const QString& line : pillWindow.split('\n', Qt::SkipEmptyParts))
        if (windows.contains(line.trimmed().toULongLong()))
            pill = line.trimmed().toULongLong();
    ASSERT_NE(pill, 0u) << "no pill window among " << pillWindow.toStdString();
    ASSERT_TRUE(windows.contains(editorWindow));
    EXPECT_GT(windows.indexOf(pill), windows.indexOf(editorWindow)) << "the pill is not above mousepad";

    EXPECT_TRUE(waitUntil([&] { return editor.text().endsWith(kTranscript); }, kDeliveryMs))
        << "mousepad holds \"" << editor.text().toStdString() << "\"\n"
        << appLog().toStdString();
}

// A key held past five seconds shows the hold tip over the capsule, read by a screen reader, and
// the tip goes with the hold.
TEST_F(EndToEndTest, AKeyHeldFiveSecondsShowsTheHoldTip)
{
    ASSERT_NO_FATAL_FAILURE(startSignedIn());
    const QString title = QStringLiteral("Keep talking hands-free");
    const auto read = [&] {
        return output(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral(VQ_ATSPI_READER), QStringLiteral("text"), title}, desktop.environment())
            .trimmed();
    };
    bool shown = false;
    take(12000, [&] { shown = waitUntil([&] { return read() == title; }, 4000); });
    EXPECT_TRUE(shown) << "no hold tip read at six seconds into the take\n" << appLog().toStdString();
    EXPECT_TRUE(waitUntil([&] { return read().isEmpty(); }, 10000)) << "the hold tip outlived the hold";
}

} // namespace
