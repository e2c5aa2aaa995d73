#include "pill/bar/BarAppIcon.h"

#include "pill/bar/BarState.h"

#include <QPainter>

namespace vq {

BarAppIcon::BarAppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { }

void BarAppIcon::setPill(PillState* pill)
{
    if (pill == m_pill)
        return;
    disconnect(m_follow);
    m_pill = pill;
    if (pill)
        m_follow = connect(&pill->bar(), &BarState::barAppChanged, this, [this] {
            Q_EMIT pillChanged();
            update();
        });
    Q_EMIT pillChanged();
    update();
}

bool BarAppIcon::hasIcon() const { return m_pill && m_pill->bar().barApp() && !m_pill->bar().barApp()->icon.isNull(); }

void BarAppIcon::paint(QPainter* painter)
{
    if (!hasIcon())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_pill->bar().barApp()->icon);
}

} // namespace vq
