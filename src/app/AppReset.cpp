/*
 * Runs the restart and reset steps through the wired links in a fixed order, passing over a link
 * that is unset.
 */
#include "app/AppReset.h"

#include "core/Shared.h"

namespace vq {

AppReset& AppReset::shared() { return Shared<AppReset>::get(); }

void AppReset::relaunch(bool resuming)
{
    if (resuming)
        call(m_links.noteRelaunch);
    if (m_links.startNewInstance)
        m_links.startNewInstance();
    call(m_links.terminate);
}

void AppReset::perform()
{
    call(m_links.closeWindow);
    call(m_links.signOut);
    call(m_links.removePreferences);
    relaunch(false);
}

void AppReset::requestFromMenu()
{
    // An unset `confirm` counts as a no.
    if (m_links.confirm && m_links.confirm())
        perform();
}

} // namespace vq
