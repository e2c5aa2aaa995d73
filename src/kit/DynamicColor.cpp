/*
 * Turns 0xRRGGBB values into colours and lets a light and dark pair follow the appearance. An
 * object starts out linked to the shared appearance; when its engine draws always light,
 * classBegin cuts that link and the value stays light.
 */
#include "kit/DynamicColor.h"

#include "kit/KitAppearance.h"
#include "platform/Appearance.h"

#include <QQmlEngine>

namespace vq {

QColor srgb(quint32 rgb, double opacity)
{
    // Each shift and mask takes one byte: 0x2F7042 gives red 0x2F, green 0x70 and blue 0x42.
    QColor color = QColor::fromRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    color.setAlphaF(static_cast<float>(opacity));
    return color;
}

DynamicColorObject::DynamicColorObject(QObject* parent) : QObject(parent), m_appearance(Appearance::sharedPointer())
{
    connect(m_appearance.get(), &Appearance::changed, this, &DynamicColorObject::valueChanged);
}

void DynamicColorObject::setLight(const QColor& color)
{
    if (color == m_light)
        return;
    m_light = color;
    Q_EMIT valueChanged();
}

void DynamicColorObject::setDark(const QColor& color)
{
    if (color == m_dark)
        return;
    m_dark = color;
    Q_EMIT valueChanged();
}

// The QML engine calls this before it sets the object's properties; an object made directly in C++
// does not get this call by itself and keeps following the appearance.
void DynamicColorObject::classBegin()
{
    // Made by an engine: its views' appearance, which may be light for good.
    if (!KitAppearance::drawsAlwaysLight(qmlEngine(this)))
        return;
    disconnect(m_appearance.get(), nullptr, this, nullptr);
    m_appearance.reset();
    Q_EMIT valueChanged();
}

// The null test comes first: a dropped appearance means light for good.
QColor DynamicColorObject::value() const { return m_appearance && m_appearance->isDark() ? m_dark : m_light; }

} // namespace vq
