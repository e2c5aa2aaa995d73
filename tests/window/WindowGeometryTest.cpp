/*
 * Checks the pure arithmetic that sizes and places the main window: clamping a frame, bounding a
 * drag, zooming and centring. The limits seen throughout are 900 x 560 at least and 1480 wide at
 * most, and the work area overrules both when it is smaller. An empty work area means no screen is
 * known, and then only the size limits apply. Expected values are written out as numbers, so a
 * change to a limit has to be made here too.
 */
#include "window/WindowGeometry.h"

#include <gtest/gtest.h>

using namespace vq;

namespace {

// A screen whose work area is 1440 x 875 below a 25-pixel top panel.
const QRect kWorkArea(0, 25, 1440, 875);

// One row of the clamping table; the name is printed when the row fails, and an empty work area
// stands for no screen.
struct ClampCase {
    const char* name;
    QRect frame;
    std::optional<QRect> workArea;
    QRect expected;
};

TEST(WindowGeometryTest, TheFrameIsBoundedAndKeptInsideTheWorkArea)
{
    // The size is settled before the position. In the first row the width goes from 2000 to 1480
    // and then to 1440, and the height from 300 to 560. The left edge moves from -200 to 0, and
    // the top from 500 to 340, because the work area ends at 25 + 875 = 900 and 900 - 560 = 340.
    const ClampCase cases[] = {
        {"2000 x 300 becomes 1440 x 560: 1480 at most, then the work area's width; 560 at least",
         QRect(-200, 500, 2000, 300), kWorkArea, QRect(0, 340, 1440, 560)},
        {"a frame that fits stays where it is", QRect(100, 80, 1200, 780), kWorkArea, QRect(100, 80, 1200, 780)},
        {"partly off the right edge: moved left until its right edge meets the work area's", QRect(900, 60, 1000, 700),
         kWorkArea, QRect(440, 60, 1000, 700)},
        {"below the work area: moved up", QRect(100, 700, 1000, 700), kWorkArea, QRect(100, 200, 1000, 700)},
        {"above and left of it: moved in", QRect(-50, -30, 1000, 700), kWorkArea, QRect(0, 25, 1000, 700)},
        {"too small: raised to 900 x 560 where it was", QRect(10, 30, 400, 200), kWorkArea, QRect(10, 30, 900, 560)},
        {"taller than the work area: its height", QRect(0, 25, 1000, 2000), kWorkArea, QRect(0, 25, 1000, 875)},
        {"a low screen: the window may be lower than 560", QRect(0, 0, 1000, 700), QRect(0, 0, 1280, 500),
         QRect(0, 0, 1000, 500)},
        {"no screen: only the size is bounded", QRect(-3000, 5000, 2000, 300), std::nullopt,
         QRect(-3000, 5000, 1480, 560)},
        {"a second screen to the right", QRect(100, 100, 1200, 780), QRect(1440, 0, 1920, 1080),
         QRect(1440, 100, 1200, 780)},
    };
    for (const ClampCase& c : cases)
        EXPECT_EQ(WindowGeometry::clamped(c.frame, c.workArea), c.expected) << c.name;
}

TEST(WindowGeometryTest, DraggingIsBoundedPerAxis)
{
    // Width and height are bounded independently, and the screen wins over the minimum: on an 800
    // x 600 screen a width of 700 becomes 800 rather than 900, while the height of 600 stays.
    struct Case {
        const char* name;
        QSize proposed;
        std::optional<QSize> workArea;
        QSize expected;
    } const cases[] = {
        {"smaller than the minimum", QSize(600, 300), QSize(1440, 875), QSize(900, 560)},
        {"wider than 1480, any height", QSize(2000, 1200), QSize(2560, 1400), QSize(1480, 1200)},
        {"a 500-high screen stops the drag at 500", QSize(1000, 300), QSize(1280, 500), QSize(1000, 500)},
        {"a narrow screen stops it at its width", QSize(700, 600), QSize(800, 600), QSize(800, 600)},
        {"no screen: the minimum itself", QSize(100, 100), std::nullopt, QSize(900, 560)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WindowGeometry::boundedResize(c.proposed, c.workArea), c.expected) << c.name;
}

TEST(WindowGeometryTest, ZoomTakesTheFullHeightAndKeepsTheLeftEdgeWhileThereIsRoom)
{
    // The first frame keeps its left edge because 100 + 1480 = 1580 fits into 2560. The second
    // would end at 2980, so its left edge moves to 2560 - 1480 = 1080.
    const QRect wide(0, 25, 2560, 1375);
    EXPECT_EQ(WindowGeometry::zoomed(wide, QRect(100, 300, 1000, 600)), QRect(100, 25, 1480, 1375))
        << "100 from the left leaves room for 1480";
    EXPECT_EQ(WindowGeometry::zoomed(wide, QRect(1500, 300, 1000, 600)), QRect(1080, 25, 1480, 1375))
        << "too far right: moved left as far as needed";
    EXPECT_EQ(WindowGeometry::zoomed(kWorkArea, QRect(300, 300, 1000, 600)), QRect(0, 25, 1440, 875))
        << "a screen narrower than 1480: its whole width";
}

TEST(WindowGeometryTest, TheDefaultWindowIsCentred)
{
    // Half of the spare room goes to each side: (1600 - 1200) / 2 = 200 and (1000 - 780) / 2 =
    // 110.
    EXPECT_EQ(WindowGeometry::centred(WindowGeometry::kDefaultSize, QRect(0, 0, 1600, 1000)),
              QRect(200, 110, 1200, 780));
}

} // namespace
