#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// The made-up people of the walkthrough's drawn applications, the same in every scene and every
// language: the friend who writes to the person (a first name only) and the colleague (a first
// name and a surname). Reached from QML as the singleton `Scenes`.
class OnboardingScenes : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Scenes)
    QML_SINGLETON
    Q_PROPERTY(QString friendName READ friendName CONSTANT)
    Q_PROPERTY(QString colleagueFirstName READ colleagueFirstName CONSTANT)
    Q_PROPERTY(QString colleagueFullName READ colleagueFullName CONSTANT)
public:
    explicit OnboardingScenes(QObject* parent = nullptr) : QObject(parent) { }

    static QString friendName() { return QStringLiteral("Bexo"); }
    static QString colleagueFirstName() { return QStringLiteral("Ilvane"); }
    static QString colleagueFullName() { return QStringLiteral("Ilvane Marsh"); }

    // A name's first character as a reader sees it (a letter with its marks, a whole emoji);
    // empty for an empty name.
    Q_INVOKABLE static QString initial(const QString& name);

    // A first door's sample ("email", "ai"...): the words as spoken between curly quotes; the
    // text as it lands followed by a thin space and the caret glyph in `caret`, as styled text
    // (our own samples, escaped); and the same text as a person reads it. Empty for an unknown
    // door.
    Q_INVOKABLE static QString doorCaption(const QString& door);
    Q_INVOKABLE static QString doorTypedMarkup(const QString& door, const QColor& caret);
    Q_INVOKABLE static QString doorTyped(const QString& door);
};

} // namespace vq
