/*
 * Wraps child items into rows. A change of spacing, of the children or of the item's width only
 * asks for a polish, so several changes before a frame share one layout pass. That pass collects
 * the visible children, measures them for the item's implicit size, then places them. Measuring
 * and placing each carry the same wrapping rule and must change together, or the reported height
 * would no longer match the rows.
 */
#include "kit/FlowLayout.h"

#include <algorithm>
#include <limits>

namespace vq {

FlowLayout::FlowLayout(QQuickItem* parent) : QQuickItem(parent) { }

void FlowLayout::setSpacing(qreal spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    Q_EMIT spacingChanged();
    polish();
}

QSizeF FlowLayout::measure(const QList<QSizeF>& sizes, qreal spacing, std::optional<qreal> proposedWidth)
{
    const qreal limit = proposedWidth.value_or(std::numeric_limits<qreal>::infinity());
    qreal x = 0;
    qreal y = 0;
    qreal rowHeight = 0;
    for (const QSizeF& size : sizes) {
        // With three children 40 wide, spacing 10 and limit 100, the second ends at 90 and stays;
        // the third would end at 140 and wraps. The x > 0 test keeps an overwide first child from
        // leaving an empty row above it.
        if (x > 0 && x + size.width() > limit) {
            y += rowHeight + spacing;
            x = 0;
            rowHeight = 0;
        }
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return {proposedWidth.value_or(x), y + rowHeight};
}

// Returns one corner per size, in the same order, which updatePolish relies on when it indexes
// both lists. The bottom of `bounds` is not consulted, so rows may run past it.
QList<QPointF> FlowLayout::place(const QList<QSizeF>& sizes, qreal spacing, const QRectF& bounds)
{
    QList<QPointF> corners;
    qreal x = bounds.left();
    qreal y = bounds.top();
    qreal rowHeight = 0;
    for (const QSizeF& size : sizes) {
        if (x > bounds.left() && x + size.width() > bounds.right()) {
            x = bounds.left();
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        corners.append({x, y});
        x += size.width() + spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return corners;
}

QList<QQuickItem*> FlowLayout::laidOut() const
{
    QList<QQuickItem*> items;
    for (QQuickItem* child : childItems()) {
        // A Repeater is an item of no size that only makes the others.
        if (child->isVisible() && !child->inherits("QQuickRepeater"))
            items.append(child);
    }
    return items;
}

void FlowLayout::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange && data.item) {
        QQuickItem* child = data.item;
        connect(child, &QQuickItem::implicitWidthChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::implicitHeightChanged, this, &QQuickItem::polish);
        connect(child, &QQuickItem::visibleChanged, this, &QQuickItem::polish);
        polish();
    } else if (change == ItemChildRemovedChange && data.item) {
        // Ends the connections made when the child was added, so its later changes no longer
        // disturb this layout.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayout::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Height has no part in the wrapping, and the layout pass itself can change it through the
    // implicit height, so reacting to it would only ask for needless passes.
    if (newGeometry.width() != oldGeometry.width())
        polish();
}

void FlowLayout::updatePolish()
{
    const QList<QQuickItem*> items = laidOut();
    QList<QSizeF> sizes;
    for (QQuickItem* item : items)
        sizes.append({item->implicitWidth(), item->implicitHeight()});
    // Ideal width: everything on one row; the height is that of the rows at the width the layout
    // was given, when it was given one.
    setImplicitWidth(measure(sizes, m_spacing, std::nullopt).width());
    // An explicit width counts even when it is 0. Without one, the implicit width just set has
    // become width(), so the children still fit on a single row.
    const bool sized = widthValid() || width() > 0;
    setImplicitHeight(measure(sizes, m_spacing, sized ? std::optional<qreal>(width()) : std::nullopt).height());
    // No child can pass an infinite edge, so an unsized layout places everything on one row, as
    // the measuring did.
    const qreal right = sized ? width() : std::numeric_limits<qreal>::infinity();
    const QList<QPointF> corners = place(sizes, m_spacing, QRectF(QPointF(0, 0), QPointF(right, 0)));
    for (qsizetype i = 0; i < items.size(); ++i) {
        items[i]->setPosition(corners[i]);
        items[i]->setSize(sizes[i]);
    }
}

} // namespace vq
