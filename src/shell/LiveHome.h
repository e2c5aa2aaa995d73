#pragma once

#include "home/HomeModel.h"

namespace vq {

class CoachData;
class PillState;
class SessionStore;

// The home tab's parts: the preview of recordings, the retry of failed takes, the history list,
// the get-started steps and the page's model, each linked to the live settings, history, window
// and service. installHome() runs once the main window's model is installed;
// followSession(store) once the session store exists; followTakes(pill) with the dictation
// session's pill.
namespace LiveHome {

void installHome();
// The level block's links over the coach's learning report: its band, where the person started,
// the band's name, and a refresh when the page shows and the report is stale.
void readCoach(HomeModel::Links& links, CoachData& coach);
void followSession(SessionStore& store);
// A take going hands-free marks that step of the get-started list.
void followTakes(PillState& pill);

} // namespace LiveHome

} // namespace vq
