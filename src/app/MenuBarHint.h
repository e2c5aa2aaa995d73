#pragma once

#include "core/Logger.h"

#include <QObject>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace vq {

class DockPresence;
class Settings;

// The note shown the first time the main window closes, saying that the application keeps running
// from the panel's tray. It shows once per preferences file (the flag is written before the note
// opens, so a quit while it shows does not bring it back), stays above other windows, and keeps
// the taskbar presence while it is open. Main thread.
class MenuBarHint : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The application shows the menu bar note.")
public:
    // Makes the note's window over this model; it is shown by the caller.
    using MakeWindow = std::function<std::unique_ptr<QWindow>(MenuBarHint&)>;

    // `settings` and `dock` must outlive the note.
    MenuBarHint(Settings& settings, DockPresence& dock, MakeWindow makeWindow);
    ~MenuBarHint() override;

    static MenuBarHint& shared();

    // Called as the main window closes: opens the note unless it was shown before or is open.
    void showIfNeeded();
    // The note's button (and Return): closes the note.
    Q_INVOKABLE void done();

    QWindow* window() const { return m_window.get(); }

private:
    void didClose();

    Logger m_log{QStringLiteral("MenuBarHint")};
    Settings& m_settings;
    DockPresence& m_dock;
    MakeWindow m_makeWindow;
    std::unique_ptr<QWindow> m_window;
};

} // namespace vq
