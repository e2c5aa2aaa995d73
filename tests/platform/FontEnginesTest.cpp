#include "platform/FontEngines.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A line in the interface font, with words in scripts its face lacks, so that the layout shapes
// with fallback faces too.
const QString kLine = QStringLiteral("Voxquill \u65e5\u672c\u8a9e \u0939\u093f\u0928\u094d\u0926\u0940 "
                                     "\u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u0e44\u0e17\u0e22");

std::unique_ptr<QTextLayout> laidOut(const QFont& font)
{
    auto layout = std::make_unique<QTextLayout>(kLine, font);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(600);
    layout->endLayout();
    return layout;
}

QImage drawn(const QTextLayout& layout)
{
    QImage image(620, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    layout.draw(&painter, QPointF(8, 8));
    return image;
}

} // namespace

// The drop ends the engines only the cache held: a layout alive across it keeps drawing with its
// own, the font it was made with finds engines anew, and both draw what they drew before.
TEST(FontEnginesTest, TextsAliveAcrossTheDropAndTextsLaidOutAfterItDrawAsBefore)
{
    const QFont font = QGuiApplication::font();
    const std::unique_ptr<QTextLayout> kept = laidOut(font);
    const QImage before = drawn(*kept);

    vq::FontEngines::giveBack();
    EXPECT_EQ(drawn(*kept), before) << "a layout made before the drop";
    EXPECT_EQ(drawn(*laidOut(font)), before) << "the same font laid out after the drop";
    EXPECT_EQ(drawn(*laidOut(QFont(font))), before) << "a new font of the same kind after the drop";

    // A second drop while nothing but the cache holds the new engines.
    vq::FontEngines::giveBack();
    EXPECT_EQ(drawn(*laidOut(font)), before) << "a font laid out after a drop of engines no text used";
}
