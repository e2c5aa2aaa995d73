/*
 * Follows one model at a time and paints its application's image stretched over the whole item,
 * repainting when the model or its application changes.
 */
#include "settings/quick/QuickAppIcon.h"

#include <QPainter>

namespace vq {

QuickAppIcon::QuickAppIcon(QQuickItem* parent) : QQuickPaintedItem(parent) { }

void QuickAppIcon::setModel(QuickSettingsModel* model)
{
    if (model == m_model)
        return;
    // Dropped first, or the former model's changes would go on repainting this item.
    disconnect(m_follow);
    m_model = model;
    if (model)
        m_follow = connect(model, &QuickSettingsModel::appChanged, this, [this] {
            Q_EMIT modelChanged();
            update();
        });
    Q_EMIT modelChanged();
    update();
}

bool QuickAppIcon::hasIcon() const { return m_model && !m_model->appIcon().isNull(); }

void QuickAppIcon::paint(QPainter* painter)
{
    if (!hasIcon())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(QRectF(0, 0, width(), height()), m_model->appIcon());
}

} // namespace vq
