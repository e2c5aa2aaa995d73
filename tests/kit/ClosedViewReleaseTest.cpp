// A closed Qt Quick window that stays made keeps its items and their state, gives up its scene
// graph and graphics context, and draws again when it shows.
#include "kit/ClosedViewRelease.h"

#include <QFile>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vq;

namespace {

TEST(ClosedViewReleaseTest, TheClosedWindowKeepsItsItemsAndDrawsAgain)
{
    QTemporaryDir dir;
    QFile qml(dir.filePath(QStringLiteral("Closed.qml")));
    ASSERT_TRUE(qml.open(QIODevice::WriteOnly));
    qml.write("import QtQuick\nRectangle { property int typed: 0; color: \"#336699\" }\n");
    qml.close();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(200, 100);
    view.setSource(QUrl::fromLocalFile(qml.fileName()));
    QQuickItem* root = view.rootObject();
    ASSERT_NE(root, nullptr);
    ClosedViewRelease::install(view, *view.engine());
    EXPECT_FALSE(view.isPersistentSceneGraph());
    EXPECT_FALSE(view.isPersistentGraphics());

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    root->setProperty("typed", 42);
    view.close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.isVisible());

    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.rootObject(), root) << "the same items come back";
    EXPECT_EQ(root->property("typed").toInt(), 42) << "with their state";
    const QImage drawn = view.grabWindow();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2), QColor(0x33, 0x66, 0x99))
        << "drawn again after the close";
}

} // namespace
