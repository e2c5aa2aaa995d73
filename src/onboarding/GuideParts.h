#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The pieces of a guide sentence: its text around the "{translate}" and "{key}" placeholders,
// each placeholder a piece of its own, in order; empty texts are left out. Reached from QML as
// the singleton `GuideParts`.
class GuideParts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit GuideParts(QObject* parent = nullptr) : QObject(parent) { }

    static QStringList of(const QString& sentence);
    Q_INVOKABLE QStringList split(const QString& sentence) const { return of(sentence); }
};

} // namespace vq
