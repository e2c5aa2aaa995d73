#pragma once

// The application's window as a person and a screen reader reach it on the real binary: its
// elements found over AT-SPI by an independent reader (atspi-press.py), clicked and typed into
// with xdotool, or pressed through their accessible action. Every step waits on its condition.

#include "platform/linux/AppDesktop.h"

#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace vq::test {

class WindowReader {
public:
    explicit WindowReader(AppDesktop& desktop) : m_desktop(desktop) { }

    // Opens the main window through the running instance, as the desktop's link handler would,
    // and waits until its sidebar shows.
    bool openWindow() const;
    // The reader's answer for `what` and a name (see atspi-press.py); empty when nothing shows.
    QString read(const QString& what, const QString& name) const;
    // Whether a shown text starts with `prefix`.
    bool shows(const QString& prefix) const { return !read(QStringLiteral("text"), prefix).isEmpty(); }
    // Whether a shown button is named `name`.
    bool hasButton(const QString& name) const { return !read(QStringLiteral("press"), name).isEmpty(); }
    // Clicks the shown button named `name` with the pointer, once it shows.
    bool click(const QString& name, int ms = 30000) const;
    // Runs the press action of the shown button named `name`, as a screen reader does.
    bool press(const QString& name, int ms = 30000) const;
    // Clicks the input field named `name` and types `typed` into it; `kind` "password" finds only
    // a password text.
    bool typeInto(const QString& name, const QString& typed, int ms = 30000,
                  const QString& kind = QStringLiteral("field")) const;
    // The shown switch named `name`: whether it is on (nothing while it does not show).
    std::optional<bool> switchState(const QString& name) const;
    // Clicks the shown switch named `name` with the pointer and waits until it reads `on`.
    bool flipSwitch(const QString& name, bool on, int ms = 30000) const;
    // Walks the walkthrough that shows to its end as a person in a hurry does: its first Continue
    // by the pointer (the window then takes the keyboard), Return on every step after it, and the
    // skip link of a practice step, which waits for a take; true once the application logged the
    // end within `steps` steps.
    bool walkToTheEnd(int steps = 80) const;
    // The picture of the application's main window on the screen (null while it does not show).
    QImage picture() const;

    // Clicks at a place the reader answered ("x y ..."); false when it names none.
    static bool clickAt(const QStringList& at);

private:
    QStringList placeOf(const QString& what, const QString& name, int ms) const;

    AppDesktop& m_desktop;
};

// A reader started before an action, for a text of the application's window that shows only for
// a moment after it (atspi-press.py's await).
class TextWatch {
public:
    TextWatch(const AppDesktop& desktop, const QString& prefix, int ms = 30000);
    ~TextWatch();
    TextWatch(const TextWatch&) = delete;
    TextWatch& operator=(const TextWatch&) = delete;
    // The text once seen, waiting for the reader to end; empty when it never showed.
    QString caught();

private:
    QProcess m_reader;
    int m_ms;
};

// Keeps a picture of the whole screen at `path` (its folder made); false when none was taken.
bool saveScreen(const QString& path);

// The application's stored preference `key` read from its defaults.json (nothing while absent).
std::optional<bool> storedFlag(const QString& key);

// The mean lightness (0..1) of a picture's pixels.
double meanLightness(const QImage& image);

} // namespace vq::test
