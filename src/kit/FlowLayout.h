#pragma once

// Lays its children out in rows from the leading edge at their ideal (implicit) sizes, starting a
// new row when the next child would pass the trailing edge, like words in a paragraph:
//   FlowLayout { spacing: 6; width: 300; GreenTag { text: "a" } ... }
// `spacing` is both the gap between neighbours and between rows. No child is ever squeezed: one
// wider than the row starts its own row (unless it is first) and sticks out.

#include <QList>
#include <QPointF>
#include <QQuickItem>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace vq {

class FlowLayout : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY spacingChanged)
public:
    explicit FlowLayout(QQuickItem* parent = nullptr);

    qreal spacing() const { return m_spacing; }
    void setSpacing(qreal spacing);

    // The size the layout wants for the children's ideal sizes: the proposed width when there is
    // one (infinite stays infinite), else the single row's width with one spacing after its last
    // child; the height of all rows.
    static QSizeF measure(const QList<QSizeF>& sizes, qreal spacing, std::optional<qreal> proposedWidth);
    // The top-leading corner of each child inside `bounds`.
    static QList<QPointF> place(const QList<QSizeF>& sizes, qreal spacing, const QRectF& bounds);

Q_SIGNALS:
    void spacingChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void updatePolish() override;

private:
    QList<QQuickItem*> laidOut() const;

    qreal m_spacing = 0;
};

} // namespace vq
