#pragma once

#include <QQmlError>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QTest>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace vq::test {

// The first item named `name` in the tree under `item` (depth first, `item` included); null when
// none is.
inline QQuickItem* findItem(QQuickItem* item, const QString& name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Shows the pill panel's window (the pill's view with the coach's cards and the bar's sheets) in
// `view`, 800 x 620 on a transparent window, with its required `properties`; a load error fails
// the test. The surface's body and its content take each look at
// once: time stands still on the manual clock, and every check and picture wants the look itself.
inline void showPillView(QQuickView& view, const QVariantMap& properties)
{
    view.setColor(Qt::transparent);
    view.setInitialProperties(properties);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(800, 620);
    view.setSource(QUrl(QStringLiteral("qrc:/qt-project.org/imports/Voxquill/PillPanel/pill/panel/PillWindow.qml")));
    for (const QQmlError& e : view.errors())
        ADD_FAILURE() << qPrintable(e.toString());
    if (QObject* morph = view.rootObject() ? view.rootObject()->property("morph").value<QObject*>() : nullptr)
        morph->setProperty("reduceMotion", true);
    if (QObject* fade = view.rootObject() ? view.rootObject()->property("contentFade").value<QObject*>() : nullptr)
        fade->setProperty("instant", true);
    view.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
}

} // namespace vq::test
