// The spotlight's real window on the virtual display with openbox, over the witness: without a
// compositor no window is mapped; with xcompmgr running the screen dims (read back from the root
// window), a click passes through to the witness, and the same click, seen through the real event
// tap, ends the dimming.
#include "pill/bar/BarSpotlight.h"

#include "../platform/linux/X11Peers.h"
#include "hotkeys/HotkeyMonitor.h"
#include "platform/EventSource.h"
#include "platform/OverlayWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace vq {
namespace {

using test::waitUntil;

QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The viewable windows of the screen's size on the display, by xwininfo.
int screenSizedWindows(QSize size)
{
    const QString tree = run(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    const QString geometry = QStringLiteral("%1x%2+0+0").arg(size.width()).arg(size.height());
    int n = 0;
    for (const QString& line : tree.split('\n'))
        if (line.contains(QStringLiteral("\"Voxquill\"")) && line.contains(geometry)) {
            const QString id = line.trimmed().section(' ', 0, 0);
            if (run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}).contains(QStringLiteral("IsViewable")))
                ++n;
        }
    return n;
}

// The grey level of a point of the root window as the screen shows it.
int greyAt(QPoint at)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QImage shot = screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage();
    return shot.isNull() ? -1 : qGray(shot.pixel(0, 0));
}

class BarSpotlightX11Test : public test::X11Test {
protected:
    BarSpotlightX11Test()
    {
        BarSpotlight::Links links;
        links.makeWindow = [] { return makeScreenOverlayWindow(); };
        links.composited = [] { return desktopComposited(); };
        links.watchPresses = [this](bool on) { monitor.watchPresses(on); };
        spotlight = std::make_unique<BarSpotlight>(std::move(links));
        QObject::connect(&monitor, &HotkeyMonitor::pressSeen, spotlight.get(), [this] { spotlight->pressSeen(); });
    }
    ~BarSpotlightX11Test() override
    {
        spotlight.reset();
        if (compositor.state() != QProcess::NotRunning) {
            compositor.terminate();
            compositor.waitForFinished(5000);
        }
    }
    bool startCompositor()
    {
        compositor.start(QStringLiteral("xcompmgr"), {});
        return compositor.waitForStarted(5000) && waitUntil([] { return desktopComposited(); });
    }
    QRect screen() const { return QGuiApplication::primaryScreen()->geometry(); }
    std::function<std::optional<QRectF>()> bar() const
    {
        const QRect s = screen();
        return [s] { return std::optional(QRectF(s.center().x() - 115, s.bottom() - 40, 230, 36)); };
    }

    test::Witness witness;
    HotkeyMonitor monitor{makeEventSource()};
    QProcess compositor;
    std::unique_ptr<BarSpotlight> spotlight;
};

TEST_F(BarSpotlightX11Test, WithoutACompositorNoWindowIsMapped)
{
    ASSERT_TRUE(witness.isReady());
    ASSERT_FALSE(desktopComposited());
    spotlight->play(screen(), bar());
    spotlight->beginDrag(screen(), BarDrag::places(QRectF(screen()), {800, 620}), QRectF(700, 700, 16, 16), {300, 300});
    EXPECT_FALSE(spotlight->isShown());
    QTest::qWait(200);
    EXPECT_EQ(screenSizedWindows(screen().size()), 0);
}

TEST_F(BarSpotlightX11Test, WithACompositorTheScreenDimsAndAClickPassesAndEndsIt)
{
    ASSERT_TRUE(witness.isReady());
    ASSERT_TRUE(monitor.start());
    ASSERT_TRUE(startCompositor());
    // Over the witness's white window, away from the places at the bottom of the screen.
    const QString front = run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")});
    const QString shell = run(QStringLiteral("xdotool"),
                              {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), front});
    QPoint origin;
    for (const QString& line : shell.split('\n')) {
        if (line.startsWith(QStringLiteral("X=")))
            origin.setX(line.mid(2).toInt());
        if (line.startsWith(QStringLiteral("Y=")))
            origin.setY(line.mid(2).toInt());
    }
    const QPoint probe = origin + QPoint(200, 150);
    QTest::qWait(300);
    const int before = greyAt(probe);

    // A drag's dim stays until it is ended.
    spotlight->beginDrag(screen(), BarDrag::places(QRectF(screen()), {800, 620}), QRectF(700, 700, 16, 16), {300, 300});
    ASSERT_TRUE(spotlight->isShown());
    EXPECT_TRUE(waitUntil([&] { return screenSizedWindows(screen().size()) == 1; }));
    EXPECT_TRUE(waitUntil([&] { return greyAt(probe) >= 0 && greyAt(probe) < before * 0.6; }))
        << "before " << before << ", now " << greyAt(probe);
    spotlight->stop();
    EXPECT_TRUE(waitUntil([&] { return screenSizedWindows(screen().size()) == 0; }));

    // A play ends at the first click, which still reaches the window underneath.
    spotlight->play(screen(), bar());
    ASSERT_TRUE(spotlight->isShown());
    const int presses = int(witness.lines().count());
    test::xdotool({QStringLiteral("mousemove"), QString::number(probe.x()), QString::number(probe.y()),
                   QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(waitUntil([&] { return !spotlight->isShown(); }, 1000)) << "ended by the click, not by its fade";
    witness.settle();
    bool reached = false;
    const QStringList lines = witness.lines();
    for (int i = presses; i < lines.size(); ++i)
        reached = reached || lines[i].startsWith(QStringLiteral("button-press 1"));
    EXPECT_TRUE(reached) << "the click passed through";
}

} // namespace
} // namespace vq
