#pragma once

#include <QObject>
#include <QRectF>

namespace vq {

// The two ways the pill's models store a field. A notified field takes every assignment and
// notifies, equal values included (the views and the session count on seeing each write).
template <class Owner, class T>
void assignNotifying(Owner* owner, T& field, const T& value, void (Owner::*changed)())
{
    field = value;
    Q_EMIT(owner->*changed)();
}

// A reported frame changes only when it differs (an empty frame differs from a non-empty one of
// equal coordinates); true when it changed.
inline bool replaceFrame(QRectF& field, const QRectF& frame)
{
    if (field == frame && field.isEmpty() == frame.isEmpty())
        return false;
    field = frame;
    return true;
}

} // namespace vq
