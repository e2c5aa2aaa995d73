// The surface's body drawn offscreen with the software renderer from an animator on the manual
// clock: where it stands, which of its layers show for each look and half-way between two, the
// flat look, the shadow's tiles made once per radius, and pictures of a few looks
// (VQ_SCREENSHOT_DIR/pill-surface-<look>-<scheme>.png).
#include "PillFixture.h"
#include "PillItems.h"
#include "fakes/FakeAppearance.h"
#include "pill/BarLayouts.h"
#include "pill/surface/SurfaceAnimator.h"
#include "pill/surface/SurfaceShadow.h"
#include "support/ViewTest.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

using namespace vq;
using namespace vq::test;

namespace {

class SurfaceShapeQmlTest : public test::PillTest {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    SurfaceShapeQmlTest()
    {
        view.setColor(Qt::transparent);
        view.setInitialProperties({{QStringLiteral("values"), QVariant::fromValue(&animator)}});
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(800, 120);
        view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/Pill/pill/surface/SurfaceShape.qml")));
        for (const QQmlError& e : view.errors())
            ADD_FAILURE() << qPrintable(e.toString());
        // The panel's centre line and baseline, 20 points over the picture's bottom.
        view.rootObject()->setProperty("centerX", kCenter.centre.x());
        view.rootObject()->setProperty("baselineY", 100);
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    void show(const SurfaceState& state) { animator.show(state, SurfaceLayout::spec(state, kCenter)); }
    QQuickItem* item(const char* name) { return test::findItem(view.rootObject(), QString::fromLatin1(name)); }
    // The opacity a layer is drawn at: nothing when hidden.
    double drawn(const char* name)
    {
        QQuickItem* layer = item(name);
        return layer && layer->isVisible() ? layer->opacity() : 0;
    }
    void picture(const char* look)
    {
        test::ViewTest::saveLightAndDark(view, *appearance, QStringLiteral(VQ_SCREENSHOT_DIR),
                                         QStringLiteral("pill-surface-") + QLatin1String(look));
    }

    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    ScopedShared<Appearance> installed{appearance};
    SurfaceAnimator animator{clock};
    QQuickView view;
};

TEST_F(SurfaceShapeQmlTest, EachLookShowsItsLayersOnTheBodyAtItsPlace)
{
    const struct {
        const char* look;
        SurfaceState state;
        double fill, wash, coin, hairline, sliver;
    } looks[] = {
        {"rest", SurfaceState::rest(), 1, 0, 0, 0, 1},
        {"open", SurfaceState::open(), 1, 0, 0, 1, 0},
        {"recording", SurfaceState::recording(220), 1, 0, 0, 1, 0},
        {"celebration", SurfaceState::celebration(180), 1, 1, 0, 1, 0},
        {"allClear", SurfaceState::allClear(), 0, 0, 1, 0, 0},
    };
    for (const auto& l : looks) {
        SCOPED_TRACE(l.look);
        show(l.state);
        clock->advance(1000);
        const SurfaceSpec spec = SurfaceLayout::spec(l.state, kCenter);
        QQuickItem* body = item("surfaceBody");
        ASSERT_TRUE(body && body->isVisible());
        // The body stands on the baseline, centred where the laid-out frame is.
        EXPECT_EQ(body->width(), spec.size.width());
        EXPECT_EQ(body->height(), spec.size.height());
        EXPECT_EQ(body->x() + body->width() / 2, spec.frame.center().x());
        EXPECT_EQ(body->y() + body->height(), 100);
        EXPECT_EQ(item("surfaceFill")->property("radius").toDouble(), animator.radius());
        EXPECT_EQ(drawn("surfaceFill"), l.fill);
        EXPECT_EQ(drawn("surfaceWash"), l.wash);
        EXPECT_EQ(drawn("surfaceCoin"), l.coin);
        EXPECT_EQ(drawn("surfaceHairline"), l.hairline);
        EXPECT_EQ(drawn("surfaceSliverEdge"), l.sliver);
        // The shadow spreads around the body and drops 2 points.
        QQuickItem* shadow = item("surfaceShadow");
        ASSERT_TRUE(shadow->isVisible());
        const double reach = shadow->property("reach").toDouble();
        EXPECT_EQ(shadow->width(), body->width() + 2 * reach);
        EXPECT_EQ(shadow->y(), body->y() - reach + 2);
        picture(l.look);
    }
}

TEST_F(SurfaceShapeQmlTest, HalfWayTheLooksBlendAndHiddenFadesTheBody)
{
    show(SurfaceState::open());
    show(SurfaceState::allClear());
    // Step until the glide is near its middle, then read the blend there.
    while (animator.coin() < 0.4)
        clock->advance(SurfaceAnimator::kFrameMs);
    const double coin = animator.coin();
    ASSERT_LT(coin, 0.7);
    EXPECT_DOUBLE_EQ(drawn("surfaceCoin"), coin);
    EXPECT_DOUBLE_EQ(drawn("surfaceFill"), 1 - coin);
    EXPECT_DOUBLE_EQ(drawn("surfaceHairline"), 1 - coin);
    EXPECT_EQ(item("surfaceBody")->width(), animator.width());
    picture("morph");

    clock->advance(1000);
    show(SurfaceState::hidden());
    clock->advance(1000);
    EXPECT_FALSE(item("surfaceBody")->isVisible());
    EXPECT_FALSE(item("surfaceShadow")->isVisible());
}

TEST_F(SurfaceShapeQmlTest, FlatTheFillIsOpaqueWithoutAShadow)
{
    show(SurfaceState::recording(220));
    EXPECT_NEAR(item("surfaceFill")->property("color").value<QColor>().alphaF(), 0.92, 0.01);
    view.rootObject()->setProperty("flat", true);
    EXPECT_EQ(item("surfaceFill")->property("color").value<QColor>().alphaF(), 1);
    EXPECT_FALSE(item("surfaceShadow")->isVisible());
    EXPECT_TRUE(item("surfaceHairline")->isVisible());
    picture("flat");
}

TEST(SurfaceShadowTest, ATileIsBlurredOncePerRadius)
{
    const QColor shadow(0, 0, 0, 38);
    const int before = ShadowTiles::cached();
    // Radii no other case draws, so the count below is this case's own.
    const QImage tile = ShadowTiles::tile(41, 6, shadow);
    const int reach = ShadowTiles::reach(6);
    ASSERT_EQ(tile.width(), 2 * (reach + 41) + 1);
    ASSERT_EQ(tile.height(), tile.width());
    const int middle = tile.width() / 2;
    EXPECT_NEAR(qAlpha(tile.pixel(middle, middle)), 38, 1) << "full strength inside the shape";
    EXPECT_EQ(qAlpha(tile.pixel(0, 0)), 0) << "nothing at the tile's corner";
    // The blur falls off across the shape's edge.
    const int edge = reach;
    EXPECT_GT(qAlpha(tile.pixel(edge, middle)), 5);
    EXPECT_LT(qAlpha(tile.pixel(edge, middle)), 35);
    EXPECT_GT(qAlpha(tile.pixel(edge - reach / 2, middle)), 0);

    EXPECT_EQ(ShadowTiles::cached(), before + 1);
    EXPECT_EQ(ShadowTiles::tile(41, 6, shadow), tile);
    EXPECT_EQ(ShadowTiles::cached(), before + 1) << "the same radius is not made again";
    ShadowTiles::tile(44, 6, shadow);
    EXPECT_EQ(ShadowTiles::cached(), before + 2);
}

} // namespace
