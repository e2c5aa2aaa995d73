#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace vq {

// The sans face that stands in for the system font everywhere (Inter, built into the binary),
// and the other bundled faces the kit asks for by name (the serif and the symbols).
// The faces are registered with the application's font database when the shared instance is
// first made, which needs the application object.
class SystemFont {
public:
    SystemFont();

    static SystemFont& shared();
    // Registers the faces and makes the family the application's default font.
    static void start();

    // "Inter" once its faces are registered; the application's default family otherwise.
    const QString& family() const { return m_family; }
    // False when a built-in face could not be registered.
    bool isComplete() const { return m_complete; }

    static QStringList builtInFaces();

private:
    QString m_family;
    bool m_complete = false;
};

} // namespace vq
