/*
 * Writes stages through one logger, built at the first mark; a process-wide flag keeps the main
 * window's stage to one line.
 */
#include "shell/LaunchStages.h"

#include "core/Logger.h"

#include <utility>

namespace vq::LaunchStages {

void mark(std::string_view stage)
{
    static const Logger logger{QStringLiteral("Launch")};
    logger.info("launch stage: ", stage);
}

void markMainWindowDrawn()
{
    static bool marked = false;
    if (!std::exchange(marked, true))
        mark("main window drawn");
}

} // namespace vq::LaunchStages
