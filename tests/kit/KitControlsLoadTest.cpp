// Every control of the kit loads on its own, and every one a person reads or uses carries a role
// for screen readers.
#include "fakes/FakeAppearance.h"

#include "core/Shared.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

// Each control is created inside a small wrapper document with none of its properties set, so one
// that gains a required property without a default fails here. Failures are EXPECTs, so one broken
// control does not hide the rest.
TEST(KitControlsLoadTest, EveryControlLoads)
{
    // Made before the engine and so destroyed after it, which keeps the appearance in place for as
    // long as any control lives.
    ScopedShared<Appearance> appearance{std::make_shared<test::FakeAppearance>()};
    QQmlEngine engine;
    struct Control {
        const char* name;
        // False only skips the role check; the control must still load.
        bool read; // shown to screen readers
    };
    const Control controls[] = {
        {"CapsLabel", true},
        {"FrameButton", true},
        {"ModalCloseButton", true},
        {"FrameSwitch", true},
        {"FrameGroup", true},
        {"FrameRow", true},
        {"FrameRowDivider", false},
        {"ErrorBanner", true},
        {"ShortcutChip", true},
        {"ShortcutChips", false},
        {"KeyCap", true},
        {"SegmentChip", true},
        {"FrameTextField", false},
        {"FrameSelect", true},
        {"FrameMeter", true},
        {"StatTile", true},
        {"InsightCardShell", true},
        {"GreenTag", true},
        {"BeforeAfter", true},
        {"FlowLayout", false},
        {"Symbol", false},
        {"KitText", false},
        {"BackdropGradient", false},
        {"TranslateBadge", true},
        {"FramePage", false},
        {"PageHeader", false},
        {"UnderlineTabs", false},
        {"Banner", false},
        {"BannerTitle", false},
        {"FrameList", false},
        {"ListCaption", false},
        {"ListHairline", false},
        {"RowHover", false},
    };
    for (const Control& control : controls) {
        QQmlComponent component(&engine);
        // The name is pasted in as a QML type. Accessible is an attached property, which C++
        // cannot read by a plain property name, so the wrapper's role() reads it from inside QML.
        component.setData(QByteArray("import Voxquill.Kit\nimport QtQuick\nItem { property Item control: ") +
                              control.name + " {}\n function role() { return control.Accessible.role } }",
                          QUrl(QStringLiteral("qrc:/load.qml")));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << control.name << ": " << qPrintable(component.errorString());
        if (!object || !control.read)
            continue;
        // An untyped QML function returns a QVariant to C++, so the return argument must be one
        // too.
        QVariant role;
        QMetaObject::invokeMethod(object.get(), "role", Q_RETURN_ARG(QVariant, role));
        // 0 is QAccessible::NoRole, the value of an item that sets no role.
        EXPECT_NE(role.toInt(), 0) << control.name << " has no accessible role";
    }
}

} // namespace
