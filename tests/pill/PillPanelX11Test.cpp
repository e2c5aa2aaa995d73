// The pill panel in its real window on the virtual display with openbox, over the witness (an
// application in front that logs every button it gets): the recording pill shows at the bottom of
// the screen without taking the focus, a click beside the pill reaches the witness, and a click
// on the pill's microphone button is the pill's.
#include "pill/PillPanel.h"

#include "../platform/linux/X11Peers.h"
#include "app/Settings.h"
#include "core/Defaults.h"
#include "pill/PillState.h"
#include "pill/TranslateMode.h"
#include "platform/OverlayWindow.h"

#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(VoxquillPlugin)

namespace vq {
namespace {

using test::waitUntil;

QString output(const QStringList& arguments)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), arguments);
    if (!p.waitForFinished(5000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString activeWindow() { return output({QStringLiteral("getactivewindow")}); }

QRect frameOf(const QString& window)
{
    QMap<QString, int> v;
    for (const QString& line :
         output({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window}).split('\n')) {
        const QStringList kv = line.split('=');
        if (kv.size() == 2)
            v.insert(kv[0], kv[1].toInt());
    }
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}

class PillPanelX11Test : public test::X11Test {
protected:
    PillPanelX11Test()
    {
        PillPanel::Links links;
        links.makeWindow = [] { return makeOverlayWindow(); };
        links.translate = &translate;
        links.touched = [this] { ++touches; };
        panel = std::make_unique<PillPanel>(pill, std::move(links));
    }

    bool clickReachesWitness(QPoint at)
    {
        const qsizetype before = witness.lines().size();
        test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())});
        // The panel samples the pointer 30 times a second: let it see where the pointer is.
        QTest::qWait(250);
        test::xdotool({QStringLiteral("click"), QStringLiteral("1")});
        witness.settle();
        QTest::qWait(100);
        const QStringList lines = witness.lines();
        for (qsizetype i = before; i < lines.size(); ++i)
            if (lines[i].startsWith(QStringLiteral("button-press 1")))
                return true;
        return false;
    }

    test::Witness witness;
    Defaults defaults;
    Settings settings{defaults};
    TranslateMode translate{settings, [] {}};
    int touches = 0;
    PillState pill;
    std::unique_ptr<PillPanel> panel;
};

TEST_F(PillPanelX11Test, TheRecordingPillFloatsAboveWithoutTheFocusAndLetsClicksBesideItThrough)
{
    ASSERT_TRUE(witness.isReady());
    const QString front = activeWindow();
    // The witness stands where the pill shows: at the bottom of the screen, across its middle.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    test::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), front,
                   QString::number(screen.center().x() - 400), QString::number(screen.bottom() - 560)});
    QTest::qWait(200);
    const QRect under = frameOf(front);

    pill.reset(false);
    panel->show();
    OverlayWindow* window = panel->window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible() && window->contentOpacity() == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(activeWindow(), front) << "the pill took the focus";

    const QRect panelFrame = window->geometry();
    EXPECT_EQ(panelFrame.bottom(), screen.bottom() - PillPanel::kBottomGap);
    EXPECT_EQ(panelFrame.center().x(), screen.center().x());

    // A point of the panel's rectangle over the witness, away from the pill.
    const QRect both = panelFrame.intersected(under);
    ASSERT_FALSE(both.isEmpty()) << "the witness does not reach under the panel";
    const QPoint beside = both.topLeft() + QPoint(20, 20);
    const QRectF surface = SurfaceLayout::spec(pill.surface(), pill.barLayout()).frame;
    ASSERT_FALSE(surface.translated(panelFrame.topLeft()).contains(beside));
    EXPECT_TRUE(clickReachesWitness(beside)) << "a click beside the pill did not pass through";

    // The microphone satellite takes its click.
    const QRectF mic = SurfaceLayout::spec(pill.surface(), pill.barLayout()).frames.value(SurfaceItem::mic);
    ASSERT_FALSE(mic.isEmpty());
    QSignalSpy pick(&pill, &PillState::pickMicrophoneRequested);
    const QPoint onMic = panelFrame.topLeft() + mic.center().toPoint();
    ASSERT_TRUE(under.contains(onMic)) << "the witness is not under the pill";
    EXPECT_FALSE(clickReachesWitness(onMic)) << "a click on the pill passed through";
    EXPECT_TRUE(waitUntil([&] { return pick.count() == 1; }, 2000)) << "the microphone button was not pressed";
    EXPECT_EQ(touches, 1) << "the press on the pill was not told";
    EXPECT_EQ(activeWindow(), front) << "a click on the pill took the focus";

    panel->hide();
    EXPECT_TRUE(waitUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(clickReachesWitness(onMic)) << "the hidden pill still took a click\n"
                                            << witness.lines().join('\n').toStdString();
}

} // namespace
} // namespace vq
