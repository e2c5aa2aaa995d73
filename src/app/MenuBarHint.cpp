#include "app/MenuBarHint.h"

#include "app/DockPresence.h"
#include "core/Shared.h"
#include "platform/HeapTrim.h"
#include "settings/Settings.h"

namespace vq {

MenuBarHint::MenuBarHint(Settings& settings, DockPresence& dock, MakeWindow makeWindow)
    : m_settings(settings), m_dock(dock), m_makeWindow(std::move(makeWindow))
{ }

MenuBarHint::~MenuBarHint()
{
    if (m_window)
        QObject::disconnect(m_window.get(), nullptr, this, nullptr);
}

MenuBarHint& MenuBarHint::shared() { return Shared<MenuBarHint>::get(); }

void MenuBarHint::showIfNeeded()
{
    if (m_settings.menuBarHintShown() || m_window || !m_makeWindow)
        return;
    m_settings.setMenuBarHintShown(true);
    m_log.info("Showing the menu bar note");
    m_dock.hintIsShowing = true;
    m_dock.apply();
    m_window = m_makeWindow(*this);
    if (!m_window) {
        didClose();
        return;
    }
    // Any close (the button, Return, the window manager's close) hides the window.
    connect(m_window.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            didClose();
    });
    m_window->show();
    m_window->requestActivate();
}

void MenuBarHint::done()
{
    if (m_window)
        m_window->close();
}

void MenuBarHint::didClose()
{
    if (m_window) {
        QObject::disconnect(m_window.get(), nullptr, this, nullptr);
        // The note's view ends with its own engine and scene: the heap gives their pages back
        // once the objects their end handed to the event loop are gone too.
        connect(m_window.get(), &QObject::destroyed, this, [this] {
            QMetaObject::invokeMethod(
                this, [] { HeapTrim::giveBack(); }, Qt::QueuedConnection);
        });
        // The window may be closing from inside its own event handling.
        m_window.release()->deleteLater();
    }
    m_dock.hintIsShowing = false;
    m_dock.apply();
}

} // namespace vq
