#include "update/UpdateBreaker.h"

#include "core/Defaults.h"

namespace vq {

bool UpdateBreaker::takeSilentRelaunch(const QDateTime& now)
{
    const QString key = QStringLiteral("update.silentRelaunchAt");
    const double stamp = m_defaults.doubleValue(key);
    m_defaults.remove(key);
    if (!(stamp > 0))
        return false;
    const double elapsed = double(now.toMSecsSinceEpoch()) / 1000.0 - stamp;
    return elapsed >= 0 && elapsed < kSilentRelaunchWindowSeconds;
}

} // namespace vq
