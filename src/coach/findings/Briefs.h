#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The compact brief of a finding for views that hold only its words: a chip in the history or on
// the coach's pages. Reached from QML as the singleton `Briefs`.
class Briefs : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // `kind` and `form` by their wire names (an unknown or empty form: no hint); `context`, the
    // sentence the finding comes from, empty when there is none. BriefText::toVariant of
    // BriefText::compact.
    Q_INVOKABLE static QVariantMap compact(const QString& kind, const QString& before, const QString& after,
                                           const QString& form, const QString& context);
};

} // namespace vq
