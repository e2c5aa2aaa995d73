#pragma once

#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace vq {

// The sans face that stands in for the system font everywhere (Inter, built into the binary),
// and the other bundled faces the kit asks for by name (the serif and the symbols).
// The sans and the symbols' faces are registered with the application's font database when the
// shared instance is first made, which needs the application object; the serif's the first time
// the kit asks for its family (KitFonts), so a process that never draws a serif reads none of its
// pages.
class SystemFont {
public:
    // The built-in faces, by the family the kit asks for.
    enum class Faces {
        sans,
        serif,
        symbols
    };

    SystemFont();

    static SystemFont& shared();
    // Registers the faces and makes the family the application's default font.
    static void start();

    // Registers the faces of `faces` unless they were; any thread. A face that cannot be
    // registered is logged with its name, and the text falls back to the font database's choice.
    void require(Faces faces);
    bool hasRegistered(Faces faces) const;

    // "Inter" once its faces are registered; the application's default family otherwise.
    const QString& family() const { return m_family; }
    // False when a built-in face registered so far could not be.
    bool isComplete() const;

    static QStringList builtInFaces();
    static QStringList builtInFaces(Faces faces);

private:
    mutable QMutex m_mutex;
    QString m_family;
    bool m_complete = true;
    bool m_registered[3] = {false, false, false};
};

} // namespace vq
