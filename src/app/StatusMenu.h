#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QMenu;

namespace vq {

class BackgroundUpdate;
class DictationSession;

// Placeholder until the status menu is built: an empty menu for the status item.
class StatusMenu : public QObject {
    Q_OBJECT
public:
    StatusMenu(DictationSession& session, BackgroundUpdate* update);
    ~StatusMenu() override;

    QMenu* menu() const { return m_menu.get(); }

private:
    DictationSession& m_session;
    QPointer<BackgroundUpdate> m_update;
    std::unique_ptr<QMenu> m_menu;
};

} // namespace vq
