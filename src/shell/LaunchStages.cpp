#include "shell/LaunchStages.h"

#include "core/Logger.h"

namespace vq::LaunchStages {

void mark(std::string_view stage)
{
    static const Logger logger{QStringLiteral("Launch")};
    logger.info("launch stage: ", stage);
}

} // namespace vq::LaunchStages
