#include "coach/LearningSidebar.h"

#include "core/Shared.h"

namespace vq {

LearningSidebar& LearningSidebar::shared() { return SharedSlot<LearningSidebar>::get(); }

} // namespace vq
