#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace vq {

// What the level step shows of a band: the ladder's chips coloured by their place against the
// current band, and the columns on how the band sounds and what the next one adds. Without an
// estimate the current band is the guess, B1. Reached from QML as the singleton `LevelBands`.
class LevelBands : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit LevelBands(QObject* parent = nullptr) : QObject(parent) { }

    // The band shown: the estimate, or "B1" without one.
    Q_INVOKABLE static QString current(const QString& firstRead);
    // The band after `band` on the ladder; the last band is its own next.
    Q_INVOKABLE static QString next(const QString& band);
    // One chip per band, lowest first: `band`, `name` (the level's name) and `role` ("current",
    // "next" when it differs from the current band, else "other").
    Q_INVOKABLE static QVariantList chips(const QString& firstRead);
    // The current band's column, then the next band's when there is one: `caption`, `example`
    // (in curly quotes) and `note`.
    Q_INVOKABLE static QVariantList columns(const QString& firstRead);
};

} // namespace vq
