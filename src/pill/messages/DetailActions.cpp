/*
 * Carries out a detail button's action by calling the functions given in Links. Retry and sign-in
 * are finished in the first switch; an open action goes on to the second, which picks the
 * destination by place. Nothing is reported back to the caller.
 */
#include "pill/messages/DetailActions.h"

namespace vq {

DetailActions::DetailActions(Links links, QObject* parent) : QObject(parent), m_links(std::move(links)) { }

void DetailActions::perform(const DetailAction& action, const std::function<void()>& retry) const
{
    switch (action.kind()) {
    case DetailAction::Kind::retry:
        // Calling an empty std::function would throw, so a retry without a closure does nothing.
        if (retry)
            retry();
        return;
    case DetailAction::Kind::signIn: openSettings(SettingsSection::account); return;
    // Only this kind goes on to read the place.
    case DetailAction::Kind::open: break;
    }
    switch (action.place()) {
    case DetailPlace::spokenLanguages: openSettings(SettingsSection::general, SettingsFocus::spokenLanguages); return;
    case DetailPlace::shortcuts: openSettings(SettingsSection::shortcuts); return;
    case DetailPlace::microphone: openSettings(SettingsSection::general); return;
    case DetailPlace::account: openSettings(SettingsSection::account); return;
    case DetailPlace::systemMicrophonePrivacy:
        // The link may be empty, in which case the press leaves only a log entry.
        if (m_links.openSoundInputSettings)
            m_links.openSoundInputSettings();
        else
            m_log.error("No sound settings are installed to allow or choose the microphone in");
        return;
    }
}

void DetailActions::openSettings(SettingsSection section, std::optional<SettingsFocus> focus) const
{
    if (m_links.openSettings)
        m_links.openSettings(section, focus);
}

} // namespace vq
