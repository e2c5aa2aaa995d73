// The kit gallery drawn in the light and the dark appearance: both pictures are written for a
// person to look at (build/tests/kit/shots/), and a few swatches are probed pixel by pixel.
#include "app/QmlPlugins.h"
#include "fakes/FakeAppearance.h"
#include "kit/DynamicColor.h"

#include "core/Shared.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

class GalleryShotTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    // The gallery drawn in `scheme`, written to shots/gallery-<scheme>.png.
    QImage draw(Appearance::Scheme scheme, const char* name)
    {
        appearance->setDesktop(scheme);
        view = std::make_unique<QQuickView>();
        view->setResizeMode(QQuickView::SizeViewToRootObject);
        view->setSource(QUrl(QStringLiteral("qrc:/gallery/Gallery.qml")));
        EXPECT_EQ(view->status(), QQuickView::Ready);
        view->show();
        const QImage image = view->grabWindow();
        QDir().mkpath(QStringLiteral(VQ_SHOT_DIR));
        EXPECT_TRUE(image.save(QStringLiteral(VQ_SHOT_DIR "/gallery-%1.png").arg(QLatin1String(name))));
        return image;
    }

    // Repeaters' items are found through the visual tree, not the object tree.
    static QQuickItem* find(QQuickItem* item, const QString& objectName)
    {
        if (item->objectName() == objectName)
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find(child, objectName))
                return found;
        }
        return nullptr;
    }

    // The colour at the middle of the item named `objectName`.
    QColor probe(const QImage& image, const char* objectName)
    {
        const QQuickItem* item = find(view->rootObject(), QString::fromLatin1(objectName));
        EXPECT_TRUE(item) << objectName;
        if (!item)
            return {};
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2 - 6));
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(centre.x() * ratio), int(centre.y() * ratio));
    }

    std::shared_ptr<test::FakeAppearance> appearance = std::make_shared<test::FakeAppearance>();
    ScopedShared<Appearance> installed{appearance};
    std::unique_ptr<QQuickView> view;
};

TEST_F(GalleryShotTest, TheGalleryDrawsTheTokensInTheLightAndTheDarkAppearance)
{
    struct Probe {
        const char* item;
        quint32 light;
        quint32 dark;
    };
    const Probe probes[] = {
        {"swatch.ink", 0x1F2F24, 0x1F2F24},       {"swatch.accent", 0x2F7042, 0x2F7042},
        {"swatch.poppy", 0xFF9A3D, 0xFF9A3D},     {"palette.primary", 0x2F7042, 0x7FB98F},
        {"palette.phrasing", 0x2A7FAE, 0x6CC0EA},
    };
    for (const auto scheme : {Appearance::Scheme::light, Appearance::Scheme::dark}) {
        const bool dark = scheme == Appearance::Scheme::dark;
        const QImage image = draw(scheme, dark ? "dark" : "light");
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.height(), 1500); // every section is drawn
        for (const Probe& p : probes)
            EXPECT_EQ(probe(image, p.item).rgb(), srgb(dark ? p.dark : p.light).rgb())
                << p.item << (dark ? " dark" : " light");
    }
}

TEST(KitGalleryToolTest, WritesAPictureOfTheWholeKit)
{
    const QString path = QStringLiteral(VQ_SHOT_DIR "/kitgallery-tool.png");
    QDir().mkpath(QStringLiteral(VQ_SHOT_DIR)); // this case may run before the others make it
    QFile::remove(path);
    QProcess tool;
    tool.start(QStringLiteral(VQ_KITGALLERY),
               {QStringLiteral("--appearance"), QStringLiteral("dark"), QStringLiteral("--shot"), path});
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().constData();
    const QImage image(path);
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), 1000);
    EXPECT_GT(image.height(), 1500);
}

} // namespace
