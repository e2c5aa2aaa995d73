#include "coach/LearningSidebar.h"

#include "core/Shared.h"

namespace vq {

LearningSidebar& LearningSidebar::shared() { return Shared<LearningSidebar>::get(); }

} // namespace vq
