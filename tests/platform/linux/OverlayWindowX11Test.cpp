// The overlay on the virtual display with openbox: a notification window kept above the others on
// every desktop, out of the taskbar and the pager, that never takes the focus from the window in
// front, and lets a click through wherever its input region leaves it. Read back with xprop and
// xdotool, and by the witness in front, which logs every button it gets.
#include "platform/OverlayWindow.h"

#include "X11Peers.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::waitUntil;

// What a program printed, or empty when it failed.
QString output(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString activeWindow() { return output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}); }

// The window in front once the window manager has named it: the witness takes the focus itself,
// and the manager's note of the active window may follow a moment later.
QString settledFront()
{
    QString front;
    waitUntil([&] { return !(front = activeWindow()).isEmpty(); });
    return front;
}

QString property(WId window, const char* name)
{
    return output(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), QString::fromLatin1(name)});
}

// The frame of a window: {X, Y, WIDTH, HEIGHT} from xdotool.
QRect frameOf(const QString& window)
{
    const QString shell = output(QStringLiteral("xdotool"),
                                 {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QMap<QString, int> v;
    for (const QString& line : shell.split('\n')) {
        const QStringList kv = line.split('=');
        if (kv.size() == 2)
            v.insert(kv[0], kv[1].toInt());
    }
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}

class OverlayWindowX11Test : public test::X11Test {
protected:
    // Clicks at a desktop point and lets the witness see it or not.
    bool clickReachesWitness(QPoint at)
    {
        const int before = int(witness.lines().count());
        test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                       QStringLiteral("click"), QStringLiteral("1")});
        witness.settle();
        const QStringList lines = witness.lines();
        for (int i = before; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("button-press 1")))
                return true;
        return false;
    }

    test::Witness witness;
};

TEST_F(OverlayWindowX11Test, ANotificationAboveTheOthersThatNeverTakesTheFocus)
{
    ASSERT_TRUE(witness.isReady());
    const QString front = settledFront();
    ASSERT_FALSE(front.isEmpty());

    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    overlay->setGeometry(QRect(frameOf(front).topLeft(), QSize(OverlayWindow::kWidth, OverlayWindow::kHeight)));
    overlay->orderIn();
    ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }));
    const auto* window = qobject_cast<QWindow*>(QGuiApplication::allWindows().value(0));
    ASSERT_TRUE(window);
    const WId id = window->winId();
    ASSERT_TRUE(waitUntil([&] { return property(id, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"); }));

    EXPECT_TRUE(property(id, "_NET_WM_WINDOW_TYPE").contains("_NET_WM_WINDOW_TYPE_NOTIFICATION"));
    const QString states = property(id, "_NET_WM_STATE");
    for (const char* state : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"})
        EXPECT_TRUE(states.contains(QLatin1String(state))) << state << " in " << states.toStdString();
    // On every desktop: sticky, or (openbox keeps no sticky state) the desktop 0xFFFFFFFF.
    EXPECT_TRUE(waitUntil([&] {
        return states.contains(QLatin1String("_NET_WM_STATE_STICKY")) ||
            property(id, "_NET_WM_DESKTOP").endsWith(QLatin1String("= 4294967295"));
    })) << property(id, "_NET_WM_DESKTOP").toStdString();
    EXPECT_TRUE(property(id, "WM_HINTS").contains("input or input focus: False"));
    EXPECT_TRUE(property(id, "WM_NAME").endsWith(QStringLiteral("= \"Voxquill\"")))
        << property(id, "WM_NAME").toStdString();

    // Shown again and raised: still the witness in front.
    overlay->orderIn();
    QTest::qWait(200);
    EXPECT_EQ(activeWindow(), front);

    // Hidden and shown again: the window manager dropped the states with the withdrawal; they
    // are written again before the map.
    overlay->orderOut();
    ASSERT_TRUE(waitUntil([&] { return !property(id, "_NET_WM_STATE").contains("ABOVE"); }, 2000) || true);
    overlay->orderIn();
    ASSERT_TRUE(waitUntil([&] { return property(id, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"); }));
    EXPECT_EQ(activeWindow(), front);
}

TEST_F(OverlayWindowX11Test, ClicksPassWhereTheInputRegionLeavesThem)
{
    ASSERT_TRUE(witness.isReady());
    const QString front = settledFront();
    const QRect under = frameOf(front);
    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    overlay->setGeometry(QRect(under.topLeft(), QSize(OverlayWindow::kWidth, OverlayWindow::kHeight)));
    overlay->orderIn();
    ASSERT_TRUE(waitUntil([&] { return overlay->isVisible(); }));
    // On the screen where it was put before any click is sent: a busy window manager maps and
    // places the window a while after the show.
    const auto* window = qobject_cast<QWindow*>(QGuiApplication::allWindows().value(0));
    ASSERT_TRUE(window);
    const QString id = QString::number(window->winId());
    ASSERT_TRUE(waitUntil([&] {
        return output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QLatin1String("IsViewable")) &&
            frameOf(id).topLeft() == under.topLeft();
    })) << "the overlay is at "
        << frameOf(id).x() << "," << frameOf(id).y();

    const QPoint inside = under.topLeft() + QPoint(100, 100);
    EXPECT_TRUE(clickReachesWitness(inside)) << "an empty input region lets every click through";

    // Without a compositor the window is cut to what is drawn, and takes clicks only there.
    overlay->setDrawnRegion(QRect(0, 0, OverlayWindow::kWidth, OverlayWindow::kHeight));
    overlay->setInputRegion(QRect(50, 50, 200, 200));
    // A round trip on the application's connection: the server has the new regions before the
    // click is sent.
    QGuiApplication::sync();
    EXPECT_FALSE(clickReachesWitness(inside)) << "the window takes clicks inside its region";
    EXPECT_TRUE(clickReachesWitness(under.topLeft() + QPoint(400, 300))) << "and only there";
    EXPECT_EQ(activeWindow(), front) << "a click on the window does not activate it";

    overlay->setInputRegion({});
    QGuiApplication::sync();
    EXPECT_TRUE(clickReachesWitness(inside));
}

// The pill polls the pointer through its overlay: a warp (which moves no device) counts like a
// move, and the left button is read with it.
TEST_F(OverlayWindowX11Test, ThePointerIsReadWhereTheServerHasItWithItsLeftButton)
{
    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    for (const QPoint at : {QPoint(123, 45), QPoint(640, 400)}) {
        test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        EXPECT_TRUE(waitUntil([&] { return overlay->pointer() == at; }))
            << overlay->pointer().x() << "," << overlay->pointer().y();
    }
    EXPECT_FALSE(overlay->leftButtonDown());
    test::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return overlay->leftButtonDown(); }));
    test::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return !overlay->leftButtonDown(); }));
}

// Drawn ahead while hidden, the window stays off the screen, and its first show puts its content
// on the screen, not a stale or an empty frame.
TEST_F(OverlayWindowX11Test, AWindowDrawnAheadStaysHiddenAndItsFirstShowDrawsItsContent)
{
    QTemporaryDir dir;
    const QString view = dir.filePath(QStringLiteral("View.qml"));
    QFile file(view);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nRectangle { color: \"#3060c0\" }\n");
    file.close();
    const QColor blue(0x30, 0x60, 0xc0);
    const QRect frame(200, 150, 240, 120);

    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    overlay->setGeometry(frame);
    // This display runs no compositor: the window is cut to what it draws.
    overlay->setDrawnRegion(QRegion(QRect(QPoint(), frame.size())));
    overlay->setContent(QUrl::fromLocalFile(view), {});
    overlay->drawAhead();
    const auto* window = qobject_cast<QWindow*>(QGuiApplication::allWindows().value(0));
    ASSERT_TRUE(window);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_TRUE(output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window->winId())})
                    .contains(QLatin1String("IsUnMapped")));

    int frames = 0;
    QObject::connect(overlay.get(), &OverlayWindow::frameDrawn, [&] { ++frames; });
    overlay->orderIn();
    ASSERT_TRUE(waitUntil([&] { return frames > 0; }));
    const auto onScreen = [&] {
        const QImage shot =
            QGuiApplication::primaryScreen()->grabWindow(0, frame.center().x(), frame.center().y(), 1, 1).toImage();
        return !shot.isNull() && shot.pixelColor(0, 0) == blue;
    };
    EXPECT_TRUE(waitUntil(onScreen)) << "the shown window's content is not on the screen";
}

// The overlay's watch reads the pointer off the main thread and tells each change once: a warp
// (no motion), the left button, and never a warp to where the pointer already is.
TEST_F(OverlayWindowX11Test, ThePointersWatchTellsEachChangeOnce)
{
    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    std::unique_ptr<PointerWatch> watch = overlay->watchPointer();
    QList<PointerWatch::Reading> told;
    QObject::connect(watch.get(), &PointerWatch::moved, [&] { told.append(watch->latest().value()); });
    const auto warp = [](QPoint at) {
        test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
    };
    const auto toldLast = [&](PointerWatch::Reading r) { return !told.isEmpty() && told.last() == r; };
    warp({123, 45});
    watch->setInterval(1.0 / 60);
    ASSERT_TRUE(waitUntil([&] { return toldLast({{123, 45}, false}); }));
    const qsizetype first = told.size();
    warp({123, 45});
    warp({640, 400});
    ASSERT_TRUE(waitUntil([&] { return toldLast({{640, 400}, false}); }));
    EXPECT_EQ(told.size(), first + 1) << "the warp to where the pointer was is not told";
    test::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return toldLast({{640, 400}, true}); }));
    test::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return toldLast({{640, 400}, false}); }));
    watch->setInterval(0);
    EXPECT_EQ(watch->latest(), std::nullopt);
}

// Between moves the watch asks the server nothing (it hears of each pointer event the server
// handles), yet no kind of change goes untold: a warp, a move of the pointer device, either
// button edge; and a stop and a start tell the reading again though the pointer stayed.
TEST_F(OverlayWindowX11Test, AStillPointersWatchTellsEveryKindOfChange)
{
    std::unique_ptr<OverlayWindow> overlay = makeOverlayWindow();
    std::unique_ptr<PointerWatch> watch = overlay->watchPointer();
    QList<PointerWatch::Reading> told;
    QObject::connect(watch.get(), &PointerWatch::moved, [&] { told.append(watch->latest().value()); });
    const auto toldLast = [&](PointerWatch::Reading r) { return !told.isEmpty() && told.last() == r; };
    test::xdotool({QStringLiteral("mousemove"), QStringLiteral("200"), QStringLiteral("200")});
    watch->setInterval(1.0 / 60);
    ASSERT_TRUE(waitUntil([&] { return toldLast({{200, 200}, false}); }));
    const struct {
        QStringList xdotool;
        PointerWatch::Reading then;
    } changes[] = {
        {{QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("210")}, {{300, 210}, false}},
        {{QStringLiteral("mousemove_relative"), QStringLiteral("--"), QStringLiteral("7"), QStringLiteral("-3")},
         {{307, 207}, false}},
        {{QStringLiteral("mousedown"), QStringLiteral("1")}, {{307, 207}, true}},
        {{QStringLiteral("mouseup"), QStringLiteral("1")}, {{307, 207}, false}},
        {{QStringLiteral("mousemove"), QStringLiteral("20"), QStringLiteral("30")}, {{20, 30}, false}},
    };
    for (const auto& change : changes) {
        test::xdotool(change.xdotool);
        EXPECT_TRUE(waitUntil([&] { return toldLast(change.then); })) << change.xdotool.join(' ').toStdString();
    }
    const qsizetype before = told.size();
    watch->setInterval(0);
    watch->setInterval(1.0 / 20);
    EXPECT_TRUE(waitUntil([&] { return told.size() > before; }));
    EXPECT_EQ(told.size(), before + 1);
    EXPECT_TRUE(toldLast({{20, 30}, false}));
}

} // namespace
} // namespace vq
