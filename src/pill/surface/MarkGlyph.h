#pragma once

#include <QColor>
#include <QPolygonF>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The product's mark, a quill's nib opening into a V, filled in one colour and scaled from its
// 16-point square to the item's width. The bar engraves it and the drag lifts it to the pointer.
// Decoration only: screen readers skip it.
class MarkGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    static constexpr double kUnits = 16;

    explicit MarkGlyph(QQuickItem* parent = nullptr);

    // The outline in the 16-point square.
    static const QPolygonF& outline();

    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void colorChanged();

private:
    QColor m_color = Qt::black;
};

} // namespace vq
