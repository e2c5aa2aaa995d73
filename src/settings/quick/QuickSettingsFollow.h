#pragma once

#include "pill/bar/BarState.h"
#include "settings/quick/QuickSettingsModel.h"

#include <QObject>

namespace vq {

// Keeps the quick settings with the bar they open from: they show the application in front as the
// bar knows it, and every sheet starts with its drawers closed (they close whenever the bar shows
// another sheet or none). The links end with either object.
inline void followBar(QuickSettingsModel& quick, BarState& bar)
{
    quick.setApp(bar.barApp());
    QObject::connect(&bar, &BarState::barAppChanged, &quick, [&quick, &bar] { quick.setApp(bar.barApp()); });
    QObject::connect(&bar, &BarState::barChanged, &quick, [&quick, &bar] {
        if (bar.barSheetName() != QLatin1String("settings"))
            quick.closeDrawers();
    });
}

} // namespace vq
