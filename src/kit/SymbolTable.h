#pragma once

// Every symbol name the views use, mapped one by one to a glyph of the bundled icon face
// (Material Design Icons). Reached from QML as the singleton `Symbols`; the `Symbol` item draws
// one: Symbol { name: "xmark"; size: 10 }.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <span>

namespace vq {

class SymbolTable : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Symbols)
    QML_SINGLETON
    Q_PROPERTY(QString family READ family CONSTANT)
    Q_PROPERTY(QStringList names READ names CONSTANT)
public:
    struct Entry {
        const char* name; // the symbol name views use
        const char* icon; // the icon's own name in the set, for whoever reads the table
        char16_t glyph; // its code point in the icon face
    };

    explicit SymbolTable(QObject* parent = nullptr) : QObject(parent) { }

    static std::span<const Entry> entries();
    static std::optional<char16_t> codePoint(const QString& name);

    static QString family();
    static QStringList names();
    // The text that draws the symbol in the icon face; empty (and logged) for a name the
    // table lacks.
    Q_INVOKABLE static QString glyph(const QString& name);
};

} // namespace vq
