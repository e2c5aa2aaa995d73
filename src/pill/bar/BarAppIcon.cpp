/*
 * Paints the icon of the bar's current app, stretched to the item's size, and repaints when the
 * bar or its app changes. Without a bar, an app or an image it draws nothing.
 */
#include "pill/bar/BarAppIcon.h"

#include <QPainter>

namespace vq {

BarAppIcon::BarAppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { }

void BarAppIcon::setBar(BarState* bar)
{
    if (bar == m_bar)
        return;
    // Drops the previous bar's connection, so its app changes no longer repaint this item; on the
    // first call there is none and this does nothing.
    disconnect(m_follow);
    m_bar = bar;
    if (bar)
        m_follow = connect(bar, &BarState::barAppChanged, this, [this] {
            Q_EMIT barChanged();
            update();
        });
    Q_EMIT barChanged();
    update();
}

bool BarAppIcon::hasIcon() const { return m_bar && m_bar->barApp() && !m_bar->barApp()->icon.isNull(); }

void BarAppIcon::paint(QPainter* painter)
{
    if (!hasIcon())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_bar->barApp()->icon);
}

} // namespace vq
