#pragma once

#include "pill/PillState.h"

#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The icon of the application in front as the bar knows it, drawn to fill the item; nothing
// without one. Redrawn when the application changes.
class BarAppIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vq::PillState* pill READ pill WRITE setPill NOTIFY pillChanged)
    Q_PROPERTY(bool hasIcon READ hasIcon NOTIFY pillChanged)

public:
    explicit BarAppIcon(QQuickItem* parent = nullptr);

    PillState* pill() const { return m_pill; }
    void setPill(PillState* pill);
    bool hasIcon() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void pillChanged();

private:
    QPointer<PillState> m_pill;
    QMetaObject::Connection m_follow;
};

} // namespace vq
