// The pill panel in its real window on the virtual display with openbox, over the witness (an
// application in front that logs every button it gets): the recording pill shows at the bottom of
// the screen without taking the focus, a click beside the pill reaches the witness, and a click
// on the pill's microphone button is the pill's.
#include "app/QmlPlugins.h"
#include "pill/PillPanel.h"

#include "../platform/linux/X11Peers.h"
#include "coach/findings/CoachTip.h"
#include "core/Defaults.h"
#include "pill/PillState.h"
#include "pill/bar/BarState.h"
#include "pill/sheets/MicMenuState.h"
#include "pill/sheets/TranslateMode.h"
#include "platform/OverlayWindow.h"
#include "style/StyleSettings.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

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

// The window in front once the window manager has named it: the witness takes the focus itself,
// and the manager's note of the active window may follow a moment later.
QString settledFront()
{
    QString front;
    waitUntil([&] { return !(front = activeWindow()).isEmpty(); });
    return front;
}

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

    // Stands the witness `window` where the pill shows: at the bottom of the screen, across its
    // middle. Its frame there.
    static QRect witnessUnderThePill(const QString& window)
    {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        test::xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window,
                       QString::number(screen.center().x() - 400), QString::number(screen.bottom() - 560)});
        QTest::qWait(200);
        return frameOf(window);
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
    PreferenceStore preferences{defaults};
    StyleSettings styleSettings{preferences};
    TranslateMode translate{styleSettings, [] {}};
    int touches = 0;
    PillState pill;
    std::unique_ptr<PillPanel> panel;
};

TEST_F(PillPanelX11Test, TheRecordingPillFloatsAboveWithoutTheFocusAndLetsClicksBesideItThrough)
{
    ASSERT_TRUE(witness.isReady());
    const QString front = settledFront();
    const QRect under = witnessUnderThePill(front);

    // As the application does once its launch settled: the window made and drawn off screen.
    panel->prepare();
    pill.reset(false);
    panel->show();
    OverlayWindow* window = panel->window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible() && window->contentOpacity() == 1; }));
    QTest::qWait(300);
    EXPECT_EQ(activeWindow(), front) << "the pill took the focus";

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect panelFrame = window->geometry();
    EXPECT_EQ(panelFrame.bottom(), screen.bottom() - PillPanel::kBottomGap);
    EXPECT_EQ(panelFrame.center().x(), screen.center().x());

    // A point of the panel's rectangle over the witness, away from the pill.
    const QRect both = panelFrame.intersected(under);
    ASSERT_FALSE(both.isEmpty()) << "the witness does not reach under the panel";
    const QPoint beside = both.topLeft() + QPoint(20, 20);
    const QRectF surface = SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frame;
    ASSERT_FALSE(surface.translated(panelFrame.topLeft()).contains(beside));
    EXPECT_TRUE(clickReachesWitness(beside)) << "a click beside the pill did not pass through";

    // The microphone satellite takes its click.
    const QRectF mic = SurfaceLayout::spec(pill.surface(), pill.bar().barLayout()).frames.value(SurfaceItem::mic);
    ASSERT_FALSE(mic.isEmpty());
    QSignalSpy pick(&pill.micMenu(), &MicMenuState::pickMicrophoneRequested);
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

// This display runs no compositor, so the window cannot be transparent: it is cut to what it
// draws. Around the coach's rounded card the witness shows (white), never an unpainted patch.
TEST_F(PillPanelX11Test, WithoutACompositorTheWindowBehindShowsAroundTheCardsCorners)
{
    ASSERT_TRUE(witness.isReady());
    ASSERT_FALSE(desktopComposited()) << "the x11 fixture runs no compositor";
    const QString front = settledFront();
    const QRect under = witnessUnderThePill(front);

    CoachTip tip;
    tip.kind = CoachTipKind::phrasing;
    tip.before = QStringLiteral("Hello");
    tip.after = QStringLiteral("Greetings");
    tip.headline = QStringLiteral("A warmer opening");
    tip.explanation = QStringLiteral("Greetings sounds friendlier in a message.");
    pill.setSessionShown(true);
    pill.setPhase(PillPhase::tip(tip, {}, 0));
    panel->show();
    OverlayWindow* window = panel->window();
    ASSERT_TRUE(window);
    ASSERT_TRUE(waitUntil([&] { return window->isVisible() && window->contentOpacity() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return !pill.contentFrame().isEmpty(); })) << "the card never showed";
    // The pointer's samples cut the window to the card (30 a second) and the view draws it.
    QTest::qWait(500);

    const QRect card = pill.contentFrame().toAlignedRect().translated(window->geometry().topLeft());
    ASSERT_TRUE(under.contains(card)) << "the witness is not under the card";
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    QDir().mkpath(QStringLiteral(VQ_SCREENSHOT_DIR));
    EXPECT_TRUE(shot.copy(card.adjusted(-24, -24, 24, 24).intersected(shot.rect()))
                    .save(QStringLiteral(VQ_SCREENSHOT_DIR "/pill-cardWithoutCompositor-light.png")));
    const QColor white(Qt::white);
    struct Row {
        const char* name;
        QPoint at;
    };
    const std::vector<Row> around{
        {"the top-left corner", card.topLeft()},
        {"the hairline edge", card.topLeft() + QPoint(card.width() / 2, 0)},
        {"the top-right corner", card.topRight()},
        {"the bottom-left corner", card.bottomLeft()},
        {"beside the card", card.topLeft() + QPoint(-6, card.height() / 2)},
        {"above the card", card.topLeft() + QPoint(card.width() / 2, -6)},
    };
    for (const Row& row : around) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(shot.pixelColor(row.at), white) << "not what lies behind";
    }
    EXPECT_NE(shot.pixelColor(card.center()), white) << "the card is drawn";
    EXPECT_EQ(activeWindow(), front) << "the card took the focus";
}

} // namespace
} // namespace vq
