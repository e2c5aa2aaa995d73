#pragma once

// Every preference of Settings, whole: the features' preference objects it gathers, and the
// tuple of every preference in the order the reset goes. Settings.cpp and the table's tests
// include it; a unit of a feature includes its feature's object only.

#include "audio/MicrophoneSettings.h"
#include "coach/CoachSettings.h"
#include "dictionary/LearningSettings.h"
#include "hotkeys/ShortcutSettings.h"
#include "navigation/WindowSettings.h"
#include "onboarding/OnboardingSettings.h"
#include "pill/bar/BarSettings.h"
#include "settings/Settings.h"
#include "style/StyleSettings.h"

#include <tuple>

namespace vq {

inline auto Settings::preferences()
{
    return std::tuple_cat(m_hotkeys->preferences(), m_style->preferences(), m_onboarding->preferences(),
                          m_coach->preferences(), m_learning->preferences(), m_bar->preferences(),
                          m_microphones->preferences(), std::tie(m_keepAudio, m_showDockIcon, m_menuBarHintShown),
                          m_window->preferences());
}

} // namespace vq
