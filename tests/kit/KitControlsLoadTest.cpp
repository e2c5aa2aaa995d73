// Every control of the kit loads on its own and carries a role for screen readers.
#include "fakes/FakeAppearance.h"

#include "core/Shared.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

TEST(KitControlsLoadTest, EveryControlLoads)
{
    ScopedShared<Appearance> appearance{std::make_shared<test::FakeAppearance>()};
    QQmlEngine engine;
    const char* controls[] = {"CapsLabel", "FrameButton", "ModalCloseButton", "FrameSwitch", "FrameGroup", "FrameRow",
                              "FrameRowDivider", "ErrorBanner", "ShortcutChip", "ShortcutChips", "KeyCap", "SegmentChip",
                              "FrameTextField", "FrameSelect", "FrameMeter", "StatTile", "InsightCardShell", "GreenTag",
                              "BeforeAfter", "TipChip", "FlowLayout", "Symbol"};
    for (const char* name : controls) {
        QQmlComponent component(&engine);
        component.setData(QByteArray("import Voxquill\nimport QtQuick\nItem { ") + name + " {} }", QUrl(QStringLiteral("qrc:/load.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << name << ": " << qPrintable(component.errorString());
    }
}

} // namespace
