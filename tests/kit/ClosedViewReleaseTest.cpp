// A closed Qt Quick view gives up its items, scene graph and graphics context, and as it shows
// again makes its items anew from the same source and initial properties and draws them.
#include "kit/ClosedViewRelease.h"

#include <QFile>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

class ClosedViewReleaseTest : public ::testing::Test {
protected:
    ClosedViewReleaseTest()
    {
        QFile qml(dir.filePath(QStringLiteral("Closed.qml")));
        EXPECT_TRUE(qml.open(QIODevice::WriteOnly));
        // What it shows comes from outside, as a view's models are handed in.
        qml.write("import QtQuick\nRectangle { required property color tint; color: tint\n"
                  "  Item { objectName: \"inner\" } }\n");
        qml.close();
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(200, 100);
        view.setInitialProperties({{QStringLiteral("tint"), QColor(0x33, 0x66, 0x99)}});
        view.setSource(QUrl::fromLocalFile(qml.fileName()));
        ClosedViewRelease::install(view);
    }

    // Shows the window; false when it did not draw the handed-in colour.
    bool showsTint()
    {
        view.show();
        if (!QTest::qWaitForWindowExposed(&view) || !view.rootObject())
            return false;
        const QImage drawn = view.grabWindow();
        return !drawn.isNull() && drawn.pixelColor(drawn.width() / 2, drawn.height() / 2) == QColor(0x33, 0x66, 0x99);
    }

    QTemporaryDir dir;
    QQuickView view;
};

TEST_F(ClosedViewReleaseTest, AClosedViewLetsItsItemsGoAndMakesThemAgainAsItShows)
{
    EXPECT_FALSE(view.isPersistentSceneGraph());
    EXPECT_FALSE(view.isPersistentGraphics());
    ASSERT_TRUE(showsTint());
    const QPointer<QQuickItem> root = view.rootObject();
    const QPointer<QQuickItem> inner = root->findChild<QQuickItem*>(QStringLiteral("inner"));
    ASSERT_TRUE(inner);

    view.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !root && !inner; })) << "the closed view's items are gone";
    EXPECT_EQ(view.rootObject(), nullptr);
    EXPECT_TRUE(view.contentItem()->childItems().isEmpty());

    EXPECT_TRUE(showsTint()) << "made again from the same source and properties, and drawn";
    EXPECT_NE(view.rootObject()->findChild<QQuickItem*>(QStringLiteral("inner")), nullptr);
    EXPECT_TRUE(view.errors().isEmpty());

    // A second round holds as the first.
    const QPointer<QQuickItem> second = view.rootObject();
    view.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second; }));
    EXPECT_TRUE(showsTint());
}

TEST_F(ClosedViewReleaseTest, AViewShownAgainBeforeTheReleaseRanKeepsItsItems)
{
    ASSERT_TRUE(showsTint());
    const QPointer<QQuickItem> root = view.rootObject();
    view.close();
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.rootObject(), root.data()) << "an open window never loses what it shows";
    EXPECT_TRUE(showsTint());
}

} // namespace
