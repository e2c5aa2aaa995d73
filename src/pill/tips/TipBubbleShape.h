#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// A pro tip's bubble: a rounded rectangle with a soft arrow hanging from its bottom edge, filled and
// edged with a hairline. The arrow takes the item's lowest `arrowHeight` points; its tip stands
// `arrowInset` from the left edge, kept clear of the corners. The outline jumps to new values, it
// never animates. Decoration only: screen readers skip it.
class TipBubbleShape : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double corner MEMBER m_corner WRITE setCorner NOTIFY shapeChanged)
    Q_PROPERTY(double arrowInset MEMBER m_arrowInset WRITE setArrowInset NOTIFY shapeChanged)
    Q_PROPERTY(double arrowWidth MEMBER m_arrowWidth WRITE setArrowWidth NOTIFY shapeChanged)
    Q_PROPERTY(double arrowHeight MEMBER m_arrowHeight WRITE setArrowHeight NOTIFY shapeChanged)
    Q_PROPERTY(QColor fill MEMBER m_fill WRITE setFill NOTIFY shapeChanged)
    Q_PROPERTY(QColor edge MEMBER m_edge WRITE setEdge NOTIFY shapeChanged)
public:
    explicit TipBubbleShape(QQuickItem* parent = nullptr);

    // The closed outline within `rect`, clockwise from the top edge.
    static QPainterPath outline(const QRectF& rect, double corner, double arrowInset, double arrowWidth,
                                double arrowHeight);
    // Where the arrow's tip stands from the left edge of a `width` wide rectangle whose body has
    // corners of radius `radius`: the wanted inset kept at least radius + half the arrow's base from
    // either side, the right side winning when both cannot hold.
    static double tipInset(double width, double radius, double arrowInset, double arrowWidth);

    void setCorner(double value);
    void setArrowInset(double value);
    void setArrowWidth(double value);
    void setArrowHeight(double value);
    void setFill(const QColor& value);
    void setEdge(const QColor& value);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void shapeChanged();

private:
    template <typename T>
    void assign(T& field, const T& value);

    double m_corner = 16;
    double m_arrowInset = 0;
    double m_arrowWidth = 16;
    double m_arrowHeight = 8;
    QColor m_fill = Qt::white;
    QColor m_edge = Qt::transparent;
};

} // namespace vq
