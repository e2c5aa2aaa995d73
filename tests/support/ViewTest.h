#pragma once

// What a test of a Qt Quick view needs beside its models: the view shown with its load errors
// failing the test, its items found by name through the visual tree (a repeater's rows are not
// their parent's QObject children), waits for a condition or for the window to have drawn what
// its items now say, and its pictures with the desktop light and dark, saved under the
// screenshot tour's names (<dir>/<area>-<state>-light.png and -dark.png). A test that checks
// looks rather than motion holds a StillMotion, so that each look stands once its state is set.

#include "core/Clock.h"
#include "fakes/FakeAppearance.h"
#include "kit/MotionTokens.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QList>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vq::test {

// While one lives, every transition of the kit and the views ends at once (`Motion.pace` is 0);
// the pace is back to 1 once the last is gone.
class StillMotion {
public:
    StillMotion()
    {
        if (s_held++ == 0)
            MotionTokens::setPace(0);
    }
    ~StillMotion()
    {
        if (--s_held == 0)
            MotionTokens::setPace(1);
    }
    StillMotion(const StillMotion&) = delete;
    StillMotion& operator=(const StillMotion&) = delete;

private:
    static inline int s_held = 0;
};

// While one lives, the views' animations run at the application's pace on the manual clock
// instead of the wall clock: nothing moves until `advance(ms)` moves the clock and every running
// animation with it, so a test can look at a transition midway. Before and after, the pace and
// the animations' clock are what they were.
class ClockAnimations : public QAnimationDriver {
public:
    explicit ClockAnimations(ManualClock& clock) : m_clock(clock), m_pace(MotionTokens::pace())
    {
        MotionTokens::setPace(1);
        install();
    }
    ~ClockAnimations() override
    {
        uninstall();
        MotionTokens::setPace(m_pace);
    }
    ClockAnimations(const ClockAnimations&) = delete;
    ClockAnimations& operator=(const ClockAnimations&) = delete;

    void advance(qint64 ms)
    {
        // Animations started since the last step join the clock now (Qt starts them on the next
        // turn of the loop), so that they run the whole step.
        QCoreApplication::sendPostedEvents();
        m_clock.advance(ms);
        advanceAnimation();
    }
    // Since the animations last started running (Qt stops the driver while none runs).
    qint64 elapsed() const override { return m_clock.monotonicMs() - m_start; }

protected:
    void start() override
    {
        m_start = m_clock.monotonicMs();
        QAnimationDriver::start();
    }

private:
    // Only advance(ms) moves the animations.
    void advance() override { }

    ManualClock& m_clock;
    qint64 m_start = 0;
    double m_pace;
};

namespace ViewTest {

// Runs the loop until `done` holds or `ms` of real time passed (QTest's own waiting macros would
// end the test silently); answers `done()`.
template <class F>
bool waitFor(F done, int ms = 10'000)
{
    QDeadlineTimer deadline(ms);
    while (!done() && !deadline.hasExpired())
        QTest::qWait(10);
    return done();
}

// Runs the loop until `window` has drawn what its items say now: the work queued for a later
// turn handled (the views report their frames there), then a frame asked for and swapped, which
// polishes every item first. False when no frame came within `ms` of real time.
inline bool drawn(QQuickWindow& window, int ms = 10'000)
{
    QCoreApplication::processEvents();
    int frames = 0;
    const QMetaObject::Connection counted = QObject::connect(&window, &QQuickWindow::frameSwapped, &window,
                                                             [&frames] { ++frames; });
    window.update();
    const bool swapped = waitFor([&frames] { return frames > 0; }, ms);
    QObject::disconnect(counted);
    QCoreApplication::processEvents();
    return swapped;
}

// Shows `view` at `size` and waits until it is exposed; each load error fails the test. False
// when the window never showed or its root did not load.
[[nodiscard]] inline bool show(QQuickView& view, QSize size)
{
    view.resize(size);
    view.show();
    const bool exposed = QTest::qWaitForWindowExposed(&view);
    for (const QQmlError& error : view.errors())
        ADD_FAILURE() << error.toString().toStdString();
    return exposed && view.rootObject();
}

inline void collect(QQuickItem* at, const QString& name, QList<QQuickItem*>& out)
{
    if (!at)
        return;
    if (at->objectName() == name)
        out.append(at);
    for (QQuickItem* child : at->childItems())
        collect(child, name, out);
}

// Every item of that name under `root` (itself included), depth first.
inline QList<QQuickItem*> named(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    collect(root, name, out);
    return out;
}

// The items of that name that are visible.
inline QList<QQuickItem*> visible(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    for (QQuickItem* i : named(root, name))
        if (i->isVisible())
            out.append(i);
    return out;
}

// The items of that name that show and have a width.
inline QList<QQuickItem*> shown(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> out;
    for (QQuickItem* i : visible(root, name))
        if (i->width() > 0)
            out.append(i);
    return out;
}

// The first visible item of that name, else the first hidden one (a hidden copy may share the
// name), else null.
inline QQuickItem* first(QQuickItem* root, const QString& name)
{
    const QList<QQuickItem*> all = named(root, name);
    for (QQuickItem* i : all)
        if (i->isVisible())
            return i;
    return all.isEmpty() ? nullptr : all.first();
}

// Clicks the middle of `item` once the window has drawn its last change: an item moved by a
// change is clicked where it now stands.
inline void click(QQuickWindow& window, const QQuickItem* item, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(drawn(window));
    QTest::mouseClick(&window, Qt::LeftButton, modifiers,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// The picture of `window` once it has drawn what it now says, cut to `part` of it when given
// (asked for then, so that it may follow the items).
inline QImage picture(QQuickWindow& window, const std::function<QRect()>& part = {})
{
    EXPECT_TRUE(drawn(window));
    const QImage image = window.grabWindow();
    EXPECT_FALSE(image.isNull());
    return part ? image.copy(part().intersected(image.rect())) : image;
}

inline bool save(const QImage& image, const QString& dir, const QString& name, Appearance::Scheme scheme)
{
    QDir().mkpath(dir);
    const QString file = dir + QLatin1Char('/') + name +
        (scheme == Appearance::Scheme::dark ? QStringLiteral("-dark.png") : QStringLiteral("-light.png"));
    const bool saved = image.save(file);
    EXPECT_TRUE(saved) << file.toStdString();
    return saved;
}

// Saves a picture of `window` with the desktop light and one with it dark, as
// `<dir>/<name>-light.png` and `-dark.png` (`name` is "<area>-<state>"), each once the window has
// drawn that scheme; the desktop is light again afterwards.
inline void saveLightAndDark(QQuickWindow& window, FakeAppearance& appearance, const QString& dir, const QString& name,
                             const std::function<QRect()>& part = {})
{
    for (const auto scheme : {Appearance::Scheme::light, Appearance::Scheme::dark}) {
        appearance.setDesktop(scheme);
        save(picture(window, part), dir, name, scheme);
    }
    appearance.setDesktop(Appearance::Scheme::light);
}

// The same for a view drawn light whatever the desktop's scheme (the main window, the
// walkthrough): both pictures are saved under the tour's names, and they must be the same
// picture. The dark one is grabbed straight after the light one, with no frame between them in
// which a view's own endless motion (a shimmer, a spinner) would move on.
inline void saveAlwaysLight(QQuickWindow& window, FakeAppearance& appearance, const QString& dir, const QString& name,
                            const std::function<QRect()>& part = {})
{
    appearance.setDesktop(Appearance::Scheme::light);
    const QImage light = picture(window, part);
    appearance.setDesktop(Appearance::Scheme::dark);
    const QImage whole = window.grabWindow();
    const QImage dark = part ? whole.copy(part().intersected(whole.rect())) : whole;
    appearance.setDesktop(Appearance::Scheme::light);
    save(light, dir, name, Appearance::Scheme::light);
    save(dark, dir, name, Appearance::Scheme::dark);
    EXPECT_TRUE(light == dark) << name.toStdString() << ": drawn light on a dark desktop too";
}

} // namespace ViewTest

} // namespace vq::test
