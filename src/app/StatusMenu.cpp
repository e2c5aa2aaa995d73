#include "app/StatusMenu.h"

#include "update/BackgroundUpdate.h"

#include <QMenu>

namespace vq {

StatusMenu::StatusMenu(DictationSession& session, BackgroundUpdate* update)
    : m_session(session), m_update(update), m_menu(std::make_unique<QMenu>())
{ }

StatusMenu::~StatusMenu() = default;

} // namespace vq
