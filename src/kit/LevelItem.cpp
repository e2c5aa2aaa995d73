/*
 * Gives a Qt Quick item an accessible value that assistive tools can read. The first LevelItem
 * made installs a factory for the whole process; when Qt wants an item's interface, the factory
 * builds an AccessibleLevel, which reads name, value and range from the item at each call and
 * keeps no copy. The setters for name and value store first, then signal QML, then send the
 * accessibility event, so whoever reads back during either step gets the new state.
 */
#include "kit/LevelItem.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleValueInterface>
#include <QQuickWindow>

namespace vq {

namespace {

class AccessibleLevel final : public QAccessibleObject, public QAccessibleValueInterface {
public:
    explicit AccessibleLevel(LevelItem* item) : QAccessibleObject(item) { }

    LevelItem* item() const { return static_cast<LevelItem*>(object()); }

    QWindow* window() const override { return item()->window(); }
    QAccessibleInterface* parent() const override
    {
        // Ancestors without an accessible interface are skipped, so the level hangs under the
        // nearest one that has it, or else under the window.
        for (QQuickItem* p = item()->parentItem(); p; p = p->parentItem())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p))
                return a;
        return item()->window() ? QAccessible::queryAccessibleInterface(item()->window()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override { return t == QAccessible::Name ? item()->name() : QString(); }
    QAccessible::Role role() const override { return QAccessible::ProgressBar; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = !item()->isVisible();
        s.readOnly = true;
        return s;
    }
    QRect rect() const override
    {
        const QQuickItem* i = item();
        if (!i->window())
            return {};
        const QPointF topLeft = i->mapToGlobal(QPointF(0, 0));
        // Rounds outwards to whole pixels so that no edge is cut off: x 10.4 with width 20.2
        // becomes 10 to 31.
        return QRectF(topLeft, QSizeF(i->width(), i->height())).toAlignedRect();
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: with two base classes the value interface lies at another address than
        // the object, and a void pointer carries no type to correct it later.
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleObject::interface_cast(t);
    }

    QVariant currentValue() const override { return item()->value(); }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return item()->maximum(); }
    QVariant minimumValue() const override { return item()->minimum(); }
    QVariant minimumStepSize() const override { return 0.0; }
};

QAccessibleInterface* levelFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first, then with those of its base classes, so
    // types derived from LevelItem arrive here too. Null lets Qt go on to other factories.
    if (className == QLatin1String(LevelItem::staticMetaObject.className()))
        return new AccessibleLevel(static_cast<LevelItem*>(object));
    return nullptr;
}

} // namespace

LevelItem::LevelItem(QQuickItem* parent) : QQuickItem(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(levelFactory);
        return true;
    }();
    (void)installed;
}

void LevelItem::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    Q_EMIT changed();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void LevelItem::setValue(double value)
{
    // Writing the same number again neither signals nor makes a screen reader speak.
    if (value == m_value)
        return;
    m_value = value;
    Q_EMIT changed();
    QAccessibleValueChangeEvent event(this, value);
    QAccessible::updateAccessibility(&event);
}

void LevelItem::setMinimum(double value)
{
    m_minimum = value;
    Q_EMIT changed();
}

void LevelItem::setMaximum(double value)
{
    m_maximum = value;
    Q_EMIT changed();
}

} // namespace vq
