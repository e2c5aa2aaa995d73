// The tip chip: each kind in its colours (untinted, the vocabulary's; a gap chip always its own),
// its label, and what screen readers are told of it.
#include "fakes/FakeAppearance.h"

#include "core/Shared.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

using namespace vq;

namespace {

// Three chips, and the tokens of the kit they are drawn in read by the same engine.
constexpr char chips[] = R"(import QtQuick
import Voxquill.Kit
import Voxquill.Findings
Item {
    property TipChip meaning: TipChip { kind: "meaning"; label: "Meaning"; tinted: false }
    property TipChip gap: TipChip { kind: "gap"; tinted: false }
    property TipChip grammar: TipChip { kind: "grammar"; tinted: true }
    readonly property color bark: Frame.bark
    readonly property color accentTint: Frame.accentTint
    readonly property color accentText: Frame.accentText
    readonly property string meaningName: meaning.Accessible.name
    readonly property int meaningRole: meaning.Accessible.role
})";

QString hex(const QVariant& colour) { return colour.value<QColor>().name(QColor::HexArgb); }

TEST(TipChipTest, EachKindDrawsInItsColoursAndSaysItsLabel)
{
    ScopedShared<Appearance> appearance{std::make_shared<test::FakeAppearance>()};
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(chips, QUrl(QStringLiteral("qrc:/chips.qml")));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << qPrintable(component.errorString());

    struct Row {
        const char* chip;
        const char* property;
        QString colour;
    };
    const Row rows[] = {
        {"meaning", "color", QStringLiteral("#fffff1e4")}, // untinted: the vocabulary colours
        {"meaning", "ink", hex(root->property("bark"))},
        {"gap", "color", QStringLiteral("#ffe3ebf2")}, // a gap chip keeps its own
        {"grammar", "color", hex(root->property("accentTint"))},
        {"grammar", "ink", hex(root->property("accentText"))},
    };
    for (const Row& row : rows) {
        auto* chip = root->property(row.chip).value<QObject*>();
        ASSERT_TRUE(chip) << row.chip;
        EXPECT_EQ(hex(chip->property(row.property)), row.colour) << row.chip << " " << row.property;
    }

    auto* meaning = root->property("meaning").value<QObject*>();
    auto* kind = meaning->findChild<QObject*>(QStringLiteral("kind"));
    ASSERT_TRUE(kind);
    EXPECT_EQ(kind->property("text").toString(), QStringLiteral("Meaning"));
    EXPECT_EQ(root->property("meaningName").toString(), QStringLiteral("Meaning"));
    EXPECT_NE(root->property("meaningRole").toInt(), 0) << "the chip has no accessible role";
}

} // namespace
