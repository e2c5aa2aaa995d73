// The soft shadow's picture: the shape in full colour at its middle, fading out within the margin
// on every side alike, drawn again for a new size or look and at the window's pixel scale.
#include "kit/SoftShadowPicture.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace vq;

namespace {

// Checks the shadow pixel by pixel, first in the pictures that the static draw() returns and then
// in what the item paints. The parameterised test covers several blurs, radii and scales. The
// item's test compares painted() with draw() for the same values, so it relies on the earlier
// tests for what the picture should look like.
const QColor kShade = QColor::fromRgbF(0.1f, 0.2f, 0.3f, 0.09f);

int alphaAt(const QImage& picture, int x, int y) { return qAlpha(picture.pixel(x, y)); }

struct Looks {
    double blur;
    double radius;
    double scale;
};

class SoftShadowPictureLooks : public ::testing::TestWithParam<Looks> { };

TEST_P(SoftShadowPictureLooks, FullAtTheMiddleAndFadingEvenlyToClearWithinTheMargin)
{
    const Looks looks = GetParam();
    const QSizeF shape(120, 80);
    const QImage picture = SoftShadowPicture::draw(shape, looks.radius, looks.blur, kShade, looks.scale);
    const double margin = SoftShadowPicture::marginFor(looks.blur);
    // The margin is added on both sides before scaling. At scale 2 a shape 120 wide with margin m
    // gives 240 + 4m pixels.
    ASSERT_EQ(picture.size(), (QSizeF(shape.width() + 2 * margin, shape.height() + 2 * margin) * looks.scale).toSize());
    EXPECT_EQ(picture.devicePixelRatio(), looks.scale);

    const int w = picture.width();
    const int h = picture.height();
    // pixel() returns the stored, premultiplied value, so the expected colour is premultiplied as
    // well. The shade's alpha of 0.09 is 23 of 255.
    EXPECT_EQ(picture.pixel(w / 2, h / 2), qPremultiply(kShade.rgba())) << "the shape's own colour at its middle";
    for (int x = 0; x < w; ++x)
        ASSERT_EQ(alphaAt(picture, x, 0), 0) << "clear along the edge, not cut off, at " << x;
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(alphaAt(picture, 0, y), 0) << "clear along the edge, not cut off, at " << y;
    // Walks the middle row from the left edge inwards. Equal neighbours are allowed, because the
    // alpha is flat in the clear margin and inside the shape.
    for (int x = 1; x <= w / 2; ++x)
        ASSERT_GE(alphaAt(picture, x, h / 2), alphaAt(picture, x - 1, h / 2)) << "darker towards the shape at " << x;
    for (int x = 0; x < w; ++x)
        ASSERT_EQ(alphaAt(picture, x, h / 3), alphaAt(picture, w - 1 - x, h / 3)) << "mirrored across at " << x;
    for (int y = 0; y < h; ++y)
        ASSERT_EQ(alphaAt(picture, w / 3, y), alphaAt(picture, w / 3, h - 1 - y)) << "mirrored down at " << y;
}

// The values are blur, radius and scale. They include square corners, a radius larger than the
// blur, a doubled pixel scale and a blur of just 1.
INSTANTIATE_TEST_SUITE_P(Blurs, SoftShadowPictureLooks,
                         ::testing::Values(Looks{14, 12, 1}, Looks{12, 0, 1}, Looks{9, 20, 1}, Looks{14, 12, 2},
                                           Looks{1, 4, 1}));

TEST(SoftShadowPictureTest, NoBlurIsTheShapeItselfWithItsCornersRounded)
{
    // The shape starts at (margin, margin) in the picture, so the middle of this 40 by 30 shape is
    // at margin + 20, margin + 15.
    const QImage picture = SoftShadowPicture::draw(QSizeF(40, 30), 10, 0, kShade, 1);
    const int margin = int(SoftShadowPicture::marginFor(0));
    EXPECT_EQ(alphaAt(picture, margin + 20, margin + 15), qAlpha(kShade.rgba()));
    EXPECT_EQ(alphaAt(picture, margin + 20, margin), qAlpha(kShade.rgba())) << "the top edge's middle";
    EXPECT_EQ(alphaAt(picture, margin, margin), 0) << "the corner rounded away";
    EXPECT_EQ(alphaAt(picture, margin - 1, margin + 15), 0) << "nothing outside the shape";
}

// A zero or negative side gives a null image, so callers have to expect one.
TEST(SoftShadowPictureTest, AShapeTooSmallForItsMarginDrawsNothing)
{
    EXPECT_TRUE(SoftShadowPicture::draw(QSizeF(0, 30), 4, 12, kShade, 1).isNull());
    EXPECT_TRUE(SoftShadowPicture::draw(QSizeF(30, -2), 4, 12, kShade, 1).isNull());
}

// What the item paints over a clear picture of its own size.
QImage painted(SoftShadowPicture& item)
{
    // Images with different formats are never equal, so the canvas needs the format that draw()
    // uses.
    QImage canvas(item.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    item.paint(&painter);
    return canvas;
}

TEST(SoftShadowPictureTest, TheItemDrawsItsPictureAgainForANewSizeOrLook)
{
    SoftShadowPicture item;
    item.setBlur(8);
    item.setRadius(6);
    item.setColor(kShade);
    const double margin = item.margin();
    EXPECT_EQ(margin, SoftShadowPicture::marginFor(8));
    // The item's size includes the margin on both sides, so the margin is read after the blur is
    // set and added twice to get a 60 by 40 shape.
    item.setSize(QSizeF(60 + 2 * margin, 40 + 2 * margin));
    EXPECT_EQ(painted(item), SoftShadowPicture::draw(QSizeF(60, 40), 6, 8, kShade, 1));

    // The item has already painted once, so a picture kept from the first size would be caught
    // here.
    item.setSize(QSizeF(90 + 2 * margin, 40 + 2 * margin));
    EXPECT_EQ(painted(item), SoftShadowPicture::draw(QSizeF(90, 40), 6, 8, kShade, 1)) << "a wider shape";

    const QColor darker = QColor::fromRgbF(0, 0, 0, 0.5f);
    item.setColor(darker);
    EXPECT_EQ(painted(item), SoftShadowPicture::draw(QSizeF(90, 40), 6, 8, darker, 1)) << "a darker shade";
}

} // namespace
