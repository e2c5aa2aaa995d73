#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace vq {

// Texts the page scaffolding builds from localised strings.
class PageText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PageText(QObject* parent = nullptr) : QObject(parent) { }

    // A localised text written with light markup, as styled text: words in single asterisks or
    // underscores (emphasis) take `accent`, words in double asterisks are bold and keep the
    // colour. Everything else is escaped, so the text shows as written.
    static QString accentedMarkup(const QString& text, const QColor& accent);
    // The same for the text of a localisation key, in the frame's accent.
    Q_INVOKABLE static QString accented(const QString& key);
};

} // namespace vq
