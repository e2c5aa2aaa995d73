#pragma once

#include "app/StatusMenuPlan.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QMenu;

namespace vq {

class BackgroundUpdate;
class DictationSession;
class KeyLayout;

// The status item's menu. It is built again from scratch each time it is about to open, so it
// shows the state of that moment: what stops dictation and the item that fixes it, the session's
// commands, the main window, the microphone, settings, updates, help and quit. The session's
// commands go to the session as the matching gesture would; every other command goes to the
// shell through `Links::perform`. Main thread.
class StatusMenu : public QObject {
    Q_OBJECT
public:
    struct Links {
        // The person is here: a refused keyring read may be tried again.
        std::function<void()> personActed;
        // The facts of the rest of the application (sign-in, consent, permissions, history,
        // settings, update state, version); the session's own are read by the menu.
        std::function<StatusMenuPlan::Facts()> facts;
        // Runs a command that is not the session's.
        std::function<void(const StatusMenuPlan::Command&)> perform;
        // Labels of keys in the current layout.
        const KeyLayout* layout = nullptr;
    };

    StatusMenu(DictationSession& session, BackgroundUpdate* update, Links links);
    ~StatusMenu() override;

    QMenu* menu() const { return m_menu.get(); }

    // The menu as it would be built now.
    QList<StatusMenuPlan::Entry> entries() const;
    // Empties the menu and fills it again.
    void rebuild();
    // Runs what an item does.
    void run(const StatusMenuPlan::Command& command);

private:
    void fill(QMenu& menu, const QList<StatusMenuPlan::Entry>& entries);

    DictationSession& m_session;
    QPointer<BackgroundUpdate> m_update;
    Links m_links;
    std::unique_ptr<QMenu> m_menu;
    std::vector<std::unique_ptr<QMenu>> m_submenus;
};

} // namespace vq
