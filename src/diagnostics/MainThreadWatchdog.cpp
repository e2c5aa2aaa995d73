#include "diagnostics/MainThreadWatchdog.h"

#include "core/Shared.h"

namespace vq {

MainThreadWatchdog& MainThreadWatchdog::shared() { return Shared<MainThreadWatchdog>::get(); }

void MainThreadWatchdog::start(const QString& installId)
{
    std::lock_guard lock(m_lock);
    if (m_installId.isEmpty())
        m_installId = installId;
}

void MainThreadWatchdog::note(const QString& key, const QString& value)
{
    std::lock_guard lock(m_lock);
    m_context.insert(key, value);
}

QHash<QString, QString> MainThreadWatchdog::context() const
{
    std::lock_guard lock(m_lock);
    return m_context;
}

} // namespace vq
