#pragma once

#include "coach/TipPresentation.h"

#include <memory>

namespace vq {

class BarResidency;
class CoachSettings;
class DictationSession;
class PillPanel;
class ProTipPort;

// The presentation of the coach's findings on the live pill: one for the process, made by the
// start-up (LiveComposition), and attached to the session's pill once the pill's window exists.
namespace LiveCoaching {

// The presentation the start-up made.
std::shared_ptr<TipPresentation> presentation();
// Attaches the presentation to the session's pill, its window and the resting bar's presence;
// the answer is the window's face for the presentation, kept as long as the panel. Its cards show
// and stay as `coach` says, which must outlive the presentation's links. `proTips`, when given,
// must stay until detach().
std::unique_ptr<PillWindow> attach(DictationSession& session, PillPanel& panel, const BarResidency& residency,
                                   const CoachSettings& coach, ProTipPort* proTips = nullptr);
// The window goes: the presentation shows nothing more.
void detach();

} // namespace LiveCoaching

} // namespace vq
